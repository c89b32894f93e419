/*
 * Tests graph printing and window capture. SamplePicture builds a GraphPicture whose draw callback
 * paints through a TColourState palette. PrintGraph prints it to a PDF set to A4 without margins,
 * and PaintGraph paints it into an image, with a black-and-white mode that greys colours only for
 * the output. The tests check for one A4 page per PDF, for a message on each failure and for the
 * palette overlay being off afterwards. ProgramWindowsTest captures three plain coloured widgets,
 * alone and side by side, and prints the whole program onto one page.
 */
#include "platform/GraphPrinting.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/QtCanvas.h"

namespace vortan {
namespace {

constexpr Colour kRed = MakeColour(255, 0, 0);

// White ground and a thick red line across the middle, its colour taken through the
// palette as the view takes every colour.
GraphPicture SamplePicture(TColourState& colours) {
    GraphPicture picture;
    picture.screenSize = QSize(80, 60);
    picture.copyScale = 4;
    picture.colours = &colours;
    // The callback captures the palette by reference, so the palette must outlive the picture;
    // each test keeps it in scope throughout.
    picture.draw = [&colours](Canvas& canvas) {
        canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), kWhite);
        canvas.SetPen(Pen{colours.OutColor(kRed), 40, PenStyle::Solid, PenMode::Copy});
        const PixelPoint line[2] = {{0, canvas.Height() / 2}, {canvas.Width(), canvas.Height() / 2}};
        canvas.Polyline(line, 2);
    };
    return picture;
}

// A4 at 600 dots per inch without margins; Qt keeps A4 as 595 x 842 points, so the
// page is 4958 x 7017 printer pixels.
void SetUpPdf(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // Full-page mode places the origin at the paper corner, so the page covers the whole sheet.
    printer.setFullPage(true);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ExpectOneA4Page(const QString& path) {
    const QByteArray pdf = ReadAll(path);
    ASSERT_TRUE(pdf.startsWith("%PDF")) << path.toStdString();
    const QString text = QString::fromLatin1(pdf);
    // Matches /Type /Page but not /Pages, so the count is the number of pages.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 1);
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)")).match(text);
    ASSERT_TRUE(box.hasMatch());
    // A4 appears in the MediaBox as about 595.3 x 841.9 points; 0.5 allows for rounding.
    EXPECT_NEAR(box.captured(1).toDouble(), 595.3, 0.5);
    EXPECT_NEAR(box.captured(2).toDouble(), 841.9, 0.5);
}

TEST(GraphPrintingTest, GraphPrintsOneA4PageInBothObjects) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TColourState colours;
    for (int object : {kPrintGraphColour, kPrintGraphMono}) {
        // Tags any failure with the object number being printed.
        SCOPED_TRACE(object);
        const QString path = dir.filePath(QStringLiteral("graph%1.pdf").arg(object));
        QPrinter printer(QPrinter::HighResolution);
        printer.setResolution(600);
        SetUpPdf(printer, path);
        // At 600 dpi, 595 points is 595/72*600 = 4958.3, so 4958 pixels; 842 points gives 7016.7,
        // so 7017.
        EXPECT_EQ(PagePixels(printer), QSize(4958, 7017));
        const PrintResult result =
            PrintGraph(printer, object, SamplePicture(colours), PrintSizing{75, false}, QStringLiteral("3D-VORTAN"));
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        ExpectOneA4Page(path);
        // Printing must leave the palette's overlay switched off again.
        EXPECT_FALSE(colours.OverlayOn());
    }
}

TEST(GraphPrintingTest, BlackAndWhiteTurnsColoursGreyOnlyForThePrint) {
    TColourState colours;
    const GraphPicture picture = SamplePicture(colours);
    struct Row {
        bool blackAndWhite;
        QColor line;
    };
    // Pure red stays red in colour and comes out as grey 51,51,51 in black and white.
    for (const Row& row : {Row{false, QColor(255, 0, 0)}, Row{true, QColor(51, 51, 51)}}) {
        QImage page(200, 150, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            // Painted into a 160x120 rectangle at 20,15, so (100,75) is the middle of the line and
            // (100,20) lies on the white ground near the top.
            PaintGraph(painter, QRect(20, 15, 160, 120), picture, row.blackAndWhite);
        }
        EXPECT_EQ(page.pixelColor(100, 75), row.line) << row.blackAndWhite;
        EXPECT_EQ(page.pixelColor(100, 20), QColor(Qt::white));
        EXPECT_FALSE(colours.OverlayOn());
        // The palette still returns red afterwards, so the grey affected only the painted image.
        EXPECT_EQ(colours.OutColor(kRed), kRed);
    }
}

