/*
 * Checks how a note's lines are split into two editing pages and joined back: the sticker page
 * holds text lines, the script page holds the lines marked with a leading "#". The sticker page
 * drops comments and script lines and evens out blank runs, while NoteFromPages prefixes script
 * lines with "#" and guards text lines that start with "#" with a leading space. PageLines and
 * PageText convert between page text and lines, and ClearStickers and ClearNote change a TDocument
 * in place.
 */
#include <gtest/gtest.h>

#include "document/Document.h"
#include "notes/NotePages.h"

namespace vortan {
namespace {

using Lines = std::vector<std::u16string>;

TEST(NotePages, StickerPageDropsScriptAndCommentsAndEvensOutBlankRuns) {
    // Leading and trailing blanks go; a dropped comment or script line counts as a blank, a run of
    // one blank stays one and a run of two or more becomes two.
    const Lines note{u"", u"A", u"", u"B", u"// hidden", u"", u"", u"C", u"#Draw", u"", u"", u"", u"D", u"", u""};
    EXPECT_EQ(StickerPageLines(note), (Lines{u"A", u"", u"B", u"", u"", u"C", u"", u"", u"D"}));
    EXPECT_EQ(StickerPageLines({u"A", u"// note", u"B"}), (Lines{u"A", u"", u"B"}));
    EXPECT_TRUE(StickerPageLines({u"#// only script", u"// and a comment"}).empty());
}

TEST(NotePages, ScriptPageShowsBlocksSeparatedByOneBlankLine) {
    // Script lines lose their "#", the text between two script blocks leaves exactly one blank
    // between them, and a note without script lines gives an empty page.
    const Lines note{u"Sticker", u"#// A", u"#Draw", u"", u"", u"text", u"#// B", u"#Calc", u"#---", u"#// C"};
    EXPECT_EQ(ScriptPageLines(note), (Lines{u"// A", u"Draw", u"", u"// B", u"Calc", u"---", u"// C"}));
    EXPECT_TRUE(ScriptPageLines({u"only text", u""}).empty());
}

TEST(NotePages, NoteFromPagesMarksScriptLinesAndKeepsBlocksApart) {
    const Lines stickers{u"y=!{a}x", u"", u"", u"#not a script"};
    const Lines script{u"// A", u"  Draw", u"", u"#// B", u"Calc"};
    // Blank script lines stay blank without a "#", and the sticker line "#not a script" gains a
    // leading space so it is not read back as script.
    EXPECT_EQ(NoteFromPages(stickers, script),
              (Lines{u"y=!{a}x", u"", u"", u" #not a script", u"#// A", u"#  Draw", u"", u"#// B", u"#Calc"}));
    EXPECT_EQ(NoteFromPages({}, {u"Draw"}), (Lines{u"#Draw"}));
    EXPECT_EQ(NoteFromPages({u"A"}, {}), (Lines{u"A"}));
}

TEST(NotePages, ScriptPageRoundTripsThroughTheNote) {
    const Lines script{u"// A", u"For a := 1 to 3", u"Next", u"", u"// B", u"Pause"};
    EXPECT_EQ(ScriptPageLines(NoteFromPages({u"text"}, script)), script);
}

TEST(NotePages, PageLinesSplitAtEveryLineBreak) {
    // "\r\n", "\r" and "\n" each end a line, a trailing break leaves an empty last line, and
    // PageText joins with "\n" alone.
    EXPECT_EQ(PageLines(u"a\r\nb\rc\nd"), (Lines{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(PageLines(u"a\n"), (Lines{u"a", u""}));
    EXPECT_TRUE(PageLines(u"").empty());
    EXPECT_EQ(PageText({u"a", u"", u"b"}), u"a\n\nb");
}

}  // namespace
}  // namespace vortan

namespace vortan {
namespace {

TEST(NotePages, ClearingStickersKeepsTheScriptAndClearingTheNoteKeepsNothing) {
    TDocument doc;
    // ClearStickers keeps only the "#" lines and leaves simpleMemo alone; ClearNote empties both.
    doc.note.lines = {u"A", u"#Sub One", u"", u"B", u"#End"};
    doc.simpleMemo = {u"memo"};
    ClearStickers(doc);
    EXPECT_EQ(doc.note.lines, (std::vector<std::u16string>{u"#Sub One", u"#End"}));
    EXPECT_EQ(doc.simpleMemo.size(), 1u);
    ClearNote(doc);
    EXPECT_TRUE(doc.note.lines.empty());
    EXPECT_TRUE(doc.simpleMemo.empty());
}

}  // namespace
}  // namespace vortan
