/*
 * Prints the graph or captured windows as one page on a Qt paged device, and takes screen captures
 * of the program's windows. PrintGraph, PrintImage and PrintWholeProgram each hand a paint
 * callback to RunJob. RunJob checks the device, sizes the target rectangle through PrintRectOnPage
 * and brackets the callback with QPainter begin and end, turning each failure into a PrintResult
 * with a message. Graph prints redraw through a QtCanvas scaled from the drawing size, while
 * whole-program prints go through CaptureProgram and print as a bitmap. PictureSizeOf reports the
 * same layout the captures produce.
 */
#include "platform/GraphPrinting.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QWidget>
#include <algorithm>
#include <exception>

#include "platform/QtCanvas.h"

namespace vortan {

namespace {

PrintResult Failure(const QString& message) { return {false, message}; }

// The black overlay lasts exactly one drawing, so the screen keeps its colours.
class OverlayScope {
public:
    // A null colours pointer or on set to false leaves the overlay untouched, and the destructor
    // then does nothing.
    OverlayScope(TColourState* colours, bool on) : colours_(on ? colours : nullptr) {
        if (colours_) colours_->SetColourOverlay(kBlack);
    }
    ~OverlayScope() {
        if (colours_) colours_->ResetColours();
    }
    OverlayScope(const OverlayScope&) = delete;
    OverlayScope& operator=(const OverlayScope&) = delete;

private:
    TColourState* colours_;
};

void SetJobTitle(QPagedPaintDevice& device, const QString& title) {
    // Only printers and PDF writers carry a title; any other paged device is left as it is.
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->setDocName(title);
    if (auto* writer = dynamic_cast<QPdfWriter*>(&device)) writer->setTitle(title);
}

QString NotStartedMessage(QPagedPaintDevice& device) {
    // Output to a PDF file fails on the file, so that case names the file rather than the printer.
    if (auto* printer = dynamic_cast<QPrinter*>(&device);
        printer && printer->outputFormat() == QPrinter::PdfFormat) {
        return QStringLiteral("印刷できませんでした。PDFファイルに書き込めません：") + printer->outputFileName();
    }
    return QStringLiteral("印刷を開始できませんでした。プリンタの状態を確かめてください。");
}

QString CheckPrinter(QPagedPaintDevice& device) {
    auto* printer = dynamic_cast<QPrinter*>(&device);
    // Devices that are not a QPrinter, such as a QPdfWriter, are not checked here.
    if (!printer) return {};
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        if (printer->outputFileName().isEmpty()) return QStringLiteral("印刷先のPDFファイル名がありません。");
        return {};
    }
    // A real printer must be valid and named; a PDF-format printer only needs a file name.
    if (!printer->isValid() || printer->printerName().isEmpty()) {
        return QStringLiteral("プリンタが見つかりません。「プリンタ設定」で出力先を選んでください。");
    }
    return {};
}

QString EmptyPrintMessage() {
    return QStringLiteral("印刷ｻｲｽﾞが 0 になるため印刷できません。印刷ｻｲｽﾞを大きくするか、"
                          "「画面ｻｲｽﾞの整数倍」を外してください。");
}

// Runs one page: checks the printer, sizes the print, begins the job, paints and ends
// the job whatever happened while painting.
template <typename Paint>
PrintResult RunJob(QPagedPaintDevice& device, QSize picture, const PrintSizing& sizing, const QString& title,
                   Paint paint) {
    if (const QString problem = CheckPrinter(device); !problem.isEmpty()) return Failure(problem);
    // Checked before sizing, so an empty picture reports a missing screen rather than a zero print
    // size.
    if (picture.isEmpty()) return Failure(QStringLiteral("印刷する画面がありません。"));
    const QRect target = PrintRectOnPage(picture, PagePixels(device), sizing);
    if (target.isEmpty()) return Failure(EmptyPrintMessage());
    SetJobTitle(device, title);
    QPainter painter;
    // begin() fails when the device cannot start a job, for example a PDF path that cannot be
    // written.
    if (!painter.begin(&device)) return Failure(NotStartedMessage(device));
    PrintResult result{true, {}};
    try {
        // Exceptions from the drawing code are caught so that end() still runs and the job is
        // closed.
        paint(painter, target);
    } catch (const std::exception& error) {
        result = Failure(QStringLiteral("印刷中にエラーが発生しました：") + QString::fromUtf8(error.what()));
    }
    // Each later check only replaces a successful result, so the first failure's message is the
    // one reported.
    if (!painter.end() && result.ok) result = Failure(NotStartedMessage(device));
    // A printer can be left in its error state even when end() returned true, so the state is
    // checked as well.
    if (auto* printer = dynamic_cast<QPrinter*>(&device); printer && printer->printerState() == QPrinter::Error &&
                                                          result.ok) {
        result = Failure(NotStartedMessage(device));
    }
    return result;
}

QImage Grab(QWidget* widget) {
    if (!widget) return {};
    // A 24-bit white image of the widget's size; the white shows wherever the grabbed pixmap does
    // not cover it.
    QImage image(widget->size(), QImage::Format_RGB888);
    if (image.isNull()) return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    // grab() renders the widget itself, so windows lying on top of it are never captured.
    painter.drawPixmap(image.rect(), widget->grab());
    return image;
}

QImage CaptureSideBySide(QWidget* graph, QWidget* panel) {
    if (!graph || !panel) return {};
    const QImage left = Grab(graph);
    const QImage right = Grab(panel);
    // For example, an 800x600 graph window and a 300x700 panel make 1100x700, with the graph's
    // last 100 rows left white.
    QImage image(left.width() + right.width(), std::max(left.height(), right.height()), QImage::Format_RGB888);
    if (image.isNull()) return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, left);
    painter.drawImage(left.width(), 0, right);
    return image;
}

}  // namespace

