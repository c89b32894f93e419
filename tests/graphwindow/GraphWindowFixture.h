/*
 * Shared fixture for graph window tests. It builds a session and a GraphWindow on a fixed drawing
 * size and gives tests a clock and a message sink they control. It turns world coordinates into
 * pixels so tests can aim synthetic mouse, key and wheel events at figures. Mouse events go to the
 * drawing area widget, while key and wheel events go to the window, and button state is tracked
 * across calls so that move events report what is held.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "formula/TokenTable.h"
#include "graphwindow/GraphWindow.h"

namespace vortan {

// Records every message and confirmation text; Confirm returns answer, which starts false, so a
// question is declined unless a test sets it.
class AnsweringMessages final : public MessageSink {
public:
    void ShowMessage(const std::u16string& text, MessageKind) override { texts.push_back(text); }
    bool Confirm(const std::u16string& text, MessageKind) override {
        texts.push_back(text);
        return answer;
    }
    std::vector<std::u16string> texts;
    bool answer = false;
};

// A graph window on a 400 x 300 drawing area with a clock the test drives.
class GraphWindowTest : public ::testing::Test {
protected:
    GraphWindowTest() {
        // Set before the window exists, so the window's first layout is 400 x 300.
        session.SetDrawingSize(400, 300);
        window = std::make_unique<GraphWindow>(session, state);
        // The window reads time only through this clock, so tests control timing by changing now.
        window->SetClock([this] { return now; });
        // Sizing and drawing once here gives the projection and the sampler valid state before any
        // test turns coordinates into pixels.
        window->GResize();
        window->Redraw();
    }
    ~GraphWindowTest() override {
        window.reset();
    }

    // The document's own view settings, which the window works on.
    TViewSettings& View() { return session.doc.view; }

    // A draggable point entered as components.
    void AddPoint(int slot, const std::u16string& x, const std::u16string& y, const std::u16string& z) {
        TPointFunction f = session.doc.DefaultFigure;
        f.kind = KindPoint;
        f.EquationDimension = 3;
        f.px.TextType = x;
        f.Py.TextType = y;
        f.pz.TextType = z;
        // The figure is compiled before it is stored into the slot.
        session.doc.CompileFigure(slot, f);
        session.doc.SetFigure(slot, f);
    }
    // The sampled position of a figure, valid after a redraw.
    const TPointValue& State(int slot) { return session.sampler.Pntvalue[static_cast<std::size_t>(slot)]; }

    QPoint PixelOf(Real x, Real y, Real z) {
        const TValue q = session.view.Project(x, y, z);
        // Project yields screen-plane coordinates in value and Ivalue, which the x and y axes then
        // map to whole pixels.
        return {session.view.x.WtoV(q.value), session.view.y.WtoV(q.Ivalue)};
    }
    QPoint PixelOfState(int slot) { return PixelOf(State(slot).pxv, State(slot).Pyv, State(slot).Pzv); }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QMouseEvent event(type, QPointF(at), QPointF(window->Area().mapToGlobal(at)), button, held, keys);
        QApplication::sendEvent(&window->Area(), &event);
    }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        // Press adds the button before sending and Release removes it before sending. As in Qt's
        // own events, a press lists its own button among those held and a release does not.
        held_ |= button;
        Mouse(QEvent::MouseButtonPress, at, button, held_, keys);
    }
    void Move(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        Mouse(QEvent::MouseMove, at, Qt::NoButton, held_, keys);
    }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        held_ &= ~button;
        Mouse(QEvent::MouseButtonRelease, at, button, held_, keys);
    }
    void Key(QEvent::Type type, int key, Qt::KeyboardModifiers keys, bool autoRepeat = false) {
        QKeyEvent event(type, key, keys, QString(), autoRepeat);
        // Keys go to the window, not the drawing area.
        QApplication::sendEvent(window.get(), &event);
    }
    void Wheel(int delta, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        // Only a vertical angle delta, with no pixel delta.
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.get(), &event);
    }

    AnsweringMessages messages;
    Session session{messages};
    TWindowState state;
    std::unique_ptr<GraphWindow> window;
    TickCount now = 1000;

private:
    // QFlags default to no buttons, so nothing is held until a Press.
    Qt::MouseButtons held_;
};

}  // namespace vortan
