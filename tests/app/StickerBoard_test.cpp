/*
 * Checks StickerBoard inside a running Program on the helix sample: the sample's sticker floats on
 * the graph area, Dock and DropOnGraph move it between panel and graph and record this in the
 * document, and Rebuild after a note edit keeps the old sticker's place.
 */
#include "app/StickerBoard.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "app/Program.h"
#include "formula/TokenTable.h"
#include "graphwindow/GraphArea.h"
#include "graphwindow/GraphWindow.h"
#include "panel/DataPanel.h"

namespace vortan {
namespace {

class StickerBoardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTokenTables(); }
    StickerBoardTest() {
        program.Start();
        QApplication::processEvents();
    }
    Session& session() { return program.CurrentSession(); }
    // The slot's picture is dereferenced unchecked, so only slots the board has are used.
    StickerPicture& Picture(int slot) { return *program.Stickers().Picture(slot); }
    QWidget& Area() { return program.Graph().Area(); }

    SilentMessages messages;
    Program program{{QStringLiteral(VORTAN_SAMPLE_DIR "/helix.vt3")}, QApplication::applicationDirPath(), &messages};
};

TEST_F(StickerBoardTest, TheSampleStickerFloatsInsideTheGraph) {
    StickerPicture& sticker = Picture(1);
    EXPECT_TRUE(sticker.isVisible());
    EXPECT_EQ(sticker.parentWidget(), &Area());
    EXPECT_GT(sticker.width(), 20);
    // The sticker stays at least 7 pixels in from the top left and inside the area's width.
    EXPECT_GE(sticker.x(), 7);
    EXPECT_GE(sticker.y(), 7);
    EXPECT_LE(sticker.geometry().right(), Area().width());
    EXPECT_FALSE(Picture(2).isVisible()) << "the sample has one sticker";
}

TEST_F(StickerBoardTest, DockingAndDroppingMoveTheStickerBetweenPanelAndGraph) {
    // Docking reparents the picture into the panel, records onPanel in the document and marks it
    // modified.
    program.Stickers().Dock(1);
    EXPECT_TRUE(session().doc.stickers[1].onPanel);
    EXPECT_TRUE(program.Panel().isAncestorOf(&Picture(1)));
    EXPECT_TRUE(session().doc.DocumentModified);

    // The drop point becomes the sticker's centre, within one pixel of rounding.
    program.Stickers().DropOnGraph(1, QPoint(300, 250));
    EXPECT_FALSE(session().doc.stickers[1].onPanel);
    EXPECT_EQ(Picture(1).parentWidget(), &Area());
    EXPECT_NEAR(Picture(1).geometry().center().x(), 300, 1);
    EXPECT_NEAR(Picture(1).geometry().center().y(), 250, 1);
}

TEST_F(StickerBoardTest, ANewNoteKeepsAStickerWhoseFirstLineStaysWhereItWas) {
    program.Stickers().DropOnGraph(1, QPoint(300, 250));
    const QPoint placed = Picture(1).pos();
    std::vector<std::u16string>& note = session().doc.note.lines;
    // A first line and two blank lines put in front of the note make a new first sticker ahead of
    // the old one.
    note.insert(note.begin(), {u"新しいステッカー", u"", u""});
    program.Stickers().Rebuild();
    // The old sticker is now the second one and keeps its place.
    EXPECT_EQ(Picture(2).pos(), placed);
    EXPECT_TRUE(Picture(1).isVisible());
    EXPECT_TRUE(Picture(2).isVisible());
}

}  // namespace
}  // namespace vortan
