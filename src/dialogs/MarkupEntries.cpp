/*
 * Builds the static mark-up menu tables and the texts that insert formulas. Each MarkupGroup pairs
 * a submenu caption with items, and each item pairs a caption with a MarkupEntry. Most entries
 * wrap the selection in an opening and closing tag through WrapEntry, and a few carry their own
 * MarkupKind. The figure and user-function functions turn the document's filled slots into
 * FormulaItems. Each item's caption is always the labelled form, and its text is the bare formula
 * when asked.
 */
#include "dialogs/MarkupEntries.h"

#include <cstddef>

#include "formula/TokenTable.h"

namespace vortan {

namespace {

MarkupItem ColourWord(const std::u16string& word) {
    // The caption is the tag name itself, so "Red" wraps the selection in <Red> and </Red>.
    return {word, WrapEntry(u"<" + word + u">", u"</" + word + u">")};
}

MarkupGroup ColourGroup() {
    MarkupGroup group{u"文字色", {}};
    for (const char16_t* word : {u"Blue", u"Red", u"Green", u"Purple", u"Syan", u"Gray", u"Black"})
        group.items.push_back(ColourWord(word));
    // This entry is given its own kind and tag texts as written rather than going through
    // WrapEntry.
    group.items.push_back({u"AnyColor", {MarkupKind::AnyColour, u"<color=#rrggbb>", u"</color>"}});
    return group;
}

MarkupGroup SizeGroup() {
    return {u"文字サイズ",
            {{u"大", WrapEntry(u"<L>", u"</L>")},
             {u"小", WrapEntry(u"<S>", u"</S>")},
             {u"上付き", WrapEntry(u"<sup>", u"</sup>")},
             {u"下付き", WrapEntry(u"<sub>", u"</sub>")}}};
}

MarkupGroup StyleGroup() {
    return {u"文字書式",
            {{u"太字", WrapEntry(u"<B>", u"</B>")},
             {u"斜体", WrapEntry(u"<I>", u"</I>")},
             {u"下線", WrapEntry(u"<U>", u"</U>")},
             {u"シンボルフォント", WrapEntry(u"<symbol>", u"</symbol>")},
             {u"ベクトル", WrapEntry(u"v{", u"}")},
             {u"分数", {MarkupKind::Fraction, u"<frac>", u"</frac>"}},
             {u"初期化", {MarkupKind::Reset, u"<normal>", {}}}}};
}

MarkupGroup FormulaGroup() {
    return {u"式と値",
            {{u"式", WrapEntry(u"{", u"}")},
             {u"式の値", WrapEntry(u"!{", u"}")},
             {u"多項式", WrapEntry(u"?{", u"}")}}};
}

// What follows a figure's letter: a point reads "P (x,y,z)", an equation "C= ...", a curve "C: ...".
std::u16string LetterSeparator(const TPointFunction& figure) {
    // Points and spheres take a space, curves with EquationDimension 2 take "= ", other curves ":
    // ", and any other kind gets nothing.
    switch (figure.kind) {
        case KindPoint:
        case KindSphere:
            return u" ";
        case KindCurve:
            return figure.EquationDimension == 2 ? u"= " : u": ";
        default:
            return {};
    }
}

std::u16string TrimmedRight(std::u16string text) {
    while (!text.empty() && text.back() <= u' ') text.pop_back();
    return text;
}

std::u16string FormulaGroupText(const std::u16string& formula) { return u"{" + formula + u"}"; }

}  // namespace

const std::vector<MarkupGroup>& MarkupGroups() {
    // Built once on first call as a function-local static, in colour, size, style, formula order.
    static const std::vector<MarkupGroup> groups{ColourGroup(), SizeGroup(), StyleGroup(), FormulaGroup()};
    return groups;
}

std::u16string FigureFormulaText(const TPointFunction& figure, int slot, bool bare) {
    // Bare text skips the letter and the braces.
    if (bare) return figure.pV.TextType;
    const std::u16string letter(1, TDocument::LetterOfFigure(slot));
    // The separator's trailing space is trimmed, so for a two-dimensional curve with letter C and
    // formula x^2 the result is "C={x^2}", and for a point "P{...}".
    const std::u16string prefix = TrimmedRight(letter + LetterSeparator(figure));
    return prefix + FormulaGroupText(figure.pV.TextType);
}

std::u16string UserFunctionRowLabel(int slot) {
    // Slot 0, negative slots and slots past the name table give an empty label.
    if (slot < 1 || slot >= static_cast<int>(kUserFunctionNames.size())) return {};
    return kUserFunctionNames[static_cast<std::size_t>(slot)] + u"(x)=";
}

std::u16string UserFunctionFormulaText(const TVortanfunction& formula, int slot, bool bare) {
    if (bare) return formula.TextType;
    // The label is followed by the braced formula, e.g. "f(x)={...}".
    return UserFunctionRowLabel(slot) + FormulaGroupText(formula.TextType);
}

std::vector<FormulaItem> FigureFormulaItems(const TDocument& document, bool bare) {
    std::vector<FormulaItem> items;
    // Slots run from 1 through kFigureCount inclusive, and empty figures are skipped.
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        const TPointFunction& figure = document.PointFunctions[static_cast<std::size_t>(slot)];
        if (figure.kind == KindEmpty) continue;
        // The caption always uses the labelled form, so the menu reads the same whether or not
        // bare text is inserted.
        items.push_back({slot, FigureFormulaText(figure, slot, false), FigureFormulaText(figure, slot, bare)});
    }
    return items;
}

std::vector<FormulaItem> UserFunctionFormulaItems(const TDocument& document, bool bare) {
    std::vector<FormulaItem> items;
    for (int slot = 1; slot <= kUserFunctionCount; ++slot) {
        const TVortanfunction& formula = document.UserFunctions[static_cast<std::size_t>(slot)];
        // A user function counts as defined when its formula text is non-empty.
        if (formula.TextType.empty()) continue;
        items.push_back(
            {slot, UserFunctionFormulaText(formula, slot, false), UserFunctionFormulaText(formula, slot, bare)});
    }
    return items;
}

}  // namespace vortan
