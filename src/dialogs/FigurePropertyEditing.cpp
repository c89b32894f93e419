/*
 * Carries the figure dialog's behaviour: loading a figure into working_, writing it back into the
 * controls, and handling changes of kind, formulas, steps, captions and pastes. Data moves in a
 * loop: ReadControls copies the controls into working_, and ShowValues with ArrangeForKind
 * rebuilds the controls from working_. Every action that rebuilds the controls calls ReadControls
 * first, so unsaved ticks and texts survive. TryAccept hands working_ and the raw field texts to
 * AcceptFigure and commits only on success. showEvent and done restore and record the shared
 * window position.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "dialogs/CalcForm.h"
#include "dialogs/ColourPalette.h"
#include "dialogs/FigurePresets.h"
#include "dialogs/FigurePropertyDialog.h"
#include "dialogs/FigurePropertyWidgets.h"
#include "formula/Compiler.h"
#include "formula/TokenTable.h"

namespace vortan {

namespace {

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

// Panel colours of the three data-panel sections: points and spheres, curves and sequences, surfaces.
QColor SectionColour(int kind) {
    // Surfaces get one colour, curves and point sequences another, and every other kind the third.
    if (kind == KindSurface) return QColor(0xE4, 0xEE, 0xFA);
    if (kind == KindCurve || kind == KindPointSequence) return QColor(0xE6, 0xF4, 0xE2);
    return QColor(0xFA, 0xF2, 0xDE);
}

// Any offers all five kinds. Each other row type offers only its own section's kinds, and empty or
// unknown kinds are never offered.
bool Allowed(FigureRowType rowType, int kind) {
    switch (kind) {
        case KindPoint:
        case KindSphere: return rowType == FigureRowType::Point || rowType == FigureRowType::Any;
        case KindPointSequence:
        case KindCurve: return rowType == FigureRowType::Curve || rowType == FigureRowType::Any;
        case KindSurface: return rowType == FigureRowType::Surface || rowType == FigureRowType::Any;
        default: return false;
    }
}

// Any and Point both start a new figure as a point.
int NewKind(FigureRowType rowType) {
    if (rowType == FigureRowType::Curve) return KindCurve;
    if (rowType == FigureRowType::Surface) return KindSurface;
    return KindPoint;
}

// Accepts empty, point, sphere and every kind that has at least one parameter range.
bool ValidKind(int kind) {
    return kind == KindEmpty || kind == KindPoint || kind == KindSphere || ParameterRangeCount(kind) > 0;
}

}  // namespace

void FigurePropertyDialog::LoadFigure(FigureRowType rowType) {
    TDocument& doc = session_.doc;
    // All editing happens on this copy; the document slot changes only in TryAccept.
    working_ = doc.PointFunctions[static_cast<std::size_t>(slot_)];
    // A figure whose position already has executable text counts as already opened, so the
    // calculator opens automatically only for figures that have none.
    calculatorOpened_ = !working_.pV.ExecType.empty();
    // An empty slot starts from EmptyFigure with the template's point and line colour, width and
    // line style. A caption already in the slot is kept; otherwise the figure letter is used.
    if (working_.kind == KindEmpty) {
        const TPointFunction& model = doc.DefaultFigure;
        TPointFunction fresh = doc.EmptyFigure;
        fresh.PColorNo = model.PColorNo;
        fresh.PWidth = model.PWidth;
        fresh.RcolorNo = model.RcolorNo;
        fresh.RWidth = model.RWidth;
        fresh.Lstyle = model.Lstyle;
        fresh.Caption = working_.Caption.empty() ? std::u16string(1, letter_) : working_.Caption;
        working_ = fresh;
        working_.kind = static_cast<std::uint8_t>(NewKind(rowType));
    }
    // An unrecognised stored kind is shown and edited as a point.
    if (!ValidKind(working_.kind)) working_.kind = KindPoint;
    for (int kind = 0; kind < 8; ++kind) allowed_[kind] = Allowed(rowType, kind);
    // The origin slot may only be a point or a sphere.
    if (slot_ == kOriginSlot) allowed_[KindPointSequence] = allowed_[KindCurve] = allowed_[KindSurface] = false;
    SyncPositionTexts(working_);
    TokenizeFormula(working_.pV);

    setWindowTitle(Q(u"図形" + std::u16string(1, letter_) + u" " + u"のプロパティ"));
    positionLabel_->setText(Q(u" " + std::u16string(1, letter_) + u" ="));
    for (int kind = 0; kind < 8; ++kind)
        if (QRadioButton* button = kindButtons_[static_cast<std::size_t>(kind)]) button->setEnabled(allowed_[kind]);
    EnableForOrigin();
    ShowValues();
}

void FigurePropertyDialog::EnableForOrigin() {
    const bool origin = slot_ == kOriginSlot;
    position_->setEnabled(!origin);
    pointAfterimage_->setEnabled(!origin);
    deleteButton_->setEnabled(!origin);
}

// The caption text is set after ArrangeForKind, because ShowCaptionPresets rebuilds the list there
// and would otherwise restore the older text.
void FigurePropertyDialog::ShowValues() {
    pointAfterimage_->setChecked(working_.PAImage);
    lineAfterimage_->setChecked(working_.RAImage);
    frontBack_->setChecked(working_.FrontBackOn);
    synchronise_->setChecked(working_.prmsync);
    outlineOnly_->setChecked(working_.OutLIneOnly);
    ranges_[1].lineOff->setChecked(working_.LineOff1);
    ranges_[2].lineOff->setChecked(working_.Lineoff2);
    ranges_[1].letter->setText(Q(std::u16string(1, working_.prmChar)));
    ranges_[2].letter->setText(Q(std::u16string(1, working_.prm2Char)));
    ranges_[1].step->setText(Q(StepText(working_.prmD)));
    ranges_[2].step->setText(Q(StepText(working_.prm2D)));
    ShowStyleButtons();
    ArrangeForKind();
    captionList_->setEditText(Q(working_.Caption));
    SetLabelPosition(working_.LabelPos);
}

void FigurePropertyDialog::ShowStyleButtons() {
    TFmSetColor::SetPenColor(working_.PColorNo, pointColour_);
    TFmSetColor::SetPenWidth(working_.PWidth, pointWidth_);
    TFmSetColor::SetPOintStyle(working_.PStyle, pointStyle_);
    TFmSetColor::SetPenColor(working_.RcolorNo, lineColour_);
    TFmSetColor::SetPenWidth(working_.RWidth, lineWidth_);
    TFmSetColor::SetLineStyle(working_.Lstyle, lineStyle_);
    TFmSetColor::SetPenColor(working_.R2Colorno, line2Colour_);
    TFmSetColor::SetPenWidth(working_.R2Width, line2Width_);
    TFmSetColor::SetLineStyle(working_.l2style, line2Style_);
}

void FigurePropertyDialog::ShowFormulas() {
    position_->SetFormula(working_.pV.DispType);
    radius_->SetFormula(working_.pr.DispType);
    ranges_[1].low->SetFormula(working_.prmLowStr.DispType);
    ranges_[1].high->SetFormula(working_.PrmHighStr.DispType);
    ranges_[2].low->SetFormula(working_.prm2LowStr.DispType);
    ranges_[2].high->SetFormula(working_.Prm2HighStr.DispType);
}

// Blank or whitespace-only bounds become -1 and 1, but only for the ranges the kind has. Switching
// a point to a surface therefore fills all four bounds, while bounds already typed are kept.
void FigurePropertyDialog::FillEmptyBounds() {
    const int count = ParameterRangeCount(working_.kind);
    auto fill = [](TVortanfunction& f, const char16_t* text) {
        if (f.TextType.find_first_not_of(u" \t") != std::u16string::npos) return;
        f.TextType = text;
        TokenizeFormula(f);
    };
    if (count >= 1) {
        fill(working_.prmLowStr, kDefaultLowerBound);
        fill(working_.PrmHighStr, kDefaultUpperBound);
    }
    if (count >= 2) {
        fill(working_.prm2LowStr, kDefaultLowerBound);
        fill(working_.Prm2HighStr, kDefaultUpperBound);
    }
}

// Checking the kind's button keeps the radio group correct when the kind is changed in code.
// Bounds are filled before ShowFormulas, so the pictures show the defaults.
void FigurePropertyDialog::ArrangeForKind() {
    const int kind = working_.kind;
    const int count = ParameterRangeCount(kind);
    kindButtons_[kind]->setChecked(true);
    FillEmptyBounds();
    ShowFormulas();
    radiusPanel_->setVisible(kind == KindSphere);
    pointPanel_->setVisible(kind != KindSurface && kind != KindEmpty);
    ranges_[1].panel->setVisible(count >= 1);
    ranges_[2].panel->setVisible(count >= 2);
    ranges_[1].lineOff->setVisible(kind == KindSurface);
    ranges_[2].lineOff->setVisible(kind == KindSurface);
    linePanel_->setVisible(kind == KindSphere || count > 0);
    frontBack_->setVisible(kind == KindSphere || kind == KindSurface);
    // The second line shows only when front/back is both visible and ticked; a curve hides it even
    // when FrontBackOn is set.
    secondLine_->setVisible(frontBack_->isVisible() && frontBack_->isChecked());
    synchronise_->setVisible(count > 0);
    ShowCaptionPresets();
    ColourPanels();
    UpdateDrag();
    // adjustSize shrinks the dialog after panels have been hidden.
    adjustSize();
}

void FigurePropertyDialog::ShowCaptionPresets() {
    // clear() would also wipe the edit text, so the text is saved and put back afterwards.
    const QString text = captionList_->currentText();
    captionList_->clear();
    for (const std::u16string& preset : CaptionPresets(letter_, working_.kind)) captionList_->addItem(Q(preset));
    captionList_->setEditText(text);
}

void FigurePropertyDialog::ColourPanels() {
    const QColor colour = SectionColour(working_.kind);
    for (QFrame* panel : {positionPanel_, radiusPanel_, pointPanel_, ranges_[1].panel, ranges_[2].panel, linePanel_,
                          captionPanel_}) {
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, colour);
        panel->setPalette(p);
    }
}

void FigurePropertyDialog::UpdateDrag() {
    // The record keeps the user's choice while the box is disabled, so that it comes back with a constant position.
    const bool allowed = DragAllowed(session_.doc, slot_, working_);
    // The box is disabled before it is unchecked, so the toggled handler ignores the forced
    // uncheck.
    drag_->setEnabled(allowed);
    drag_->setChecked(allowed && working_.canDrag);
}

void FigurePropertyDialog::SetKind(int kind) {
    // A refused kind re-checks the current kind's button, which undoes the radio click.
    if (kind < 0 || kind >= 8 || !allowed_[kind] || !ValidKind(kind)) {
        kindButtons_[working_.kind]->setChecked(true);
        return;
    }
    // Controls are read before the kind changes, so ticks and texts survive the rearrangement.
    ReadControls();
    working_.kind = static_cast<std::uint8_t>(kind);
    ArrangeForKind();
}

void FigurePropertyDialog::SetLabelPosition(int labelPos) {
    // Any value outside 0-13 becomes 0, meaning no position is set.
    working_.LabelPos = labelPos >= 0 && labelPos <= 13 ? labelPos : 0;
    for (int p = 1; p <= 13; ++p) labelButtons_[static_cast<std::size_t>(p)]->setChecked(p == working_.LabelPos);
}

void FigurePropertyDialog::ChooseCaptionPreset(int index) {
    // The index lines up with the list because ShowCaptionPresets filled it from the same
    // function, with the same letter and kind.
    const std::vector<std::u16string> presets = CaptionPresets(letter_, working_.kind);
    if (index < 0 || index >= static_cast<int>(presets.size())) return;
    working_.Caption = presets[static_cast<std::size_t>(index)];
    captionList_->setEditText(Q(working_.Caption));
    SetLabelPosition(LabelPositionAfterPreset(working_.LabelPos));
}

TVortanfunction& FigurePropertyDialog::FormulaOf(Formula which) {
    switch (which) {
        case Formula::Position: return working_.pV;
        case Formula::Radius: return working_.pr;
        case Formula::Low: return working_.prmLowStr;
        case Formula::High: return working_.PrmHighStr;
        case Formula::Low2: return working_.prm2LowStr;
        default: return working_.Prm2HighStr;
    }
}

void FigurePropertyDialog::SetFormulaText(Formula which, const std::u16string& text) {
    TVortanfunction& f = FormulaOf(which);
    f.TextType = text;
    TokenizeFormula(f);
    if (which == Formula::Position) working_.EquationDimension = 1;
    ShowFormulas();
    // Whether dragging is allowed depends on the position formula, so the drag box is refreshed
    // after a position change.
    if (which == Formula::Position) UpdateDrag();
}

void FigurePropertyDialog::EditFormula(Formula which) {
    if (!calculator_) return;
    // The origin's position cannot be edited.
    if (which == Formula::Position && slot_ == kOriginSlot) return;
    const bool bound = which != Formula::Position && which != Formula::Radius;
    std::u16string caption = which == Formula::Position ? std::u16string(1, letter_) + u" ="
                             : which == Formula::Radius ? u"r ="
                             : which == Formula::Low || which == Formula::Low2 ? u"Low"
                                                                                : u"High";
    TVortanfunction& f = FormulaOf(which);
    // The caret starts at the end of the existing text.
    const int caret = static_cast<int>(f.TextType.size());
    // When SetFunction returns false the edit is dropped. Bounds use kModeStripYEquals, while
    // position and radius pass the slot.
    if (!calculator_->SetFunction(Q(caption), 16, caret, SectionColour(working_.kind),
                                  bound ? kModeStripYEquals : slot_, f))
        return;
    // The calculator has already written f.TextType, so this call re-tokenizes it and refreshes
    // the pictures and the drag box.
    SetFormulaText(which, f.TextType);
}

void FigurePropertyDialog::ReadStep(int range) {
    if (range != 1 && range != 2) return;
    Real step = 0;
    // Unparsable text leaves both the stored step and the field text as they were.
    if (!ParseStep(ranges_[static_cast<std::size_t>(range)].step->text().toStdU16String(), step)) return;
    (range == 1 ? working_.prmD : working_.prm2D) = step;
}

void FigurePropertyDialog::StepUp(int range) {
    if (range != 1 && range != 2) return;
    // The field is read first, so a typed but unfinished value is the starting point. Typing 0.3
    // and pressing up gives 0.5.
    ReadStep(range);
    Real& step = range == 1 ? working_.prmD : working_.prm2D;
    step = vortan::StepUp(step);
    ranges_[static_cast<std::size_t>(range)].step->setText(Q(StepText(step)));
}

void FigurePropertyDialog::StepDown(int range) {
    if (range != 1 && range != 2) return;
    ReadStep(range);
    Real& step = range == 1 ? working_.prmD : working_.prm2D;
    step = vortan::StepDown(step);
    ranges_[static_cast<std::size_t>(range)].step->setText(Q(StepText(step)));
}

// Reached by a double-click on the step field. The field's text is rewritten only when the
// calculator returns true.
void FigurePropertyDialog::EditStep(int range) {
    if (!calculator_ || (range != 1 && range != 2)) return;
    QLineEdit* field = ranges_[static_cast<std::size_t>(range)].step;
    Real& step = range == 1 ? working_.prmD : working_.prm2D;
    Real value = step;
    if (calculator_->SetValuePlus(Q(u"Step="), field->font(), SectionColour(working_.kind), field, value)) {
        step = value;
        field->setText(Q(StepText(step)));
    }
}

// Deleting clears only the working copy, so the document changes only if OK is then pressed. The
// origin slot cannot be deleted.
void FigurePropertyDialog::DeleteFigure() {
    if (slot_ == kOriginSlot) return;
    working_ = session_.doc.EmptyFigure;
    working_.Caption = std::u16string(1, letter_);
    ShowValues();
}

// ReadControls comes first so that ShowValues does not wipe unsaved control values.
void FigurePropertyDialog::PasteParameters() {
    ReadControls();
    vortan::PasteParameters(session_.doc.DefaultFigure, working_);
    ShowValues();
}

void FigurePropertyDialog::PasteStyles() {
    ReadControls();
    vortan::PasteStyles(session_.doc.DefaultFigure, working_);
    ShowValues();
}

void FigurePropertyDialog::ReadControls() {
    working_.PAImage = pointAfterimage_->isChecked();
    // A disabled drag box holds a forced uncheck, so it is read only when enabled.
    if (drag_->isEnabled()) working_.canDrag = drag_->isChecked();
    working_.RAImage = lineAfterimage_->isChecked();
    working_.FrontBackOn = frontBack_->isChecked();
    working_.OutLIneOnly = outlineOnly_->isChecked();
    working_.prmsync = synchronise_->isChecked();
    working_.LineOff1 = ranges_[1].lineOff->isChecked();
    working_.Lineoff2 = ranges_[2].lineOff->isChecked();
    working_.Caption = captionList_->currentText().toStdU16String();
    const FigureChoices choices = Choices();
    // A letter that ParameterSlotOfLetter maps to 0 leaves the stored letter unchanged. Any other
    // letter is stored as the entry of kParameterLetters at that slot.
    if (const int p = ParameterSlotOfLetter(choices.parameterLetter)) working_.prmChar = kParameterLetters[p - 1];
    if (const int p = ParameterSlotOfLetter(choices.parameter2Letter)) working_.prm2Char = kParameterLetters[p - 1];
    // The steps are parsed last. Each one changes only when its field parses.
    ReadStep(1);
    ReadStep(2);
}

// The texts are passed raw, apart from trimmed letters, so that AcceptFigure checks exactly what
// the user typed.
FigureChoices FigurePropertyDialog::Choices() const {
    FigureChoices c;
    c.parameterLetter = ranges_[1].letter->text().trimmed().toStdU16String();
    c.stepText = ranges_[1].step->text().toStdU16String();
    c.parameter2Letter = ranges_[2].letter->text().trimmed().toStdU16String();
    c.step2Text = ranges_[2].step->text().toStdU16String();
    c.frontBack = frontBack_->isChecked();
    c.outlineOnly = outlineOnly_->isChecked();
    c.lineAfterimage = lineAfterimage_->isChecked();
    c.synchronise = synchronise_->isChecked();
    return c;
}

// When AcceptFigure returns nothing the dialog stays open. Otherwise it is hidden, the figure is
// committed, and accept() closes the dialog through done().
bool FigurePropertyDialog::TryAccept() {
    ReadControls();
    const auto accepted =
        AcceptFigure(session_.doc, session_.env, slot_, working_, Choices(), session_.messages);
    if (!accepted) return false;
    hide();
    CommitFigure(session_.doc, slot_, *accepted);
    accept();
    return true;
}

std::unique_ptr<QMenu> FigurePropertyDialog::BoundMenu(Formula which) {
    auto menu = std::make_unique<QMenu>();
    const bool lower = which == Formula::Low || which == Formula::Low2;
    for (const std::u16string& preset : lower ? LowerBoundPresets() : UpperBoundPresets())
        menu->addAction(Q(preset), this, [this, which, preset] { SetFormulaText(which, preset); });
    return menu;
}

std::unique_ptr<QMenu> FigurePropertyDialog::PasteMenu() {
    auto menu = std::make_unique<QMenu>();
    QMenu* paste = menu->addMenu(Q(u"設定内容の貼り付け"));
    const TPointFunction& model = session_.doc.DefaultFigure;
    // Each action is enabled according to the template figure's kind, which is the same test the
    // paste members apply.
    paste->addAction(Q(u"パラメータ情報"), this, [this] { PasteParameters(); })
        ->setEnabled(CanPasteParameters(model));
    paste->addAction(Q(u"色・太さ・線種"), this, [this] { PasteStyles(); })->setEnabled(CanPasteStyles(model));
    return menu;
}

QAbstractButton* FigurePropertyDialog::KindButton(int kind) const {
    return kind >= 0 && kind < 8 ? kindButtons_[static_cast<std::size_t>(kind)] : nullptr;
}

FormulaPictureBox* FigurePropertyDialog::Picture(Formula which) const {
    switch (which) {
        case Formula::Position: return position_;
        case Formula::Radius: return radius_;
        case Formula::Low: return ranges_[1].low;
        case Formula::High: return ranges_[1].high;
        case Formula::Low2: return ranges_[2].low;
        default: return ranges_[2].high;
    }
}

QCheckBox* FigurePropertyDialog::CheckBox(Check which) const {
    switch (which) {
        case Check::PointAfterimage: return pointAfterimage_;
        case Check::Drag: return drag_;
        case Check::LineAfterimage: return lineAfterimage_;
        case Check::FrontBack: return frontBack_;
        case Check::Synchronise: return synchronise_;
        case Check::LineOff1: return ranges_[1].lineOff;
        case Check::LineOff2: return ranges_[2].lineOff;
        default: return outlineOnly_;
    }
}

QLineEdit* FigurePropertyDialog::LetterField(int range) const {
    return range == 1 || range == 2 ? ranges_[static_cast<std::size_t>(range)].letter : nullptr;
}

QLineEdit* FigurePropertyDialog::StepField(int range) const {
    return range == 1 || range == 2 ? ranges_[static_cast<std::size_t>(range)].step : nullptr;
}

QLineEdit* FigurePropertyDialog::CaptionField() const { return captionList_->lineEdit(); }

QAbstractButton* FigurePropertyDialog::LabelPositionButton(int labelPos) const {
    return labelPos >= 1 && labelPos <= 13 ? labelButtons_[static_cast<std::size_t>(labelPos)] : nullptr;
}

bool FigurePropertyDialog::eventFilter(QObject* watched, QEvent* event) {
    for (int range = 1; range <= 2; ++range) {
        const RangeControls& c = ranges_[static_cast<std::size_t>(range)];
        // When the mouse enters a letter field, the palette is asked for a parameter letter. A
        // double-click on a step field opens the calculator and is consumed.
        if (watched == c.letter && event->type() == QEvent::Enter && palette_) palette_->GetPrmLetter(c.letter);
        if (watched == c.step && event->type() == QEvent::MouseButtonDblClick) {
            EditStep(range);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FigurePropertyDialog::OpenCalculatorForNewFigure() {
    // This runs at most once per dialog and never for the origin or without a calculator.
    if (calculatorOpened_ || !calculator_ || slot_ == kOriginSlot) return;
    calculatorOpened_ = true;
    // Deferring with a zero-delay timer lets the dialog finish showing before the calculator
    // opens.
    QTimer::singleShot(0, this, [this] { EditFormula(Formula::Position); });
}

void FigurePropertyDialog::showEvent(QShowEvent* event) {
    // Moves the dialog before the base show, so it appears at the last recorded position.
    if (positioned_) move(lastPosition_);
    QDialog::showEvent(event);
    OpenCalculatorForNewFigure();
}

void FigurePropertyDialog::done(int result) {
    // Every close path, including OK, Cancel and Escape, passes through done, so the position is
    // always recorded.
    lastPosition_ = pos();
    positioned_ = true;
    QDialog::done(result);
}

}  // namespace vortan
