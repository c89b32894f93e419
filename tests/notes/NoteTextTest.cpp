/*
 * Checks ParseNoteText, which splits a note into stickers held in a TMemoStr: runs of two or more
 * blank lines separate stickers, comment lines count as blanks, and script lines are left out.
 * Slots are numbered from 1 up to kStickerCount; block holds each sticker's lines, table their
 * first lines and btable the first lines of the previous parse. memofunction holds, per sticker,
 * the token codes that its value insertions name, as StickerFormulaCodes lists them. Limits on
 * stickers, lines and line length keep work on huge notes bounded.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "formula/TokenTable.h"
#include "notes/NoteText.h"

namespace vortan {
namespace {

using Lines = std::vector<std::u16string>;

// Names each instantiated case after its row.
template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

struct DivisionRow {
    const char* name;
    Lines note;
    std::vector<Lines> stickers;
};

void PrintTo(const DivisionRow& row, std::ostream* os) { *os << row.name; }

class NoteDivision : public ::testing::TestWithParam<DivisionRow> {};

// Every slot past the expected stickers must come back with an empty block and an empty first
// line.
TEST_P(NoteDivision, GivesTheStickers) {
    TMemoStr memo;
    ParseNoteText(GetParam().note, memo);
    const std::vector<Lines>& want = GetParam().stickers;
    ASSERT_EQ(memo.count, static_cast<int>(want.size()));
    for (std::size_t k = 1; k <= kStickerCount; ++k) {
        const Lines expected = k <= want.size() ? want[k - 1] : Lines{};
        EXPECT_EQ(memo.block[k], expected) << "sticker " << k;
        EXPECT_EQ(memo.table[k], expected.empty() ? u"" : expected.front()) << "sticker " << k;
    }
}

// A single blank or comment stays inside a sticker as an empty line, while whitespace-only lines
// count as blank; leading blanks are skipped, trailing ones dropped, and indentation kept.
INSTANTIATE_TEST_SUITE_P(Rows, NoteDivision, ::testing::ValuesIn(std::vector<DivisionRow>{
    {"Empty", {}, {}},
    {"OneBlankStaysInside", {u"A", u"", u"B"}, {{u"A", u"", u"B"}}},
    {"TwoBlanksSeparate", {u"A", u"", u"", u"B"}, {{u"A"}, {u"B"}}},
    {"LongRunIsOneSeparator", {u"A", u"", u"", u"", u"", u"B"}, {{u"A"}, {u"B"}}},
    {"CommentLineActsAsBlank", {u"A", u"// note to self", u"B"}, {{u"A", u"", u"B"}}},
    {"CommentAndBlankSeparate", {u"A", u"//", u"", u"B"}, {{u"A"}, {u"B"}}},
    {"ScriptLinesAreLeftOut", {u"#Draw", u"A", u"#Wait(10)", u"B", u"#", u""}, {{u"A", u"B"}}},
    {"OnlyScript", {u"#Draw", u"#Refresh"}, {}},
    {"LeadingBlanksAreSkipped", {u"", u"", u"", u"A"}, {{u"A"}}},
    {"LeadingSingleBlankIsSkipped", {u"", u"A", u"B"}, {{u"A", u"B"}}},
    {"TrailingBlankIsDropped", {u"A", u""}, {{u"A"}}},
    {"TrailingBlanksFormNoSticker", {u"A", u"", u"", u""}, {{u"A"}}},
    {"WhiteSpaceLinesAreBlank", {u"A", u"  ", u"\t", u"B"}, {{u"A"}, {u"B"}}},
    {"BlankInsideThenSeparator", {u"A", u"", u"B", u"", u"", u"C", u"", u"D"}, {{u"A", u"", u"B"}, {u"C", u"", u"D"}}},
    {"IndentationIsKept", {u"  A", u"B  "}, {{u"  A", u"B  "}}},
}), RowName<DivisionRow>);

// Thirteen one-line stickers "Sb" to "Sn", each followed by two blanks; only kStickersFormed are
// kept, so the tenth, 'a' + 10, is "Sk" and the slot after it stays empty.
TEST(NoteDivision, FormsAtMostTenStickersAndIgnoresTheRest) {
    Lines note;
    for (int i = 1; i <= 13; ++i) {
        note.push_back(u"S" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
        note.push_back(u"");
        note.push_back(u"");
    }
    TMemoStr memo;
    ParseNoteText(note, memo);
    EXPECT_EQ(memo.count, kStickersFormed);
    EXPECT_EQ(memo.block[kStickersFormed], Lines{u"Sk"});
    EXPECT_TRUE(memo.block[kStickersFormed + 1].empty());
}

TEST(NoteDivision, KeepsThePreviousFirstLines) {
    TMemoStr memo;
    // The second parse moves the old first lines A and B into btable, while table holds the new
    // one and the slot no longer used is cleared.
    ParseNoteText({u"A", u"", u"", u"B"}, memo);
    ParseNoteText({u"C"}, memo);
    EXPECT_EQ(memo.btable[1], u"A");
    EXPECT_EQ(memo.btable[2], u"B");
    EXPECT_EQ(memo.table[1], u"C");
    EXPECT_EQ(memo.table[2], u"");
    EXPECT_EQ(memo.count, 1);
}

TEST(NoteDivision, BoundsTheWorkOfHugeNotes) {
    Lines note(10000, u"line");
    note.push_back(std::u16string(1 << 20, u'x'));
    std::u16string pairs;
    for (int i = 0; i < 400; ++i) pairs += u"😀";
    note.push_back(u"<B><color=#12" + pairs + u"!{a|");
    TMemoStr memo;
    // 10000 lines are cut to kMaxStickerLines, and the unusual lines past them are never reached.
    ParseNoteText(note, memo);
    ASSERT_EQ(memo.count, 1);
    EXPECT_EQ(memo.block[1].size(), kMaxStickerLines);

    // A line of 2^20 characters is cut to kMaxStickerLineLength, and a line of surrogate pairs is
    // cut short of splitting a pair, so it ends on a low surrogate.
    ParseNoteText({std::u16string(1 << 20, u'x'), u"x" + pairs + pairs}, memo);
    ASSERT_EQ(memo.block[1].size(), 2u);
    EXPECT_EQ(memo.block[1][0].size(), kMaxStickerLineLength);
    const std::u16string& cut = memo.block[1][1];
    EXPECT_LE(cut.size(), kMaxStickerLineLength);
    EXPECT_TRUE(cut.back() >= 0xDC00 && cut.back() <= 0xDFFF) << "a surrogate pair was split";
}

// A line with the token codes that must and must not be named by its insertions.
struct CodesRow {
    const char* name;
    std::u16string line;
    std::vector<int> present;
    std::vector<int> absent;
};

void PrintTo(const CodesRow& row, std::ostream* os) { *os << row.name; }

class StickerCodes : public ::testing::TestWithParam<CodesRow> {
protected:
    // The token tables must be set up before names can be turned into codes.
    void SetUp() override { InitTokenTables(); }
};

TEST_P(StickerCodes, NameTheFormulasOfValueInsertions) {
    const std::u16string codes = StickerFormulaCodes({GetParam().line});
    for (int code : GetParam().present)
        EXPECT_NE(codes.find(static_cast<char16_t>(code)), std::u16string::npos) << code;
    for (int code : GetParam().absent)
        EXPECT_EQ(codes.find(static_cast<char16_t>(code)), std::u16string::npos) << code;
}

// Only names inside "!{...}", "!!{...}" and "?{...}" count, up to the "|", so the digit count adds
// nothing; plain "{...}" groups and text after "//" add nothing, an unclosed group runs to the
// end, and a broken formula still names its parameters.
INSTANTIATE_TEST_SUITE_P(Rows, StickerCodes, ::testing::ValuesIn(std::vector<CodesRow>{
    {"ValueUpToTheBar", u"a=!{a+b|3} c{c}", {tok::ParamA, tok::ParamB}, {tok::ParamC, tok::Digit0 + 3}},
    {"Polynomial", u"?{(x+k)^2}", {tok::ParamK}, {}},
    {"FormulaWithValue", u"!!{d*m|2}", {tok::ParamD, tok::ParamM}, {}},
    {"UnclosedGroupRunsToTheEnd", u"!{n", {tok::ParamN}, {}},
    {"PlainFormulaGroupIsNoInsertion", u"{p+q}", {}, {tok::ParamP, tok::ParamQ}},
    {"CommentIsNotShown", u"!{r} // !{s}", {tok::ParamR}, {tok::ParamS}},
    {"PointsAndViewValues", u"!{P.x}, !{viewH}", {tok::PointP, tok::ViewH}, {}},
    {"BrokenFormulaStillNamesItsNames", u"!{t+*)(}", {tok::ParamT}, {}},
}), RowName<CodesRow>);

TEST(StickerCodes, AreRebuiltForEachSticker) {
    InitTokenTables();
    TMemoStr memo;
    // Three stickers: one insertion naming a, plain text, and a polynomial naming u.
    ParseNoteText({u"!{a}", u"", u"", u"text", u"", u"", u"?{u x}"}, memo);
    EXPECT_EQ(memo.memofunction[1], std::u16string(1, static_cast<char16_t>(tok::ParamA)));
    EXPECT_TRUE(memo.memofunction[2].empty());
    EXPECT_NE(memo.memofunction[3].find(static_cast<char16_t>(tok::ParamU)), std::u16string::npos);
    // Reparsing rebuilds memofunction, so slots that the new note no longer fills are cleared.
    ParseNoteText({u"text"}, memo);
    EXPECT_TRUE(memo.memofunction[1].empty());
    EXPECT_TRUE(memo.memofunction[3].empty());
}

}  // namespace
}  // namespace vortan
