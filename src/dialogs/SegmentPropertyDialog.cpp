/*
 * Edits a private copy of one connected figure through Qt controls and writes it back to the
 * session only on a successful OK. Construction builds every panel, then ShowRecord pushes the
 * copy into them. From then on each control writes its change straight into seg_, and UpdatePanels
 * and RefreshCaptionPresets work out again which controls show. Style buttons open the palette's
 * choosers on click or hover, and their callbacks write into seg_ while the dialog lives.
 * AcceptEdits either deletes the figure, shows the validator's warning and stays open, or stores
 * the validated record; every close records the window position and notifies the document
 * observer.
 */
#include "dialogs/SegmentPropertyDialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/CalcForm.h"
#include "dialogs/CaptionPositions.h"
#include "dialogs/SegmentAcceptance.h"
#include "dialogs/SegmentPresets.h"

namespace vortan {

// Shared by all instances, so each new dialog opens where the previous one closed.
std::optional<QPoint> SegmentPropertyDialog::lastPosition_;

namespace {

// Positions run from 1 to 13; positionButtons_ has 14 slots and slot 0 stays null.
constexpr int kPositionCount = 13;

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

struct ShapeEntry {
    int shape;
    const char16_t* caption;
};

// Listing order fixes the grid place: entry i sits at row i/5, column i%5. ShapeAngle and
// ShapeRightAngle share the caption "角".
constexpr ShapeEntry kShapes[] = {
    {ShapeSegment, u"線分"},   {ShapeLine, u"直線"},     {ShapeArrow, u"矢線"},      {ShapeRectangle, u"矩形"},
    {ShapePolyline, u"折れ線"}, {ShapePolygon, u"多角形"}, {ShapeAngle, u"角"},       {ShapeRay, u"半直線"},
    {ShapeArc, u"円弧"},       {ShapePyramid, u"角錐"},   {ShapePrism, u"角柱"},      {ShapeSphere, u"球"},
    {ShapeCircle, u"円"},      {ShapePlane, u"平面"},     {ShapeRightAngle, u"角"},
};

QToolButton* MakeStyleButton(QWidget* parent, const QString& text = {}) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setMinimumSize(28, 22);
    return button;
}

}  // namespace

SegmentPropertyDialog::SegmentPropertyDialog(Session& session, int number, TFmSetColor* palette, QWidget* parent,
                                             TCalcForm* calculator)
    : QDialog(parent),
      session_(session),
      number_(number),
      palette_(palette),
      calculator_(calculator),
      seg_(session.segments.SItem(number)) {
    setWindowTitle(Q(u"連結図形のプロパティ"));
    // seg_ is a value member copied from the session's record, so edits never reach the session
    // until StoreFigure; the controls must exist before ShowRecord fills them.
    BuildLayout();
    ShowRecord();
    if (lastPosition_) move(*lastPosition_);
}

SegmentPropertyDialog::~SegmentPropertyDialog() = default;

QRadioButton* SegmentPropertyDialog::ShapeButton(int shape) const {
    // Null for out-of-range shapes and for any shape without an entry in kShapes; SelectShape then
    // checks the hidden none button instead.
    return shape >= 0 && shape < static_cast<int>(shapeButtons_.size()) ? shapeButtons_[static_cast<std::size_t>(shape)]
                                                                        : nullptr;
}

QToolButton* SegmentPropertyDialog::PositionButton(int position) const {
    return position >= 1 && position <= kPositionCount ? positionButtons_[static_cast<std::size_t>(position)] : nullptr;
}

void SegmentPropertyDialog::BuildLayout() {
    auto* layout = new QVBoxLayout(this);
    vertexField_ = new QLineEdit(this);
    // The limit counts every character in the field, spaces included.
    vertexField_->setMaxLength(kMaxVertices);
    vertexField_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(vertexField_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        BuildVertexMenu()->exec(vertexField_->mapToGlobal(at));
    });
    // Caption presets depend on the vertex letters, so every edit of this field rebuilds them.
    connect(vertexField_, &QLineEdit::textChanged, this, [this] { RefreshCaptionPresets(); });
    layout->addWidget(vertexField_);
    layout->addWidget(BuildShapePanel());
    layout->addWidget(BuildStylePanel());
    layout->addWidget(BuildCaptionPanel());
    layout->addWidget(BuildButtonRow());
}