QSize PagePixels(const QPagedPaintDevice& device) { return {device.width(), device.height()}; }

QSize PictureSizeOf(int object, const ProgramWindows& windows) {
    // A missing window gives an empty size, which RunJob then rejects.
    const auto sizeOf = [](const QWidget* w) { return w ? w->size() : QSize(); };
    switch (object) {
    case kCaptureDrawingArea:
    case kPrintGraphColour:
    case kPrintGraphMono:
        return sizeOf(windows.drawingArea);
    case kCaptureGraphWindow:
        return sizeOf(windows.graphWindow);
    case kCaptureDataPanel:
        return sizeOf(windows.dataPanel);
    // Same layout as CaptureSideBySide: the widths add up and the taller window sets the height.
    case kPrintWholeProgram: {
        if (!windows.graphWindow || !windows.dataPanel) return {};
        const QSize g = windows.graphWindow->size(), p = windows.dataPanel->size();
        return {g.width() + p.width(), std::max(g.height(), p.height())};
    }
    default:
        return {};
    }
}

QRect PrintRectOnPage(QSize picture, QSize page, const PrintSizing& sizing) {
    const TPrintRect r = PrintRectangle(picture.width(), picture.height(), page.width(), page.height(),
                                        sizing.printSize, sizing.wholeMultiple);
    return {r.left, r.top, r.Width(), r.Height()};
}

void PaintGraph(QPainter& painter, const QRect& target, const GraphPicture& picture, bool blackAndWhite) {
    const QSize size = picture.drawSize();
    // No drawing function, an empty size or an empty target paints nothing, which also keeps the
    // scale below from dividing by zero.
    if (!picture.draw || size.isEmpty() || target.isEmpty()) return;
    // Declared before save, so the normal colours come back only when the function ends, after the
    // painter is restored.
    OverlayScope overlay(picture.colours, blackAndWhite);
    painter.save();
    painter.translate(target.topLeft());
    // Maps the drawing size onto the target: a 640x480 screen at copyScale 16 is 10240x7680, and a
    // 2048-pixel-wide target gives a horizontal factor of 0.2.
    painter.scale(static_cast<qreal>(target.width()) / size.width(),
                  static_cast<qreal>(target.height()) / size.height());
    {
        // The inner block destroys the canvas before restore, because a canvas on a lent painter
        // flushes pending lines and restores that painter's state in its destructor.
        QtCanvas canvas(painter, size.width(), size.height());
        picture.draw(canvas);
    }
    painter.restore();
}

PrintResult PrintGraph(QPagedPaintDevice& printer, int object, const GraphPicture& picture,
                       const PrintSizing& sizing, const QString& title) {
    // Only the colour and mono objects are graph prints; the mono one turns on the black overlay.
    if (object != kPrintGraphColour && object != kPrintGraphMono) {
        return Failure(QStringLiteral("印刷対象が正しくありません。"));
    }
    if (!picture.draw) return Failure(QStringLiteral("印刷する画面がありません。"));
    // The page layout is sized from screenSize, not from the larger drawing size.
    return RunJob(printer, picture.screenSize, sizing, title, [&](QPainter& painter, const QRect& target) {
        PaintGraph(painter, target, picture, object == kPrintGraphMono);
    });
}

PrintResult PrintImage(QPagedPaintDevice& printer, const QImage& image, const PrintSizing& sizing,
                       const QString& title) {
    return RunJob(printer, image.size(), sizing, title, [&](QPainter& painter, const QRect& target) {
        // Without smoothing, the captured pixels scale as sharp blocks instead of being blurred.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, image);
    });
}

PrintResult PrintWholeProgram(QPagedPaintDevice& printer, const ProgramWindows& windows, const PrintSizing& sizing,
                              const QString& title) {
    // A failed capture reaches RunJob as an empty picture and is reported there.
    return PrintImage(printer, CaptureProgram(kCaptureWholeProgram, windows), sizing, title);
}

QImage CaptureProgram(int what, const ProgramWindows& windows) {
    // Unknown codes and missing windows give a null image.
    switch (what) {
    case kCaptureDrawingArea:
        return Grab(windows.drawingArea);
    case kCaptureGraphWindow:
        return Grab(windows.graphWindow);
    case kCaptureDataPanel:
        return Grab(windows.dataPanel);
    case kCaptureWholeProgram:
        return CaptureSideBySide(windows.graphWindow, windows.dataPanel);
    default:
        return {};
    }
}

}  // namespace vortan
