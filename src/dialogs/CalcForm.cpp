/*
 * The calculator window: a line of formula text, a typeset picture of that formula above it, and
 * keypads that insert text at the caret. Each edit goes through LineChanged, which tokenizes the
 * text into Cfunction, may rewrite the line and caret, and typesets DispType into the picture. =
 * evaluates the line and shows the result, while Send compiles Cfunction and delivers it to the
 * target chosen by the last Set... call: a formula, a user function, a text field, a value or a
 * parameter. Each Set... call prepares the window, sets its target fields and runs it modally.
 * done resets the target and keeps the line for modeless reopening.
 */
#include "dialogs/CalcForm.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "dialogs/CalcTexts.h"
#include "dialogs/MarkupMenu.h"
#include "formula/Compiler.h"
#include "platform/QtCanvas.h"
#include "view/FormulaTypesetter.h"

namespace vortan {

namespace {

using namespace calc_texts;

// Pixel sizes of the window, the picture panel and the typeset image. The image is wider than the
// panel, so a long formula can be dragged sideways inside the panel.
constexpr int kClientWidth = 621;
constexpr int kClientHeight = 385;
constexpr int kPanelWidth = 555;
constexpr int kPictureWidth = 1500;
constexpr int kFormulaLeft = 3;
constexpr int kBlackEntry = 28;
// Used with 72 points per inch to turn a point size into pixels in TypesetPicture.
constexpr double kPixelsPerInch = 96.0;

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }
std::u16string U(const QString& text) { return text.toStdU16String(); }
// Halfway cases follow the current floating-point rounding mode, which by default rounds to even
// rather than away from zero.
int Round(double value) { return static_cast<int>(std::nearbyint(value)); }

// Keypad buttons take no focus, so clicking one leaves the caret in the line edit. The Ignored
// horizontal policy lets the grid size its columns regardless of caption length.
QToolButton* MakeButton(const QString& caption, const QString& hint, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setStatusTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return button;
}

}  // namespace

// The window stays on top of other windows. The variable keys start disabled, and only some Set...
// calls enable them. resetObserver_ joins the session's observers here and leaves in the
// destructor.
TCalcForm::TCalcForm(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setWindowTitle(Q(kCalcTitle));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setAutoFillBackground(true);
    BuildWindow();
    resize(kClientWidth, kClientHeight);
    SetVariableKeysEnabled(false);
    session_.observers.Add(&resetObserver_);
}

TCalcForm::~TCalcForm() { session_.observers.Remove(&resetObserver_); }

void TCalcForm::BuildWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(2);
    auto* top = new QHBoxLayout;
    auto* captionColumn = new QVBoxLayout;
    lblFunction_ = new QLabel(QStringLiteral("y="), this);
    areaToggle_ = new QToolButton(this);
    areaToggle_->setText(QStringLiteral("( )"));
    areaToggle_->setCheckable(true);
    areaToggle_->setFocusPolicy(Qt::NoFocus);
    // Toggling the area option typesets the line again at 1.1 times the scaled formula size, the
    // same size LineChanged uses.
    connect(areaToggle_, &QToolButton::toggled, this, [this](bool on) {
        areaOption = on;
        TypesetPicture(Cfunction.DispType, Round(formulaTextSize * screenScale * 1.1), true);
    });
    captionColumn->addWidget(lblFunction_);
    captionColumn->addWidget(areaToggle_);
    captionColumn->addStretch();
    top->addLayout(captionColumn);
    top->addWidget(BuildPicturePanel());
    layout->addLayout(top);

    editCalc_ = new QLineEdit(this);
    QFont lineFont(MappedFontFamily(u"Times New Roman"));
    lineFont.setPointSize(18);
    editCalc_->setFont(lineFont);
    // Input methods are off, and key presses pass through eventFilter first, so guard_ can drop
    // single characters before the line edit sees them.
    editCalc_->setAttribute(Qt::WA_InputMethodEnabled, false);
    editCalc_->installEventFilter(this);
    connect(editCalc_, &QLineEdit::textChanged, this, [this] { LineChanged(); });
    connect(editCalc_, &QLineEdit::returnPressed, this, [this] { Send(); });
    markupMenu_ = std::make_unique<MarkupMenu>(editCalc_, &session_.doc, MarkupMenuOptions{true, {}});
    layout->addWidget(editCalc_);
    layout->addWidget(BuildEditingRow());
    layout->addWidget(BuildKeypads(), 1);
    statusBar_ = new QStatusBar(this);
    statusBar_->setSizeGripEnabled(false);
    layout->addWidget(statusBar_);
}