QWidget* SegmentPropertyDialog::BuildShapePanel() {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    auto* group = new QButtonGroup(panel);
    // An exclusive QButtonGroup cannot be left with nothing checked, so this hidden button stands
    // for ShapeNone and lets "削 除" clear every visible shape button.
    auto* none = new QRadioButton(panel);
    none->hide();
    group->addButton(none);
    shapeButtons_[ShapeNone] = none;
    int index = 0;
    for (const ShapeEntry& entry : kShapes) {
        auto* button = new QRadioButton(Q(entry.caption), panel);
        group->addButton(button);
        shapeButtons_[static_cast<std::size_t>(entry.shape)] = button;
        grid->addWidget(button, index / 5, index % 5);
        ++index;
        const int shape = entry.shape;
        connect(button, &QRadioButton::clicked, this, [this, shape] { SelectShape(shape); });
    }
    return panel;
}

QWidget* SegmentPropertyDialog::BuildStylePanel() {
    stylePanel_ = new QWidget(this);
    auto* column = new QVBoxLayout(stylePanel_);
    auto* boxes = new QHBoxLayout;
    afterimageBox_ = new QCheckBox(Q(u"残像"), stylePanel_);
    frontBackBox_ = new QCheckBox(Q(u"表裏の区別"), stylePanel_);
    optionBox_ = new QCheckBox(stylePanel_);
    boxes->addWidget(afterimageBox_);
    boxes->addWidget(frontBackBox_);
    boxes->addWidget(optionBox_);
    column->addLayout(boxes);
    firstStyle_ = BuildStyleRow(stylePanel_);
    secondStyle_ = BuildStyleRow(stylePanel_);
    column->addWidget(firstStyle_.panel);
    column->addWidget(secondStyle_.panel);
    // The check boxes write straight into seg_; when ShowStyleButtons sets them, these handlers
    // also fire and write back the same values.
    connect(afterimageBox_, &QCheckBox::toggled, this, [this](bool on) { seg_.AImage = on; });
    // The second style row's visibility depends on this box, hence the call to UpdatePanels.
    connect(frontBackBox_, &QCheckBox::toggled, this, [this](bool on) {
        seg_.frontBackOn = on;
        UpdatePanels();
    });
    connect(optionBox_, &QCheckBox::toggled, this, [this](bool on) { seg_.option1 = on; });
    stylePanel_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(stylePanel_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { BuildStyleMenu()->exec(stylePanel_->mapToGlobal(at)); });
    return stylePanel_;
}

SegmentPropertyDialog::StyleButtons SegmentPropertyDialog::BuildStyleRow(QWidget* parent) {
    StyleButtons row;
    row.panel = new QWidget(parent);
    auto* layout = new QHBoxLayout(row.panel);
    layout->setContentsMargins(0, 0, 0, 0);
    row.colour = MakeStyleButton(row.panel);
    row.width = MakeStyleButton(row.panel);
    row.style = MakeStyleButton(row.panel);
    row.fill = MakeStyleButton(row.panel, Q(u"領域"));
    row.pattern = MakeStyleButton(row.panel);
    for (QToolButton* button : {row.colour, row.width, row.style, row.fill, row.pattern}) {
        layout->addWidget(button);
        // The filter makes hovering over a style button open its chooser, just as a click does.
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, button] { OpenChooser(button); });
    }
    layout->addStretch();
    return row;
}

