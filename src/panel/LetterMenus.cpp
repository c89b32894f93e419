/*
 * Builds the entries of the figure, parameter and user-function name menus, and decides whether a
 * parameter is in use by scanning the token lists of formulas. Parameter letters are disabled when
 * they are the parameter's own letter or when ParameterInUse finds them in any non-empty figure,
 * user function, base-point formula or table formula. SecondColumnStart tells the menu builders
 * where a long list splits into two columns.
 */
#include "panel/LetterMenus.h"

#include "formula/TokenTable.h"

namespace vortan {

namespace {

// Tokens up to the mark of unrecognised text, whose raw characters follow it.
bool Mentions(const TVortanfunction& f, int code) {
    // The scan stops at tok::Error, because the characters after it are raw text that could equal
    // a token code by chance.
    for (const char16_t token : f.DispType) {
        if (token == tok::Error) return false;
        if (token == code) return true;
    }
    return false;
}

bool FigureMentions(const TPointFunction& f, int code) {
    // All nine formulas of a figure are searched, including the parameter range bounds.
    for (const TVortanfunction* formula : {&f.pV, &f.px, &f.Py, &f.pz, &f.pr, &f.prmLowStr, &f.PrmHighStr,
                                           &f.prm2LowStr, &f.Prm2HighStr})
        if (Mentions(*formula, code)) return true;
    return false;
}

}  // namespace

std::vector<LetterChoice> FigureNameChoices(const TDocument& doc) {
    std::vector<LetterChoice> choices;
    for (int slot = 1; slot < kOriginSlot; ++slot)
        if (doc.PointFunctions[static_cast<std::size_t>(slot)].kind == KindEmpty)
            choices.push_back({slot, std::u16string(1, TDocument::LetterOfFigure(slot)), true});
    return choices;
}

std::vector<LetterChoice> ParameterNameChoices(const TDocument& doc, int slot) {
    std::vector<LetterChoice> choices;
    for (int p = 1; p <= kParameterCount; ++p) {
        // A letter stays selectable only if it is neither the parameter's own letter nor
        // referenced anywhere.
        const bool enabled = p != slot && !ParameterInUse(doc, p);
        choices.push_back({p, std::u16string(1, kParameterLetters[p - 1]), enabled});
    }
    return choices;
}

std::vector<LetterChoice> UserFunctionNameChoices(const TDocument& doc, int slot) {
    std::vector<LetterChoice> choices;
    for (int n = 1; n <= kUserFunctionCount; ++n) {
        // A user function counts as defined when its TextType is non-empty.
        const bool enabled = n != slot && doc.UserFunctions[static_cast<std::size_t>(n)].TextType.empty();
        choices.push_back({n, kUserFunctionNames[static_cast<std::size_t>(n)], enabled});
    }
    return choices;
}

// For example, a count of 7 gives (7+1)/2 = 4, so entries 0 to 3 go in the first column and 4 to 6
// in the second. A count of 6 returns 6, meaning a single column.
int SecondColumnStart(int count) { return count >= 7 ? (count + 1) / 2 : count; }

bool ParameterInUse(const TDocument& doc, int slot) {
    // A slot outside the parameter range counts as unused.
    if (slot < 1 || slot > kParameterCount) return false;
    const int code = Tokens().parameterCodes[static_cast<std::size_t>(slot)];
    for (int s = 1; s <= kFigureCount; ++s) {
        const TPointFunction& f = doc.PointFunctions[static_cast<std::size_t>(s)];
        // Empty figures are skipped, so stale formulas in them never block a letter.
        if (f.kind != KindEmpty && FigureMentions(f, code)) return true;
    }
    for (int n = 1; n <= kUserFunctionCount; ++n)
        if (Mentions(doc.UserFunctions[static_cast<std::size_t>(n)], code)) return true;
    return Mentions(doc.view.BasePointFormula, code) || Mentions(doc.table.formula, code);
}

}  // namespace vortan
