/*
 * Places the rows of figures and user functions in their panel groups and gives their pixel sizes.
 * FigureRowGroup sorts each figure slot into curves, surfaces, points or no row. SyncFigureOrders
 * gives orders to the slots that have a row and takes them from the others. PlaceFigureRows then
 * numbers the shown rows within each group, and PlaceUserRows works out user function positions
 * from their orders. ShowAllRows unhides rows by kind, and RowUnits supplies the measurements,
 * larger in presentation mode.
 */
#include "panel/RowLayout.h"

namespace vortan {

namespace {

const TPointFunction& Figure(const TDocument& doc, int slot) {
    return doc.PointFunctions[static_cast<std::size_t>(slot)];
}

// Kind 0 shows every figure row, 1 the surfaces, 2 the curves and 3 the figures of KindPoint only.
// Any other kind shows no figure rows.
bool ShowsAgain(int kind, int group, std::uint8_t figureKind) {
    switch (kind) {
        case 0: return true;
        case 1: return group == GroupSurfaces;
        case 2: return group == GroupCurves;
        case 3: return figureKind == KindPoint;
        default: return false;
    }
}

}  // namespace

RowUnits UnitsFor(bool presentation) {
    RowUnits units;
    // Outside presentation mode the default RowUnits are returned unchanged.
    if (!presentation) return units;
    units.rowHeight = 60;
    units.letterWidth = 60;
    units.stripHeight = 30;
    units.formulaSize = 28;
    return units;
}

bool OriginInInitialLook(const TPointFunction& origin) {
    return origin.kind == KindPoint && origin.LabelPos == 0 && origin.PColorNo == kNoColour;
}

int FigureRowGroup(const TDocument& doc, int slot) {
    if (slot < 1 || slot > kFigureCount) return GroupNone;
    const TPointFunction& f = Figure(doc, slot);
    // The origin slot gets no row while it is still a plain point with no label position and no
    // colour.
    if (slot == kOriginSlot && OriginInInitialLook(f)) return GroupNone;
    switch (f.kind) {
        case KindEmpty: return GroupNone;
        case KindPointSequence:
        case KindCurve: return GroupCurves;
        case KindSurface: return GroupSurfaces;
        // Every other kind, KindPoint included, goes to the points group.
        default: return GroupPoints;
    }
}

int FigureRowCount(const TDocument& doc) {
    int count = 0;
    for (int slot = 1; slot <= kFigureCount; ++slot)
        if (FigureRowGroup(doc, slot) != GroupNone) ++count;
    return count;
}

// The add strips are shown while at least one slot has no row.
bool AddStripsVisible(const TDocument& doc) { return FigureRowCount(doc) < kFigureCount; }

void SyncFigureOrders(TDocument& doc) {
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        const bool hasRow = FigureRowGroup(doc, slot) != GroupNone;
        const int order = doc.figureRows[static_cast<std::size_t>(slot)].order;
        // Only a mismatch between having a row and having an order is corrected, so existing
        // orders keep their values.
        if (hasRow && order == 0) TDocument::AppendOrder(doc.figureRows, slot);
        if (!hasRow && order != 0) TDocument::RemoveOrder(doc.figureRows, slot);
    }
}

std::array<RowPlace, kFigureCount + 1> PlaceFigureRows(const TDocument& doc) {
    std::vector<int> ordered;
    for (int slot = 1; slot <= kFigureCount; ++slot) ordered.push_back(slot);
    // The sort is stable, so slots with equal orders, such as the order-0 slots, keep their slot
    // order.
    std::stable_sort(ordered.begin(), ordered.end(), [&doc](int a, int b) {
        return doc.figureRows[static_cast<std::size_t>(a)].order < doc.figureRows[static_cast<std::size_t>(b)].order;
    });
    std::array<RowPlace, kFigureCount + 1> places{};
    std::array<int, kPanelGroupCount + 1> counts{};
    for (int slot : ordered) {
        RowPlace& place = places[static_cast<std::size_t>(slot)];
        place.group = FigureRowGroup(doc, slot);
        if (place.group == GroupNone || !doc.figureRows[static_cast<std::size_t>(slot)].shown) continue;
        // Positions are counted separately for each group, so the first curve and the first
        // surface both get 1. A hidden row keeps its group but has position 0.
        place.position = ++counts[static_cast<std::size_t>(place.group)];
    }
    return places;
}

int RowsInGroup(const std::array<RowPlace, kFigureCount + 1>& places, int group) {
    int count = 0;
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        const RowPlace& place = places[static_cast<std::size_t>(slot)];
        if (place.group == group && place.position > 0) ++count;
    }
    return count;
}

std::array<int, kUserFunctionCount + 1> PlaceUserRows(const TDocument& doc) {
    std::array<int, kUserFunctionCount + 1> positions{};
    for (int n = 1; n <= kUserFunctionCount; ++n) {
        const TRowOrder& row = doc.userFunctionRows[static_cast<std::size_t>(n)];
        // Rows with empty text, hidden rows and rows without an order get position 0.
        if (doc.UserFunctions[static_cast<std::size_t>(n)].TextType.empty() || !row.shown || row.order == 0) continue;
        int hiddenBefore = 0;
        for (int m = 1; m <= kUserFunctionCount; ++m) {
            const TRowOrder& other = doc.userFunctionRows[static_cast<std::size_t>(m)];
            if (!other.shown && other.order > 0 && other.order < row.order) ++hiddenBefore;
        }
        // Each hidden row ordered before this one closes a place. Order 5 with hidden rows at
        // orders 2 and 3 gives position 3.
        positions[static_cast<std::size_t>(n)] = row.order - hiddenBefore;
    }
    return positions;
}

int UserFunctionCount(const TDocument& doc) {
    int count = 0;
    for (int n = 1; n <= kUserFunctionCount; ++n)
        if (!doc.UserFunctions[static_cast<std::size_t>(n)].TextType.empty()) ++count;
    return count;
}

int FirstEmptyUserFunction(const TDocument& doc) {
    for (int n = 1; n <= kUserFunctionCount; ++n)
        if (doc.UserFunctions[static_cast<std::size_t>(n)].TextType.empty()) return n;
    // 0 means every user function is in use.
    return 0;
}

// Position 1 sits at firstRowTop, and each later position one rowHeight lower.
int RowTop(int position, const RowUnits& units) { return units.firstRowTop + (position - 1) * units.rowHeight; }

int RowGroupHeight(int rows, bool stripShown, const RowUnits& units) {
    // The strip adds its height only when it is shown.
    return units.firstRowTop + rows * units.rowHeight + (stripShown ? units.stripHeight : 0) + units.bottomMargin;
}

void ShowAllRows(TDocument& doc, std::array<bool, kMaxSegments + 1>& segmentShown, int kind) {
    for (int slot = 1; slot <= kFigureCount; ++slot)
        if (ShowsAgain(kind, FigureRowGroup(doc, slot), Figure(doc, slot).kind))
            doc.figureRows[static_cast<std::size_t>(slot)].shown = true;
    // Kind 4 unhides the parameter rows, kind 5 the user function rows and kind 7 every segment;
    // kind 0 unhides all of them.
    if (kind == 0 || kind == 4)
        for (auto& row : doc.parameterRows) row.shown = true;
    if (kind == 0 || kind == 5)
        for (auto& row : doc.userFunctionRows) row.shown = true;
    if (kind == 0 || kind == 7) segmentShown.fill(true);
}

}  // namespace vortan
