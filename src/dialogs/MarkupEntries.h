#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialogs/MarkupInsertion.h"
#include "document/Document.h"

namespace vortan {

struct MarkupItem {
    std::u16string caption;
    MarkupEntry entry;
};

struct MarkupGroup {
    std::u16string caption;
    std::vector<MarkupItem> items;
};

// The colour, size, style and formula submenus, in menu order.
const std::vector<MarkupGroup>& MarkupGroups();

namespace markup_caption {
inline constexpr std::u16string_view kInsertFormula = u"関数式の挿入";
inline constexpr std::u16string_view kFigures = u"曲面/曲線/点";
inline constexpr std::u16string_view kUserFunctions = u"定義関数";
inline constexpr std::u16string_view kCalculator = u"[関数電卓]";
inline constexpr std::u16string_view kUndo = u"元に戻す(&U)";
inline constexpr std::u16string_view kCut = u"切り取り(&C)";
inline constexpr std::u16string_view kCopy = u"コピー(&C)";
inline constexpr std::u16string_view kPaste = u"貼り付け(&T)";
}  // namespace markup_caption

// One entry of the figure or user-function submenu: its caption and the text it inserts.
struct FormulaItem {
    int slot = 0;
    std::u16string caption;
    std::u16string text;
};

// The letter with its separator and the defining formula in a formula group; only the formula when bare
// (the calculator's input line takes formulas, not mark-up).
std::u16string FigureFormulaText(const TPointFunction& figure, int slot, bool bare);

// The label of a user function's data-panel row: its name as called with x, e.g. "f(x)=".
std::u16string UserFunctionRowLabel(int slot);
std::u16string UserFunctionFormulaText(const TVortanfunction& formula, int slot, bool bare);

// Entries for the defined figures (slots 1-22) and the defined user functions (slots 1-8), in slot order.
std::vector<FormulaItem> FigureFormulaItems(const TDocument& document, bool bare);
std::vector<FormulaItem> UserFunctionFormulaItems(const TDocument& document, bool bare);

}  // namespace vortan
