#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "document/Document.h"

namespace vortan {

// The data panel's groups, numbered as the document's panelGroups.
enum PanelGroupId : int {
    GroupNone = 0,
    GroupSurfaces = 1,
    GroupCurves = 2,
    GroupPoints = 3,
    GroupParameters = 4,
    GroupFunctions = 5,
    GroupNotes = 6,
    GroupSegments = 7,
};

// Pixel units of the rows (display scale 1).
struct RowUnits {
    int rowHeight = 36;     // 60 in presentation mode
    int letterWidth = 36;   // 60 in presentation mode
    int firstRowTop = 22;
    int stripHeight = 22;   // the "作成→" strip or the button below the rows
    int bottomMargin = 4;
    int formulaSize = 16;   // font size of the formula images
};

inline constexpr int kNoteGroupHeight = 28;

RowUnits UnitsFor(bool presentation);

// Where a row stands: its group and its position there (1, 2, ...); position 0 = not shown.
struct RowPlace {
    int group = GroupNone;
    int position = 0;
};

// The origin keeps its initial look (a point, label position 0, no colour) and then has no row.
bool OriginInInitialLook(const TPointFunction& origin);
// The group of a figure slot's row; GroupNone when the slot has no row.
int FigureRowGroup(const TDocument& doc, int slot);
// Figure rows that exist (shown or hidden).
int FigureRowCount(const TDocument& doc);
// The "作成→" strips stay while a figure slot is left.
bool AddStripsVisible(const TDocument& doc);

// Every row gets an order and an empty slot none, so that orders stay 1...n.
void SyncFigureOrders(TDocument& doc);

// All figure rows sorted by order and numbered within their groups; hidden rows take no position.
std::array<RowPlace, kFigureCount + 1> PlaceFigureRows(const TDocument& doc);
// Rows placed in one group.
int RowsInGroup(const std::array<RowPlace, kFigureCount + 1>& places, int group);

// A user function's position: its order minus the hidden rows with a smaller order; 0 = no row shown.
std::array<int, kUserFunctionCount + 1> PlaceUserRows(const TDocument& doc);
int UserFunctionCount(const TDocument& doc);
// AddUsrNo: the first empty user-function slot; 0 when all are defined.
int FirstEmptyUserFunction(const TDocument& doc);

// The top of the row at position p (from 1) inside its group.
int RowTop(int position, const RowUnits& units);
// A figure, user-function or connected-figure group: its rows, the strip below them when shown, and a margin.
int RowGroupHeight(int rows, bool stripShown, const RowUnits& units);

// "データの再表示": 0 all, 1 surfaces, 2 curves and sequences, 3 points (kind 1 only), 4 parameters,
// 5 user functions, 7 connected figures. Connected-figure rows keep their flags in segmentShown.
void ShowAllRows(TDocument& doc, std::array<bool, kMaxSegments + 1>& segmentShown, int kind);

// Moves the item of fromSlot to the order of toSlot: it takes the target's order and every
// other row at or above it moves down by one; the orders are then closed up to 1...n again.
template <std::size_t N>
void MoveOrder(std::array<TRowOrder, N>& rows, int fromSlot, int toSlot) {
    const auto valid = [](int slot) { return slot >= 1 && slot < static_cast<int>(N); };
    if (!valid(fromSlot) || !valid(toSlot) || fromSlot == toSlot) return;
    const int target = rows[static_cast<std::size_t>(toSlot)].order;
    if (target == 0 || rows[static_cast<std::size_t>(fromSlot)].order == 0) return;
    for (std::size_t i = 1; i < N; ++i)
        if (static_cast<int>(i) != fromSlot && rows[i].order >= target) ++rows[i].order;
    rows[static_cast<std::size_t>(fromSlot)].order = target;
    std::vector<std::size_t> ordered;
    for (std::size_t i = 1; i < N; ++i)
        if (rows[i].order > 0) ordered.push_back(i);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&rows](std::size_t a, std::size_t b) { return rows[a].order < rows[b].order; });
    for (std::size_t k = 0; k < ordered.size(); ++k) rows[ordered[k]].order = static_cast<int>(k + 1);
}

}  // namespace vortan