QWidget* TCalcForm::BuildPicturePanel() {
    picturePanel_ = new QWidget(this);
    // The panel is 40 pixels taller than a formula row. RunModal applies this height again from
    // formulaRowHeight on every run.
    picturePanel_->setFixedSize(kPanelWidth, formulaRowHeight + 40);
    picturePanel_->setContextMenuPolicy(Qt::CustomContextMenu);
    picturePanel_->installEventFilter(this);
    connect(picturePanel_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowPictureMenu(picturePanel_->mapToGlobal(at)); });
    picture_ = new QLabel(picturePanel_);
    // The label ignores the mouse, so presses reach the panel's event filter, which drags the
    // picture sideways.
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture_->move(1, 0);
    return picturePanel_;
}

QWidget* TCalcForm::BuildEditingRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each editing button applies a plain function to a copy of the line through EditLine. The
    // captureless lambdas below convert to that function pointer.
    auto addEdit = [&](const QString& caption, const std::u16string& hint, void (*edit)(CalcLine&)) {
        QToolButton* button = MakeButton(caption, Q(hint), row);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        connect(button, &QToolButton::clicked, this, [this, edit] { EditLine(edit); });
        layout->addWidget(button);
    };
    addEdit(QStringLiteral("\u2190"), kHintCursor, [](CalcLine& line) { MoveCaret(line, -1); });
    addEdit(QStringLiteral("\u2192"), kHintCursor, [](CalcLine& line) { MoveCaret(line, 1); });
    addEdit(QStringLiteral("BS"), kHintBackspace, &Backspace);
    addEdit(QStringLiteral("Del"), kHintDelete, &DeleteForward);
    // These buttons drop auto-default and focus, so Return in the line edit never clicks them.
    // Return reaches Send only through returnPressed.
    equalsButton_ = new QPushButton(QStringLiteral("="), row);
    equalsButton_->setStatusTip(Q(kHintEquals));
    sendButton_ = new QPushButton(Q(kSendClose), row);
    sendButton_->setStatusTip(Q(kHintSend));
    for (QPushButton* button : {equalsButton_, sendButton_}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    connect(equalsButton_, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(sendButton_, &QPushButton::clicked, this, [this] { Send(); });
    layout->addStretch();
    return row;
}

QWidget* TCalcForm::BuildKeypads() {
    auto* area = new QWidget(this);
    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    // Lays keys out row by row: with 5 columns, the seventh key (index 6) goes to row 1, column 1.
    auto grid = [this](QWidget* parent, const std::vector<CalcKey>& keys, int columns) {
        auto* gridLayout = new QGridLayout(parent);
        gridLayout->setContentsMargins(1, 1, 1, 1);
        gridLayout->setSpacing(1);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            QAbstractButton* button = AddKey(keys[i]);
            button->setParent(parent);
            gridLayout->addWidget(button, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
        }
    };
    auto* pages = new QTabWidget(area);
    pages->setFocusPolicy(Qt::NoFocus);
    pages->tabBar()->setUsesScrollButtons(false);
    pages->tabBar()->setExpanding(true);
    const std::vector<std::u16string> captions = FunctionPageCaptions();
    for (int page = 0; page < static_cast<int>(captions.size()); ++page) {
        auto* widget = new QWidget(pages);
        grid(widget, FunctionPage(page), 5);
        pages->addTab(widget, Q(captions[static_cast<std::size_t>(page)]));
    }
    auto* points = new QWidget(area);
    grid(points, PointKeys(), 5);
    auto* right = new QWidget(area);
    // The decimal-point key uses the system locale's separator, or '.' when the locale gives none.
    const QString separator = QLocale::system().decimalPoint();
    grid(right, RightKeys(separator.isEmpty() ? u'.' : separator.at(0).unicode()), 9);
    // Stretch factors of 5, 3 and 5 share the width among the function pages, the point keys and
    // the right-hand keys.
    layout->addWidget(pages, 5);
    layout->addWidget(points, 3);
    layout->addWidget(right, 5);
    return area;
}

// Every key goes into keys_ for KeyButton. Keys whose caption IsVariableKey accepts also go into
// variableKeys_, and the log key is kept so its hint can change per run. The insertion is copied
// into the click lambda.
QAbstractButton* TCalcForm::AddKey(const CalcKey& key) {
    QToolButton* button = MakeButton(Q(key.caption), Q(key.hint), this);
    const CalcInsertion insertion = key.insertion;
    connect(button, &QToolButton::clicked, this, [this, insertion] { InsertText(insertion); });
    keys_.push_back(button);
    if (IsVariableKey(key.caption)) variableKeys_.push_back(button);
    if (key.caption == u"log") logButton_ = button;
    return button;
}

// The first key with a matching caption wins; the result is null when no key has that caption.
QAbstractButton* TCalcForm::KeyButton(const QString& caption) const {
    for (QAbstractButton* button : keys_)
        if (button->text() == caption) return button;
    return nullptr;
}

int TCalcForm::PictureLeft() const { return picture_->x(); }

// Without a selection, the selection starts at the caret and has length 0.
CalcLine TCalcForm::CurrentLine() const {
    CalcLine line;
    line.text = U(editCalc_->text());
    line.caret = editCalc_->cursorPosition();
    line.selectionStart = editCalc_->hasSelectedText() ? editCalc_->selectionStart() : line.caret;
    line.selectionLength = editCalc_->hasSelectedText() ? static_cast<int>(editCalc_->selectedText().size()) : 0;
    return line;
}

// updating_ silences LineChanged while the text and caret are set. LineChanged then runs once by
// hand, so the line is tokenized with the final caret position rather than the one setText leaves.
void TCalcForm::ApplyLine(const CalcLine& line) {
    updating_ = true;
    editCalc_->setText(Q(line.text));
    editCalc_->setCursorPosition(line.caret);
    updating_ = false;
    LineChanged();
    editCalc_->setFocus();
}

void TCalcForm::InsertText(const CalcInsertion& insertion) {
    CalcLine line = CurrentLine();
    InsertKey(line, insertion);
    ApplyLine(line);
}

void TCalcForm::EditLine(void (*edit)(CalcLine&)) {
    CalcLine line = CurrentLine();
    edit(line);
    ApplyLine(line);
}

// Any edit drops the previous result text, so the picture's Copy entry copies nothing until = is
// pressed again.
void TCalcForm::LineChanged() {
    if (updating_) return;
    resultText_.clear();
    const std::u16string typed = U(editCalc_->text());
    Cfunction.TextType = typed;
    int caret = editCalc_->cursorPosition();
    // TokenizeFormula may rewrite TextType and moves caret to match. guard_ is told the text
    // length before and after tokenizing.
    TokenizeFormula(Cfunction, &caret);
    guard_.AfterChange(typed.size(), Cfunction.TextType.size());
    // The line edit is rewritten only when tokenizing changed the text, with updating_ set so that
    // this setText does not call LineChanged again.
    if (Cfunction.TextType != typed) {
        updating_ = true;
        editCalc_->setText(Q(Cfunction.TextType));
        updating_ = false;
    }
    // The caret is clamped to the length of the new text.
    editCalc_->setCursorPosition(std::clamp(caret, 0, static_cast<int>(editCalc_->text().size())));
    TypesetPicture(Cfunction.DispType, Round(formulaTextSize * screenScale * 1.1), true);
}

// Lays the formula out on a white image: a trial layout gives the inked extent, a formula too tall
// for the picture is scaled down and laid out again, and the last layout, called with the flag
// set, gives the width. The starting top centres a line of the nominal size, turned from points
// into pixels: with a height of 80 and a size of 24 points (32 pixels), top is 24.
void TCalcForm::TypesetPicture(const std::u16string& dispType, int size, bool highlight) {
    const int height = std::max(1, formulaRowHeight + 40);
    QImage image(kPictureWidth, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    FormulaStyle style{size, session_.colours.TableColour(kBlackEntry), highlight, areaOption};
    int top = Round((height - kPixelsPerInch / 72.0 * Round(formulaTextSize * screenScale)) / 2.0);
    int width = 0;
    {
        QtCanvas canvas(image);
        FormulaExtent extent = LayoutFormula(canvas, kFormulaLeft, top, false, dispType, style);
        if (extent.top < 0 || extent.bottom > height - 1) {
            const int inked = extent.bottom - extent.top + 1;
            // Shrinking is proportional: an extent of 147 pixels in a 100-pixel picture scales
            // size 30 to 30*98/147 = 20. The top then moves by 1 minus the new extent's top,
            // placing that extent at row 1.
            if (inked > height - 2) {
                style.size = std::max(1, Round(static_cast<double>(style.size) * (height - 2) / inked));
                extent = LayoutFormula(canvas, kFormulaLeft, top, false, dispType, style);
                top += 1 - extent.top;
            } else if (extent.top < 0) {
                top -= extent.top;
            } else {
                top -= extent.bottom - (height - 1);
            }
        }
        width = LayoutFormula(canvas, kFormulaLeft, top, true, dispType, style).width;
    }
    picture_->setPixmap(QPixmap::fromImage(image));
    picture_->resize(image.size());
    picture_->move(PictureLeftAfterLayout(picture_->x(), width, picturePanel_->width()), 0);
}

// The result is reset to Undefined first, so a failed compile leaves no old value behind. On
// success the result is typeset without highlight at the plain scaled size, without the 1.1 factor
// used for the line.
void TCalcForm::Calculate() {
    result_ = Undefined();
    resultText_.clear();
    const CalcResult calculated =
        EvaluateCalcLine(Cfunction, U(editCalc_->text()), sources_, session_.env, session_.messages);
    if (!calculated.compiled) return;
    result_ = calculated.value;
    resultText_ = Q(calculated.text);
    TVortanfunction shown;
    shown.TextType = ExponentText(calculated.text);
    TokenizeFormula(shown);
    TypesetPicture(shown.DispType, Round(formulaTextSize * screenScale), false);
}

// Compiles the line with FIdentity and the current result text. When compiling or delivery fails,
// nothing is sent and the window stays open. sent_ is true only when there was a target.
void TCalcForm::Send() {
    if (!CompileForSending(Cfunction, U(editCalc_->text()), FIdentity, U(resultText_), session_.messages)) return;
    if (!SendToTarget()) return;
    sent_ = target_ != Target::None;
    done(QDialog::Accepted);
}

// A user function is checked before anything else happens, and the window hides before the hook or
// the document update runs. Without the hook, the document is changed directly; the parameter
// target follows the same pattern.
bool TCalcForm::SendToTarget() {
    switch (target_) {
    case Target::UserFunction:
        if (!AcceptableUserFunction(session_.doc, session_.env, SendFunctionNO, Cfunction, session_.messages))
            return false;
        hide();
        if (hooks.defineUserFunction)
            hooks.defineUserFunction(SendFunctionNO, Cfunction);
        else
            session_.doc.SetUserFunction(SendFunctionNO, Cfunction);
        return true;
    case Target::Formula:
        // The formula and text targets skip the write when their pointer is null, but still count
        // as delivered.
        if (SendFunction) *SendFunction = Cfunction;
        RedrawCallerPicture();
        return true;
    case Target::Text:
        if (SendTextFunction) SendTextFunction->setText(Q(Cfunction.TextType));
        return true;
    case Target::Value: return SendValue();
    case Target::Parameter: return SendParameter();
    case Target::None: return true;
    }
    return true;
}

// A caller widget that is not a label is only asked to repaint. A label gets a new pixmap at its
// own size, at least 1x1, drawn at STextSize.
void TCalcForm::RedrawCallerPicture() {
    if (!SendImage) return;
    auto* label = qobject_cast<QLabel*>(SendImage.data());
    if (!label) return SendImage->update();
    QImage image(label->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    {
        QtCanvas canvas(image);
        const FormulaStyle style{STextSize, session_.colours.TableColour(kBlackEntry)};
        DrawFormulaImage(canvas, Cfunction.DispType, style);
    }
    label->setPixmap(QPixmap::fromImage(image));
}

// Fails, leaving the window open, when evaluation gives no effective value. Otherwise it writes
// the value and its text to whichever of the two targets is set.
bool TCalcForm::SendValue() {
    result_ = EvaluateForValueTarget(Cfunction, session_.env);
    if (!result_.effective) return false;
    if (SendValueTarget) *SendValueTarget = result_.value;
    if (sendedit) sendedit->setText(Q(SentValueText(result_)));
    return true;
}

bool TCalcForm::SendParameter() {
    result_ = EvaluateForValueTarget(Cfunction, session_.env);
    if (!result_.effective) return false;
    hide();
    // The parameter is changed only when the value differs, so sending the same value calls
    // neither the hook nor the setter.
    if (session_.env.ParameterValue(SendPrmid) != result_.value) {
        if (hooks.setParameterValue)
            hooks.setParameterValue(SendPrmid, result_.value);
        else
            session_.env.SetParameterValue(SendPrmid, result_.value);
    }
    if (sendedit) sendedit->setText(Q(SentValueText(result_)));
    return true;
}

// Escape asks for confirmation before rejecting the dialog. Return and Enter are swallowed so
// QDialog does not act on them; the line edit's returnPressed sends instead.
void TCalcForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (session_.messages.Confirm(kInterruptQuestion, MessageKind::Warning)) done(QDialog::Rejected);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

// Status tips from the buttons appear in the window's own status bar, only while the window is
// active, and the event is consumed either way.
bool TCalcForm::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        if (isActiveWindow()) statusBar_->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

bool TCalcForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editCalc_ && event->type() == QEvent::KeyPress)
        return LineKeyPress(static_cast<QKeyEvent*>(event));
    if (watched == picturePanel_) return PictureMouse(event);
    return QDialog::eventFilter(watched, event);
}

// Only single characters typed without Ctrl or Alt reach guard_, which decides whether to drop
// them. Returning true keeps the key from the line edit.
bool TCalcForm::LineKeyPress(QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    return guard_.DropKey(text.at(0).unicode());
}

// A left press stores the mouse x and the picture's x. Each move places the picture at its start x
// plus the mouse travel, bounded by DraggedPictureLeft: pressed at 100 with the picture at 1, a
// move to 60 asks for -39. Press and move are consumed, while release is passed on.
bool TCalcForm::PictureMouse(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        NowButtonDown = true;
        MouseX = Round(mouse->position().x());
        PanelX = picture_->x();
        return true;
    }
    case QEvent::MouseMove: {
        if (!NowButtonDown) return false;
        const int wanted = PanelX + Round(static_cast<QMouseEvent*>(event)->position().x()) - MouseX;
        picture_->move(DraggedPictureLeft(wanted, picturePanel_->width(), picture_->width()), 0);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) NowButtonDown = false;
        return false;
    default: return false;
    }
}

