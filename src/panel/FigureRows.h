#pragma once

#include <string>

#include "session/Session.h"

namespace vortan {

// How a figure row's letter button looks.
struct FigureRowLook {
    bool pressed = false;  // the figure is hidden
    Colour letterColour = 0;
    bool bold = false;
};

// Pressed while the figure is not visible, then white; otherwise the point colour, for a
// sequence unless that is no colour, for curves and surfaces the line colour unless that is
// no colour; bold when the point width exceeds 1.
FigureRowLook LookOfFigureRow(const TPointFunction& figure);

// LetterClickSub: shows or hides the figure; a figure that becomes visible has its name marked changed.
void LetterClickSub(Session& session, int slot);
// "削除" after "削除しますよ" is answered with OK; true when the figure was deleted.
bool DeleteFigureRow(Session& session, int slot);
// "残像消去" of one figure: its stored afterimage points and samples are dropped. The caller redraws.
void ClearFigureAfterimages(Session& session, int slot);

// Which item a row letter names: a figure slot ("P" ... "O") or a connected figure ("L1" ... "L60").
struct RowLetter {
    int figure = 0;
    int segment = 0;
};
RowLetter ParseRowLetter(const TDocument& doc, const std::u16string& letter);

// SetObjectColor: which 0 sets the point colour (a connected figure's colour), 1 the line
// colour (a connected figure's colour), 2 the second line colour (a connected figure's
// second colour). False when the letter names nothing or which is out of range. No redraw.
bool SetObjectColor(TDocument& doc, const std::u16string& letter, Colour colour, int which);

// The question asked before a row's item is deleted.
inline constexpr char16_t kDeleteQuestion[] = u"削除しますよ";

}  // namespace vortan