QWidget* SegmentPropertyDialog::BuildCaptionPanel() {
    captionPanel_ = new QWidget(this);
    auto* layout = new QHBoxLayout(captionPanel_);
    captionField_ = new QComboBox(captionPanel_);
    captionField_->setEditable(true);
    // Typed text is never added as an item, so the list only ever holds the current presets.
    captionField_->setInsertPolicy(QComboBox::NoInsert);
    captionField_->setMinimumWidth(180);
    MarkupMenuOptions options;
    options.calculatorFormula = CalculatorFormulaEntry(calculator_);
    markupMenu_ = std::make_unique<MarkupMenu>(captionField_->lineEdit(), &session_.doc, std::move(options));
    // Picking a preset also makes sure the caption has a position.
    connect(captionField_, &QComboBox::activated, this, [this] { CaptionPresetChosen(); });
    layout->addWidget(captionField_, 1);
    auto* positions = new QGridLayout;
    positions->setSpacing(1);
    for (int p = 1; p <= kPositionCount; ++p) {
        auto* button = new QToolButton(captionPanel_);
        button->setCheckable(true);
        button->setText(QString::number(p));
        button->setFixedSize(22, 18);
        // kCaptionPositionCells gives each position's grid row and column; its index 0 is not read
        // here.
        positions->addWidget(button, kCaptionPositionCells[p][0], kCaptionPositionCells[p][1]);
        positionButtons_[static_cast<std::size_t>(p)] = button;
        connect(button, &QToolButton::clicked, this, [this, p] { PositionClicked(p); });
    }
    layout->addLayout(positions);
    return captionPanel_;
}

QWidget* SegmentPropertyDialog::BuildButtonRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    okButton_ = new QPushButton(Q(u" O K "), row);
    deleteButton_ = new QPushButton(Q(u"削 除"), row);
    cancelButton_ = new QPushButton(Q(u"ｷｬﾝｾﾙ"), row);
    // Only OK is the default button, so Enter accepts the dialog rather than deleting or
    // cancelling.
    okButton_->setDefault(true);
    deleteButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    layout->addStretch();
    layout->addWidget(okButton_);
    layout->addWidget(deleteButton_);
    layout->addWidget(cancelButton_);
    connect(okButton_, &QPushButton::clicked, this, [this] { AcceptEdits(); });
    // Delete only marks the shape as none; the figure is removed when OK is then pressed.
    connect(deleteButton_, &QPushButton::clicked, this, [this] { SelectShape(ShapeNone); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    return row;
}

void SegmentPropertyDialog::ShowRecord() {
    vertexField_->setText(Q(VertexText(seg_.vertex)));
    // The caption text is set before SelectShape, so RefreshCaptionPresets keeps it when it
    // rebuilds the list.
    captionField_->setEditText(Q(seg_.caption));
    optionBox_->setChecked(seg_.option1);
    SelectShape(seg_.SegType);
    ShowStyleButtons();
    ShowPositions();
}

void SegmentPropertyDialog::ShowStyleButtons() {
    const bool frontBack = seg_.frontBackOn;
    afterimageBox_->setChecked(seg_.AImage);
    frontBackBox_->setChecked(frontBack);
    TFmSetColor::SetPenColor(seg_.colorno, firstStyle_.colour);
    TFmSetColor::SetPenWidth(seg_.LWidth, firstStyle_.width);
    TFmSetColor::SetLineStyle(seg_.Lstyle, firstStyle_.style);
    TFmSetColor::SetPenColor(seg_.DcolorNO, firstStyle_.fill);
    TFmSetColor::SetAreaPtn2(seg_.PtnNo, firstStyle_.pattern);
    TFmSetColor::SetPenColor(seg_.color2no, secondStyle_.colour);
    TFmSetColor::SetPenWidth(seg_.Lwidth2, secondStyle_.width);
    TFmSetColor::SetLineStyle(seg_.Lstyle2, secondStyle_.style);
    TFmSetColor::SetPenColor(seg_.Dcolor2no, secondStyle_.fill);
    TFmSetColor::SetAreaPtn2(seg_.ptn2No, secondStyle_.pattern);
    UpdatePanels();
}

void SegmentPropertyDialog::SelectShape(int shape) {
    // SegType is a byte; the shape is stored even when no button matches it.
    seg_.SegType = static_cast<std::uint8_t>(shape);
    if (QRadioButton* button = ShapeButton(shape)) {
        button->setChecked(true);
    } else {
        shapeButtons_[ShapeNone]->setChecked(true);
    }
    UpdatePanels();
    RefreshCaptionPresets();
}

void SegmentPropertyDialog::UpdatePanels() {
    const int shape = seg_.SegType;
    const bool fill = ShapeHasFill(shape);
    const bool secondFill = ShapeHasSecondFill(shape);
    firstStyle_.fill->setEnabled(fill);
    firstStyle_.pattern->setEnabled(fill);
    // The pattern button shows only while a fill colour is chosen; a fill of kNoColour hides it.
    firstStyle_.pattern->setVisible(seg_.DcolorNO != kNoColour);
    secondStyle_.fill->setEnabled(secondFill);
    secondStyle_.pattern->setEnabled(secondFill);
    secondStyle_.pattern->setVisible(seg_.Dcolor2no != kNoColour);
    const std::u16string option = ShapeOptionCaption(shape);
    optionBox_->setText(Q(option));
    optionBox_->setVisible(!option.empty());
    captionPanel_->setVisible(ShapeHasCaption(shape));
    const bool frontBack = ShapeHasFrontBack(shape);
    frontBackBox_->setVisible(frontBack);
    // The second pen row shows only when the shape supports front/back and the box is ticked.
    secondStyle_.panel->setVisible(frontBack && frontBackBox_->isChecked());
}

void SegmentPropertyDialog::RefreshCaptionPresets() {
    const QString text = captionField_->currentText();
    // clear() wipes the edit text, so the text is saved and restored; signals are blocked so the
    // rebuild fires no activated handler.
    captionField_->blockSignals(true);
    captionField_->clear();
    for (const std::u16string& preset : SegmentCaptionPresets(seg_.SegType, vertexField_->text().toStdU16String()))
        captionField_->addItem(Q(preset));
    captionField_->setEditText(text);
    captionField_->blockSignals(false);
}

void SegmentPropertyDialog::CaptionPresetChosen() {
    // A caption position of 0 means none; a chosen preset gets position 1 unless a position is
    // already set.
    if (seg_.labelpos < 1) seg_.labelpos = 1;
    ShowPositions();
}

void SegmentPropertyDialog::PositionClicked(int position) {
    // Clicking the selected position clears it: with labelpos 5, a click on 5 gives 0, while a
    // click on 7 gives 7.
    seg_.labelpos = seg_.labelpos == position ? 0 : position;
    ShowPositions();
}

void SegmentPropertyDialog::ShowPositions() {
    // Checkable buttons toggle themselves on click, so all of them are set again from labelpos.
    for (int p = 1; p <= kPositionCount; ++p)
        positionButtons_[static_cast<std::size_t>(p)]->setChecked(seg_.labelpos == p);
}

bool SegmentPropertyDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only the style-row buttons have this filter installed; the event still goes on to QDialog.
    if (event->type() == QEvent::Enter)
        if (auto* button = qobject_cast<QToolButton*>(watched)) OpenChooser(button);
    return QDialog::eventFilter(watched, event);
}

