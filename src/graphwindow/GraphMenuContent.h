#pragma once

#include <vector>

#include "document/Document.h"

namespace vortan {

// What the graph window found under the pointer when its pop-up menu opened.
struct TGraphMenuFound {
    int SnoMn = 0;    // figure point
    int SegNoMn = 0;  // connected figure
    int CrvnoMn = 0;  // curve
    int Sfcnomn = 0;  // surface
};

// The entries of the graph window's pop-up menu as they are shown.
struct TGraphMenuContent {
    bool pointProperty = false;    // "点・円のプロパティ"
    bool segmentProperty = false;  // "連結図形のプロパティ"
    bool curveProperty = false;    // "曲線のプロパティ"
    bool surfaceProperty = false;  // "曲面のプロパティ"
    // The slots offered by "点を打つ", one or two columns; empty disables the entry.
    std::vector<std::vector<int>> newPointColumns;
    bool newPointPossible = true;  // the pointer can be projected onto the plane z = 0
    bool connectChecked = false;   // "点を結ぶ"
};

// The empty slots among 1-21 (P ... N; O is never offered).
std::vector<int> EmptyPointSlots(const TDocument& document);

// With 7 or more entries the list is split, the second column starting at entry (n + 1) div 2 + 1.
std::vector<std::vector<int>> LetterColumns(const std::vector<int>& empty);

TGraphMenuContent BuildGraphMenuContent(const TDocument& document, const TGraphMenuFound& found, bool connectMode);

}  // namespace vortan