// The text to copy is taken when the menu opens; it is empty until = has produced a result.
void TCalcForm::ShowPictureMenu(const QPoint& global) {
    QMenu menu(this);
    const QString text = resultText_;
    menu.addAction(QStringLiteral("Copy"), this, [text] { QApplication::clipboard()->setText(text); });
    menu.exec(global);
}

// Starts from a bold, italic, 12-point mapped Times New Roman and takes the family of font when it
// names one, plus its style only when withStyle is set. The pixel size always comes from STextSize
// (at least 1), and a caption containing ':' is forced bold, so STextSize and the caption must be
// set first.
void TCalcForm::AdoptCaptionFont(const QFont& font, bool withStyle) {
    QFont label(MappedFontFamily(u"Times New Roman"));
    label.setBold(true);
    label.setItalic(true);
    label.setPointSize(12);
    if (!font.family().isEmpty()) label.setFamily(MappedFontFamily(U(font.family())));
    if (withStyle) {
        label.setBold(font.bold());
        label.setItalic(font.italic());
        label.setUnderline(font.underline());
        label.setStrikeOut(font.strikeOut());
    }
    label.setPixelSize(std::max(1, STextSize));
    if (lblFunction_->text().contains(u':')) label.setBold(true);
    lblFunction_->setFont(label);
}

