/*
 * Drives a real graph window with synthetic mouse events to check what dragging and clicking
 * figures does to the document. It covers point drags with grid snapping and Shift for height,
 * curve points that move their parameter, connect mode making segments, and new points made from
 * the popup menu. Each test builds figures through the fixture and redraws so the sampler has
 * positions, then turns those positions into pixels for the drag. Results are read back from
 * sampler state, document slots, the undo backup and the hooks the window calls.
 */
#include <QMenu>
#include <QToolButton>

#include "GraphWindowFixture.h"
#include "graphwindow/GraphTexts.h"
#include "graphwindow/PointDrag.h"

namespace vortan {
namespace {

class GraphWindowFigureTest : public GraphWindowTest {
protected:
    // Drags from one pixel to another in two steps.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        // Hovering at the start before the press lets the window see the pointer over the figure;
        // the midpoint move makes the drag span two motion events.
        Move(from);
        Press(from, Qt::LeftButton, keys);
        Move((from + to) / 2, keys);
        Move(to, keys);
        Release(to, Qt::LeftButton, keys);
    }
    // One backup entry per snapshot, so the difference before and after an action counts the
    // snapshots it took.
    int Snapshots() const { return session.undo.Backup().Count(); }
};

TEST_F(GraphWindowFigureTest, DraggedPointsSnapToTheGridWithinAQuarterStepOrAlwaysWithCtrl) {
    struct Row {
        std::string name;
        int meshmode;
        Qt::KeyboardModifiers keys;
        Real toX, toY;
        Real wantX, wantY;
        bool snapped;
    };
    const std::vector<Row> rows = {
        {"mesh shown, near a grid point", 2, Qt::NoModifier, 2.93L, -1.94L, 3, -2, true},
        {"mesh shown, between grid points", 3, Qt::NoModifier, 2.6L, -1.6L, 2.6L, -1.6L, false},
        {"Ctrl always snaps", 1, Qt::ControlModifier, 2.6L, -1.6L, 3, -2, true},
        {"no mesh, no Ctrl", 1, Qt::NoModifier, 2.93L, -1.94L, 2.93L, -1.94L, false},
    };
    // Each row adds point 1 again at (1, 1, 0), so rows do not build on the previous drag.
    for (const Row& r : rows) {
        AddPoint(1, u"1", u"1", u"0");
        View().meshmode = r.meshmode;
        window->Redraw();
        const int snapshots = Snapshots();
        Drag(PixelOfState(1), PixelOf(r.toX, r.toY, 0), r.keys);
        const TPointValue& p = State(1);
        // Snapped coordinates must hit the grid exactly; unsnapped ones only land within 0.05,
        // because the target is rounded to a whole pixel.
        const double tolerance = r.snapped ? 0 : 0.05;
        EXPECT_NEAR(double(p.pxv), double(r.wantX), tolerance) << r.name;
        EXPECT_NEAR(double(p.Pyv), double(r.wantY), tolerance) << r.name;
        EXPECT_EQ(p.Pzv, 0) << r.name;
        // A drag replaces the three component formulas with numbers, after which the figure has
        // EquationDimension 1.
        EXPECT_EQ(session.doc.PointFunctions[1].EquationDimension, 1) << r.name;
        EXPECT_EQ(Snapshots(), snapshots + 1) << "one undo snapshot per drag: " << r.name;
        EXPECT_FALSE(window->Interaction().NowMouseDown) << r.name;
    }
}

TEST_F(GraphWindowFigureTest, ShiftMovesAPointVertically) {
    AddPoint(1, u"1", u"1", u"0");
    window->Redraw();
    // The target pixel is straight above the point at height 2; with Shift only z should follow
    // the pointer, while x and y stay exactly 1.
    Drag(PixelOfState(1), PixelOf(1, 1, 2), Qt::ShiftModifier);
    EXPECT_EQ(State(1).pxv, 1);
    EXPECT_EQ(State(1).Pyv, 1);
    EXPECT_NEAR(double(State(1).Pzv), 2.0, 0.05);
    EXPECT_TRUE(window->StatusText().endsWith(QString::fromUtf16(kPointDragHint)));
}

TEST_F(GraphWindowFigureTest, AClickOnAPointLeavesItsFormulaAlone) {
    AddPoint(1, u"1/3", u"0", u"0");
    window->Redraw();
    const int snapshots = Snapshots();
    Move(PixelOfState(1));
    // There is no move between press and release, so no drag happens: the 1/3 formula keeps its
    // text instead of becoming a rounded number, and no snapshot is taken.
    Press(PixelOfState(1));
    Release(PixelOfState(1));
    EXPECT_EQ(session.doc.PointFunctions[1].px.TextType, u"1/3");
    EXPECT_EQ(Snapshots(), snapshots);
}

TEST_F(GraphWindowFigureTest, DraggingACurvePointMovesItsParameter) {
    TPointFunction f = session.doc.DefaultFigure;
    f.kind = KindCurve;
    f.pV.TextType = u"(s,0,0)";
    f.prmChar = u's';
    f.prmLowStr.TextType = u"-2";
    f.PrmHighStr.TextType = u"2";
    f.prmD = 0.1L;
    // The figure is compiled before it is set into slot 2, as the fixture does for points; the
    // curve runs along the x axis from s = -2 to 2.
    session.doc.CompileFigure(2, f);
    session.doc.SetFigure(2, f);
    window->Redraw();
    std::vector<std::pair<int, Real>> applied;
    // The window reports the new parameter value through this hook instead of writing the figure,
    // so the test records every call and checks the last one.
    window->hooks.applyParameterValue = [&](int parameter, Real value) { applied.emplace_back(parameter, value); };
    Drag(PixelOfState(2), PixelOf(-1.5L, 0, 0));
    ASSERT_FALSE(applied.empty());
    EXPECT_EQ(applied.back().first, 11) << "s is the eleventh parameter";
    // On the curve (s, 0, 0), a point dragged to x = -1.5 means s = -1.5.
    EXPECT_NEAR(double(applied.back().second), -1.5, 0.05);
    EXPECT_TRUE(window->StatusText().endsWith(QString::fromUtf16(kCurveDragHint)));
}

TEST_F(GraphWindowFigureTest, ConnectModeJoinsTwoPoints) {
    AddPoint(1, u"1", u"0", u"0");
    AddPoint(2, u"-1", u"0", u"2");
    window->Redraw();
    int opened = 0;
    window->hooks.openSegmentDialog = [&](int n) { opened = n; };
    window->SetMode(kConnectMode);
    // A drag from point 1 onto point 2 makes segment 1 with vertices 1 and 2 and opens the segment
    // dialog for number 1.
    Drag(PixelOfState(1), PixelOfState(2));
    ASSERT_EQ(session.doc.Segments.LastNo, 1);
    EXPECT_EQ(session.doc.Segments.Data[1].vertex[1], 1);
    EXPECT_EQ(session.doc.Segments.Data[1].vertex[2], 2);
    EXPECT_EQ(opened, 1);

    // Three pixels away still hits point 1, and (5, 5) hits no figure; neither drag may add a
    // segment.
    Drag(PixelOfState(1), PixelOfState(1) + QPoint(3, 0));
    Drag(PixelOfState(1), QPoint(5, 5));
    EXPECT_EQ(session.doc.Segments.LastNo, 1) << "no segment to itself or to nowhere";
    EXPECT_EQ(session.doc.PointFunctions[1].px.TextType, u"1") << "connecting does not move points";
}

TEST_F(GraphWindowFigureTest, NewPointFromThePopupMenuLiesOnTheGroundUnderThePointer) {
    int opened = 0;
    window->hooks.openFigureDialog = [&](int slot) { opened = slot; };
    const QPoint at(300, 200);
    // A right press and release at the same pixel is a click, which opens the popup menu instead
    // of changing the distance.
    Press(at, Qt::RightButton);
    Release(at, Qt::RightButton);
    ASSERT_NE(window->PopupMenu(), nullptr);
    QToolButton* letterP = nullptr;
    // With no figures defined, the letter P is slot 1.
    for (QToolButton* b : window->PopupMenu()->findChildren<QToolButton*>())
        if (b->text() == QStringLiteral("P")) letterP = b;
    ASSERT_NE(letterP, nullptr);
    letterP->click();

    const TPointFunction& f = session.doc.PointFunctions[1];
    EXPECT_EQ(f.kind, KindPoint);
    EXPECT_EQ(f.EquationDimension, 3);
    EXPECT_EQ(f.LabelPos, 3);
    EXPECT_EQ(opened, 1);
    // The new point must match PointOnGround for the clicked pixel, so its height is 0.
    const auto ground = PointOnGround(session.view, at.x(), at.y());
    ASSERT_TRUE(ground.has_value());
    EXPECT_NEAR(double(State(1).pxv), double(ground->x), 0.01);
    EXPECT_NEAR(double(State(1).Pyv), double(ground->y), 0.01);
    EXPECT_EQ(State(1).Pzv, 0);
}

}  // namespace
}  // namespace vortan
