/*
 * Builds the screen-print dialog and the printer session it edits. A session starts on the default
 * printer, or on an A4 PDF file when there is no usable printer. The dialog lets the user pick the
 * output, the print size, the whole-multiple flag and the print object. Each control writes
 * straight into the shared TPrintSession and TWindowState. ShowChoices then copies the session
 * back into the controls with their signals blocked, and Refresh recomputes the paper and
 * print-size labels. Printing hides the dialog, lets pending events run, and passes the session's
 * printer and the PrintSources to the graph or whole-program printing routines.
 */
#include "dialogs/PrintDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>

namespace vortan {

namespace {

// Printer entries carry their name string as data, so this int cannot match any of them; findData
// and OutputChosen tell the PDF entry apart by it.
constexpr int kPdfItem = -1;  // the output box's data for the PDF file entry

QString SizeText(QSize size) { return QString::fromStdU16String(PixelSizeText(size.width(), size.height())); }

// A printer counts only when it prints natively, Qt reports it valid and it has a name.
bool HasUsablePrinter(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::NativeFormat && printer.isValid() && !printer.printerName().isEmpty();
}

}  // namespace

TPrintSession::TPrintSession() {
    // Without a usable default printer the session starts on the PDF file, so printing always has
    // an output.
    if (!HasUsablePrinter(printer)) UsePdfPrinter(printer, DefaultPdfPath());
}

void UsePdfPrinter(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(600);
    // Zero margins together with full-page mode make the page rectangle the whole A4 sheet.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setFullPage(true);
}

QString DefaultPdfPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the platform reports no documents folder or the folder
    // does not exist.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("3D-VORTAN.pdf"));
}

bool RunPrinterSetup(TPrintSession& print, QWidget* parent) {
    QPrintDialog dialog(&print.printer, parent);
    dialog.setWindowTitle(QStringLiteral("プリンタ設定"));
    // PrintToFile lets the platform dialog switch the printer to file output too; ShowChoices
    // reads the output format afterwards to pick the matching box entry.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    return dialog.exec() == QDialog::Accepted;
}

TDprint::TDprint(TPrintSession& print, TWindowState& state, PrintSources sources, MessageSink& messages,
                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      print_(print),
      state_(state),
      sources_(std::move(sources)),
      messages_(messages) {
    setWindowTitle(QStringLiteral("画面印刷"));
    // The stored values may be out of range. They are corrected before any control is built,
    // because the slider and the radio buttons are set from them.
    state_.PrintSize = std::clamp(state_.PrintSize, 0, 100);
    if (!IsPrintObject(state_.PrintMode)) state_.PrintMode = kPrintGraphColour;
    object_ = state_.PrintMode;
    // Order matters: ShowChoices needs the controls, and Refresh needs the slider-set size and the
    // chosen object.
    BuildControls();
    ShowChoices();
    Refresh();
    if (sources_.position) move(*sources_.position);
}

void TDprint::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(BuildPaperGroup());
    layout->addWidget(BuildOutputGroup());
    layout->addWidget(BuildSizeGroup());
    layout->addWidget(BuildObjectGroup());
    auto* buttons = new QHBoxLayout;
    printButton_ = new QPushButton(QStringLiteral("印　　刷"), this);
    closeButton_ = new QPushButton(QStringLiteral("閉じる"), this);
    printButton_->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(printButton_);
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);
    connect(printButton_, &QPushButton::clicked, this, &TDprint::BtnPrintClick);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TDprint::BuildPaperGroup() {
    auto* group = new QGroupBox(QStringLiteral("用紙ｻｲｽﾞ"), this);
    auto* row = new QHBoxLayout(group);
    paperLabel_ = new QLabel(group);
    setupButton_ = new QPushButton(QStringLiteral("プリンタ設定"), group);
    row->addWidget(paperLabel_, 1);
    row->addWidget(setupButton_);
    connect(setupButton_, &QPushButton::clicked, this, &TDprint::BtnSetupClick);
    return group;
}

QWidget* TDprint::BuildOutputGroup() {
    auto* group = new QGroupBox(QStringLiteral("出力先"), this);
    auto* column = new QVBoxLayout(group);
    outputBox_ = new QComboBox(group);
    auto* fileRow = new QHBoxLayout;
    pdfField_ = new QLineEdit(group);
    browseButton_ = new QPushButton(QStringLiteral("参照..."), group);
    pdfField_->setMinimumWidth(260);  // room for a folder and the file name
    fileRow->addWidget(pdfField_, 1);
    fileRow->addWidget(browseButton_);
    column->addWidget(outputBox_);
    column->addLayout(fileRow);
    FillOutputs();
    connect(outputBox_, &QComboBox::activated, this, &TDprint::OutputChosen);
    // textEdited fires only on user edits and not on setText, so the setText inside SetPdfOutput
    // does not re-enter this handler.
    connect(pdfField_, &QLineEdit::textEdited, this, [this](const QString& path) { SetPdfOutput(path); });
    connect(browseButton_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("PDFファイル"), pdfField_->text(),
                                                          QStringLiteral("PDF (*.pdf)"));
        // A cancelled file dialog returns an empty path, which leaves the output unchanged.
        if (!path.isEmpty()) SetPdfOutput(path);
    });
    return group;
}

