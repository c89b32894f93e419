#pragma once

#include <array>
#include <string>

#include "session/Session.h"

namespace vortan {

// Shown flags of the 60 connected-figure rows (index 1-60); the document does not keep them.
using SegmentShownFlags = std::array<bool, kMaxSegments + 1>;

// The row letter of connected figure n: "L1" ... "L60".
std::u16string SegmentLetter(int n);
// The connected figure a row letter names ("L" or "l" and its number); 0 when none is in use.
int SegmentByLetter(const TDocument& doc, const std::u16string& letter);
// The shape's caption of the connected-figure dialog; empty for an unknown shape.
std::u16string ShapeCaption(int segType);
// What a connected-figure row shows: the shape, the letters of its vertices and its caption.
std::u16string SegmentRowText(const TDocument& doc, int n);

// Positions of the rows in use, numbered from 1 and skipping hidden ones; 0 = not shown.
std::array<int, kMaxSegments + 1> PlaceSegmentRows(const TDocument& doc, const SegmentShownFlags& shown);

// The letter button: shows or hides the connected figure and redraws.
void SegmentLetterClick(Session& session, int n);
// "削除" after OK to "削除しますよ": deleted with an undo snapshot; the flags of later rows move up.
bool DeleteSegmentRow(Session& session, int n, SegmentShownFlags& shown);
// "残像消去" of one connected figure. The caller redraws.
void ClearSegmentAfterimages(Session& session, int n);

}  // namespace vortan
