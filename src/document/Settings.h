#pragma once

#include <cstdint>
#include <string_view>

#include "document/Document.h"
#include "document/SettingsStore.h"

namespace vortan {

// Key paths of the per-user settings. Everything lives below the root, so that
// deleting the root forgets every setting of the program.
inline constexpr std::string_view kSettingsRootKey = "SOFTWARE\\VORTAN3D";
inline constexpr std::string_view kStateKey = "SOFTWARE\\VORTAN3D\\State";
inline constexpr std::string_view kScaleOptionsKey = "SOFTWARE\\VORTAN3D\\Option\\Scale";
inline constexpr std::string_view kFunctionOptionsKey = "SOFTWARE\\VORTAN3D\\Option\\Function";
inline constexpr std::string_view kGraphOptionsKey = "SOFTWARE\\VORTAN3D\\Option\\Graph";
inline constexpr std::string_view kDefaultSegmentKey = "SOFTWARE\\VORTAN3D\\Default\\Segment";
inline constexpr std::string_view kDefaultFigureKey = "SOFTWARE\\VORTAN3D\\Default\\Figure";

// The window state kept between runs: read at start-up before the windows
// exist, written when the graph window is about to close.
struct TWindowState {
    bool ControlPalette = false;  // the view-control strip of the graph window is hidden
    bool GraphIsLeft = true;      // the graph window lies left of the data panel
    int GraphPosX = 0;            // the data panel's offset from the graph window
    int GraphPosY = 0;
    int PrintSize = 75;  // percentage of the page width, 0-100
    int PrintMode = 10;  // print object: 10 colour graph, 11 black and white graph, 3 whole program
    int CopyMode = 10;   // copy object, the same codes
    bool presentationMode = false;
    int DragReverse = 1;  // +1 or -1
    int StereoMode = 1;   // 0-4
};

// Reads the window state. A missing, wrongly typed or out-of-range value gives
// the default of TWindowState for the items that have a fixed default
// (ControlPalette, the print and copy settings, DragReverse, StereoMode) and
// keeps the current value of GraphIsLeft, GraphPosX, GraphPosY and presentationMode.
void LoadWindowState(TWindowState& state, const SettingsStore& store);
void SaveWindowState(const TWindowState& state, SettingsStore& store);

// Applies the saved option defaults (view, axes, formula options, drawing
// options, the default figure and connected-figure templates and the table
// size) to the document. A missing, wrongly typed or out-of-range value keeps
// the document's current value; only the table size has defaults of its own
// (200 rows, 10 columns). The table is always rebuilt empty, at a size clamped
// to 1-1000 rows and 1-500 columns. A saved colour of "no colour" reads as blue.
// Extended values are kept by the store with all their bits (see SettingsStore).
void LoadDefaults(TDocument& document, const SettingsStore& store);
// Writes the five option keys from the document's present state.
void SaveDefaults(const TDocument& document, SettingsStore& store);
// Forgets every setting of the program, the window state included; the
// document is not changed.
void DeleteDefaults(SettingsStore& store);

// Makes every TDocument::ResetDocument apply LoadDefaults from `store`, which
// must outlive the document (or the next call of SetDefaultsHook).
void InstallDefaultsHook(TDocument& document, const SettingsStore& store);

}  // namespace vortan
