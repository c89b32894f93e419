#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include "output/PrintLayout.h"
#include "platform/ImageOutput.h"
#include "view/Pens.h"

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace vortan {

// The windows that captures and the whole-program print are taken from. Any may be
// null; a capture of a missing window is a null image.
struct ProgramWindows {
    QWidget* graphWindow = nullptr;
    QWidget* drawingArea = nullptr;  // the graph's drawing area inside the graph window
    QWidget* dataPanel = nullptr;
};

// The graph as the print path draws it: draw paints the picture at copyScale times the
// screen size onto a canvas of drawSize() (as TPicture::GetMetaData does), which is
// stretched onto the print rectangle; the print is sized by screenSize. colours is the
// palette whose black overlay makes a black-and-white print; without it such a print
// keeps its colours.
struct GraphPicture {
    QSize screenSize;
    int copyScale = 16;
    DrawFunction draw;
    TColourState* colours = nullptr;
    QSize canvasSize;  // e.g. TPicture::MetaDataSize; empty: screenSize x copyScale
    QSize drawSize() const { return canvasSize.isEmpty() ? screenSize * copyScale : canvasSize; }
};

struct PrintSizing {
    int printSize = kDefaultPrintSize;  // percent of the page width, 0-100
    bool wholeMultiple = false;         // "画面ｻｲｽﾞの整数倍"
};

struct PrintResult {
    bool ok = false;
    QString message;  // the Japanese message to show when ok is false
};

// The page in printer pixels: the device's paintable width and height.
QSize PagePixels(const QPagedPaintDevice& device);
// The picture size of a print object (10, 11: the drawing area; 3: the two windows side
// by side) or of a capture code (0-3), in screen pixels; empty when a window is missing.
QSize PictureSizeOf(int object, const ProgramWindows& windows);
QRect PrintRectOnPage(QSize picture, QSize page, const PrintSizing& sizing);

// Paints the graph stretched into target; a black-and-white paint draws every colour
// through the black overlay and restores the normal colours afterwards.
void PaintGraph(QPainter& painter, const QRect& target, const GraphPicture& picture, bool blackAndWhite);

// Prints the graph (object 10 in colour, 11 in black and white) as one page titled title.
PrintResult PrintGraph(QPagedPaintDevice& printer, int object, const GraphPicture& picture,
                       const PrintSizing& sizing, const QString& title);
// Prints a captured picture as one page, stretched into the print rectangle.
PrintResult PrintImage(QPagedPaintDevice& printer, const QImage& image, const PrintSizing& sizing,
                       const QString& title);
// Object 3: the graph window and the data panel side by side.
PrintResult PrintWholeProgram(QPagedPaintDevice& printer, const ProgramWindows& windows, const PrintSizing& sizing,
                              const QString& title);

// A 24-bit picture of: 0 the graph's drawing area, 1 the graph window, 2 the data panel,
// 3 the whole program (graph window at the left, data panel at its right, white where the
// lower one ends). A null image for an unknown code or a missing window.
QImage CaptureProgram(int what, const ProgramWindows& windows);

}  // namespace vortan