QWidget* TDprint::BuildSizeGroup() {
    auto* group = new QGroupBox(QStringLiteral("印刷ｻｲｽﾞ"), this);
    auto* column = new QVBoxLayout(group);
    sizeLabel_ = new QLabel(group);
    auto* sliderRow = new QHBoxLayout;
    sizeSlider_ = new QSlider(Qt::Horizontal, group);
    sizeSlider_->setRange(0, 100);
    sizeSlider_->setTickInterval(10);
    sizeSlider_->setTickPosition(QSlider::TicksBelow);
    sizeSlider_->setValue(state_.PrintSize);
    sliderRow->addWidget(new QLabel(QStringLiteral("0%"), group));
    sliderRow->addWidget(sizeSlider_, 1);
    sliderRow->addWidget(new QLabel(QStringLiteral("100%"), group));
    wholeBox_ = new QCheckBox(QStringLiteral("画面ｻｲｽﾞの整数倍"), group);
    column->addWidget(sizeLabel_);
    column->addLayout(sliderRow);
    column->addWidget(wholeBox_);
    // Every size change ends here, including SetPrintSize through setValue; the handler stores the
    // value in the window state and updates the labels.
    connect(sizeSlider_, &QSlider::valueChanged, this, [this](int value) {
        state_.PrintSize = value;
        Refresh();
    });
    connect(wholeBox_, &QCheckBox::toggled, this, &TDprint::SetWholeMultiple);
    return group;
}

QWidget* TDprint::BuildObjectGroup() {
    auto* group = new QGroupBox(QStringLiteral("印刷対象"), this);
    auto* column = new QVBoxLayout(group);
    colourButton_ = new QRadioButton(QStringLiteral("グラフ（高品位カラー）"), group);
    monoButton_ = new QRadioButton(QStringLiteral("グラフ（高品位B/W）"), group);
    programButton_ = new QRadioButton(QStringLiteral("VORTAN全体"), group);
    auto* buttons = new QButtonGroup(group);
    // The button ids are the print-object codes themselves, so idClicked hands SetPrintObject a
    // value it accepts.
    buttons->addButton(colourButton_, kPrintGraphColour);
    buttons->addButton(monoButton_, kPrintGraphMono);
    buttons->addButton(programButton_, kPrintWholeProgram);
    for (QRadioButton* b : {colourButton_, monoButton_, programButton_}) column->addWidget(b);
    connect(buttons, &QButtonGroup::idClicked, this, [this](int id) { SetPrintObject(id); });
    return group;
}

// The installed printers, then the PDF file, which is always there.
void TDprint::FillOutputs() {
    outputBox_->clear();
    for (const QString& name : QPrinterInfo::availablePrinterNames()) outputBox_->addItem(name, name);
    outputBox_->addItem(QStringLiteral("PDFファイル"), kPdfItem);
}

bool TDprint::PrintsToPdf() const { return print_.printer.outputFormat() == QPrinter::PdfFormat; }

void TDprint::ShowChoices() {
    // Blocking signals keeps setChecked from firing toggled back into SetWholeMultiple while the
    // controls mirror the session.
    const QSignalBlocker blockWhole(wholeBox_);
    wholeBox_->setChecked(print_.wholeMultiple);
    if (QRadioButton* b = ObjectButton(object_)) b->setChecked(true);
    const QSignalBlocker blockOutput(outputBox_);
    // A native printer that is not in the list gives index -1, and the box then falls back to
    // showing the PDF entry.
    const int index =
        PrintsToPdf() ? outputBox_->findData(kPdfItem) : outputBox_->findData(print_.printer.printerName());
    outputBox_->setCurrentIndex(index >= 0 ? index : outputBox_->findData(kPdfItem));
    // The field is rewritten only when its text differs, so the call that follows the user's own
    // typing leaves the caret alone.
    if (PrintsToPdf() && pdfField_->text() != print_.printer.outputFileName()) {
        pdfField_->setText(print_.printer.outputFileName());
    }
    pdfField_->setEnabled(PrintsToPdf());
    browseButton_->setEnabled(PrintsToPdf());
}

