#pragma once

#include <array>

#include "document/Document.h"

namespace vortan {

using ParameterFlags = std::array<bool, kParameterCount + 1>;  // [1..14]

// Whether some formula of the document names the parameter.
ParameterFlags UsedParameters(const TDocument& doc);

// Gives every used parameter an order and takes it from every unused one, which
// also becomes movable again. True when an order or a fixed flag changed.
bool SyncParameterOrders(TDocument& doc, const ParameterFlags& used);

// Position of each shown row counted from 1 in display order (0: no row shown).
using ParameterPositions = std::array<int, kParameterCount + 1>;
ParameterPositions ParameterRowPositions(const TDocument& doc, const ParameterFlags& used);
int ShownRowCount(const ParameterPositions& positions);

// Pixel geometry of the parameter group.
struct ParameterGroupMetrics {
    static constexpr int kFirstRowTop = 24;
    static constexpr int kHeaderAndMargin = 30;
    static constexpr int kWidePanel = 241;  // from this width the speed strip is one line
    int rowHeight = 26;                     // prmHeight
    int letterWidth = 36;

    static ParameterGroupMetrics ForPresentation(bool presentation);
    int RowTop(int position) const { return kFirstRowTop + (position - 1) * rowHeight; }
    static int StripHeight(int panelWidth) { return panelWidth >= kWidePanel ? 32 : 64; }
    int GroupHeight(int shownRows, int panelWidth) const {
        return kHeaderAndMargin + shownRows * rowHeight + StripHeight(panelWidth);
    }
    // Where the strip begins and its three afterimage buttons sit, relative to the strip.
    int StripTop(int shownRows) const { return kHeaderAndMargin - 4 + shownRows * rowHeight; }
    static int AfterimageButtonTop(int panelWidth) { return panelWidth >= kWidePanel ? 4 : 32; }
    static int AfterimageButtonLeft(int panelWidth, int index) {
        return (panelWidth >= kWidePanel ? 156 : 48) + 29 * index;
    }
};

}  // namespace vortan
