/*
 * Drives a shown DataPanel and checks that its rows, groups, menus, buttons and drop handling
 * follow the document and call the hooks set on it. Each fixture owns scripted messages, a Session
 * bound to them, the window state and the panel built over both. Tests either change the document
 * through s.doc and then read the panel, or act on the panel and then read s.doc, so both
 * directions of the link are covered. Hooks are installed per test with SetHooks; the save action,
 * for example, stays disabled until a save hook is set.
 */
#include "panel/DataPanel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "PanelTestSupport.h"
#include "panel/PanelGroupsArea.h"
#include "panel/RowRenaming.h"

namespace vortan {
namespace {

using test::Define;
using test::kP;
using test::kQ;
using test::kR;
using test::kS;

// Members are initialised in declaration order, so messages must come before s, and s and state
// before panel, because each is built from the earlier ones.
class DataPanelTest : public ::testing::Test {
protected:
    // Showing the panel and processing pending events lays out the widgets, which the later y(),
    // height() and width() checks depend on.
    DataPanelTest() {
        panel.resize(320, 700);
        panel.show();
        QApplication::processEvents();
    }

    // Keeps the menu's order, so the comparisons check both which entries appear and their
    // sequence.
    std::vector<QString> MenuCaptions(QMenu& menu) {
        std::vector<QString> captions;
        for (QAction* a : menu.actions()) captions.push_back(a->text());
        return captions;
    }