void SegmentPropertyDialog::OpenChooser(QToolButton* button) {
    // palette_ is a QPointer, so a destroyed palette reads as null here; disabled fill and pattern
    // buttons open nothing.
    if (!palette_ || !button->isEnabled()) return;
    // Chooser callbacks may run after the dialog is gone, so each one checks self before touching
    // its reference into seg_.
    QPointer<SegmentPropertyDialog> self(this);
    const bool second = button->parentWidget() == secondStyle_.panel;
    StyleButtons& row = second ? secondStyle_ : firstStyle_;
    // Colour choices also repaint the button and rerun UpdatePanels, because a fill colour decides
    // whether the pattern button shows.
    auto colour = [self, button](Colour& field) {
        return [self, button, &field](Colour c) {
            if (!self) return;
            field = c;
            TFmSetColor::SetPenColor(c, button);
            self->UpdatePanels();
        };
    };
    // Width, line style and pattern callbacks only store the number.
    auto number = [self](std::uint8_t& field) {
        return [self, &field](std::uint8_t n) {
            if (self) field = n;
        };
    };
    // A button matches at most one of these tests; second picks the fields of the front/back row.
    if (button == row.colour) palette_->GetPenColor(colour(second ? seg_.color2no : seg_.colorno), button);
    if (button == row.fill) palette_->GetPenColor(colour(second ? seg_.Dcolor2no : seg_.DcolorNO), button);
    if (button == row.width) palette_->GetPenWidth(number(second ? seg_.Lwidth2 : seg_.LWidth), button);
    if (button == row.style) palette_->GetLineStyle(number(second ? seg_.Lstyle2 : seg_.Lstyle), button);
    if (button == row.pattern) palette_->GetAreaPtn2(number(second ? seg_.ptn2No : seg_.PtnNo), button);
}