void TDprint::Refresh() {
    // Both labels derive from the printer's page and the current sizing, so every change of
    // printer, size, flag or object ends with this call.
    paperLabel_->setText(SizeText(PagePixels(print_.printer)));
    sizeLabel_->setText(SizeText(PrintRect().size()));
}

void TDprint::OutputChosen(int index) {
    const QVariant data = outputBox_->itemData(index);
    // The PDF entry keeps the path already in the field, or uses the default path when the field
    // is empty; any other entry switches to the native printer of that name.
    if (data == QVariant(kPdfItem)) {
        UsePdfPrinter(print_.printer, pdfField_->text().isEmpty() ? DefaultPdfPath() : pdfField_->text());
    } else {
        print_.printer.setOutputFormat(QPrinter::NativeFormat);
        print_.printer.setPrinterName(data.toString());
    }
    ShowChoices();
    Refresh();
}

void TDprint::BtnSetupClick() {
    // Whether the set-up dialog was accepted is ignored; the controls are re-read from whatever
    // state the printer is in afterwards.
    RunPrinterSetup(print_, this);
    ShowChoices();
    Refresh();
}

// The dialog leaves the screen before printing so that a capture of the program never shows it.
void TDprint::BtnPrintClick() {
    move(3000, y());
    hide();
    // Processing events lets the move and the hide take effect before PrintNow runs in this same
    // call.
    QCoreApplication::processEvents();
    const PrintResult result = PrintNow();
    // Failures are reported only after the dialog is hidden, and the dialog is accepted either
    // way.
    if (!result.ok) messages_.ShowMessage(result.message.toStdU16String(), MessageKind::Error);
    accept();
}

int TDprint::PrintSizePercent() const { return state_.PrintSize; }
int TDprint::PrintObject() const { return object_; }
bool TDprint::WholeMultiple() const { return print_.wholeMultiple; }

bool TDprint::SetPrintSize(int percent) {
    // The check happens here because QSlider would otherwise clamp an out-of-range value silently.
    if (percent < 0 || percent > 100) {
        messages_.ShowMessage(u"印刷ｻｲｽﾞは 0～100 % の範囲で指定してください。", MessageKind::Warning);
        return false;
    }
    sizeSlider_->setValue(percent);
    return true;
}

bool TDprint::SetPrintObject(int object) {
    if (!IsPrintObject(object)) {
        messages_.ShowMessage(u"印刷対象は「グラフ（高品位カラー）」「グラフ（高品位B/W）」「VORTAN全体」から選んでください。",
                              MessageKind::Warning);
        return false;
    }
    object_ = object;
    state_.PrintMode = object;
    // Choosing the whole program turns whole-multiple on and either graph turns it off, overriding
    // the checkbox; ShowChoices then shows the new state.
    print_.wholeMultiple = object == kPrintWholeProgram;
    ShowChoices();
    Refresh();
    return true;
}

void TDprint::SetWholeMultiple(bool on) {
    print_.wholeMultiple = on;
    ShowChoices();
    Refresh();
}

void TDprint::SetPdfOutput(const QString& path) {
    UsePdfPrinter(print_.printer, path);
    if (pdfField_->text() != path) pdfField_->setText(path);
    ShowChoices();
    Refresh();
}

QSize TDprint::PictureSize() const { return PictureSizeOf(object_, sources_.windows); }

QRect TDprint::PrintRect() const {
    // The rectangle combines the object's picture size, the page in pixels and the sizing. It
    // feeds the size label.
    return PrintRectOnPage(PictureSize(), PagePixels(print_.printer), {state_.PrintSize, print_.wholeMultiple});
}

PrintResult TDprint::PrintNow() {
    const PrintSizing sizing{state_.PrintSize, print_.wholeMultiple};
    // The whole program prints from the windows alone, while the graph objects also need the draw
    // callback, the scale, the palette and the canvas size.
    if (object_ == kPrintWholeProgram) {
        return PrintWholeProgram(print_.printer, sources_.windows, sizing, sources_.title);
    }
    const GraphPicture picture{PictureSize(), sources_.copyScale, sources_.drawGraph, sources_.colours,
                               sources_.drawSize};
    return PrintGraph(print_.printer, object_, picture, sizing, sources_.title);
}

QRadioButton* TDprint::ObjectButton(int object) const {
    switch (object) {
    case kPrintGraphColour:
        return colourButton_;
    case kPrintGraphMono:
        return monoButton_;
    case kPrintWholeProgram:
        return programButton_;
    // Unknown codes give null, which ShowChoices checks before checking a button.
    default:
        return nullptr;
    }
}

}  // namespace vortan
