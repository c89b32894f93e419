#pragma once

#include "graphwindow/GraphMenuContent.h"
#include "view/PointValue.h"

namespace vortan {

inline constexpr int kConnectMode = 4;  // ZMode while "点を結ぶ" is down

// The pointer interaction state of the graph window: idle, a view drag, a figure
// drag or a connection.
struct TGraphInteraction {
    int ZMode = 0;
    int Ymode = 0;  // 1 while the pointer is over (or drags) a draggable figure point
    int Sno = 0;    // figure under the pointer, being dragged, or the start of a connection
    int Eno = 0;    // figure point at the end of a connection
    int segNo = 0;  // connected figure under the pointer in connect mode
    int Sx = 0;     // press position; the rubber line's start; the last position a drag was applied at
    int Sy = 0;
    int Ex = 0;  // last pointer position handled while pressed; where the pop-up menu opens
    int Ey = 0;
    int Mx = 0;  // last position used for view dragging
    int My = 0;
    bool NowMouseDown = false;   // a figure drag or a connection
    bool NowRotateDown = false;  // a view drag: rotate, distance, zoom
    bool NowMoveDown = false;    // a pan with the middle button
    bool DragFirst = false;      // no drag step applied yet
    bool DragMoved = false;      // the dragged figure followed the pointer at least once
    TPointValue DragPnt;
    TGraphMenuFound menu;
    bool keydown = false;  // a Ctrl shortcut is held
    int Bxvh = 0;          // drawing-area size at the last resize
    int ByVh = 0;
    bool ResizeNowOn = false;

    bool ConnectMode() const { return ZMode == kConnectMode; }
};

}  // namespace vortan