std::unique_ptr<QMenu> SegmentPropertyDialog::BuildVertexMenu() {
    // The menu has no parent; the returned pointer owns it.
    auto menu = std::make_unique<QMenu>();
    for (const std::u16string& entry : VertexMenuEntries(session_.doc, vertexField_->text().toStdU16String())) {
        // Only the entry's first character is inserted, so "O（原点）" inserts "O".
        const QString letter = Q(entry.substr(0, 1));
        menu->addAction(Q(entry), this, [this, letter] { vertexField_->insert(letter); });
    }
    return menu;
}

std::unique_ptr<QMenu> SegmentPropertyDialog::BuildStyleMenu() {
    auto menu = std::make_unique<QMenu>();
    QMenu* paste = menu->addMenu(Q(u"設定内容の貼り付け"));
    QAction* style = paste->addAction(Q(u"色・太さ・線種"), this, [this] { PasteStyle(); });
    // StoreFigure sets DefaultSegment each time it stores a figure; while that default's shape is
    // none there is nothing to paste.
    style->setEnabled(session_.doc.DefaultSegment.SegType != ShapeNone);
    return menu;
}

void SegmentPropertyDialog::PasteStyle() {
    PasteSegmentStyle(session_.doc.DefaultSegment, seg_);
    // Every style control is reloaded, since the paste changed all of them at once.
    ShowStyleButtons();
}

// True while number_ lies between 1 and the document's last used segment number.
bool SegmentPropertyDialog::InUse() const { return number_ >= 1 && number_ <= session_.doc.Segments.LastNo; }

void SegmentPropertyDialog::AcceptEdits() {
    // A figure number outside the used range is never written; the dialog just closes as
    // cancelled.
    if (!InUse()) {
        reject();
        return;
    }
    if (seg_.SegType == ShapeNone) {
        DeleteFigure();
        accept();
        return;
    }
    SegmentForm form;
    form.shape = seg_.SegType;
    form.vertices = vertexField_->text().toStdU16String();
    form.caption = captionField_->currentText().toStdU16String();
    form.frontBack = frontBackBox_->isChecked();
    form.option = optionBox_->isChecked();
    form.labelPos = seg_.labelpos;
    // AcceptSegment checks the form against the document; a non-empty message means refusal, and
    // the dialog stays open for correction.
    SegmentAcceptance result = AcceptSegment(session_.doc, seg_, form);
    if (!result.message.empty()) {
        session_.messages.ShowMessage(result.message, MessageKind::Warning);
        return;
    }
    // The stored record is the one AcceptSegment returned, not seg_ as edited.
    seg_ = result.record;
    StoreFigure();
    accept();
}

void SegmentPropertyDialog::DeleteFigure() {
    // The figure is removed from the picture and the document before its picture slot is cleared
    // and a redraw is requested.
    session_.picture.Bpnt.deleteSeg(number_);
    session_.doc.DeleteSegment(number_, true);
    session_.picture.Bpnt.ClearSeg(number_);
    session_.doc.Observer().RedrawRequested();
}

void SegmentPropertyDialog::StoreFigure() {
    // The stored look becomes the document's default, which the style menu's paste copies.
    session_.doc.DefaultSegment = seg_;
    session_.doc.TakeSnapshot();
    session_.segments.SetItem(number_, seg_);
}

void SegmentPropertyDialog::done(int result) {
    // done runs on every close path, accept and reject alike, so the position is saved and the
    // data panel notified each time.
    lastPosition_ = pos();
    QDialog::done(result);
    session_.doc.Observer().SegmentRowsChanged();
}

}  // namespace vortan
