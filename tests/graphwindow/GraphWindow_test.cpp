/*
 * Checks how the graph window turns raw input into view changes and window actions. Left drags
 * rotate, while right drags change distance or zoom or open the menu. Flicks start timer-driven
 * inertia, the wheel and pinch gestures zoom, Ctrl shortcuts reach hooks once per press, and
 * resizing keeps the scale. It also covers closing with unsaved changes, dropped files, the
 * caption and the redraw hooks, reading results from the view settings, the scale, the hooks and
 * the window state.
 */
#include "graphwindow/GraphWindow.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QNativeGestureEvent>
#include <QUrl>
#include <map>

#include "graphwindow/GraphTexts.h"
#include "GraphWindowFixture.h"

namespace vortan {
namespace {

TEST_F(GraphWindowTest, LeftDragsRotateFollowingTheDominantDirection) {
    struct Row {
        std::string name;
        QPoint to;
        Real wantH, wantV;
    };
    // Half a degree per pixel in these rows. The 60-pixel diagonal turns ViewH from 30 to 0 and
    // ViewV from 20 to 50, while 10 right and 3 down counts only the larger horizontal part: 30 -
    // 5 = 25.
    const std::vector<Row> rows = {
        {"10 by 3 turns only horizontally", {30, 23}, 25, 20},
        {"a 60-pixel diagonal turns both ways", {80, 80}, 0, 50},
    };
    for (const Row& r : rows) {
        View().ViewH = 30;
        View().ViewV = 20;
        Press({20, 20});
        Move(r.to);
        Release(r.to);
        EXPECT_NEAR(double(View().ViewH), double(r.wantH), 1e-12) << r.name;
        EXPECT_NEAR(double(View().ViewV), double(r.wantV), 1e-12) << r.name;
    }
}

TEST_F(GraphWindowTest, RightButtonOpensTheMenuOrChangesDistanceAndZoom) {
    struct Row {
        std::string name;
        bool parallel;
        int drag;  // pixels down
        bool menu;
        Real distanceFactor, zoomFactor;
    };
    // A 60-pixel drag down scales the distance by 2^-0.3 in perspective, 0.005 in the exponent per
    // pixel. At distance 10000, the parallel setting, it scales zoom by 2^0.3 instead.
    const std::vector<Row> rows = {
        {"a click opens the menu", false, 0, true, 1, 1},
        {"a drag changes the distance", false, 60, false, std::exp2(-0.3L), 1},
        {"in parallel projection it zooms", true, 60, false, 1, std::exp2(0.3L)},
    };
    for (const Row& r : rows) {
        View().ViewD = r.parallel ? 10000 : 25;
        // Applies the distance so that parallel projection is in force before the drag.
        window->Controls().SetViewPoint();
        const Real distance = View().ViewD;
        const Real zoom = View().ViewZoom;
        Press({100, 100}, Qt::RightButton);
        if (r.drag != 0) Move({100, 100 + r.drag});
        Release({100, 100 + r.drag}, Qt::RightButton);
        EXPECT_EQ(window->PopupMenu() != nullptr, r.menu) << r.name;
        EXPECT_NEAR(double(View().ViewD / distance), double(r.distanceFactor), 1e-12) << r.name;
        EXPECT_NEAR(double(View().ViewZoom / zoom), double(r.zoomFactor), 1e-9) << r.name;
        // Closes any menu and runs deferred deletions so no popup carries into the next row.
        if (window->PopupMenu()) window->PopupMenu()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(GraphWindowTest, AFlickKeepsTurningAPausedReleaseDoesNot) {
    struct Row {
        std::string name;
        TickCount release;
        bool turning;
    };
    const std::vector<Row> rows = {
        {"quick flick", 1050, true},
        {"pause of more than 200 ms", 1241, false},
    };
    // Press at 1000 ms and move 40 pixels at 1040. A release 10 ms later keeps turning; a release
    // 201 ms after the move does not.
    for (const Row& r : rows) {
        now = 1000;
        Press({100, 100});
        now = 1040;
        Move({140, 100});
        now = r.release;
        Release({140, 100});
        EXPECT_EQ(window->InertiaRunning(), r.turning) << r.name;
        const Real h = View().ViewH;
        if (r.turning) {
            // One timer tick moves ViewH by -4, after which RotateH reads -4 × 0.99979.
            window->TimerRotateTimer();
            EXPECT_NEAR(double(View().ViewH - h), -4.0, 1e-12) << r.name;
            EXPECT_NEAR(double(window->Inertia().RotateH), -4 * 0.99979, 1e-12) << r.name;
        }
        Press({100, 100});
        EXPECT_FALSE(window->InertiaRunning()) << "a press stops it: " << r.name;
        Release({100, 100});
    }
}

TEST_F(GraphWindowTest, WheelZoomsAndShiftWheelChangesTheDistance) {
    const Real zoom = View().ViewZoom;
    Wheel(1000);
    // A wheel delta of 1000 scales zoom by the square root of 2; Shift with -1000 scales the
    // starting distance of 25 up by the same factor.
    EXPECT_NEAR(double(View().ViewZoom / zoom), std::sqrt(2.0), 1e-9);
    Wheel(-1000, Qt::ShiftModifier);
    EXPECT_NEAR(double(View().ViewD), 25 * std::sqrt(2.0), 1e-9);
}

TEST_F(GraphWindowTest, APinchOnTheTouchpadZooms) {
    const Real zoom = View().ViewZoom;
    const auto gesture = [&](Qt::NativeGestureType type, qreal value) {
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, QPointF(50, 50), QPointF(50, 50),
                                  QPointF(50, 50), value, QPointF());
        QApplication::sendEvent(&window->Area(), &event);
    };
    gesture(Qt::BeginNativeGesture, 0);
    // Zoom is multiplied by 1 + value, so 1 doubles it and the following -0.5 halves it back to
    // the start.
    gesture(Qt::ZoomNativeGesture, 1);
    EXPECT_NEAR(double(View().ViewZoom / zoom), 2.0, 1e-9) << "fingers twice as far apart";
    gesture(Qt::ZoomNativeGesture, -0.5);
    EXPECT_NEAR(double(View().ViewZoom / zoom), 1.0, 1e-9);
    gesture(Qt::EndNativeGesture, 0);
}

TEST_F(GraphWindowTest, CtrlShortcutsActOncePerPress) {
    std::map<int, int> calls;
    // Each hook counts calls under its own key, so one map comparison checks them all.
    auto counter = [&calls](int key) { return [&calls, key] { ++calls[key]; }; };
    window->hooks.undo = counter(Qt::Key_Z);
    window->hooks.redo = counter(Qt::Key_Y);
    window->hooks.save = counter(Qt::Key_S);
    window->hooks.open = counter(Qt::Key_O);
    window->hooks.print = counter(Qt::Key_P);
    window->hooks.copyGraph = counter(Qt::Key_C);

    // holding Ctrl+Z: the platform repeats press and release while the key is down
    Key(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i) {
        Key(QEvent::KeyRelease, Qt::Key_Z, Qt::ControlModifier, true);
        Key(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, true);
    }
    Key(QEvent::KeyRelease, Qt::Key_Z, Qt::ControlModifier);
    // The auto-repeated press and release pairs while Ctrl+Z is held count as a single press.
    EXPECT_EQ(calls[Qt::Key_Z], 1);

    for (const int key : {Qt::Key_Z, Qt::Key_Y, Qt::Key_S, Qt::Key_O, Qt::Key_P, Qt::Key_C}) {
        Key(QEvent::KeyPress, key, Qt::ControlModifier);
        Key(QEvent::KeyRelease, key, Qt::ControlModifier);
    }
    // After the loop each key has run once more, so Z stands at 2 and the others at 1.
    EXPECT_EQ(calls, (std::map<int, int>{{Qt::Key_C, 1}, {Qt::Key_O, 1}, {Qt::Key_P, 1}, {Qt::Key_S, 1},
                                         {Qt::Key_Y, 1}, {Qt::Key_Z, 2}}));

    Key(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier);
    EXPECT_EQ(calls[Qt::Key_Z], 2) << "without Ctrl nothing happens";
}

TEST_F(GraphWindowTest, AltArrowGoesToTheDataPanel) {
    int forwarded = 0;
    window->hooks.focusDataPanel = [&](int key) { forwarded = key; };
    Key(QEvent::KeyPress, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(forwarded, Qt::Key_Up);
}

TEST_F(GraphWindowTest, ResizingKeepsCentreAndScaleAndAtLeast150Pixels) {
    View().x.Low = -2;
    View().x.High = 6;
    session.view.SetAreasub(-2, View().y.Low, 6, View().y.High);
    // The starting x range -2..6 on 400 pixels gives 0.02 units per pixel around the centre 2, so
    // widening by 100 pixels should give -3..7.
    const Real unitsPerPixel = (View().x.High - View().x.Low) / session.view.x.VHigh;
    const Real centre = (View().x.High + View().x.Low) / 2;

    window->resize(window->size() + QSize(100, 40));
    // Resize events are queued, so they must be processed before the scale is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(session.view.x.VHigh, 500);
    EXPECT_EQ(session.view.y.VHigh, 340);
    EXPECT_NEAR(double((View().x.High - View().x.Low) / session.view.x.VHigh), double(unitsPerPixel), 1e-15);
    EXPECT_NEAR(double((View().x.High + View().x.Low) / 2), double(centre), 1e-15);
    EXPECT_EQ(window->Area().size(), QSize(500, 340));

    // A 60 x 60 request is below the minimum, so the drawing area holds at 150 x 150.
    window->resize(60, 60);
    QCoreApplication::processEvents();
    EXPECT_EQ(session.view.x.VHigh, 150);
    EXPECT_EQ(session.view.y.VHigh, 150);
    EXPECT_EQ(window->Area().size(), QSize(150, 150));
}

TEST_F(GraphWindowTest, ClosingWithUnsavedChangesAsks) {
    struct Row {
        std::string name;
        bool modified;
        bool answer;
        bool closes;
        bool asked;
    };
    const std::vector<Row> rows = {
        {"nothing to lose", false, false, true, false},
        {"cancel keeps the program", true, false, false, true},
        {"OK closes", true, true, true, true},
    };
    for (const Row& r : rows) {
        int saved = 0;
        window->hooks.saveWindowState = [&] { ++saved; };
        // Each row reassigns the hook and its counter, takes a snapshot, then sets
        // DocumentModified directly, so rows differ only in that flag and the answer.
        window->GResize();
        session.undo.TakeSnapshot();
        session.doc.DocumentModified = r.modified;
        messages.texts.clear();
        messages.answer = r.answer;
        // close() reports whether the window accepted closing; it asks only when the document is
        // modified and then follows the sink's answer.
        EXPECT_EQ(window->close(), r.closes) << r.name;
        EXPECT_EQ(!messages.texts.empty(), r.asked) << r.name;
        if (r.asked) {
            EXPECT_EQ(messages.texts.back(), kCloseQuestion) << r.name;
        }
        EXPECT_EQ(saved, 1) << "the window state is saved either way: " << r.name;
    }
}

TEST_F(GraphWindowTest, ADroppedFileIsHandedOn) {
    QString opened;
    window->hooks.openDroppedFile = [&](const QString& path) { opened = path; };
    QMimeData data;
    // Only the second URL is a local file; the first is passed over and the local path reaches the
    // hook.
    data.setUrls({QUrl(QStringLiteral("https://example.org/a.vt3")), QUrl::fromLocalFile(QStringLiteral("/tmp/b.vt3"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    EXPECT_EQ(opened, QStringLiteral("/tmp/b.vt3"));
}

TEST_F(GraphWindowTest, CaptionShowsTheProjectName) {
    EXPECT_EQ(window->windowTitle(), QString::fromUtf16(kGraphCaption));
    session.project.file = "/tmp/some folder/demo.vt3";
    // The title shows the caption prefix and the file's base name without folder or extension; an
    // empty project name brings back the plain caption.
    window->setcaption();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("3D-VORTAN : demo"));
    window->ProjectNameChanged(u"");
    EXPECT_EQ(window->windowTitle(), QString::fromUtf16(kGraphCaption));
}

TEST_F(GraphWindowTest, RedrawsPaintTheAreaAndCallThePictureHooks) {
    int rows = 0;
    int drawn = 0;
    window->hooks.picture.applyParameterRows = [&] { ++rows; };
    window->hooks.picture.parameterRowsDrawn = [&] { ++drawn; };
    window->Redraw();
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(window->Area().Image().size(), QSize(400, 300));
    const QImage& image = window->Area().Image();
    // Counts pixels that differ from the top-left pixel, which is taken as the background colour.
    int drawnPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) drawnPixels += image.pixel(x, y) != image.pixel(0, 0);
    EXPECT_GT(drawnPixels, 100) << "the axes are drawn";
}

TEST_F(GraphWindowTest, StrayAndMixedMouseEventsLeaveTheDocumentAlone) {
    AddPoint(1, u"1", u"1", u"0");
    window->Redraw();
    const std::u16string before = session.doc.PointFunctions[1].px.TextType;
    // Releases without presses, presses far outside the area, the middle button and a right press
    // while the left is held. Afterwards no press flag may stay set and the point's formula must
    // be unchanged.
    Release({50, 50}, Qt::RightButton);
    Release({50, 50});
    Move({-40, 9000});
    Press({-40, 9000}, Qt::MiddleButton);
    Move({-400, -400});
    Release({-400, -400}, Qt::MiddleButton);
    Press(PixelOfState(1));
    Press(PixelOfState(1), Qt::RightButton);
    Move({5, 5});
    Release({5, 5});
    Release({5, 5}, Qt::RightButton);
    EXPECT_FALSE(window->Interaction().NowMouseDown);
    EXPECT_FALSE(window->Interaction().NowRotateDown);
    EXPECT_EQ(session.doc.PointFunctions[1].px.TextType, before);
}

}  // namespace
}  // namespace vortan