void TCalcForm::SetVariableKeysEnabled(bool enabled) {
    for (QAbstractButton* button : variableKeys_) button->setEnabled(enabled);
}

int TCalcForm::ValueTextSize() const { return Round(formulaTextSize * screenScale); }

// A window already showing is first closed as rejected through QDialog::done. A valid colour
// replaces the window background; otherwise the application palette is restored. The text is set
// with updating_ raised, so it is tokenized only at the later LineChanged.
void TCalcForm::Prepare(const QString& caption, const QColor& colour, const QString& text, int caret) {
    if (isVisible()) QDialog::done(QDialog::Rejected);
    QPalette palette = QApplication::palette(this);
    if (colour.isValid()) palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    lblFunction_->setText(caption);
    updating_ = true;
    editCalc_->setText(text);
    updating_ = false;
    editCalc_->setCursorPosition(std::clamp(caret, 0, static_cast<int>(text.size())));
}

// sent_ is cleared before exec and read after it returns, so it reports only this run's Send. The
// send button's caption depends on whether a caption is set, and the log key's hint follows the
// document's LogMode.
bool TCalcForm::RunModal() {
    sent_ = false;
    picturePanel_->setFixedHeight(std::max(1, formulaRowHeight + 40));
    picture_->move(1, 0);
    sendButton_->setText(Q(lblFunction_->text().isEmpty() ? kSendClose : kSendDefine));
    if (logButton_) logButton_->setStatusTip(Q(session_.doc.options.LogMode == 2 ? kHintNaturalLog : kHintCommonLog));
    LineChanged();
    editCalc_->setFocus();
    exec();
    return sent_;
}

