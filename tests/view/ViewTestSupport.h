/*
 * Shared test helpers for the view tests: an observer that counts each kind of notification and
 * gathers reported names, a fixture with a document and a view on a known area, and Codes, which
 * packs token numbers into the string form ApplyView reports.
 */
#pragma once

#include <string>

#include "document/Document.h"
#include "view/ScaleT.h"

namespace vortan {

struct RecordingViewObserver : ViewObserver {
    int viewChanges = 0;
    int redraws = 0;
    int figureResets = 0;
    std::u16string names;
    void ViewChanged() override { ++viewChanges; }
    // Names are appended, so several reports in one test build one string.
    void ViewNamesChanged(const std::u16string& codes) override { names += codes; }
    void FigureStatesReset() override { ++figureResets; }
    void RedrawRequested() override { ++redraws; }
};

// A document and its view on a 400 x 300 drawing area showing -5..5 across.
struct ViewFixture {
    TDocument doc;
    ScaleT view{doc};
    RecordingViewObserver observer;

    // Pixel extents are set before SetAreasub so the ratio can be derived, and the observer is
    // attached last so setup notifications are not counted.
    ViewFixture() {
        view.x.VHigh = 400;
        view.y.VHigh = 300;
        view.SetAreasub(-5, -5, 5, 5);
        view.ApplyView(false);
        view.SetObserver(&observer);
    }

    void SetView(Real h, Real v, Real d, Real a) {
        doc.view.ViewH = h;
        doc.view.ViewV = v;
        doc.view.ViewD = d;
        doc.view.ViewA = a;
        view.ApplyView(false);
    }
};

// Each code becomes one UTF-16 unit, in the given order.
inline std::u16string Codes(std::initializer_list<int> codes) {
    std::u16string s;
    for (int c : codes) s.push_back(static_cast<char16_t>(c));
    return s;
}

}  // namespace vortan
