/*
 * Tests the screen print dialog TDprint, which takes its size and object choice from the window
 * state, repairs values out of range and writes each change back to that state and the print
 * session. The fixture gives it a graph window with an 800 x 600 drawing area, a separate data
 * panel and a printer writing to a PDF file in a temporary folder. The size label is derived from
 * the printer page and the picture size. Printing draws the graph through the drawGraph callback
 * and reports failures through the message sink.
 */
#include "dialogs/PrintDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QWidget>
#include <string>
#include <vector>

namespace vortan {
namespace {

// Records each message with its kind, so tests can check error kinds and wording separately.
class RecordingMessages final : public MessageSink {
public:
    void ShowMessage(const std::u16string& text, MessageKind kind) override {
        texts.push_back(text);
        kinds.push_back(kind);
    }
    std::vector<std::u16string> texts;
    std::vector<MessageKind> kinds;
};

// A graph window holding an 800 x 600 drawing area and a data panel beside it, printed
// to a PDF file on A4 at 600 dots per inch (4958 x 7017 printer pixels).
class PrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp ends the test when no temporary folder can be made, so no PDF path is
        // built from an invalid folder.
        ASSERT_TRUE(dir.isValid());
        // The whole-program picture combines the graph window and the panel: 820 + 300 wide and
        // 640 high gives 1120 x 640, while the graph picture is the area's 800 x 600.
        graph.setFixedSize(820, 640);
        area.setParent(&graph);
        area.setFixedSize(800, 600);
        panel.setFixedSize(300, 640);
        pdfPath = dir.filePath(QStringLiteral("print.pdf"));
        UsePdfPrinter(print.printer, pdfPath);
    }
    PrintSources Sources() {
        PrintSources sources;
        sources.windows = {&graph, &area, &panel};
        sources.copyScale = 2;
        sources.colours = &colours;
        sources.title = QStringLiteral("3D-VORTAN");
        // Paints a white background and a 4-pixel blue diagonal, giving the printer something to
        // draw for every graph object.
        sources.drawGraph = [](Canvas& canvas) {
            canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), kWhite);
            canvas.SetPen(Pen{MakeColour(0, 0, 255), 4, PenStyle::Solid, PenMode::Copy});
            const PixelPoint line[2] = {{0, 0}, {canvas.Width(), canvas.Height()}};
            canvas.Polyline(line, 2);
        };
        return sources;
    }

    QTemporaryDir dir;
    QString pdfPath;
    QWidget graph, area, panel;
    TColourState colours;
    TPrintSession print;
    TWindowState state;
    RecordingMessages messages;
};

TEST_F(PrintDialogTest, ShowsTheSettingsItWasGiven) {
    state.PrintSize = 40;
    state.PrintMode = kPrintGraphMono;
    print.wholeMultiple = true;
    TDprint dialog(print, state, Sources(), messages);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("画面印刷"));
    EXPECT_EQ(dialog.SizeSlider()->value(), 40);
    EXPECT_TRUE(dialog.ObjectButton(kPrintGraphMono)->isChecked());
    EXPECT_TRUE(dialog.WholeMultipleBox()->isChecked());
    EXPECT_EQ(dialog.PaperLabel()->text(), QStringLiteral(" 4958 × 7017 pixels"));
    EXPECT_EQ(dialog.PdfField()->text(), pdfPath);
}

TEST_F(PrintDialogTest, DamagedSettingsFallBackAndAreWrittenBack) {
    state.PrintSize = 150;
    // Size 150 falls back to 100 and the unknown mode 7 falls back to colour graph printing; both
    // are written back into the state by the constructor.
    state.PrintMode = 7;
    TDprint dialog(print, state, Sources(), messages);
    EXPECT_EQ(state.PrintSize, 100);
    EXPECT_EQ(state.PrintMode, kPrintGraphColour);
    EXPECT_TRUE(dialog.ObjectButton(kPrintGraphColour)->isChecked());
}