// Refuses while a modal run is already on screen.
bool TCalcForm::SetFunction(const QString& caption, int textSize, int caretPosition, const QColor& colour, int identity,
                            TVortanfunction& formula, const QFont& captionFont, QWidget* callerPicture) {
    if (isModal() && isVisible()) return false;
    Prepare(caption, colour, Q(formula.TextType), caretPosition);
    STextSize = textSize;
    AdoptCaptionFont(captionFont, false);
    FIdentity = identity;
    target_ = Target::Formula;
    SendFunction = &formula;
    SendImage = callerPicture;
    // Figure formulas have no use for x, y, z, w; the table formula computes with them.
    SetVariableKeysEnabled(identity == kModeCalculator);
    // The caller is made translucent for the whole modal run and restored after it, whatever the
    // outcome.
    if (hooks.setCallerTranslucent) hooks.setCallerTranslucent(true);
    const bool sent = RunModal();
    if (hooks.setCallerTranslucent) hooks.setCallerTranslucent(false);
    return sent;
}

// A number outside 1..kUserFunctionCount is refused. The caret goes to the end of the existing
// definition.
bool TCalcForm::SetUsrFunction(const QString& caption, int textSize, const QColor& colour, int number) {
    if ((isModal() && isVisible()) || number < 1 || number > kUserFunctionCount) return false;
    Prepare(caption, colour, Q(session_.doc.UserFunctions[static_cast<std::size_t>(number)].TextType), 0);
    editCalc_->end(false);
    STextSize = textSize;
    AdoptCaptionFont(QFont(), false);
    FIdentity = 0;
    target_ = Target::UserFunction;
    SendFunctionNO = number;
    SetVariableKeysEnabled(true);
    return RunModal();
}

