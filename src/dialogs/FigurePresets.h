#pragma once

#include <string>
#include <vector>

#include "document/FigureRecord.h"
#include "formula/Value.h"

namespace vortan {

// Texts offered by the right-click menus of a parameter range's bounds.
const std::vector<std::u16string>& UpperBoundPresets();
const std::vector<std::u16string>& LowerBoundPresets();

// What an empty bound shows and is taken as.
inline constexpr char16_t kDefaultLowerBound[] = u"-1";
inline constexpr char16_t kDefaultUpperBound[] = u"1";

// The step ladder 0.001, 0.002, 0.005, ... 1000: the smallest rung above the step, the
// largest below it; beyond the ends the step is returned unchanged.
Real StepUp(Real step);
Real StepDown(Real step);

// The step field's text as a number; false when it holds anything else.
bool ParseStep(const std::u16string& text, Real& step);
// The step as the step field shows it (shortest form that reads back the same).
std::u16string StepText(Real step);

// The caption field's list for a figure with this letter and kind: the letter alone
// and, for points, point sequences and curves, the four live-value captions.
std::vector<std::u16string> CaptionPresets(char16_t letter, int kind);
// The caption position after choosing a preset: position 1 when none was set.
inline int LabelPositionAfterPreset(int labelPos) { return labelPos == 0 ? 1 : labelPos; }
// Pressing caption-position button `button` (1-13): pressing the set one releases it.
inline int ToggleLabelPosition(int labelPos, int button) { return labelPos == button ? 0 : button; }

// "設定内容の貼り付け" from the template of new figures into the edited copy.
// "パラメータ情報": offered when the source is a point sequence, curve or surface; changes
// only a target that has a parameter range (the second range too for a surface).
bool CanPasteParameters(const TPointFunction& source);
void PasteParameters(const TPointFunction& source, TPointFunction& target);
// "色・太さ・線種": offered when the source is a figure; a sphere or surface target also
// takes the front/back switch and the second colour, width and style.
bool CanPasteStyles(const TPointFunction& source);
void PasteStyles(const TPointFunction& source, TPointFunction& target);

}  // namespace vortan
