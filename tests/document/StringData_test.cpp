/*
 * Tests the line buffer TstringData from both sides: writing items into lines with spaces, tabs
 * and number formats, and reading typed items back from the first remaining line. Write cases run
 * through Written, which applies the steps to a fresh buffer and returns its lines. Read cases run
 * through CheckReads, which loads one line plus a guard line, then compares the target and what is
 * left of the line. Lines are assigned or written first, then open is called before any read, and
 * reading consumes lines from the front.
 */
#include <gtest/gtest.h>

#include <functional>

#include "document/StringData.h"
#include "formula/TextCodec.h"

namespace vortan {
namespace {

// Each case runs on a new buffer, so no case sees another's text; the lines are copied out before
// the buffer goes away.
std::vector<std::u16string> Written(const std::function<void(TstringData&)>& steps) {
    TstringData data;
    steps(data);
    return {data.Lines().begin(), data.Lines().end()};
}

// Items join with one space, but no space is added while the line is still empty; an empty item
// after text still adds its space. WriteTab puts a tab before its item, so two tab writes after
// data give data, tab, tab, x.
TEST(TstringData, WriteRules) {
    const struct {
        const char* name;
        std::function<void(TstringData&)> steps;
        // In the formula case the middle dot becomes *, the cross becomes & and the degree sign
        // becomes the word degree, with spaces at both ends dropped. Each CR and each LF inside an
        // item becomes one space, so a CRLF pair leaves two spaces.
        std::vector<std::u16string> lines;
    } cases[] = {
        {"items are separated by one space", [](TstringData& d) { d.write(u"a"); d.writeln(u"b c"); }, {u"a b c"}},
        {"an empty first item adds no separator", [](TstringData& d) { d.write(u""); d.writeln(u"b"); }, {u"b"}},
        {"an empty later item adds one", [](TstringData& d) { d.write(u"a"); d.writeln(u""); }, {u"a "}},
        {"tab separator", [](TstringData& d) { d.write(u"data"); d.WriteTab(u""); d.WriteTab(u"x"); d.writeln(); },
         {u"data\t\tx"}},
        {"writeln without an item appends an empty line", [](TstringData& d) { d.writeln(); d.writeln(); },
         {u"", u""}},
        {"integers and Booleans",
         [](TstringData& d) { d.WriteInteger(-12); d.WriteInteger(16777215); d.WriteBoolean(true);
                              // Booleans are written as 1 and 0, and integers in plain decimal
                              // with a leading minus.
                              d.WriteBoolean(false); d.writeln(); },
         {u"-12 16777215 1 0"}},
        {"extended numbers with 15 significant digits",
         [](TstringData& d) { for (Real x : {0.1L, 1.5e-20L, 1.0L / 3, 80.0L, -2.5e20L, 0.0L}) d.WriteExtended(x);
                              // Extended numbers keep at most 15 significant digits, so 1/3
                              // becomes 0.333333333333333. Whole numbers lose the point (80), and
                              // very large or tiny magnitudes switch to an E exponent with no plus
                              // sign or padding.
                              d.writeln(); },
         {u"0.1 1.5E-20 0.333333333333333 80 -2.5E20 0"}},
        {"a character then a number", [](TstringData& d) { d.WriteChar(u's'); d.WriteExtended(0.25L); d.writeln(); },
         {u"s 0.25"}},
        {"formula replacements, outer spaces dropped",
         [](TstringData& d) { TVortanfunction f; f.TextType = u" 2·x×P+30°·° "; d.WriteFormula(f); d.writeln(); },
         {u"2*x&P+30degree*degree"}},
        {"line breaks inside an item become spaces", [](TstringData& d) { d.writeln(u"a\r\nb\nc"); }, {u"a  b c"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Written(c.steps), c.lines) << c.name;
}

// Where before equals after, the case checks that a failed read leaves the target untouched.
template <class T>
struct ReadCase {
    const char* line;
    T before;
    T after;
    std::u16string rest;  // what is left of the line
};

template <class T>
void CheckReads(const std::vector<ReadCase<T>>& cases) {
    for (const auto& c : cases) {
        TstringData data;
        // The guard line shows that a read stays on the first line. Rest reports what is left of
        // that line, empty once it is used up, and never moves on to next.
        data.Assign({Utf8ToUtf16(c.line), u"next"});
        data.open();
        T target = c.before;
        data.read(target);
        EXPECT_EQ(target, c.after) << c.line;
        EXPECT_EQ(data.Rest(), c.rest) << c.line;
    }
}

TEST(TstringData, NumberItems) {
    // An int item ends at a space. A failed item is still consumed, so x 5 keeps 9 and leaves 5. A
    // decimal point or a value beyond the int range also leaves the target unchanged, while both
    // int limits are read exactly.
    CheckReads<int>({
        {"12 34", 0, 12, u"34"},
        {"   7", 0, 7, u""},
        {"-3 x", 5, -3, u"x"},
        {"+4", 0, 4, u""},
        {"x 5", 9, 9, u"5"},
        {"1.5 2", 9, 9, u"2"},
        {"", 9, 9, u""},
        {"99999999999", 9, 9, u""},
        {"2147483647", 9, 2147483647, u""},
        {"-2147483648", 9, -2147483647 - 1, u""},
    });
    // An unsigned byte wraps instead of failing: 300 gives 300 − 256 = 44 and −1 gives 255, while
    // a non-number leaves the value.
    CheckReads<std::uint8_t>({
        {"300", 1, 44, u""},
        {"-1", 1, 255, u""},
        {"z", 7, 7, u""},
    });
    // For bool only 1 gives true and any other number, 2 here, gives false; a non-number or an
    // empty line leaves the value.
    CheckReads<bool>({
        {"1 0", false, true, u"0"},
        {"0", true, false, u""},
        {"2", true, false, u""},
        {"x", true, true, u""},
        {"", false, false, u""},
    });
    // Real items accept either case of E. A comma is not a decimal point, and an exponent out of
    // range leaves the value as it was.
    CheckReads<Real>({
        {"0.1 2", 0, 0.1L, u"2"},
        {"1.5E-20", 0, 1.5e-20L, u""},
        {"-2.5e3", 0, -2500, u""},
        {"80", 0, 80, u""},
        {"abc", 3, 3, u""},
        {"1e99999", 3, 3, u""},
        {"1,5", 3, 3, u""},
    });
}

TEST(TstringData, CharacterAndStringItems) {
    // A character read takes exactly one character, even a space, and leaves the separator after
    // it in the rest.
    CheckReads<char16_t>({
        {"s 0.1", u'a', u's', u" 0.1"},
        {" s", u'a', u' ', u"s"},
        {"", u'a', u'a', u""},
    });
    // A string item runs to the next tab or the end of the line and is trimmed at both ends, so
    // inner spaces survive. A lone tab or an empty line replaces the old value with an empty
    // string.
    CheckReads<std::u16string>({
        {"  Cap tion  \tnext item", u"old", u"Cap tion", u"next item"},
        {" whole line ", u"old", u"whole line", u""},
        {"\t", u"old", u"", u""},
        {"", u"old", u"", u""},
    });

    // A buffer opened with no lines at all.
    TstringData past;
    past.open();
    std::u16string kept = u"default";
    past.read(kept);
    EXPECT_EQ(kept, u"default") << "past the last line a string keeps its default";
}

// Writing, reading back and rewriting must give the same text. The value read must also be within
// a relative 1e-14 of the original, which the 15 written digits allow.
TEST(TstringData, ExtendedNumbersSurviveTheirText) {
    for (Real x : {1.5e-20L, 1.0L / 3, 123456.789L, -0.1L, 6.02214076e23L, 1e-300L, 2.0L / 7 * 1e10L}) {
        TstringData data;
        data.WriteExtended(x);
        data.writeln();
        const std::u16string text = data.Lines()[0];
        data.open();
        Real back = 0;
        data.read(back);
        TstringData again;
        again.WriteExtended(back);
        again.writeln();
        EXPECT_EQ(again.Lines()[0], text);
        EXPECT_NEAR(static_cast<double>(back / x), 1.0, 1e-14);
    }
}

// readln(n) reads one item and drops the rest of its line, so 2 is lost. readUntil skips past the
// separator line, here ten dashes though the argument has eight. empty already reports true with
// one line left, and readln past the end leaves Count at zero.
TEST(TstringData, LinesAreConsumedFromTheFirst) {
    TstringData data;
    data.Assign({u"1 2", u"three", u"----------", u"after", u"last"});
    data.open();
    EXPECT_FALSE(data.empty());
    int n = 0;
    data.readln(n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(data.Rest(), u"three");
    data.readUntil(u"--------");
    EXPECT_EQ(data.Rest(), u"after");
    EXPECT_FALSE(data.EqualBlockStr());
    data.readln();
    EXPECT_TRUE(data.empty()) << "one line left";
    data.readln();
    data.readln();
    EXPECT_EQ(data.Count(), 0u);
    EXPECT_EQ(data.Rest(), u"");
}

// With no separator present, readUntil stops with the last line still unread. EqualBlockStr
// compares the raw line, so leading spaces make the test fail.
TEST(TstringData, ReadUntilStopsBeforeTheLastLine) {
    TstringData data;
    data.Assign({u"a", u"b", u"c"});
    data.open();
    data.readUntil(u"--------");
    EXPECT_EQ(data.Count(), 1u);
    EXPECT_EQ(data.Rest(), u"c");

    data.Assign({u"a", u"  ---------- padded"});
    data.open();
    data.readln();
    EXPECT_FALSE(data.EqualBlockStr()) << "the separator test does not trim";
}

// SameLines compares the remaining lines exactly, so one extra empty line or a change of letter
// case makes them differ.
TEST(TstringData, SameLinesComparesWhatRemains) {
    TstringData a;
    a.Assign({u"x", u"y"});
    TstringData b;
    b.Assign({u"x", u"y"});
    EXPECT_TRUE(a.SameLines(b));
    b.Assign({u"x", u"y", u""});
    EXPECT_FALSE(a.SameLines(b));
    b.Assign({u"x", u"Y"});
    EXPECT_FALSE(a.SameLines(b));
}

}  // namespace
}  // namespace vortan
