/*
 * Tests that the graph window's context menu is built from a document and a found-figure record.
 * BuildGraphMenuContent decides which free point letters and which property entries to offer.
 * CreateGraphMenu turns that content and a set of callbacks into a QMenu. The first two tests
 * check the content alone. The last two build real menus, find entries by caption and trigger
 * them, checking that callbacks fire with the right arguments and that entries with no callback
 * are disabled.
 */
#include "graphwindow/GraphMenuContent.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <string>
#include <vector>

#include "graphwindow/GraphContextMenu.h"
#include "graphwindow/GraphTexts.h"

namespace vortan {
namespace {

// Turns a column of slot numbers into its letters so a whole column compares as one string.
std::u16string Letters(const std::vector<int>& column) {
    std::u16string s;
    for (int slot : column) s.push_back(TDocument::LetterOfFigure(slot));
    return s;
}

// Marks slots from..to inclusive as points; when from is greater than to, as in the (0, -1) row,
// nothing is marked.
void Fill(TDocument& doc, int from, int to) {
    for (int slot = from; slot <= to; ++slot) doc.PointFunctions[static_cast<std::size_t>(slot)].kind = KindPoint;
}

TEST(GraphMenuContent, NewPointLettersNeverOfferO) {
    struct Row {
        std::string name;
        int filledFrom, filledTo;  // slots defined besides the origin O
        std::vector<std::u16string> want;
    };
    // Slot 0 is never filled here, yet no row offers its letter. Six or fewer letters stay in one
    // column, and more split with the larger half first: 21 letters give 11 + 10, seven give 4 +
    // 3.
    const std::vector<Row> rows = {
        {"all free: two columns, the second from letter 12", 0, -1, {u"PQRSTUVABCD", u"EFGHIJKLMN"}},
        {"six free: one column", 1, 15, {u"IJKLMN"}},
        {"seven free: second column from letter 5", 1, 14, {u"HIJK", u"LMN"}},
        {"eight free", 1, 13, {u"GHIJ", u"KLMN"}},
        {"one free", 1, 20, {u"N"}},
        {"all defined: nothing to offer", 1, 21, {}},
    };
    for (const Row& r : rows) {
        TDocument doc;
        Fill(doc, r.filledFrom, r.filledTo);
        // The empty found record means nothing lies under the pointer, so only the new-point
        // columns matter here.
        const TGraphMenuContent c = BuildGraphMenuContent(doc, {}, false);
        std::vector<std::u16string> got;
        for (const auto& column : c.newPointColumns) got.push_back(Letters(column));
        EXPECT_EQ(got, r.want) << r.name;
    }
}

TEST(GraphMenuContent, PropertyEntriesFollowWhatWasFound) {
    TDocument doc;
    struct Row {
        std::string name;
        TGraphMenuFound found;
        bool point, segment, curve, surface;
    };
    // The four numbers in a found record are, in order, the point, segment, curve and surface
    // found, with zero meaning none. A point equal to the found curve or surface number is
    // dropped, while a different point is kept beside them.
    const std::vector<Row> rows = {
        {"nothing", {}, false, false, false, false},
        {"a point", {1, 0, 0, 0}, true, false, false, false},
        {"the curve's own point is not offered twice", {3, 0, 3, 0}, false, false, true, false},
        {"a point on another curve", {1, 0, 3, 0}, true, false, true, false},
        {"a surface and a connected figure", {0, 2, 0, 5}, false, true, false, true},
        {"the surface's own point", {5, 0, 0, 5}, false, false, false, true},
    };
    for (const Row& r : rows) {
        const TGraphMenuContent c = BuildGraphMenuContent(doc, r.found, true);
        EXPECT_EQ(c.pointProperty, r.point) << r.name;
        EXPECT_EQ(c.segmentProperty, r.segment) << r.name;
        EXPECT_EQ(c.curveProperty, r.curve) << r.name;
        EXPECT_EQ(c.surfaceProperty, r.surface) << r.name;
        // The third argument, passed as true, comes back as connectChecked whatever was found.
        EXPECT_TRUE(c.connectChecked) << r.name;
    }
}

// Searches only the menu's top-level actions for an exact caption and returns null when none
// matches, which lets tests see that an entry was left out.
QAction* Entry(QMenu* menu, const char16_t* caption) {
    for (QAction* a : menu->actions())
        if (a->text() == QString::fromUtf16(caption)) return a;
    return nullptr;
}

TEST(GraphContextMenu, NullActionsLeaveEntriesDisabled) {
    TDocument doc;
    TGraphMenuContent content = BuildGraphMenuContent(doc, {1, 0, 0, 0}, true);
    int cleared = 0;
    TGraphMenuActions actions;
    actions.clearAfterimages = [&] { ++cleared; };
    // Only clearAfterimages has a callback, so every other entry that is present should come out
    // disabled; with a null parent the test must delete the menu itself.
    QMenu* menu = CreateGraphMenu(content, actions, nullptr);
    ASSERT_NE(Entry(menu, kMenuPointProperty), nullptr);
    EXPECT_FALSE(Entry(menu, kMenuPointProperty)->isEnabled());
    EXPECT_EQ(Entry(menu, kMenuCurveProperty), nullptr) << "entries for nothing found are left out";
    EXPECT_FALSE(Entry(menu, kMenuOptions)->isEnabled());
    EXPECT_FALSE(Entry(menu, kMenuPrint)->isEnabled());
    EXPECT_TRUE(Entry(menu, kMenuConnect)->isChecked());
    Entry(menu, kMenuClearAfterimages)->trigger();
    EXPECT_EQ(cleared, 1);
    delete menu;
}

TEST(GraphContextMenu, LettersSitInTwoColumnsAndCreateAPoint) {
    TDocument doc;
    Fill(doc, 1, 13);
    std::vector<int> created;
    TGraphMenuActions actions;
    actions.newPoint = [&](int slot) { created.push_back(slot); };
    QMenu* menu = CreateGraphMenu(BuildGraphMenuContent(doc, {}, false), actions, nullptr);
    QAction* newPoint = Entry(menu, kMenuNewPoint);
    ASSERT_NE(newPoint, nullptr);
    ASSERT_TRUE(newPoint->isEnabled());
    // The letters are tool buttons inside the New point submenu, and their order from findChildren
    // is taken as the letter order.
    const QList<QToolButton*> buttons = QMenu::menuInAction(newPoint)->findChildren<QToolButton*>();
    QString letters;
    for (QToolButton* b : buttons) letters += b->text();
    EXPECT_EQ(letters, QString::fromUtf16(u"GHIJKLMN"));
    // With slots 1 to 13 filled, the free letters G..N are slots 14 to 21, so the last button, N,
    // reports slot 21.
    buttons.last()->click();
    EXPECT_EQ(created, std::vector<int>{21});
    delete menu;

    // Filling the rest leaves no free letter, so the New point entry is disabled rather than left
    // out.
    Fill(doc, 14, 21);
    QMenu* full = CreateGraphMenu(BuildGraphMenuContent(doc, {}, false), actions, nullptr);
    EXPECT_FALSE(Entry(full, kMenuNewPoint)->isEnabled());
    delete full;
}

}  // namespace
}  // namespace vortan
