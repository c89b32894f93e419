/*
 * Checks the project file's layout and its reading rules. This covers round trips of fresh and
 * populated documents, the exact line positions of figure and connected-figure blocks, per-field
 * repairs made while reading, repair of figure orders, the sticker limit, files that end early,
 * view-only reading and the reset that comes before a full read. Most tests write a document and
 * edit a few lines, located by section titles through Find and Edited. They then read the result
 * into a fresh document and inspect its fields or observer callbacks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DocumentTestSupport.h"
#include "document/ColourTable.h"

namespace vortan {
namespace {

using testing::PopulatedLines;
using testing::ReadLines;
using testing::RecordingMessages;
using testing::RecordingObserver;
using testing::WrittenLines;

// The index of the first line equal to text after from, or the line count.
std::size_t Find(const std::vector<std::u16string>& lines, std::u16string_view text, std::size_t from = 0) {
    // The index equals lines.size() when the text is absent, so callers compare it with the size
    // before using it.
    const auto it = std::find(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), text);
    return static_cast<std::size_t>(it - lines.begin());
}

// A fresh document that is written, read and written again must give identical lines with no
// messages. The Point section opens with an order line for all 22 slots, followed by a two-line
// block for each empty slot.
TEST(ProjectFile, FreshDocumentReadsBackIdentically) {
    TDocument written;
    const auto lines = WrittenLines(written);
    TDocument read;
    RecordingMessages messages;
    ASSERT_TRUE(ReadLines(read, lines, messages));
    EXPECT_EQ(WrittenLines(read), lines);
    EXPECT_TRUE(messages.shown.empty());

    EXPECT_EQ(lines[0], u"Vortan/3D 1.21");
    EXPECT_EQ(lines.back(), u"----------");
    const std::size_t point = Find(lines, u"Point");
    ASSERT_LT(point + 1, lines.size());
    EXPECT_TRUE(lines[point + 1].starts_with(u"22 0 0")) << "all 22 slots are listed, only O has an order";
    // Every slot but the origin has just its letter and kind line.
    for (int slot = 1; slot < kOriginSlot; ++slot) {
        // Slot s's letter line sits at point + 2 + 2(s-1): slot 1 is at point+2 and slot 21 at
        // point+42, so the origin's full block starts at point+44.
        const std::size_t at = point + 2 + 2 * static_cast<std::size_t>(slot - 1);
        EXPECT_EQ(lines[at], std::u16string(1, TDocument::LetterOfFigure(slot)));
        EXPECT_EQ(lines[at + 1], u"0 0 1");
    }
    const std::size_t origin = point + 2 + 2 * 21;
    EXPECT_EQ(lines[origin], u"O");
    EXPECT_EQ(lines[origin + 1], u"1 0 3");
    EXPECT_EQ(lines[origin + 2], u"O");
    EXPECT_EQ(lines[origin + 3], u"(0,0,0)");
    // The origin block ends with the separator 13 lines after its letter, since a point has no
    // radius line.
    EXPECT_EQ(lines[origin + 13], u"----------") << "a point block has no radius line";
}

// With an observer attached, one read reports the angle lock once as true and announces the panel
// groups and the note once each.
TEST(ProjectFile, PopulatedDocumentReadsBackIdentically) {
    const auto lines = PopulatedLines();
    TDocument doc;
    RecordingMessages messages;
    RecordingObserver observer;
    doc.SetObserver(&observer);
    ASSERT_TRUE(ReadLines(doc, lines, messages));
    EXPECT_EQ(WrittenLines(doc), lines);

    EXPECT_EQ(doc.PointFunctions[1].kind, KindCurve);
    EXPECT_EQ(doc.PointFunctions[1].Caption, u"らせん");
    EXPECT_EQ(doc.PointFunctions[1].prmChar, u't');
    EXPECT_EQ(doc.PointFunctions[1].prmD, 0.05L);
    EXPECT_EQ(doc.PointFunctions[3].PColorNo, 255);
    EXPECT_EQ(doc.figureRows[1].order, 1);
    EXPECT_EQ(doc.figureRows[3].order, 2);
    EXPECT_EQ(doc.figureRows[kOriginSlot].order, 0) << "the origin's order stays 0 when the file says so";
    EXPECT_EQ(doc.UserFunctions[2].TextType, u"x^2/4");
    EXPECT_EQ(doc.userFunctionRows[2].order, 1);
    EXPECT_EQ(doc.Segments.LastNo, 1);
    EXPECT_EQ(doc.Segments.Data[1].vertex[1], kOriginSlot);
    EXPECT_EQ(doc.Segments.Data[1].vertex[2], 3);
    EXPECT_EQ(doc.Segments.Data[1].caption, u"OR");
    EXPECT_EQ(doc.Params(1).value, 2.5L);
    EXPECT_EQ(doc.Params(2).Delta, 1e-20L);
    EXPECT_FALSE(doc.Params(3).Dsum);
    EXPECT_EQ(doc.options.AnimationSpeed, 120);
    EXPECT_EQ(doc.view.x.Low, -3);
    EXPECT_EQ(doc.view.presets[2].ViewV, 33);
    EXPECT_EQ(doc.note.lines, (std::vector<std::u16string>{u"らせんと点R", u"  indented line", u""}));
    EXPECT_EQ(doc.stickers[2].left, 40);
    EXPECT_TRUE(doc.stickers[2].onPanel);
    EXPECT_EQ(doc.table.CellText(2, 3), u"label");
    Real value = 0;
    EXPECT_TRUE(doc.table.CellValue(7, 2, value));
    EXPECT_EQ(value, -4);
    EXPECT_FALSE(doc.table.CellValue(2, 3, value));
    EXPECT_EQ(doc.table.columnWidths[2], 90);
    EXPECT_EQ(doc.simpleMemo, std::vector<std::u16string>{u"memo line"});

    EXPECT_EQ(observer.angleLocks, std::vector<bool>{true});
    EXPECT_EQ(observer.panelGroupsChanged, 1);
    EXPECT_EQ(observer.noteReplaced, 1);
}

// The origin vertex 22 is written as 252. The line before the vertex line holds label position -1
// and the caption.
TEST(ProjectFile, OriginVertexIsWrittenAs252) {
    const auto lines = PopulatedLines();
    const std::size_t segments = Find(lines, u"Segments");
    ASSERT_LT(segments + 6, lines.size());
    EXPECT_EQ(lines[segments + 5], u"-1 OR");
    EXPECT_TRUE(lines[segments + 6].starts_with(u"252 3 0 0 ")) << Utf16ToUtf8(lines[segments + 6]);
}

// Replaces the line that follows the first line equal to anchor, offset lines further on.
std::vector<std::u16string> Edited(std::vector<std::u16string> lines, std::u16string_view anchor, std::size_t offset,
                                   std::u16string text) {
    const std::size_t at = Find(lines, anchor) + offset;
    if (at < lines.size()) lines[at] = std::move(text);
    return lines;
}

TEST(ProjectFile, FieldRulesWhileReading) {
    TDocument base;
    testing::Populate(base);
    // The base adds a surface in slot Q whose two pen colours are kNoColour, and gives the segment
    // pattern 4.
    TPointFunction surface = base.EmptyFigure;
    surface.kind = KindSurface;
    surface.pV.TextType = u"(s,t,s*t)";
    surface.RcolorNo = kNoColour;
    surface.R2Colorno = kNoColour;
    base.PointFunctions[2] = surface;
    base.Segments.Data[1].PtnNo = 4;
    const auto lines = WrittenLines(base);
    const std::size_t q = Find(lines, u"Q");

    struct Case {
        const char* name;
        std::vector<std::u16string> lines;
        std::function<void(const TDocument&)> check;
    };
    // Offsets from Q's letter line: 1 is the kind line, 2 the caption, 6 the first parameter line
    // and 11 the colour line. From the Segments title: 2 is the shape line, 3 the pattern line, 5
    // the label line and 6 the vertex line.
    const Case cases[] = {
        {"a caption loses its outer spaces and ends at a tab", Edited(lines, u"Q", 2, u"  two words \tcut"),
         [](const TDocument& d) { EXPECT_EQ(d.PointFunctions[2].Caption, u"two words"); }},
        {"label position 255 reads as 0", Edited(lines, u"Q", 1, u"7 255 1"),
         [](const TDocument& d) { EXPECT_EQ(d.PointFunctions[2].LabelPos, 0); }},
        {"a missing equation dimension is 1", Edited(lines, u"Q", 1, u"7 4"),
         [](const TDocument& d) {
             EXPECT_EQ(d.PointFunctions[2].EquationDimension, 1);
             EXPECT_EQ(d.PointFunctions[2].LabelPos, 4);
         }},
        {"a surface without its pen colours draws no lines there", lines,
         [](const TDocument& d) {
             // This case uses the unedited lines: with kNoColour pens, both line-off flags of the
             // surface read as on.
             EXPECT_TRUE(d.PointFunctions[2].LineOff1);
             EXPECT_TRUE(d.PointFunctions[2].Lineoff2);
         }},
        {"a curve parameter letter must name a parameter", Edited(lines, u"Q", 6, u"x 0.5"),
         [](const TDocument& d) {
             // 'x' names no parameter, so the letter stays 's', while the step 0.5 is still read.
             EXPECT_EQ(d.PointFunctions[2].prmChar, u's');
             EXPECT_EQ(d.PointFunctions[2].prmD, 0.5L);
         }},
        {"a short colour line keeps the defaults of its tail", Edited(lines, u"Q", 11, u"255"),
         [](const TDocument& d) {
             // Only the first number is given, so canDrag, Lstyle and prmsync keep their defaults.
             EXPECT_EQ(d.PointFunctions[2].PColorNo, 255);
             EXPECT_TRUE(d.PointFunctions[2].canDrag);
             EXPECT_EQ(d.PointFunctions[2].Lstyle, 1);
             EXPECT_FALSE(d.PointFunctions[2].prmsync);
         }},
        {"a connected figure's pattern outside 1-8 reads as 1", Edited(lines, u"Segments", 3, u"1 9 0 0 1"),
         [](const TDocument& d) { EXPECT_EQ(d.Segments.Data[1].PtnNo, 1); }},
        {"a connected figure's label position 255 reads as 0", Edited(lines, u"Segments", 5, u"255 cap"),
         [](const TDocument& d) {
             EXPECT_EQ(d.Segments.Data[1].labelpos, 0);
             EXPECT_EQ(d.Segments.Data[1].caption, u"cap");
         }},
        {"shape 14 is the second sphere form", Edited(lines, u"Segments", 2, u"14 0 1 0 0"),
         [](const TDocument& d) {
             // Shape number 14 reads as ShapeSphere with option1 set.
             EXPECT_EQ(d.Segments.Data[1].SegType, ShapeSphere);
             EXPECT_TRUE(d.Segments.Data[1].option1);
         }},
        {"vertices end at the first 0 and 252 is the origin", Edited(lines, u"Segments", 6, u"3 252 0 5 6"),
         [](const TDocument& d) {
             const Tvertex& v = d.Segments.Data[1].vertex;
             // In "3 252 0 5 6" the list stops at the 0, so 5 and 6 are never read, and 252
             // becomes kOriginSlot.
             EXPECT_EQ(v[1], 3);
             EXPECT_EQ(v[2], kOriginSlot);
             EXPECT_EQ(v[3], 0);
             EXPECT_EQ(v[4], 0) << "bytes after the first 0 are not read";
         }},
        {"redraw while dragging is always on, log mode defaults to 1",
         Edited(lines, u"KakuMode LogMode AreaMode", 1, u"2"),
         [](const TDocument& d) {
             // A line holding only angle mode 2 leaves log mode at 1 and both flags on.
             EXPECT_EQ(d.options.AngleMode, 2);
             EXPECT_EQ(d.options.LogMode, 1);
             EXPECT_TRUE(d.options.DrawOnDrag);
             EXPECT_TRUE(d.options.SphereMFix);
         }},
        {"drawing on drag cannot be switched off by a file",
         Edited(lines, u"KakuMode LogMode AreaMode", 1, u"1 2 1 0 1 0 40 0"),
         [](const TDocument& d) {
             // Whatever the line holds, DrawOnDrag reads as true, while LabelPosFix, SphereMFix
             // and ArcSize follow the file.
             EXPECT_TRUE(d.options.DrawOnDrag);
             EXPECT_TRUE(d.options.LabelPosFix);
             EXPECT_FALSE(d.options.SphereMFix);
             EXPECT_EQ(d.options.ArcSize, 40);
         }},
        {"an empty base-point formula is made from the coordinates",
         Edited(lines, u"ViewPoint", 1, u"30 20 25 30 1.23456789 -2 0.5 0 1"),
         [](const TDocument& d) {
             // The empty formula is rebuilt from the coordinates at four decimals: 1.23456789
             // becomes 1.2346 in the text, while the value keeps full precision.
             EXPECT_EQ(d.view.BasePointFormula.TextType, u"(1.2346,-2,0.5)");
             EXPECT_EQ(d.view.BasePoint.value, 1.23456789L);
             EXPECT_TRUE(d.view.AngleLocked);
         }},
        {"a missing view line gives the base point (0,0,0) and no lock", Edited(lines, u"ViewPoint", 1, u""),
         [](const TDocument& d) {
             // An empty view line gives a defined base point of zero with the formula "(0,0,0)"
             // and both flags off.
             EXPECT_TRUE(IsDefinedVector(d.view.BasePoint));
             EXPECT_EQ(d.view.BasePoint.value, 0);
             EXPECT_FALSE(d.view.AngleLocked);
             EXPECT_FALSE(d.view.UpsideDownAllowed);
             EXPECT_EQ(d.view.BasePointFormula.TextType, u"(0,0,0)");
         }},
        {"the origin stays defined", Edited(lines, u"O", 1, u"0 0 1"),
         [](const TDocument& d) {
             // A file that marks the origin empty still yields a colourless point, and the next
             // case shows that another position text is replaced by (0,0,0).
             EXPECT_EQ(d.PointFunctions[kOriginSlot].kind, KindPoint);
             EXPECT_EQ(d.PointFunctions[kOriginSlot].PColorNo, kNoColour);
         }},
        {"the origin stays at (0,0,0)", Edited(lines, u"O", 3, u"(1,1,1)"),
         [](const TDocument& d) { EXPECT_EQ(d.PointFunctions[kOriginSlot].pV.TextType, u"(0,0,0)"); }},
        {"letter mode defaults to 4 and axis colouring to on",
         Edited(lines, u"MeshMode , Axiswidth , initSfontsize , Axismode , AxesColor", 1, u"2 3 10 1 0.5"),
         [](const TDocument& d) {
             // A line of only five numbers leaves the letter mode at 4 and axis colouring on,
             // while the width 0.5 still comes from the line.
             EXPECT_EQ(d.view.LetterMode, 4);
             EXPECT_TRUE(d.view.AxisColorOn);
             EXPECT_EQ(d.view.width, 0.5L);
         }},
    };
    // Confirms that the Q block exists, so the offsets used in the cases land inside it.
    ASSERT_LT(q, lines.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDocument doc;
        RecordingMessages messages;
        ASSERT_TRUE(ReadLines(doc, c.lines, messages));
        c.check(doc);
    }
}

// Builds a minimal file with the header, a separator and a Point section of three blocks. The
// orders line gives the slot count and then the orders of P, Q and R.
TEST(ProjectFile, FigureOrderRepair) {
    const auto block = [](std::u16string letter, int kind) {
        // An undefined figure gets only its letter and kind line; a defined point gets its full
        // block.
        std::vector<std::u16string> b = {letter, kind ? u"1 0 1" : u"0 0 1"};
        if (kind == 0) return b;
        for (const char16_t* line : {u"caption", u"(1,2,3)", u"", u"", u"s 0.1", u"", u"", u"t 0.1", u"0 0 0",
                                     u"0 0 0 1 0 1 1 1 0", u"3 0 1 1 0 0 0"})
            b.push_back(line);
        return b;
    };
    const auto file = [&](std::u16string orders, int secondKind) {
        std::vector<std::u16string> lines = {u"Vortan/3D 1.21", u"[Don't Edit]", u"----------", u"Point", orders};
        for (const auto& part : {block(u"P", 1), block(u"Q", secondKind), block(u"R", 1)})
            lines.insert(lines.end(), part.begin(), part.end());
        lines.push_back(u"----------");
        return lines;
    };
    // With orders 1,1,3, the repeated 1 sends Q after the others and the gaps close to P1, R2, Q3.
    // Orders 5,9,2 sort to R1, P2, Q3, and 1000,7,1 give R1, Q2, P3. A negative order for the
    // defined P puts it last, after Q1 and R2.
    const struct {
        const char* name;
        std::u16string orders;
        int secondKind;
        int p, q, r;
    } cases[] = {
        {"a repeated order goes to the later figure's end", u"3 1 1 3 1 1 1", 1, 1, 3, 2},
        {"an undefined figure keeps order 0", u"3 1 1 3 1 1 1", 0, 1, 0, 2},
        {"gaps close in slot order", u"3 5 9 2 1 1 1", 1, 2, 3, 1},
        {"orders above 255 come down", u"3 1000 7 1 1 1 1", 1, 3, 2, 1},
        {"a negative order is no order", u"3 -4 1 2 1 1 1", 1, 3, 1, 2},
    };
    for (const auto& c : cases) {
        TDocument doc;
        RecordingMessages messages;
        ASSERT_TRUE(ReadLines(doc, file(c.orders, c.secondKind), messages));
        EXPECT_EQ(doc.figureRows[1].order, c.p) << c.name;
        EXPECT_EQ(doc.figureRows[2].order, c.q) << c.name;
        EXPECT_EQ(doc.figureRows[3].order, c.r) << c.name;
    }
}

// Sticker 10 survives the round trip, but sticker 11's position and panel flag come back as
// defaults.
TEST(ProjectFile, StickerElevenIsIgnored) {
    TDocument base;
    base.stickers[10].left = 70;
    base.stickers[11].left = 80;
    base.stickers[11].onPanel = true;
    TDocument doc;
    RecordingMessages messages;
    ASSERT_TRUE(ReadLines(doc, WrittenLines(base), messages));
    EXPECT_EQ(doc.stickers[10].left, 70);
    EXPECT_EQ(doc.stickers[11].left, TStickerPlace{}.left);
    EXPECT_FALSE(doc.stickers[11].onPanel);
}

TEST(ProjectFile, FileEndingAfterThePresetsStillLoads) {
    auto lines = PopulatedLines();
    // Cuts the lines just before the "Panel Position" title. Everything up to the presets still
    // reads, while the note, memo, table, panel groups and stickers keep their reset values and no
    // panel-group callback fires.
    lines.resize(Find(lines, u"Panel Position"));
    TDocument doc;
    RecordingMessages messages;
    RecordingObserver observer;
    doc.SetObserver(&observer);
    ASSERT_TRUE(ReadLines(doc, lines, messages));
    const TDocument reset;
    EXPECT_EQ(doc.PointFunctions[1].Caption, u"らせん");
    EXPECT_EQ(doc.view.presets[2].ViewV, 33);
    EXPECT_TRUE(doc.note.lines.empty());
    EXPECT_TRUE(doc.simpleMemo.empty());
    EXPECT_EQ(doc.table.Rows(), reset.table.Rows());
    EXPECT_EQ(doc.table.CellText(2, 1), u"");
    EXPECT_EQ(doc.panelGroups[3].position, reset.panelGroups[3].position);
    EXPECT_EQ(doc.stickers[2].left, reset.stickers[2].left);
    EXPECT_EQ(observer.panelGroupsChanged, 0);
}

// Passing true reads the figures and view but leaves the note as it was. The user-function slot
// the file does not list keeps its text, and no table cell is filled.
TEST(ProjectFile, ViewOnlyStopsAfterTheViewAndKeepsTheRest) {
    const auto lines = PopulatedLines();
    TDocument doc;
    doc.note.lines = {u"kept"};
    doc.UserFunctions[5].TextType = u"x+1";
    RecordingMessages messages;
    ASSERT_TRUE(ReadDocument(doc, testing::Buffer(lines), true, messages));
    EXPECT_EQ(doc.PointFunctions[1].Caption, u"らせん");
    EXPECT_EQ(doc.view.ViewH, -45);
    EXPECT_EQ(doc.note.lines, std::vector<std::u16string>{u"kept"});
    EXPECT_EQ(doc.UserFunctions[5].TextType, u"x+1") << "tables are overwritten, not reset";
    EXPECT_EQ(doc.table.CellText(2, 1), u"");
}

// A full read first resets the figures, user functions, connected figures, orders and parameters,
// so reading an empty document's lines clears everything Populate set.
TEST(ProjectFile, ReadingResetsTheTablesFirst) {
    TDocument doc;
    testing::Populate(doc);
    doc.UserFunctions[7].TextType = u"x";
    TDocument empty;
    RecordingMessages messages;
    ASSERT_TRUE(ReadLines(doc, WrittenLines(empty), messages));
    EXPECT_EQ(doc.PointFunctions[1].kind, KindEmpty);
    EXPECT_EQ(doc.PointFunctions[1].Caption, u"P");
    EXPECT_EQ(doc.UserFunctions[7].TextType, u"");
    EXPECT_EQ(doc.Segments.LastNo, 0);
    EXPECT_EQ(doc.figureRows[1].order, 0);
    EXPECT_EQ(doc.Params(1).value, 1);
}

}  // namespace
}  // namespace vortan