bool TCalcForm::SetValuePlus(const QString& caption, const QFont& font, const QColor& colour, QLineEdit* field,
                             Real& value) {
    if (isModal() && isVisible()) return false;
    const QString text = field ? field->text() : QString();
    Prepare(caption, colour, text, static_cast<int>(text.size()));
    STextSize = ValueTextSize();
    AdoptCaptionFont(font, true);
    FIdentity = kModeCalculator;
    target_ = Target::Value;
    SendValueTarget = &value;
    sendedit = field;
    return RunModal();
}

// sources_ stores the values in x, y, z, w order, the reverse of the parameter order. The variable
// keys are enabled only when x and y are both effective.
bool TCalcForm::SetTextFunction(const QString& caption, const QFont& font, const QColor& colour, QLineEdit* field,
                                const TValue& w, const TValue& z, const TValue& y, const TValue& x) {
    if (isModal() && isVisible()) return false;
    const QString text = field ? field->text() : QString();
    Prepare(caption, colour, text, static_cast<int>(text.size()));
    STextSize = ValueTextSize();
    AdoptCaptionFont(font, true);
    FIdentity = kModeCalculator;
    target_ = Target::Text;
    SendTextFunction = field;
    sources_ = {x, y, z, w};
    SetVariableKeysEnabled(x.effective && y.effective);
    return RunModal();
}

