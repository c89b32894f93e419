/*
 * Checks the calculator keypad helpers with table-driven cases. Each insertion row looks up a key
 * by caption on one of six key sets, applies its insertion to a CalcLine, and compares the text,
 * caret and selection that result. Further tests cover template and plain key construction, the
 * hints on function keys, caret-editing keys, the TypingGuard counter, and the clamping of the
 * picture's left position. CalcLine values are written as brace lists in the order text, caret, a
 * third index, and selection length.
 */
#include "dialogs/CalcKeypad.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogs/CalcTexts.h"

namespace vortan {
namespace {

// Linear search that returns the first key whose caption matches, or nullptr. The pointer points
// into the vector, so the caller must keep that vector alive while using it.
const CalcKey* FindKey(const std::vector<CalcKey>& keys, const std::u16string& caption) {
    for (const CalcKey& key : keys)
        if (key.caption == caption) return &key;
    return nullptr;
}

struct InsertRow {
    const char* name;
    int page;  // 0-3 function pages, 4 point keypad, 5 right keypad
    std::u16string caption;
    CalcLine before;
    std::u16string text;
    int caret;
};

// Pages 4 and 5 are not function pages, so they go to their own builders. RightKeys gets '.' here,
// which is why the DecimalPoint row finds a '.' caption.
std::vector<CalcKey> Keys(int page) {
    if (page == 4) return PointKeys();
    if (page == 5) return RightKeys(u'.');
    return FunctionPage(page);
}

// In the Sum row, the template "Sum(,,,)" is 8 long and the caret ends at 4, just after the
// opening bracket. In ReplacesTheSelection, the three characters from index 2 ("234") give way to
// "abs()", and the caret lands after "abs(" at 6.
TEST(CalcKeypadTest, ButtonsInsertTheirTextAndPlaceTheCaret) {
    const InsertRow rows[] = {
        {"SumOnEmptyLine", 0, u"\u03A3", {}, u"Sum(,,,)", 4},
        {"LogOfTwoArguments", 0, u"log( , )", {}, u"log(,)", 4},
        {"PlainLog", 0, u"log", {}, u"log", 3},
        {"UserFunction", 0, u"f", {u"1+", 2, 2, 0}, u"1+f()", 4},
        {"MaxInTheMiddle", 0, u"max", {u"1+2", 1, 1, 0}, u"1max(,)+2", 5},
        {"GeometryLabel", 1, u"外心", {}, u"Ccentr(,,,)", 7},
        {"PerpendicularLength", 1, u"垂長", {}, u"perpLen(,,,)", 8},
        {"AbsoluteBrackets", 1, u"[]", {u"x", 1, 1, 0}, u"x[]", 2},
        {"InnerProduct", 1, u"\u00B7", {}, u"*", 1},
        {"ReplacesTheSelection", 3, u"abs", {u"1+234", 4, 2, 3}, u"1+abs()", 6},
        {"Factorial", 3, u"!", {u"3", 1, 1, 0}, u"3!", 2},
        {"Path", 3, u"path", {}, u"path(,,)", 5},
        {"Point", 4, u"P", {}, u"P", 1},
        {"Component", 4, u".x", {u"P", 1, 1, 0}, u"P.x", 3},
        {"Square", 5, u"x\u00B2", {u"a", 1, 1, 0}, u"a^2 ", 4},
        {"Root", 5, u"\u221A", {}, u"Sqrt", 4},
        {"Pi", 5, u"\u03C0", {}, u"Pi", 2},
        {"Blank", 5, u"\u2423", {}, u" ", 1},
        {"DecimalPoint", 5, u".", {u"1", 1, 1, 0}, u"1.", 2},
        {"CaretBeyondTheText", 5, u"7", {u"1", 9, 9, 0}, u"17", 2},
    };
    for (const InsertRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<CalcKey> keys = Keys(row.page);
        const CalcKey* key = FindKey(keys, row.caption);
        // ASSERT stops this test at a missing caption, so the null pointer is never dereferenced
        // below.
        ASSERT_NE(key, nullptr);
        CalcLine line = row.before;
        InsertKey(line, key->insertion);
        EXPECT_EQ(line.text, row.text);
        EXPECT_EQ(line.caret, row.caret);
        // Every insertion, including the one that replaced a selection, must leave nothing
        // selected.
        EXPECT_EQ(line.selectionLength, 0);
    }
}

TEST(CalcKeypadTest, TemplatesAndPlainKeys) {
    EXPECT_EQ(TemplateKey(u"Sum", 4).text, u"Sum(,,,)");
    // caretBack is counted from the end of the text: 8 − 4 puts the caret right after "Sum(".
    EXPECT_EQ(TemplateKey(u"Sum", 4).caretBack, 4);
    EXPECT_EQ(TemplateKey(u"f", 0).text, u"f()");
    // PlainKey drops the blanks around its argument.
    EXPECT_EQ(PlainKey(u" x ").text, u"x");
    EXPECT_EQ(GeometryFunctionName(u"対称"), u"symmetry");
    EXPECT_EQ(GeometryFunctionName(u"交線"), u"intrL");
    // A caption that is not a geometry label maps to an empty name.
    EXPECT_EQ(GeometryFunctionName(u"sin"), u"");
}

TEST(CalcKeypadTest, FunctionButtonsCarryTheirSyntaxHints) {
    EXPECT_EQ(FindKey(FunctionPage(0), u"\u03A3")->hint, calc_texts::kHintSum);
    EXPECT_EQ(FindKey(FunctionPage(0), u"\u222B")->hint, calc_texts::kHintIntgr);
    EXPECT_EQ(FindKey(FunctionPage(3), u"\u03A0")->hint, calc_texts::kHintProduct);
    EXPECT_EQ(FindKey(FunctionPage(3), u"sol")->hint, calc_texts::kHintSol);
    EXPECT_EQ(FindKey(FunctionPage(3), u"rnd")->hint, calc_texts::kHintRnd);
    EXPECT_EQ(FindKey(FunctionPage(3), u"path")->hint, calc_texts::kHintPath);
    // Only pages 0 to 3 hold function keys.
    EXPECT_TRUE(FunctionPage(4).empty());
    EXPECT_EQ(FindKey(PointKeys(), u"O")->insertion.text, u"O");
    EXPECT_TRUE(IsVariableKey(u"W"));
    EXPECT_FALSE(IsVariableKey(u"a"));
}

struct EditRow {
    const char* name;
    void (*edit)(CalcLine&);
    CalcLine before;
    std::u16string text;
    int caret;
};

// BackspaceSelection and DeleteSelection both remove the two selected characters of "abcd" and
// leave the caret at 1. The key never deletes a neighbour when a selection exists. At the text's
// start or end the keys change nothing.
TEST(CalcKeypadTest, EditingKeys) {
    const EditRow rows[] = {
        {"BackspaceBeforeCaret", &Backspace, {u"abc", 2, 2, 0}, u"ac", 1},
        {"BackspaceAtStart", &Backspace, {u"abc", 0, 0, 0}, u"abc", 0},
        {"BackspaceSelection", &Backspace, {u"abcd", 3, 1, 2}, u"ad", 1},
        {"DeleteAfterCaret", &DeleteForward, {u"abc", 1, 1, 0}, u"ac", 1},
        {"DeleteAtEnd", &DeleteForward, {u"abc", 3, 3, 0}, u"abc", 3},
        {"DeleteSelection", &DeleteForward, {u"abcd", 1, 1, 2}, u"ad", 1},
        {"LeftAtStart", [](CalcLine& l) { MoveCaret(l, -1); }, {u"ab", 0, 0, 0}, u"ab", 0},
        {"RightAtEnd", [](CalcLine& l) { MoveCaret(l, 1); }, {u"ab", 2, 2, 0}, u"ab", 2},
        {"Right", [](CalcLine& l) { MoveCaret(l, 1); }, {u"ab", 0, 0, 0}, u"ab", 1},
    };
    for (const EditRow& row : rows) {
        SCOPED_TRACE(row.name);
        CalcLine line = row.before;
        row.edit(line);
        EXPECT_EQ(line.text, row.text);
        EXPECT_EQ(line.caret, row.caret);
    }
}

// After one AfterChange(3, 7) the count stays 0, and each of three AfterChange(3, 8) calls adds
// one. Then '\r' still passes, the next 'a' is dropped and raises the count to 4, and the
// following 'a' passes. AfterChange(5, 5) resets the count to 0.
TEST(CalcKeypadTest, TypingGuardDropsEveryFourthKeyWhileTheTextRunsAway) {
    TypingGuard guard;
    guard.AfterChange(3, 7);
    EXPECT_EQ(guard.InputErrorCount, 0);
    for (int i = 0; i < 3; ++i) guard.AfterChange(3, 8);
    EXPECT_EQ(guard.InputErrorCount, 3);
    EXPECT_FALSE(guard.DropKey(u'\r'));
    EXPECT_TRUE(guard.DropKey(u'a'));
    EXPECT_EQ(guard.InputErrorCount, 4);
    EXPECT_FALSE(guard.DropKey(u'a'));
    guard.AfterChange(5, 5);
    EXPECT_EQ(guard.InputErrorCount, 0);
}

// A left of 30 comes back as 1, and a left of −2000 is raised to 555 − 1500 = −945. −300 lies in
// range and is kept. When the third argument (100) is smaller than the second, the result is 0.
TEST(CalcKeypadTest, PicturePosition) {
    EXPECT_EQ(PictureLeftAfterLayout(-300, 100, 555), 1);
    EXPECT_EQ(PictureLeftAfterLayout(-900, 1000, 555), -800);
    EXPECT_EQ(PictureLeftAfterLayout(-100, 1000, 555), -100);
    EXPECT_EQ(DraggedPictureLeft(30, 555, 1500), 1);
    EXPECT_EQ(DraggedPictureLeft(-2000, 555, 1500), -945);
    EXPECT_EQ(DraggedPictureLeft(-300, 555, 1500), -300);
    EXPECT_EQ(DraggedPictureLeft(-300, 555, 100), 0);
}

}  // namespace
}  // namespace vortan