    test::ScriptedMessages messages;
    Session s{messages};
    TWindowState state;
    DataPanel panel{s, state};
};

// In a fresh document every slot reports position 0, which means no place, and its row is hidden.
// The surface, curve and point groups show their add strips, the notes group has its base height,
// and the seven groups stand in the order 1 to 7.
TEST_F(DataPanelTest, StartsWithoutFigureRowsAndWithThreeAddStrips) {
    EXPECT_EQ(panel.windowTitle(), QString::fromUtf16(u"データパネル"));
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        EXPECT_EQ(panel.FigureRowPlace(slot).position, 0) << slot;
        EXPECT_TRUE(panel.FigureRow(slot)->isHidden()) << slot;
    }
    for (int g : {GroupSurfaces, GroupCurves, GroupPoints}) EXPECT_FALSE(panel.Strip(g)->isHidden()) << g;
    EXPECT_EQ(panel.Group(GroupNotes)->height(), kNoteGroupHeight);
    EXPECT_EQ(panel.Stack().Groups(), (GroupStack::Order{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(DataPanelTest, RowsFollowTheDocument) {
    Define(s.doc, kP, KindPoint, u"(1,2,3)");
    Define(s.doc, kQ, KindCurve, u"(s,s^2,0)");
    test::DefineFunction(s.doc, 2, u"x^2");
    ASSERT_TRUE(s.doc.AddSegment(kP, kQ));
    // Runs pending events before the checks that follow the document changes.
    QApplication::processEvents();
    EXPECT_EQ(panel.FigureRowPlace(kP).group, GroupPoints);
    EXPECT_EQ(panel.FigureRowPlace(kQ).group, GroupCurves);
    EXPECT_FALSE(panel.FigureRow(kP)->isHidden());
    EXPECT_EQ(panel.FigureRow(kP)->parentWidget(), panel.Group(GroupPoints));
    EXPECT_EQ(panel.FigureRow(kQ)->parentWidget(), panel.Group(GroupCurves));
    // Positions are 1-based within a group, and segment rows are captioned L followed by the
    // segment number, so segment 1 reads L1.
    EXPECT_EQ(panel.UserRowPosition(2), 1);
    EXPECT_EQ(panel.SegmentRowPosition(1), 1);
    EXPECT_EQ(panel.Group(GroupPoints)->height(), RowGroupHeight(1, true, panel.Units()));
    EXPECT_FALSE(panel.FigureRow(kP)->Image()->Image().isNull());
    EXPECT_EQ(panel.SegmentRow(1)->LetterButton()->text(), QStringLiteral("L1"));
}

// P, Q and R start at 1, 2 and 3. Hiding Q gives it position 0 and moves R up to 2. ShowAll(0)
// restores Q at 2 rather than at the end, which pushes R back to 3.
TEST_F(DataPanelTest, HiddenRowComesBackInItsOldPlace) {
    for (int slot : {kP, kQ, kR}) Define(s.doc, slot, KindPoint, u"(0,0,0)");
    panel.HideRow(RowKind::Figure, kQ);
    EXPECT_EQ(panel.FigureRowPlace(kQ).position, 0);
    EXPECT_EQ(panel.FigureRowPlace(kR).position, 2);
    panel.ShowAll(0);
    EXPECT_EQ(panel.FigureRowPlace(kQ).position, 2);
    EXPECT_EQ(panel.FigureRowPlace(kR).position, 3);
}

// S, dropped from position 4 onto P at 1, lands above P, and P, Q and R each move down by one.
TEST_F(DataPanelTest, FourthFigureRowDroppedOnTheFirst) {
    for (int slot : {kP, kQ, kR, kS}) Define(s.doc, slot, KindPoint, u"(0,0,0)");
    panel.DropRow(RowKind::Figure, kS, kP);
    EXPECT_EQ(panel.FigureRowPlace(kS).position, 1);
    EXPECT_EQ(panel.FigureRowPlace(kP).position, 2);
    EXPECT_EQ(panel.FigureRowPlace(kQ).position, 3);
    EXPECT_EQ(panel.FigureRowPlace(kR).position, 4);
}

// Turning Q from a curve into a surface keeps its order value, so in the surface group Q falls
// between P and R: P stays at 1, Q takes 2 and R moves to 3. The row widget moves to the surface
// group's widget too.
TEST_F(DataPanelTest, CurveBecomingASurfaceKeepsItsOrder) {
    Define(s.doc, kP, KindSurface, u"(s,t,0)");
    Define(s.doc, kQ, KindCurve, u"(s,0,0)");
    Define(s.doc, kR, KindSurface, u"(s,t,1)");
    const int order = s.doc.figureRows[kQ].order;
    s.doc.SetFigure(kQ, test::MakeFigure(s.doc, kQ, KindSurface, u"(s,t,2)"));
    EXPECT_EQ(s.doc.figureRows[kQ].order, order);
    EXPECT_EQ(panel.FigureRowPlace(kQ).group, GroupSurfaces);
    EXPECT_EQ(panel.FigureRowPlace(kQ).position, 2);
    EXPECT_EQ(panel.FigureRowPlace(kR).position, 3);
    EXPECT_EQ(panel.FigureRow(kQ)->parentWidget(), panel.Group(GroupSurfaces));
}

// The first pass answers no, so segment 1, function 1 and P must all survive. The second pass
// answers yes, so all three go: LastNo drops to 0, the function text empties, P becomes KindEmpty
// and its row is hidden. Each delete must show the same prompt, and shown is cleared per pass so
// that exactly three prompts are counted each time.
TEST_F(DataPanelTest, DeleteAsksFirst) {
    Define(s.doc, kP, KindPoint, u"(0,0,0)");
    test::DefineFunction(s.doc, 1, u"x");
    ASSERT_TRUE(s.doc.AddSegment(kP, kOriginSlot));
    for (bool answer : {false, true}) {
        messages.answer = answer;
        messages.shown.clear();
        panel.DeleteRow(RowKind::Segment, 1);
        panel.DeleteRow(RowKind::UserFunction, 1);
        panel.DeleteRow(RowKind::Figure, kP);
        EXPECT_EQ(messages.shown, std::vector<std::u16string>(3, u"削除しますよ")) << answer;
        EXPECT_EQ(s.doc.Segments.LastNo, answer ? 0 : 1);
        EXPECT_EQ(s.doc.UserFunctions[1].TextType.empty(), answer);
        EXPECT_EQ(s.doc.PointFunctions[kP].kind, answer ? KindEmpty : KindPoint);
        EXPECT_EQ(panel.FigureRow(kP)->isHidden(), answer);
        EXPECT_EQ(panel.UserRowPosition(1), answer ? 0 : 1);
    }
}

// A figure row offers four entries; the origin slot has no delete, a user function has no clear,
// and a segment offers all four. With no openFigureDialog hook, edit is disabled. Once the hook is
// set, triggering edit passes the row's slot to it, even for R, which is undefined.
TEST_F(DataPanelTest, RowMenusDependOnTheKind) {
    using Captions = std::vector<QString>;
    const QString edit = QString::fromUtf16(u"編集"), del = QString::fromUtf16(u"削除"),
                  clear = QString::fromUtf16(u"残像消去"), hide = QString::fromUtf16(u"データを隠す");
    EXPECT_EQ(MenuCaptions(*panel.BuildRowMenu(RowKind::Figure, kP)), (Captions{edit, del, clear, hide}));
    EXPECT_EQ(MenuCaptions(*panel.BuildRowMenu(RowKind::Figure, kOriginSlot)), (Captions{edit, clear, hide}));
    EXPECT_EQ(MenuCaptions(*panel.BuildRowMenu(RowKind::UserFunction, 1)), (Captions{edit, del, hide}));
    EXPECT_EQ(MenuCaptions(*panel.BuildRowMenu(RowKind::Segment, 1)), (Captions{edit, del, clear, hide}));
    EXPECT_FALSE(panel.BuildRowMenu(RowKind::Figure, kP)->actions()[0]->isEnabled());
    int opened = 0;
    DataPanel::Hooks hooks;
    hooks.openFigureDialog = [&opened](int slot) { opened = slot; };
    panel.SetHooks(hooks);
    auto menu = panel.BuildRowMenu(RowKind::Figure, kR);
    ASSERT_TRUE(menu->actions()[0]->isEnabled());
    menu->actions()[0]->trigger();
    EXPECT_EQ(opened, kR);
}

// The checked state of the letter button means hidden: the first click hides P and checks the
// button, and the second click shows P and unchecks it. The change also marks P's name code in the
// sampler's ChangedNames.
TEST_F(DataPanelTest, LetterButtonShowsAndHidesTheFigure) {
    TPointFunction f = test::MakeFigure(s.doc, kP, KindPoint, u"(0,0,0)");
    f.PColorNo = 0x0000FF;
    f.PWidth = 1;
    s.doc.SetFigure(kP, f);
    PanelRow* row = panel.FigureRow(kP);
    row->LetterButton()->click();
    EXPECT_FALSE(s.doc.PointFunctions[kP].visible);
    EXPECT_TRUE(row->LetterButton()->isChecked());
    row->LetterButton()->click();
    EXPECT_TRUE(s.doc.PointFunctions[kP].visible);
    EXPECT_FALSE(row->LetterButton()->isChecked());
    EXPECT_TRUE(s.sampler.ChangedNames.InSet(FigureSampler::PointNameCode(kP)));
}

// Indexes 0, 1 and 2 set PColorNo, RcolorNo and R2Colorno on a figure, and indexes 0 and 2 set
// colorno and color2no on a segment. Index 3 on P, and the names L2 and Z, which belong to no
// defined object, must leave every checked field as set.
TEST_F(DataPanelTest, SetObjectColor) {
    Define(s.doc, kP, KindCurve, u"(s,0,0)");
    ASSERT_TRUE(s.doc.AddSegment(kP, kOriginSlot));
    panel.SetObjectColor(u"P", 0x112233, 0);
    panel.SetObjectColor(u"P", 0x445566, 1);
    panel.SetObjectColor(u"P", 0x778899, 2);
    panel.SetObjectColor(u"P", 0x000001, 3);
    panel.SetObjectColor(u"L1", 0x0000AA, 0);
    panel.SetObjectColor(u"L1", 0x0000BB, 2);
    panel.SetObjectColor(u"L2", 0x0000CC, 0);
    panel.SetObjectColor(u"Z", 0x0000DD, 0);
    const TPointFunction& f = s.doc.PointFunctions[kP];
    EXPECT_EQ(f.PColorNo, 0x112233);
    EXPECT_EQ(f.RcolorNo, 0x445566);
    EXPECT_EQ(f.R2Colorno, 0x778899);
    EXPECT_EQ(s.doc.Segments.Data[1].colorno, 0x0000AA);
    EXPECT_EQ(s.doc.Segments.Data[1].color2no, 0x0000BB);
}

// MoveToName moves P's definition to slot S, so P loses its row and S takes position 1.
// BuildNameMenu must then return a menu for the new slot.
TEST_F(DataPanelTest, RenamingRebuildsTheRows) {
    Define(s.doc, kP, KindPoint, u"(0,0,0)");
    ASSERT_TRUE(panel.MoveToName(RowKind::Figure, kP, kS));
    EXPECT_EQ(panel.FigureRowPlace(kP).position, 0);
    EXPECT_EQ(panel.FigureRowPlace(kS).position, 1);
    auto menu = panel.BuildNameMenu(RowKind::Figure, kS);
    ASSERT_TRUE(menu);
}

TEST_F(DataPanelTest, GroupsMoveHideAndArrange) {
    // Surfaces (1), moved down onto points (3), lands just above them, which gives 2, 1, 3.
    panel.DropGroup(GroupSurfaces, GroupPoints);
    EXPECT_EQ(panel.Stack().Groups(), (GroupStack::Order{2, 1, 3, 4, 5, 6, 7}));
    EXPECT_LT(panel.Group(GroupCurves)->y(), panel.Group(GroupSurfaces)->y());
    // The hidden curve group's space is reclaimed, so surfaces moves up to y 0.
    panel.SetGroupShown(GroupCurves, false);
    EXPECT_TRUE(panel.Group(GroupCurves)->isHidden());
    EXPECT_EQ(panel.Group(GroupSurfaces)->y(), 0);
    panel.SetGroupShown(GroupCurves, true);
    // The keys run from 700 for group 1 down to 100 for group 7, and the groups are arranged by
    // ascending key, which gives 7 to 1 and puts segments at the top.
    for (int g = 1; g <= kPanelGroupCount; ++g) s.doc.panelGroups[static_cast<std::size_t>(g)].position = 100 * (8 - g);
    s.doc.Observer().PanelGroupsChanged();
    EXPECT_EQ(panel.Stack().Groups(), (GroupStack::Order{7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(panel.Group(GroupSegments)->y(), 0);
}

// Every listed caption must exist somewhere in the main menu.
TEST_F(DataPanelTest, MainMenuHasEveryCommandAndDisablesTheMissingOnes) {
    const char16_t* captions[] = {u"ファイル(&F)", u"編集(&E)", u"表示(&V)", u"ヘルプ(&H)", u"プロジェクトの初期化", u"開く", u"サンプルを開く", u"名前を付けて保存", u"上書き保存",
                                  u"画像の保存", u"3Dモデルの保存…", u"画像の連続保存", u"音の保存", u"プリンタ設定", u"印刷", u"閉じる",
                                  u"元に戻す", u"やり直し", u"ノートの編集", u"点を結ぶ", u"オプション",
                                  u"今の状態を既定値に", u"既定値の初期化", u"ファイルの関連付け", u"関連付けの解除",
                                  u"残像消去", u"パラメータの初期化", u"ツールバー", u"[曲面]", u"[連結図形]",
                                  u"すべて", u"連結図形", u"ヒントの表示", u"プレゼンテーションモード",
                                  u"データパネルの半透明化", u"2次元モード", u"PDFマニュアル", u"バージョン",
                                  u"UNDO", u"REDO", u"画面コピー", u"グラフ（B/W）", u"画面印刷", u"連続保存の停止",
                                  u"関数電卓"};
    for (const char16_t* caption : captions)
        EXPECT_NE(panel.Menu().FindAction(QString::fromUtf16(caption)), nullptr)
            << QString::fromUtf16(caption).toStdString();
    QAction* save = panel.Menu().FindAction(QString::fromUtf16(u"上書き保存"));
    QAction* undo = panel.Menu().FindAction(QString::fromUtf16(u"元に戻す"));
    // Save starts disabled and is enabled once a save hook exists. Undo has a hook but stays
    // disabled until the document reports UndoStateChanged(true, false). Triggering save then
    // calls its hook once.
    EXPECT_FALSE(save->isEnabled());
    int saved = 0;
    DataPanel::Hooks hooks;
    hooks.save = [&saved] { ++saved; };
    hooks.undo = [] {};
    panel.SetHooks(hooks);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(undo->isEnabled());
    s.doc.Observer().UndoStateChanged(true, false);
    EXPECT_TRUE(undo->isEnabled());
    save->trigger();
    EXPECT_EQ(saved, 1);
}

TEST_F(DataPanelTest, CopyModeMenuChoosesAndCopies) {
    std::vector<int> copied;
    DataPanel::Hooks hooks;
    // Records state.CopyMode at each call, so the result shows which mode every trigger left in
    // place.
    hooks.copyGraph = [this, &copied] { copied.push_back(state.CopyMode); };
    panel.SetHooks(hooks);
    panel.Menu().FindAction(QString::fromUtf16(u"VORTAN全体"))->trigger();
    panel.Menu().FindAction(QString::fromUtf16(u"画面コピー"))->trigger();
    panel.Menu().FindAction(QString::fromUtf16(u"グラフ（B/W）"))->trigger();
    // Each of the three triggers copies once: the first two with CopyMode 3 and the B/W graph
    // entry with 11.
    EXPECT_EQ(copied, (std::vector<int>{3, 3, 11}));
}

TEST_F(DataPanelTest, MenuShowsGroupsAgainAndHidesTheToolBar) {
    // The bracketed title entry toggles that group's visibility, which here hides the shown points
    // group.
    panel.Menu().FindAction(QStringLiteral("[") + GroupTitle(GroupPoints) + QStringLiteral("]"))->trigger();
    EXPECT_FALSE(panel.GroupShown(GroupPoints));
    panel.Menu().FindAction(QString::fromUtf16(u"ツールバー"))->trigger();
    EXPECT_TRUE(panel.Menu().ToolBar()->isHidden());
    Define(s.doc, kP, KindPoint, u"(0,0,0)");
    panel.HideRow(RowKind::Figure, kP);
    // Triggering this entry restores the hidden P row to position 1.
    panel.Menu().FindAction(QString::fromUtf16(u"点"))->trigger();
    EXPECT_EQ(panel.FigureRowPlace(kP).position, 1);
}

TEST_F(DataPanelTest, ConnectButtonAndAddButtonsUseTheirHooks) {
    // Without a setConnectMode hook, the connect button is disabled.
    EXPECT_FALSE(panel.ConnectButton()->isEnabled());
    bool connectOn = false;
    int editorFor = 0;
    std::pair<int, int> defined{0, 0};
    DataPanel::Hooks hooks;
    hooks.setConnectMode = [&connectOn](bool on) { connectOn = on; };
    hooks.openFunctionEditor = [&editorFor](int n) { editorFor = n; };
    hooks.defineFigure = [&defined](int slot, int kind) { defined = {slot, kind}; };
    panel.SetHooks(hooks);
    panel.SetGroupShown(GroupSegments, false);
    // Besides turning connect mode on through the hook, the entry also shows the hidden segment
    // group again.
    panel.Menu().FindAction(QString::fromUtf16(u"点を結ぶ"))->trigger();
    EXPECT_TRUE(connectOn);
    EXPECT_TRUE(panel.GroupShown(GroupSegments));
    test::DefineFunction(s.doc, 1, u"x");
    // With function 1 defined, the add button opens the editor for number 2.
    panel.AddUserButton()->click();
    EXPECT_EQ(editorFor, 2);
    AddStrip* strip = panel.Strip(GroupCurves);
    strip->ShowLetters();
    ASSERT_FALSE(strip->Letters().empty());
    // The third letter of the curve strip defines slot 3 as a curve, and the curve group must be
    // at least as wide as the whole letter row.
    strip->Letters()[2]->click();
    EXPECT_EQ(defined, (std::pair<int, int>{3, int{KindCurve}}));
    EXPECT_GE(panel.Group(GroupCurves)->width(), strip->LetterRowEnd());
}

// Drops land on the scroll box's content, where the groups are stacked. Without a drag
// under way Qt does not deliver drop events, so the content's drop handler is called.
TEST_F(DataPanelTest, DropsReachTheirTargets) {
    for (int slot : {kP, kQ, kR}) Define(s.doc, slot, KindPoint, u"(0,0,0)");
    QString opened;
    DataPanel::Hooks hooks;
    hooks.openDroppedFile = [&opened](const QString& path) { opened = path; };
    panel.SetHooks(hooks);
    // The groups' parent is the GroupsArea, whose accepts and dropped callbacks are called
    // directly.
    auto* content = dynamic_cast<GroupsArea*>(panel.Group(GroupPoints)->parentWidget());
    ASSERT_TRUE(content && content->accepts && content->dropped);
    // Each drop point lies 3 pixels in from the target's right edge at half its height, mapped
    // into content coordinates.
    const auto drop = [content](QMimeData& mime, QWidget* onto) {
        EXPECT_TRUE(content->accepts(&mime));
        content->dropped(&mime, onto->mapTo(content, QPoint(onto->width() - 3, onto->height() / 2)));
    };
    QMimeData row;
    row.setData("application/x-vortan-panel-row", "0 3");
    drop(row, panel.FigureRow(kP)->Image());
    // The dropped row R takes position 1, above P, which moves to 2.
    EXPECT_EQ(panel.FigureRowPlace(kR).position, 1);
    EXPECT_EQ(panel.FigureRowPlace(kP).position, 2);
    QMimeData group;
    group.setData("application/x-vortan-panel-group", "1");
    drop(group, panel.Group(GroupFunctions));
    // Group 1, moved down onto the functions group, lands just above it.
    EXPECT_EQ(panel.Stack().Groups(), (GroupStack::Order{2, 3, 4, 1, 5, 6, 7}));
    group.setData("application/x-vortan-panel-group", "2");
    // There must be empty space below the last group, so that a drop at the bottom of the content
    // hits no group and sends group 2 to the end.
    ASSERT_LT(panel.Group(GroupSegments)->geometry().bottom() + 1, content->height());
    content->dropped(&group, {5, content->height() - 1});
    EXPECT_EQ(panel.Stack().Groups(), (GroupStack::Order{3, 4, 1, 5, 6, 7, 2}));
    QMimeData file;
    // A dropped local file URL passes its path to openDroppedFile, whichever group it lands on.
    file.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.vt3"))});
    drop(file, panel.Group(GroupNotes));
    EXPECT_EQ(opened, QStringLiteral("/tmp/a.vt3"));
}

TEST_F(DataPanelTest, ClickingARowImageOpensItsDialog) {
    Define(s.doc, kQ, KindPoint, u"(0,0,0)");
    int opened = 0;
    DataPanel::Hooks hooks;
    hooks.openFigureDialog = [&opened](int slot) { opened = slot; };
    panel.SetHooks(hooks);
    RowImage* image = panel.FigureRow(kQ)->Image();
    const auto send = [image](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, image->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(image, &event);
    };
    // A move of 4 by 3 pixels still counts as a click, so the release opens Q's dialog through the
    // hook.
    send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    send(QEvent::MouseMove, {14, 13}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {14, 13}, Qt::NoButton);
    EXPECT_EQ(opened, kQ);
}

TEST(PressTracker, ClicksAndDrags) {
    struct Row {
        const char* name;
        QPoint moveTo;
        bool dragStarts;
        PressTracker::Release release;
    };
    // The offsets 4 + 3 = 7 keep a click, while 4 + 4 = 8 start a drag, after which the release
    // reports nothing.
    const Row rows[] = {{"still", {10, 10}, false, PressTracker::Release::Click},
                        {"7 pixels", {14, 13}, false, PressTracker::Release::Click},
                        {"8 pixels", {14, 14}, true, PressTracker::Release::None}};
    for (const Row& row : rows) {
        PressTracker tracker;
        tracker.Press({10, 10}, true, false);
        EXPECT_EQ(tracker.Move(row.moveTo, true), row.dragStarts) << row.name;
        EXPECT_EQ(tracker.Finish(true), row.release) << row.name;
    }
    PressTracker tracker;
    // A Finish with no Press reports nothing, and a press whose third argument is true reports a
    // double click.
    EXPECT_EQ(tracker.Finish(true), PressTracker::Release::None);
    tracker.Press({0, 0}, true, true);
    EXPECT_EQ(tracker.Finish(true), PressTracker::Release::DoubleClick);
    tracker.Press({0, 0}, false, false);
    // A press whose second argument is false starts no drag even on a 50-pixel move, and its
    // release reports nothing.
    EXPECT_FALSE(tracker.Move({50, 50}, false));
    EXPECT_EQ(tracker.Finish(false), PressTracker::Release::None);
}

TEST_F(DataPanelTest, PresentationWidensTheRows) {
    Define(s.doc, kP, KindPoint, u"(0,0,0)");
    const int normalWidth = panel.width();
    // Presentation mode widens the panel and raises the row height and the letter button width to
    // 60; switching it off restores the row height of 36 and the original width.
    panel.SetPresentation(true);
    EXPECT_GT(panel.width(), normalWidth);
    EXPECT_EQ(panel.Units().rowHeight, 60);
    EXPECT_EQ(panel.FigureRow(kP)->height(), 60);
    EXPECT_EQ(panel.FigureRow(kP)->LetterButton()->width(), 60);
    panel.SetPresentation(false);
    EXPECT_EQ(panel.FigureRow(kP)->height(), 36);
    EXPECT_EQ(panel.width(), normalWidth);
}

TEST_F(DataPanelTest, ResetLeavesNoRows) {
    Define(s.doc, kP, KindPoint, u"(0,0,0)");
    // Segment 3 does not exist in this document, so hiding it must not disturb the reset.
    panel.HideRow(RowKind::Segment, 3);
    panel.DropGroup(GroupNotes, GroupSurfaces);
    // After the reset P's row is hidden, the group order is back to 1 to 7, and all three add
    // strips show again.
    s.doc.ResetDocument();
    EXPECT_TRUE(panel.FigureRow(kP)->isHidden());
    EXPECT_EQ(panel.Stack().Groups(), (GroupStack::Order{1, 2, 3, 4, 5, 6, 7}));
    for (int g : {GroupSurfaces, GroupCurves, GroupPoints}) EXPECT_FALSE(panel.Strip(g)->isHidden());
}

}  // namespace
}  // namespace vortan

namespace vortan {
namespace {

TEST_F(DataPanelTest, ScriptButtonsFollowTheBlocksAndRunThem) {
    int ran = -1;
    DataPanel::Hooks hooks;
    hooks.runScript = [&ran](int block) { ran = block; };
    panel.SetHooks(hooks);

    // Each pair is a block name and whether its button is visible, so the hidden Sub1 leaves two
    // buttons showing.
    panel.SetSBScript({{u"Demo", true}, {u"Sub1", false}, {u"A&B", true}});
    EXPECT_EQ(panel.VisibleScriptButtons(), 2);
    EXPECT_EQ(panel.ScriptButton(0)->text(), QString::fromUtf16(u"Demo"));
    // A literal & is doubled so that Qt shows it as text rather than as a mnemonic marker.
    EXPECT_EQ(panel.ScriptButton(2)->text(), QString::fromUtf16(u"A&&B"));
    EXPECT_TRUE(panel.ScriptButton(1)->isHidden());
    // The notes group grows to NoteGroupHeight for the number of visible buttons and returns to
    // kNoteGroupHeight when the list is empty.
    EXPECT_EQ(panel.Group(GroupNotes)->height(), NoteGroupHeight(2, panel.Units().rowHeight));
    EXPECT_GT(panel.Group(GroupNotes)->height(), kNoteGroupHeight);
    // A click passes the button's block index, here 2, to runScript.
    panel.ScriptButton(2)->click();
    EXPECT_EQ(ran, 2);

    panel.SetSBScript({{u"Only", true}});
    EXPECT_EQ(panel.VisibleScriptButtons(), 1);
    // A shorter list hides the surplus buttons, and ScriptButton(21) returns nullptr.
    EXPECT_TRUE(panel.ScriptButton(2)->isHidden());
    panel.SetSBScript({});
    EXPECT_EQ(panel.Group(GroupNotes)->height(), kNoteGroupHeight);
    EXPECT_EQ(panel.ScriptButton(21), nullptr);
}

}  // namespace
}  // namespace vortan
