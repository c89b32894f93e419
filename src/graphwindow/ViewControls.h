#pragma once

#include <QString>
#include <QWidget>

#include "session/Session.h"

namespace vortan {

// The strip across the top of the graph window that sets the view numerically:
// the four view boxes with their hold-to-repeat buttons, angle lock, parallel
// projection, the preset and stereo menus and the axis tools.
class ViewControls : public QWidget {
    Q_OBJECT
public:
    explicit ViewControls(Session& session, QWidget* parent = nullptr);

    // Normalises and clamps the view quantities, recomputes zoom and eye point,
    // refreshes the boxes and sets the picture's redraw flags; draws nothing.
    void SetViewPointsub();
    // SetViewPointsub, then asks for a redraw.
    void SetViewPoint();
    // The view of a fresh start, when no project is named on the command line.
    void ApplyDefaultView();

    bool AngleLocked() const;
    bool ParallelProjection() const;
    // While the inertia turns the view, the vertical angle is not limited to +-90.
    void SetInertiaRunning(bool running);

signals:
    // The graph window must draw the picture again (SetScales and repaint).
    void RedrawRequested();
    // A rotate button or the angle lock was pressed: the inertia stops.
    void StopInertia();
    // A hint for the status bar (empty clears it).
    void StatusText(const QString& text);
};

}  // namespace vortan
