/*
 * Checks that project files in the formats of versions 1.1, 1.2 and 1.21 are read correctly in
 * each of three byte encodings, and that rewriting them gives the newest format. HandWritten types
 * out a full file for a version row. Colour fields are RGB integers, or colour-table numbers for
 * 1.1, and a view-preset section appears only for 1.21. DecodeProjectText turns the bytes into
 * lines and reports the encoding it detected, and testing::ReadLines parses the lines into a
 * document while recording notices. The Check functions then assert the same document contents
 * whichever form was read, with preset values as the only difference.
 */
#include <gtest/gtest.h>

#include "DocumentTestSupport.h"
#include "document/ColourTable.h"
#include "document/TextEncoding.h"

namespace vortan {
namespace {

using testing::RecordingMessages;

// One row per file version: the version line that heads the file and the two format differences
// the tests vary.
struct Version {
    const char* name;
    std::u16string line;
    bool colourNumbers;  // colour fields hold indexes into the colour table
    // Whether the file carries a ViewPosition preset section.
    bool presets;
};

// Ordered newest first; OldSurfaceWithoutPenColours takes index 2, the 1.1 row.
const Version kVersions[] = {
    {"1.21", u"Vortan/3D 1.21", false, true},
    {"1.2", u"Vortan/3D 1.2", false, false},
    {"1.1", u"Vortan/3D 1.1", true, false},
};

// The colours the figures use, as RGB integers; 1.1 files write the same colours as table numbers
// 2 and 3 instead.
constexpr std::int32_t kRed = RGBColour(255, 0, 0);
constexpr std::int32_t kGreen = RGBColour(0, 207, 0);

// Widens each char to char16_t, which is exact because to_string yields only ASCII digits and a
// minus sign.
std::u16string Number(int n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

void Append(std::vector<std::u16string>& lines, std::initializer_list<std::u16string> more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// A complete file as each version wrote it, typed out rather than produced by the writer.
std::vector<std::u16string> HandWritten(const Version& v) {
    // In 1.1 files colour fields hold table numbers (red 2, green 3, none 0); in later files they
    // hold the RGB integer, and "no colour" is written as 16777215 (0xFFFFFF).
    const std::u16string red = v.colourNumbers ? u"2" : Number(kRed);
    const std::u16string green = v.colourNumbers ? u"3" : Number(kGreen);
    const std::u16string none = v.colourNumbers ? u"0" : u"16777215";
    std::vector<std::u16string> lines = {v.line, u"[Don't Edit]", u"----------"};
    Append(lines, {u"UserFunction", u"2 0 1 1 1", u"", u"x*x", u"----------"});
    Append(lines, {u"Point", u"2 1 2 1 0"});
    Append(lines, {u"P", u"1 0 1", u"点Ｐ", u"(1,2,3)", u"", u"", u"s 0.1", u"", u"", u"t 0.1", u"1 0 0",
                   red + u" " + green + u" " + green + u" 1 2 0 1 1 0", u"5 0 1 1 0 0 0"});
    // The caption " 球 " has spaces around it, which reading trims; CheckFigures expects "球".
    Append(lines, {u"Q", u"2 255 1", u" 球 ", u"P", u"2*a", u"", u"", u"s 0.1", u"", u"", u"t 0.1", u"0 1 0",
                   green + u" " + red + u" " + red + u" 1 0 1 2 1 0", u"3 0 1 1 0 0 0", u"----------"});
    // Two segments follow, each spread over several lines, and their colour fields use the same
    // per-version forms as the figures.
    Append(lines, {u"Segments", u"2", u"14 0 1 0", u"1 1 " + red + u" " + none + u" 2",
                   u"1 1 " + green + u" " + none + u" 1", u"-1 PQ", u"1 2 0"});
    Append(lines, {u"1 0 1 0 0", u"1 9 " + red + u" " + green + u" 1", u"1 1 " + red + u" " + none + u" 1", u"255",
                   u"2 252 0", u"----------"});
    Append(lines, {u"paramater", u"14"});
    // Fourteen parameters of two lines each; only the first differs, giving value 2.5, the flag
    // read as xsync and delta 0.5, which CheckSettings looks for.
    for (int i = 1; i <= 14; ++i) Append(lines, {i == 1 ? u"2.5 1" : u"1 0", i == 1 ? u"1 0 0.5 1 1" : u"1 1 0.1 1 0"});
    Append(lines, {u"1 1 60", u"----------"});
    Append(lines, {u"KakuMode LogMode AreaMode", u"2 2 1 1 0 1 30 1", u"DrawMode SegmentShowSync", u"1 1",
                   u"AfterImageColorNo, CanAImg", u"3 0", u"----------"});
    Append(lines, {u"ScaleS", u"Vlow,VHigh", u"-4 4", u"-3 3",
                   u"MeshMode , Axiswidth , initSfontsize , Axismode , AxesColor", u"1 2 12 1 1 2 0", u"ViewPoint",
                   u"40 10 30 25 0 0 1 1 0 (0,0,1)", u"----------"});
    // Only 1.21 files carry presets. Without this section the presets keep the built-in view, so
    // CheckSettings expects 30 in place of 11 and 14.
    if (v.presets)
        Append(lines, {u"ViewPosition", u"5", u"11 12 13 14", u"-70 20 25 30", u"60 20 25 30", u"-90 90 25 30",
                       u"-90 0 25 30", u"----------"});
    // Seven panel positions followed by seven shown flags; the fifth flag is 0, so group 5 reads
    // as hidden.
    Append(lines, {u"Panel Position", u"1000 2000 3000 4000 5000 6000 7000 1 1 1 1 0 1 1", u"----------"});
    // The memo's line count of 2 comes before its lines, and the leading spaces of the second line
    // must survive. A sticker count of 11 follows the memo.
    Append(lines, {u"MEMO SECTION", u"Style, Color, BGcolor , Size, PositionX, positionY", u"3 " + red + u" 1 14",
                   u"2", u"メモ", u"  二行目", u"----------", u"11"});
    // Sticker k is placed at left 10k and top 5k, so sticker 10 ends at (100, 50).
    for (int k = 1; k <= 10; ++k) lines.push_back(Number(10 * k) + u" " + Number(5 * k) + u" 0");
    // An eleventh sticker line that CheckNotesAndTable expects to be left unapplied.
    Append(lines, {u"999 999 1", u"----------"});
    // "1 4 50" gives 4 columns and 50 rows, and row 3 follows as tab-separated fields. After the
    // leading field, 1.5 fills column 1, the empty field column 2, "x" column 3 and -2 column 4.
    // The formula and four column widths come next.
    Append(lines, {u"Table SECTION", u"RowNo, ColumnNo", u"1 4 50", u"Table Data", u"3", u"data\t1.5\t\tx\t-2",
                   u"Cells(1,1)+2", u"60 70 60 60", u"----------"});
    Append(lines, {u"SimpleMemo SECTION", u"1", u"簡易メモ", u"----------"});
    return lines;
}

// Runs the formula through the writer and takes its first line, so formulas are compared by their
// written text rather than their internal form.
std::u16string FormulaText(const TVortanfunction& f) {
    TstringData text;
    text.WriteFormula(f);
    text.writeln();
    return text.Lines()[0];
}

void CheckFigures(const TDocument& doc) {
    EXPECT_EQ(FormulaText(doc.UserFunctions[2]), u"x*x");
    EXPECT_EQ(doc.userFunctionRows[2].order, 1);
    const TPointFunction& p = doc.PointFunctions[1];
    EXPECT_EQ(p.kind, KindPoint);
    EXPECT_EQ(p.Caption, u"点Ｐ");
    EXPECT_EQ(p.pV.TextType, u"(1,2,3)");
    EXPECT_TRUE(p.PAImage);
    EXPECT_EQ(p.PColorNo, kRed);
    EXPECT_EQ(p.RcolorNo, kGreen);
    EXPECT_EQ(p.PStyle, 2);
    EXPECT_FALSE(p.canDrag);
    EXPECT_EQ(p.PWidth, 5);
    const TPointFunction& q = doc.PointFunctions[2];
    EXPECT_EQ(q.kind, KindSphere);
    EXPECT_EQ(q.LabelPos, 0);
    EXPECT_EQ(q.Caption, u"球");
    EXPECT_EQ(FormulaText(q.pr), u"2*a");
    EXPECT_TRUE(q.RAImage);
    EXPECT_EQ(q.RcolorNo, kRed);
    EXPECT_EQ(doc.figureRows[1].order, 1);
    EXPECT_EQ(doc.figureRows[2].order, 2);
    EXPECT_FALSE(doc.figureRows[2].shown);
    // The origin slot is not in the file, yet it must read as having no colour.
    EXPECT_EQ(doc.PointFunctions[kOriginSlot].PColorNo, kNoColour);
}

// Both segments use the same colour fields as the figures, so these checks also show colour
// conversion in segments. The second segment must end at the origin slot.
void CheckSegments(const TDocument& doc) {
    ASSERT_EQ(doc.Segments.LastNo, 2);
    const Tsegment& sphere = doc.Segments.Data[1];
    EXPECT_EQ(sphere.SegType, ShapeSphere);
    EXPECT_TRUE(sphere.option1);
    EXPECT_EQ(sphere.colorno, kRed);
    EXPECT_EQ(sphere.DcolorNO, kNoColour);
    EXPECT_EQ(sphere.color2no, kGreen);
    EXPECT_EQ(sphere.LWidth, 2);
    EXPECT_EQ(sphere.caption, u"PQ");
    EXPECT_EQ(sphere.vertex[1], 1);
    EXPECT_EQ(sphere.vertex[2], 2);
    const Tsegment& segment = doc.Segments.Data[2];
    EXPECT_EQ(segment.SegType, ShapeSegment);
    EXPECT_EQ(segment.PtnNo, 1);
    EXPECT_EQ(segment.DcolorNO, kGreen);
    EXPECT_EQ(segment.labelpos, 0);
    EXPECT_EQ(segment.vertex[2], kOriginSlot);
}

// Only the preset values depend on the version; everything else is the same for all three.
void CheckSettings(const TDocument& doc, const Version& v) {
    EXPECT_EQ(doc.Params(1).value, 2.5L);
    EXPECT_TRUE(doc.Params(1).xsync);
    EXPECT_FALSE(doc.Params(1).Dsum);
    EXPECT_EQ(doc.Params(1).Delta, 0.5L);
    EXPECT_EQ(doc.parameterRows[1].order, 1);
    EXPECT_EQ(doc.options.AnimationSpeed, 60);
    EXPECT_EQ(doc.options.AngleMode, 2);
    EXPECT_TRUE(doc.options.ShowSync);
    EXPECT_EQ(doc.options.AfterImageColorNo, 3);
    EXPECT_FALSE(doc.options.CanAImg);
    EXPECT_EQ(doc.view.x.Low, -4);
    EXPECT_EQ(doc.view.y.High, 3);
    EXPECT_EQ(doc.view.AxisWidth, 2);
    EXPECT_EQ(doc.view.LetterMode, 2);
    EXPECT_FALSE(doc.view.AxisColorOn);
    EXPECT_EQ(doc.view.ViewH, 40);
    EXPECT_EQ(doc.view.BasePoint.JValue, 1);
    EXPECT_TRUE(doc.view.UpsideDownAllowed);
    EXPECT_EQ(doc.view.presets[1].ViewH, v.presets ? 11 : 30);
    EXPECT_EQ(doc.view.presets[1].ViewA, v.presets ? 14 : 30);
    // Group 5 is hidden by its 0 flag, and the seventh position is read as 7000.
    EXPECT_FALSE(doc.panelGroups[5].shown);
    EXPECT_EQ(doc.panelGroups[7].position, 7000);
}

void CheckNotesAndTable(const TDocument& doc) {
    EXPECT_EQ(doc.note.textColour, kRed);
    EXPECT_EQ(doc.note.background, 1);
    EXPECT_EQ(doc.note.textSize, 14);
    EXPECT_EQ(doc.note.lines, (std::vector<std::u16string>{u"メモ", u"  二行目"}));
    EXPECT_EQ(doc.stickers[10].left, 100);
    EXPECT_EQ(doc.stickers[10].top, 50);
    // A default-constructed TStickerPlace gives the untouched values, showing the eleventh line
    // was skipped.
    EXPECT_EQ(doc.stickers[11].left, TStickerPlace{}.left) << "the eleventh sticker line is not applied";
    EXPECT_FALSE(doc.stickers[11].onPanel);
    EXPECT_EQ(doc.table.Rows(), 50);
    EXPECT_EQ(doc.table.Columns(), 4);
    Real value = 0;
    EXPECT_TRUE(doc.table.CellValue(3, 1, value));
    EXPECT_EQ(value, 1.5L);
    EXPECT_EQ(doc.table.CellText(3, 3), u"x");
    EXPECT_FALSE(doc.table.CellValue(3, 3, value));
    EXPECT_TRUE(doc.table.CellValue(3, 4, value));
    EXPECT_EQ(value, -2);
    EXPECT_EQ(doc.table.formula.TextType, u"Cells(1,1)+2");
    EXPECT_EQ(doc.table.columnWidths[2], 70);
    EXPECT_EQ(doc.simpleMemo, std::vector<std::u16string>{u"簡易メモ"});
}

// An encoder, paired with the encoding that detection should report for its output.
struct Encoding {
    const char* name;
    std::string (*bytes)(const std::u16string&);
    TextEncoding expected;
};

// Drops the two-byte byte order mark, so detection must recognise UTF-16 from the content alone.
std::string Utf16NoBom(const std::u16string& text) { return testing::Utf16WithBom(text).substr(2); }

const Encoding kEncodings[] = {
    {"UTF-16 with BOM", testing::Utf16WithBom, TextEncoding::Utf16},
    {"UTF-16 without BOM", Utf16NoBom, TextEncoding::Utf16},
    {"CP932", testing::Cp932Bytes, TextEncoding::Cp932},
};

TEST(ProjectVersions, EveryVersionInEveryEncodingReads) {
    for (const Version& v : kVersions) {
        for (const Encoding& e : kEncodings) {
            SCOPED_TRACE(std::string(v.name) + ", " + e.name);
            // Starts at Utf16, so the CP932 row shows that detection really changes the value.
            TextEncoding found = TextEncoding::Utf16;
            const auto lines = DecodeProjectText(e.bytes(testing::JoinCrLf(HandWritten(v))), found);
            EXPECT_EQ(found, e.expected);
            TDocument doc;
            RecordingMessages messages;
            ASSERT_TRUE(testing::ReadLines(doc, lines, messages));
            CheckFigures(doc);
            CheckSegments(doc);
            CheckSettings(doc, v);
            CheckNotesAndTable(doc);
            // Reading a 1.1 file must yield exactly three messages, "1", "2" and "22"; newer
            // versions yield none. Every message must be a Notice rather than a warning or error.
            const std::vector<std::u16string> slots = {u"1", u"2", u"22"};
            EXPECT_EQ(messages.Texts(), v.colourNumbers ? slots : std::vector<std::u16string>{});
            for (const auto& m : messages.shown) EXPECT_EQ(m.second, MessageKind::Notice);
        }
    }
}

// "No colour" was colour number 0 (white) in old files; a surface without its pens draws no lines there.
TEST(ProjectVersions, OldSurfaceWithoutPenColours) {
    auto lines = HandWritten(kVersions[2]);
    const auto q = std::find(lines.begin(), lines.end(), u"Q");
    ASSERT_NE(q, lines.end());
    // Turns Q into a surface: its kind code becomes 7, its formula becomes (s,t,0), and the line
    // after the formula is removed.
    q[1] = u"7 0 1";
    q[3] = u"(s,t,0)";
    lines.erase(q + 4);  // a surface has no radius line
    // This is Q's 1.1 colour line. In the replacement its second colour field is 0, which reading
    // must turn into kNoColour with both line-off flags set.
    const auto colours = std::find(lines.begin(), lines.end(), u"3 2 2 1 0 1 2 1 0");
    ASSERT_NE(colours, lines.end());
    *colours = u"3 0 21 1 0 1 2 1 0";
    TDocument doc;
    RecordingMessages messages;
    ASSERT_TRUE(testing::ReadLines(doc, lines, messages));
    const TPointFunction& surface = doc.PointFunctions[2];
    EXPECT_EQ(surface.kind, KindSurface);
    EXPECT_EQ(surface.RcolorNo, kNoColour);
    EXPECT_TRUE(surface.LineOff1);
    EXPECT_TRUE(surface.Lineoff2);
}

// Whatever version was read, the writer emits the 1.21 header. A second read and write gives
// identical lines, so the written form is stable.
TEST(ProjectVersions, OldFilesAreWrittenInTheNewestFormat) {
    for (const Version& v : kVersions) {
        TDocument doc;
        RecordingMessages messages;
        ASSERT_TRUE(testing::ReadLines(doc, HandWritten(v), messages));
        const auto lines = testing::WrittenLines(doc);
        EXPECT_EQ(lines[0], u"Vortan/3D 1.21") << v.name;
        TDocument again;
        ASSERT_TRUE(testing::ReadLines(again, lines, messages));
        EXPECT_EQ(testing::WrittenLines(again), lines) << v.name;
    }
}

}  // namespace
}  // namespace vortan