TEST_F(PrintDialogTest, ChoicesUpdateTheSizeLabelAndTheSettings) {
    TDprint dialog(print, state, Sources(), messages);
    struct Row {
        const char* name;
        int percent;
        bool whole;
        const char16_t* label;
    };
    // At 75%, 4958 × 0.75 = 3718.5 shows as 3718 and the height 3718 × 600 / 800 = 2788.5 rounds
    // to the even 2788; whole multiples use the largest integer scale that fits, 4 × 800 = 3200 by
    // 4 × 600 = 2400, since 5 × 800 exceeds 3718.
    const Row rows[] = {
        {"three quarters, the height rounding half to even", 75, false, u" 3718 × 2788 pixels"},
        {"whole multiple", 75, true, u" 3200 × 2400 pixels"},
        {"nothing", 0, false, u" 0 × 0 pixels"},
        {"full width", 100, false, u" 4958 × 3718 pixels"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dialog.SizeSlider()->setValue(row.percent);
        // Clicking toggles the box, so it is clicked only when its state differs from the row's.
        if (dialog.WholeMultipleBox()->isChecked() != row.whole) dialog.WholeMultipleBox()->click();
        EXPECT_EQ(dialog.SizeLabel()->text(), QString::fromStdU16String(row.label));
        EXPECT_EQ(state.PrintSize, row.percent);
        EXPECT_EQ(print.wholeMultiple, row.whole);
    }
}

TEST_F(PrintDialogTest, ObjectChoiceSetsTheWholeMultipleFlag) {
    TDprint dialog(print, state, Sources(), messages);
    struct Row {
        int object;
        bool whole;
        QSize picture;
    };
    // Choosing the whole program ticks the whole-multiple box and choosing either graph mode
    // clears it; the repeated whole-program row checks the flag returns after being cleared.
    for (const Row& row : {Row{kPrintWholeProgram, true, {1120, 640}}, Row{kPrintGraphMono, false, {800, 600}},
                           Row{kPrintWholeProgram, true, {1120, 640}}, Row{kPrintGraphColour, false, {800, 600}}}) {
        SCOPED_TRACE(row.object);
        dialog.ObjectButton(row.object)->click();
        EXPECT_EQ(state.PrintMode, row.object);
        EXPECT_EQ(dialog.WholeMultipleBox()->isChecked(), row.whole);
        EXPECT_EQ(print.wholeMultiple, row.whole);
        EXPECT_EQ(dialog.PictureSize(), row.picture);
    }
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(PrintDialogTest, OutOfRangeInputIsRefusedWithAMessage) {
    state.PrintSize = 30;
    TDprint dialog(print, state, Sources(), messages);
    // Sizes outside 0 to 100 and object 12 are each refused with a message, three in all, and
    // leave the state at 30 and colour.
    EXPECT_FALSE(dialog.SetPrintSize(101));
    EXPECT_FALSE(dialog.SetPrintSize(-1));
    EXPECT_FALSE(dialog.SetPrintObject(12));
    ASSERT_EQ(messages.texts.size(), 3u);
    EXPECT_EQ(messages.texts[0], u"印刷ｻｲｽﾞは 0～100 % の範囲で指定してください。");
    EXPECT_EQ(state.PrintSize, 30);
    EXPECT_EQ(state.PrintMode, kPrintGraphColour);
    EXPECT_TRUE(dialog.SetPrintSize(100));
    EXPECT_EQ(dialog.SizeSlider()->value(), 100);
}

TEST_F(PrintDialogTest, PrintsEachObjectToThePdfFile) {
    TDprint dialog(print, state, Sources(), messages);
    for (int object : {kPrintGraphColour, kPrintGraphMono, kPrintWholeProgram}) {
        SCOPED_TRACE(object);
        // Removing the file first makes the "%PDF" check prove that this object wrote a new file.
        QFile::remove(pdfPath);
        ASSERT_TRUE(dialog.SetPrintObject(object));
        const PrintResult result = dialog.PrintNow();
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        QFile file(pdfPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(4) == "%PDF");
    }
    // Printing must turn the colour overlay off again after each object.
    EXPECT_FALSE(colours.OverlayOn());
}

TEST_F(PrintDialogTest, PrintButtonReportsAnUnwritableFileAndCloses) {
    TDprint dialog(print, state, Sources(), messages);
    // The folders do not exist, so writing the PDF fails.
    dialog.SetPdfOutput(dir.filePath(QStringLiteral("no/such/folder/print.pdf")));
    dialog.PrintButton()->click();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.kinds[0], MessageKind::Error);
    EXPECT_NE(messages.texts[0].find(u"PDF"), std::u16string::npos);
    // The failure is reported once as an error naming the PDF, yet the dialog still closes as
    // accepted.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace vortan
