/*
 * Tests the text change behind mark-up entries. Given a text, a selection start and length, and an
 * entry, ApplyMarkup returns the new text and the selection to leave. Entries are found by caption
 * in MarkupGroups, and each table row pairs one case with its expected text, caret and selection
 * length.
 */
#include "dialogs/MarkupInsertion.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogs/MarkupEntries.h"

namespace vortan {
namespace {

// Returns the entry of the first item with this caption in any group. A missing caption fails the
// current test but still returns a default entry, so the caller can go on.
MarkupEntry EntryCaptioned(const std::u16string& caption) {
    for (const MarkupGroup& group : MarkupGroups())
        for (const MarkupItem& item : group.items)
            if (item.caption == caption) return item.entry;
    ADD_FAILURE() << "no entry captioned as asked";
    return {};
}

TEST(MarkupGroupsTest, CaptionsInMenuOrder) {
    // Fixes the exact captions of groups and items and their order.
    const std::vector<std::pair<std::u16string, std::vector<std::u16string>>> expected = {
        {u"文字色", {u"Blue", u"Red", u"Green", u"Purple", u"Syan", u"Gray", u"Black", u"AnyColor"}},
        {u"文字サイズ", {u"大", u"小", u"上付き", u"下付き"}},
        {u"文字書式", {u"太字", u"斜体", u"下線", u"シンボルフォント", u"ベクトル", u"分数", u"初期化"}},
        {u"式と値", {u"式", u"式の値", u"多項式"}},
    };
    const std::vector<MarkupGroup>& groups = MarkupGroups();
    ASSERT_EQ(groups.size(), expected.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        EXPECT_TRUE(groups[g].caption == expected[g].first) << "group " << g;
        ASSERT_EQ(groups[g].items.size(), expected[g].second.size()) << "group " << g;
        for (std::size_t i = 0; i < groups[g].items.size(); ++i)
            EXPECT_TRUE(groups[g].items[i].caption == expected[g].second[i]) << "group " << g << " item " << i;
    }
}

struct InsertionRow {
    const char* name;
    std::u16string caption;  // an entry of the mark-up submenus, or empty for the text entry
    std::u16string text;
    // start and length may run past the end of the text; rows below show both being clamped.
    std::size_t start;
    std::size_t length;
    std::u16string expectedText;
    std::size_t expectedStart;
    std::size_t expectedLength;
};

TEST(MarkupInsertionTest, TextAndCaretForEachKindOfEntry) {
    // Positions count UTF-16 units of the result. For xyz with y selected, Red gives
    // x<Red>y</Red>z with the caret at 1+5+1+6=13. With no selection a space placeholder is
    // inserted and the caret lands on it: 7 in a<Blue> </Blue>b. AnyColor selects the 6 characters
    // rrggbb after the 8 of <color=#. SelectionPastTheEnd clamps start 10 to 3, so the caret ends
    // at 3+3=6.
    const InsertionRow rows[] = {
        {"ColourIntoEmptySelection", u"Blue", u"ab", 1, 0, u"a<Blue> </Blue>b", 7, 0},
        {"ColourAroundSelection", u"Red", u"xyz", 1, 1, u"x<Red>y</Red>z", 13, 0},
        {"AnyColourSelectsPlaceholder", u"AnyColor", u"", 0, 0, u"<color=#rrggbb> </color>", 8, 6},
        {"AnyColourAroundSelection", u"AnyColor", u"aPb", 1, 1, u"a<color=#rrggbb>P</color>b", 9, 6},
        {"LargeIntoEmptySelection", u"大", u"", 0, 0, u"<L> </L>", 3, 0},
        {"SmallAroundSelection", u"小", u"ab", 0, 2, u"<S>ab</S>", 9, 0},
        {"SuperscriptAroundSelection", u"上付き", u"x2", 1, 1, u"x<sup>2</sup>", 13, 0},
        {"SubscriptIntoEmptySelection", u"下付き", u"a", 1, 0, u"a<sub> </sub>", 6, 0},
        {"BoldIntoEmptySelection", u"太字", u"", 0, 0, u"<B> </B>", 3, 0},
        {"SymbolIntoEmptySelection", u"シンボルフォント", u"", 0, 0, u"<symbol> </symbol>", 8, 0},
        {"VectorIntoEmptySelection", u"ベクトル", u"", 0, 0, u"v{ }", 2, 0},
        {"VectorAroundSelection", u"ベクトル", u"AB", 0, 2, u"v{AB}", 5, 0},
        {"FractionIntoEmptySelection", u"分数", u"", 0, 0, u"<frac> / </frac>", 6, 0},
        {"FractionWithoutSlash", u"分数", u"1", 0, 1, u"<frac>1/ </frac>", 16, 0},
        {"FractionWithSlash", u"分数", u"1/2", 0, 3, u"<frac>1/2</frac>", 16, 0},
        {"ResetKeepsCaret", u"初期化", u"ab", 2, 0, u"ab <normal>", 2, 0},
        {"ResetAfterSelection", u"初期化", u"ab", 1, 1, u"ab<normal>", 10, 0},
        {"FormulaIntoEmptySelection", u"式", u"", 0, 0, u"{ }", 1, 0},
        {"ValueIntoEmptySelection", u"式の値", u"y=x", 2, 0, u"y=!{ }x", 4, 0},
        {"PolynomialAroundSelection", u"多項式", u"x^2", 0, 3, u"?{x^2}", 6, 0},
        {"SelectionPastTheEnd", u"太字", u"abc", 10, 5, u"abc<B> </B>", 6, 0},
        {"SelectionLongerThanText", u"太字", u"abc", 1, 100, u"a<B>bc</B>", 10, 0},
        {"TextReplacesSelection", u"", u"a-b", 1, 1, u"aP{(1,2,3)}b", 11, 0},
    };
    // An empty caption stands for the text entry P{(1,2,3)}; it replaces the selected - in a-b,
    // leaving the caret after its 10 characters, at 11.
    for (const InsertionRow& row : rows) {
        const MarkupEntry entry = row.caption.empty() ? TextEntry(u"P{(1,2,3)}") : EntryCaptioned(row.caption);
        const MarkupResult result = ApplyMarkup(row.text, row.start, row.length, entry);
        EXPECT_TRUE(result.text == row.expectedText) << row.name;
        EXPECT_EQ(result.selectionStart, row.expectedStart) << row.name;
        EXPECT_EQ(result.selectionLength, row.expectedLength) << row.name;
    }
}

// In a million characters, only the selected x is wrapped: <U> and </U> add 7 characters, and the
// caret lands after </U> at 500000+3+1+4 = 500008.
TEST(MarkupInsertionTest, HugeTextKeepsEverythingAroundTheSelection) {
    const std::u16string text(1'000'000, u'x');
    const MarkupResult result = ApplyMarkup(text, 500'000, 1, EntryCaptioned(u"下線"));
    EXPECT_EQ(result.text.size(), text.size() + 7);
    EXPECT_TRUE(result.text.substr(500'000, 8) == u"<U>x</U>");
    EXPECT_EQ(result.selectionStart, 500'008u);
}

}  // namespace
}  // namespace vortan
