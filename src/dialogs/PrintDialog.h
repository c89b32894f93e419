#pragma once

#include <QDialog>
#include <QPoint>
#include <QPrinter>
#include <QString>
#include <optional>

#include "document/Settings.h"
#include "formula/Messages.h"
#include "platform/GraphPrinting.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace vortan {

// What printing keeps for the whole run besides the window state's PrintSize and
// PrintMode: the printer with its set-up, and the "画面ｻｲｽﾞの整数倍" flag. Starts on
// the default printer, or on a PDF file (A4, 600 dots per inch) when there is none.
struct TPrintSession {
    TPrintSession();
    TPrintSession(const TPrintSession&) = delete;
    TPrintSession& operator=(const TPrintSession&) = delete;

    QPrinter printer{QPrinter::HighResolution};
    bool wholeMultiple = false;
};

// Sends the printer to a PDF file: A4, 600 dots per inch, no margins.
void UsePdfPrinter(QPrinter& printer, const QString& path);
// The PDF file offered when nothing else was chosen: "3D-VORTAN.pdf" in the documents folder.
QString DefaultPdfPath();
// "プリンタ設定": the platform's printer set-up on the session's printer; true when accepted.
bool RunPrinterSetup(TPrintSession& print, QWidget* parent);

// What the dialog prints from.
struct PrintSources {
    ProgramWindows windows;
    // Draws the graph at copyScale times the drawing area's size onto the canvas it gets,
    // e.g. TPicture::GetMetaData(canvas, copyScale).
    DrawFunction drawGraph;
    int copyScale = 16;
    QSize drawSize;                   // the canvas drawGraph fills; empty: copyScale x the drawing area
    TColourState* colours = nullptr;  // the palette the black-and-white print overlays
    QString title;                    // the print job's title: the graph window's caption
    std::optional<QPoint> position;   // the remembered place of the dialog
};

// "画面印刷": chooses the print size, the whole-multiple flag, the print object and the
// output (a printer or a PDF file) and prints. Every change is written at once to the
// window state and the print session. Modal; create one for each use and run exec().
class TDprint : public QDialog {
    Q_OBJECT
public:
    TDprint(TPrintSession& print, TWindowState& state, PrintSources sources, MessageSink& messages,
            QWidget* parent = nullptr);

    int PrintSizePercent() const;
    int PrintObject() const;
    bool WholeMultiple() const;
    // Refused with a message, and nothing changes, outside 0-100.
    bool SetPrintSize(int percent);
    // Refused with a message unless 10, 11 or 3. Sets the whole-multiple flag on for the
    // whole program and off for the graph.
    bool SetPrintObject(int object);
    void SetWholeMultiple(bool on);
    // Chooses a PDF file as the output (an empty path is refused when printing).
    void SetPdfOutput(const QString& path);

    QSize PictureSize() const;
    QRect PrintRect() const;
    // Prints now with the present choices; the caller shows nothing, the result tells.
    PrintResult PrintNow();

    QLabel* PaperLabel() const { return paperLabel_; }
    QLabel* SizeLabel() const { return sizeLabel_; }
    QSlider* SizeSlider() const { return sizeSlider_; }
    QCheckBox* WholeMultipleBox() const { return wholeBox_; }
    QRadioButton* ObjectButton(int object) const;
    QComboBox* OutputBox() const { return outputBox_; }
    QLineEdit* PdfField() const { return pdfField_; }
    QPushButton* SetupButton() const { return setupButton_; }
    QPushButton* PrintButton() const { return printButton_; }
    QPushButton* CloseButton() const { return closeButton_; }

private:
    void BuildControls();
    QWidget* BuildPaperGroup();
    QWidget* BuildSizeGroup();
    QWidget* BuildObjectGroup();
    QWidget* BuildOutputGroup();
    void FillOutputs();
    void ShowChoices();
    void Refresh();
    void OutputChosen(int index);
    void BtnSetupClick();
    void BtnPrintClick();
    bool PrintsToPdf() const;

    TPrintSession& print_;
    TWindowState& state_;
    PrintSources sources_;
    MessageSink& messages_;
    int object_ = kPrintGraphColour;

    QLabel* paperLabel_ = nullptr;
    QLabel* sizeLabel_ = nullptr;
    QSlider* sizeSlider_ = nullptr;
    QCheckBox* wholeBox_ = nullptr;
    QRadioButton* colourButton_ = nullptr;
    QRadioButton* monoButton_ = nullptr;
    QRadioButton* programButton_ = nullptr;
    QComboBox* outputBox_ = nullptr;
    QLineEdit* pdfField_ = nullptr;
    QPushButton* browseButton_ = nullptr;
    QPushButton* setupButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace vortan