TEST(GraphPrintingTest, FailuresAnswerWithAMessage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TColourState colours;
    struct Row {
        const char* name;
        QString path;
        PrintSizing sizing;
        int object;
    };
    // Each row fails in its own way: no folder for the file, print size 0, size 1 with whole
    // multiples on A4, and an object that is not a graph.
    const Row rows[] = {
        {"unwritable file", dir.filePath(QStringLiteral("missing/folder/graph.pdf")), {75, false}, kPrintGraphColour},
        {"print size zero", dir.filePath(QStringLiteral("zero.pdf")), {0, false}, kPrintGraphColour},
        {"page smaller than a whole multiple", dir.filePath(QStringLiteral("tiny.pdf")), {1, true}, kPrintGraphMono},
        {"not a graph object", dir.filePath(QStringLiteral("object.pdf")), {75, false}, kPrintWholeProgram},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QPrinter printer;
        SetUpPdf(printer, row.path);
        const PrintResult result = PrintGraph(printer, row.object, SamplePicture(colours), row.sizing, {});
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.message.isEmpty());
        EXPECT_FALSE(colours.OverlayOn());
    }
}

TEST(GraphPrintingTest, MissingPrinterAnswersWithAMessage) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::NativeFormat);
    // The native format with a name no printer has sends PrintGraph to a printer that does not
    // exist.
    printer.setPrinterName(QStringLiteral("vortan-no-such-printer"));
    TColourState colours;
    const PrintResult result = PrintGraph(printer, kPrintGraphColour, SamplePicture(colours), {}, {});
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.message.isEmpty());
}

class ProgramWindowsTest : public ::testing::Test {
protected:
    static void Paint(QWidget& w, QSize size, Qt::GlobalColor colour) {
        w.setFixedSize(size);
        w.setAutoFillBackground(true);
        QPalette palette = w.palette();
        palette.setColor(QPalette::Window, colour);
        w.setPalette(palette);
    }
    void SetUp() override {
        Paint(graph, QSize(120, 90), Qt::blue);
        Paint(area, QSize(100, 70), Qt::red);
        Paint(panel, QSize(50, 60), Qt::green);
        // area becomes a child of graph at 10,10, while panel stays a separate window.
        area.setParent(&graph);
        area.move(10, 10);
    }
    QWidget graph, area, panel;
    ProgramWindows windows{&graph, &area, &panel};
};

TEST_F(ProgramWindowsTest, CapturesEachWindowAndTheWholeProgram) {
    struct Row {
        int what;
        QSize size;
        QPoint probe;
        QColor colour;
    };
    // Whole program places graph (120x90) beside panel (50x60), 170 by 90. At x 145 lies the
    // panel, and y 80 is below its 60 rows, so it is white; (50,40) falls on the red area inside
    // the graph.
    const Row rows[] = {
        {kCaptureDrawingArea, {100, 70}, {50, 35}, QColor(Qt::red)},
        {kCaptureGraphWindow, {120, 90}, {2, 2}, QColor(Qt::blue)},
        {kCaptureDataPanel, {50, 60}, {25, 30}, QColor(Qt::green)},
        {kCaptureWholeProgram, {170, 90}, {145, 30}, QColor(Qt::green)},
        {kCaptureWholeProgram, {170, 90}, {145, 80}, QColor(Qt::white)},
        {kCaptureWholeProgram, {170, 90}, {50, 40}, QColor(Qt::red)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QImage image = CaptureProgram(row.what, windows);
        EXPECT_EQ(image.size(), row.size);
        EXPECT_EQ(image.format(), QImage::Format_RGB888);
        EXPECT_EQ(image.pixelColor(row.probe), row.colour);
        EXPECT_EQ(PictureSizeOf(row.what, windows), row.size);
    }
    // 7 is no capture kind, and a missing panel makes the whole-program capture null.
    EXPECT_TRUE(CaptureProgram(7, windows).isNull());
    EXPECT_TRUE(CaptureProgram(kCaptureWholeProgram, ProgramWindows{&graph, &area, nullptr}).isNull());
}

TEST_F(ProgramWindowsTest, WholeProgramPrintsOnePage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("program.pdf"));
    QPrinter printer;
    SetUpPdf(printer, path);
    const PrintResult result = PrintWholeProgram(printer, windows, {75, true}, QStringLiteral("3D-VORTAN"));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    // The same single A4 page check as for the graph.
    ExpectOneA4Page(path);
}

}  // namespace
}  // namespace vortan