bool TCalcForm::SetPrmValue(const QString& caption, int parameter, const QColor& colour, QLineEdit* field) {
    if ((isModal() && isVisible()) || parameter < 1 || parameter > kParameterCount) return false;
    const QString text = field ? field->text() : QString();
    Prepare(caption, colour, text, static_cast<int>(text.size()));
    STextSize = ValueTextSize();
    AdoptCaptionFont(QFont(), true);
    FIdentity = kModeCalculator;
    target_ = Target::Parameter;
    SendPrmid = parameter;
    sendedit = field;
    return RunModal();
}

// Clears the caller's formula text first, so a cancelled run leaves the formula empty.
bool TCalcForm::SetFunctionStr(const QString& caption, int textSize, const QColor& colour, TVortanfunction& formula) {
    if (isModal() && isVisible()) return false;
    formula.TextType.clear();
    Prepare(caption, colour, QString(), 0);
    STextSize = textSize;
    AdoptCaptionFont(QFont(), false);
    FIdentity = -5;
    target_ = Target::Formula;
    SendFunction = &formula;
    SetVariableKeysEnabled(true);
    return RunModal();
}

// A visible modal run is left alone, while a visible modeless window closes. Otherwise the window
// reopens modeless with the line kept by the last Reset and the caret at its end.
void TCalcForm::ToggleShown() {
    if (isVisible()) {
        if (!isModal()) done(QDialog::Rejected);
        return;
    }
    Prepare(QString(), QColor(), lastText_, static_cast<int>(lastText_.size()));
    sendButton_->setText(Q(kSendClose));
    if (logButton_) logButton_->setStatusTip(Q(session_.doc.options.LogMode == 2 ? kHintNaturalLog : kHintCommonLog));
    setModal(false);
    show();
    LineChanged();
    editCalc_->setFocus();
}

// A visible window closes through done, which resets it; a hidden one is reset directly.
void TCalcForm::Init() {
    if (isVisible())
        done(QDialog::Rejected);
    else
        Reset();
}

// Reset runs before QDialog::done, so the target fields are already cleared when exec returns to
// the Set... caller.
void TCalcForm::done(int result) {
    Reset();
    QDialog::done(result);
}

// The line is saved into lastText_ before it is cleared; ToggleShown reopens with that text.
void TCalcForm::Reset() {
    target_ = Target::None;
    FIdentity = kModeCalculator;
    SendFunction = nullptr;
    SendImage = nullptr;
    SendFunctionNO = 0;
    SendValueTarget = nullptr;
    sendedit = nullptr;
    SendPrmid = 0;
    SendTextFunction = nullptr;
    sources_ = {};
    lblFunction_->clear();
    SetVariableKeysEnabled(false);
    lastText_ = editCalc_->text();
    editCalc_->clear();
    setPalette(QApplication::palette(this));
    hide();
}

// Returns an empty function for a null calculator. The returned function holds a QPointer, so once
// the window is destroyed it returns an empty string. Otherwise it runs SetFunctionStr at size 16
// and returns the text only when the line was sent.
std::function<std::u16string()> CalculatorFormulaEntry(TCalcForm* calculator) {
    if (!calculator) return {};
    QPointer<TCalcForm> guarded(calculator);
    return [guarded]() -> std::u16string {
        if (!guarded) return {};
        TVortanfunction formula;
        return guarded->SetFunctionStr(QString(), 16, QColor(Qt::lightGray), formula) ? formula.TextType
                                                                                     : std::u16string();
    };
}

}  // namespace vortan
