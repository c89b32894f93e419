/*
 * Builds the three-page options dialog, fills its controls from the document through ShowForm, and
 * reads them back as an OptionsForm value through Form. Each page's "初期化" goes through ResetPage,
 * which reads the whole form, resets one page and shows the form again; only the view page is
 * stored at once. " O K " runs AcceptOptions: it checks the table-size fields, asks before a
 * shrink that loses text, and only then stores everything through ApplyOptions and closes.
 * basePoint_ carries the base-point formula between the calculator and Form, since no control
 * holds it, and a static keeps the last closing position for the next dialog.
 */
#include "dialogs/OptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

#include "dialogs/CalcForm.h"
#include "dialogs/FigurePropertyWidgets.h"
#include "formula/Compiler.h"

namespace vortan {

// Shared by every dialog: done writes it on each close and the constructor reads it, so a new
// dialog opens where the last one closed.
std::optional<QPoint> OptionsDialog::lastPosition_;

namespace {

// Tab indices; they must match the order of addTab in the constructor and the indices into
// resetButtons_.
constexpr int kGraphPage = 0;
constexpr int kViewPage = 1;
constexpr int kFunctionPage = 2;
// Longer than any accepted size, so that a typed number still reaches the range check.
constexpr int kSizeFieldLength = 9;

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

QCheckBox* AddCheckBox(QLayout* layout, QWidget* parent, const char16_t* caption) {
    auto* box = new QCheckBox(Q(caption), parent);
    layout->addWidget(box);
    return box;
}

QRadioButton* AddRadio(QLayout* layout, QWidget* parent, const char16_t* caption) {
    auto* button = new QRadioButton(Q(caption), parent);
    layout->addWidget(button);
    return button;
}

// A titled group of two choices side by side.
std::pair<QRadioButton*, QRadioButton*> AddChoicePair(QLayout* layout, QWidget* page, const char16_t* title,
                                                      const char16_t* first, const char16_t* second) {
    auto* group = new QGroupBox(Q(title), page);
    auto* row = new QHBoxLayout(group);
    layout->addWidget(group);
    // Both buttons have the group as parent, so Qt's auto-exclusive radio buttons make them a
    // single choice.
    QRadioButton* a = AddRadio(row, group, first);
    return {a, AddRadio(row, group, second)};
}

}  // namespace

OptionsDialog::OptionsDialog(Session& session, TCalcForm* calculator, QWidget* parent, TWindowState* windowState)
    : QDialog(parent), session_(session), calculator_(calculator), windowState_(windowState) {
    setWindowTitle(Q(u"オプション"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->addTab(BuildGraphPage(), Q(u"グラフ"));
    pages_->addTab(BuildViewPage(), Q(u"視点"));
    pages_->addTab(BuildFunctionPage(), Q(u"関数"));
    layout->addWidget(pages_);
    layout->addWidget(BuildButtonRow());
    // Runs only after every page is built, because ShowForm writes to every control pointer;
    // without a window state the drag direction reads as 1, "対象の移動".
    ShowForm(ReadOptionsForm(session_.doc, windowState_ ? windowState_->DragReverse : 1));
    if (lastPosition_) move(*lastPosition_);
}

OptionsDialog::~OptionsDialog() = default;

QWidget* OptionsDialog::BuildGraphPage() {
    // The page gets no parent here; addTab in the constructor takes it over.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    showSync_ = AddCheckBox(layout, page, u"連結図形の表示は端点の表示に依存");
    showProperty_ = AddCheckBox(layout, page, u"マウスでの描画後，プロパティを表示する");
    guideLine_ = AddCheckBox(layout, page, u"ドラッグ時にガイドラインを表示する");
    labelFix_ = AddCheckBox(layout, page, u"ラベル位置を固定する");
    axisColour_ = AddCheckBox(layout, page, u"座標軸をカラー表示する");

    auto* arcRow = new QHBoxLayout;
    auto* arcLabel = new QLabel(Q(u"角の弧の大きさ"), page);
    arcSize_ = new QComboBox(page);
    arcSize_->setEditable(true);
    // Typed text is not added to the list; Form passes the raw text on, and ChosenArcSize keeps
    // the current size unless the text is a whole number in 4..200.
    arcSize_->setInsertPolicy(QComboBox::NoInsert);
    arcSize_->addItems({"12", "18", "24", "30", "36", "42", "50"});
    arcLabel->setBuddy(arcSize_);
    arcRow->addWidget(arcLabel);
    arcRow->addWidget(arcSize_);
    arcRow->addStretch();
    layout->addLayout(arcRow);

    auto* density = new QGroupBox(Q(u"残像の濃さ"), page);
    auto* densityRow = new QHBoxLayout(density);
    const char16_t* levels[] = {u"100%", u"75%", u"50%", u"25%", u"0%"};
    // The button index is the stored AfterImageColorNo, so level 0 is "100%" and level 4 is "0%".
    for (std::size_t level = 0; level < density_.size(); ++level)
        density_[level] = AddRadio(densityRow, density, levels[level]);
    layout->addWidget(density);

    // Kept for the options they store; the page does not offer them.
    drawOnDrag_ = AddCheckBox(layout, page, u"ドラッグ中に描画する");
    sphereFix_ = AddCheckBox(layout, page, u"球の子午線を座標平面と平行にする");
    meshOnDrag_ = AddCheckBox(layout, page, u"ドラッグ中にメッシュを表示する");
    // Hidden, but Form and ShowForm still read and write them, so their stored values pass through
    // the dialog unchanged.
    for (QCheckBox* hidden : {drawOnDrag_, sphereFix_, meshOnDrag_}) hidden->setVisible(false);

    layout->addStretch();
    AddResetButton(page, kGraphPage);
    return page;
}

QWidget* OptionsDialog::BuildViewPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    limitVertical_ = AddCheckBox(layout, page, u"鉛直角を-90～90°に制限する");

    std::tie(moveObject_, moveEye_) = AddChoicePair(layout, page, u"マウスのドラッグ", u"対象の移動", u"視点の移動");

    auto* base = new QGroupBox(Q(u"基点"), page);
    auto* baseRow = new QHBoxLayout(base);
    basePicture_ = new FormulaPictureBox(base);
    // With no calculator the picture is disabled; EditBasePoint checks the pointer again in case
    // it is called directly.
    basePicture_->setEnabled(calculator_ != nullptr);
    baseRow->addWidget(basePicture_);
    connect(basePicture_, &FormulaPictureBox::clicked, this, &OptionsDialog::EditBasePoint);
    layout->addWidget(base);

    // The stereo choice has no function here; it stays hidden.
    stereoGroup_ = new QGroupBox(page);
    auto* stereoRow = new QHBoxLayout(stereoGroup_);
    // Nothing keeps these buttons, and nothing reads them.
    for (const char16_t* caption : {u"交差法", u"平行法", u"2色"}) AddRadio(stereoRow, stereoGroup_, caption);
    stereoGroup_->setVisible(false);
    layout->addWidget(stereoGroup_);

    layout->addStretch();
    AddResetButton(page, kViewPage);
    return page;
}

QWidget* OptionsDialog::BuildFunctionPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    std::tie(radians_, degrees_) = AddChoicePair(layout, page, u"角の単位", u"弧度法", u"度数法");
    std::tie(naturalLog_, commonLog_) = AddChoicePair(layout, page, u"log の扱い", u"自然対数", u"常用対数");

    auto* size = new QGroupBox(Q(u"行 × 列"), page);
    auto* sizeRow = new QHBoxLayout(size);
    rows_ = new QLineEdit(size);
    columns_ = new QLineEdit(size);
    for (QLineEdit* field : {rows_, columns_}) {
        field->setMaxLength(kSizeFieldLength);
        field->setAlignment(Qt::AlignRight);
    }
    rows_->setAccessibleName(Q(u"行"));
    columns_->setAccessibleName(Q(u"列"));
    sizeRow->addWidget(rows_);
    sizeRow->addWidget(new QLabel(Q(u"×"), size));
    sizeRow->addWidget(columns_);
    sizeRow->addStretch();
    layout->addWidget(size);

    layout->addStretch();
    AddResetButton(page, kFunctionPage);
    return page;
}

// Adds a right-aligned button row at the bottom of the page and records it at
// resetButtons_[index], so index must be 0..2.
QPushButton* OptionsDialog::AddResetButton(QWidget* page, int index) {
    auto* row = new QHBoxLayout;
    auto* button = new QPushButton(Q(u"初期化"), page);
    // Enter anywhere in the dialog means " O K ", not the button that happens to have the focus.
    button->setAutoDefault(false);
    // One slot serves all three pages; the captured index picks the page to reset.
    connect(button, &QPushButton::clicked, this, [this, index] { ResetPage(index); });
    row->addStretch();
    row->addWidget(button);
    // Relies on each Build*Page giving its page a QVBoxLayout before calling this.
    static_cast<QVBoxLayout*>(page->layout())->addLayout(row);
    resetButtons_[static_cast<std::size_t>(index)] = button;
    return button;
}

QWidget* OptionsDialog::BuildButtonRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    okButton_ = new QPushButton(Q(u" O K "), row);
    cancelButton_ = new QPushButton(Q(u"ｷｬﾝｾﾙ"), row);
    // Enter presses " O K "; the reset and cancel buttons turn auto-default off so that they never
    // take this role.
    okButton_->setDefault(true);
    cancelButton_->setAutoDefault(false);
    layout->addWidget(okButton_);
    layout->addWidget(cancelButton_);
    connect(okButton_, &QPushButton::clicked, this, &OptionsDialog::AcceptOptions);
    // Cancel only rejects, so nothing is stored; done still records the position.
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    return row;
}

QRadioButton* OptionsDialog::DensityButton(int level) const {
    // Out of range gives null; ShowForm relies on this, so a stored AfterImageColorNo outside 0..4
    // leaves the current button checked.
    return level >= 0 && level < static_cast<int>(density_.size()) ? density_[static_cast<std::size_t>(level)] : nullptr;
}

QPushButton* OptionsDialog::ResetButton(int page) const {
    return page >= 0 && page < static_cast<int>(resetButtons_.size()) ? resetButtons_[static_cast<std::size_t>(page)]
                                                                       : nullptr;
}

OptionsForm OptionsDialog::Form() const {
    OptionsForm form;
    form.ShowSync = showSync_->isChecked();
    form.Showproperty = showProperty_->isChecked();
    form.ShowMeshOnDrag = guideLine_->isChecked();
    form.LabelPosFix = labelFix_->isChecked();
    form.AxisColorOn = axisColour_->isChecked();
    form.ArcSize = arcSize_->currentText().toStdU16String();
    for (std::size_t level = 0; level < density_.size(); ++level)
        if (density_[level]->isChecked()) form.AfterImageColorNo = static_cast<int>(level);
    form.DrawOnDrag = drawOnDrag_->isChecked();
    form.SphereMFix = sphereFix_->isChecked();
    form.MeshWhileDragging = meshOnDrag_->isChecked();
    form.LimitVertical = limitVertical_->isChecked();
    // -1 only when "視点の移動" is checked; otherwise 1.
    form.DragReverse = moveEye_->isChecked() ? -1 : 1;
    // The base point comes from basePoint_, which EditBasePoint and ShowForm keep, not from a
    // control.
    form.BasePointFormula = basePoint_;
    form.AngleMode = degrees_->isChecked() ? 2 : 1;
    form.LogMode = commonLog_->isChecked() ? 1 : 2;
    form.Rows = rows_->text().toStdU16String();
    form.Columns = columns_->text().toStdU16String();
    return form;
}

void OptionsDialog::ShowForm(const OptionsForm& form) {
    showSync_->setChecked(form.ShowSync);
    showProperty_->setChecked(form.Showproperty);
    guideLine_->setChecked(form.ShowMeshOnDrag);
    labelFix_->setChecked(form.LabelPosFix);
    axisColour_->setChecked(form.AxisColorOn);
    arcSize_->setCurrentText(Q(form.ArcSize));
    if (QRadioButton* level = DensityButton(form.AfterImageColorNo)) level->setChecked(true);
    drawOnDrag_->setChecked(form.DrawOnDrag);
    sphereFix_->setChecked(form.SphereMFix);
    meshOnDrag_->setChecked(form.MeshWhileDragging);
    limitVertical_->setChecked(form.LimitVertical);
    (form.DragReverse < 0 ? moveEye_ : moveObject_)->setChecked(true);
    basePoint_ = form.BasePointFormula;
    basePicture_->SetFormula(basePoint_.DispType);
    (form.AngleMode == 2 ? degrees_ : radians_)->setChecked(true);
    (form.LogMode == 1 ? commonLog_ : naturalLog_)->setChecked(true);
    rows_->setText(Q(form.Rows));
    columns_->setText(Q(form.Columns));
}

void OptionsDialog::ResetPage(int page) {
    // Starts from the current controls, so unsaved edits on other pages survive a reset; the graph
    // page's reset also ticks the view page's vertical limit.
    OptionsForm form = Form();
    switch (page) {
    case kGraphPage: ResetGraphPage(form); break;
    case kViewPage: ResetViewPage(form); break;
    case kFunctionPage: ResetFunctionPage(form); break;
    default: return;
    }
    ShowForm(form);
    // Graph and function resets only change the controls and wait for " O K "; the view page's
    // reset is stored now and then redrawn.
    if (page != kViewPage) return;
    ApplyViewPage(session_, form, windowState_);
    Applied();
}

void OptionsDialog::EditBasePoint() {
    if (!calculator_) return;
    // Works on a copy, so a cancelled calculator or a refused formula leaves basePoint_ as it was.
    TVortanfunction edited = basePoint_;
    // Puts the caret after the formula's existing text.
    const int caret = static_cast<int>(edited.TextType.size());
    if (!calculator_->SetFunction(Q(u"基点="), 16, caret, QColor(Qt::lightGray), kModeCalculator, edited, font()))
        return;
    // A formula that reaches baseP is refused with an error message, and the previous base point
    // stays.
    if (BasePointRefersToItself(edited, session_.env)) {
        session_.messages.ShowMessage(kBasePointCircularMessage, MessageKind::Error);
    } else {
        basePoint_ = edited;
    }
    // Redraws the picture in both cases, from the formula now held.
    basePicture_->SetFormula(basePoint_.DispType);
}

void OptionsDialog::ShowTableSize(const TableSizeCheck& check) {
    rows_->setText(Q(check.rowsText));
    columns_->setText(Q(check.columnsText));
    // firstBadField 2 selects the columns field; any other value, 1 or 0, selects the rows field.
    QLineEdit* field = check.firstBadField == 2 ? columns_ : rows_;
    // Shows the "関数" page first, so the focused and selected field is visible.
    pages_->setCurrentIndex(kFunctionPage);
    field->setFocus();
    field->selectAll();
}

void OptionsDialog::AcceptOptions() {
    const TableSizeCheck size =
        CheckTableSize(rows_->text().toStdU16String(), columns_->text().toStdU16String(), session_.doc.table);
    if (!size.accepted) {
        ShowTableSize(size);
        // A message appears only for text that is not a whole number; an out-of-range number is
        // just corrected in its field.
        if (!size.message.empty()) session_.messages.ShowMessage(size.message, MessageKind::Warning);
        return;
    }
    // The question comes only when the new size drops cells holding text; declining shows the
    // corrected sizes and keeps the dialog open.
    if (TableLosesData(session_.doc.table, size.rows, size.columns) &&
        !session_.messages.Confirm(kTableShrinkMessage, MessageKind::Warning)) {
        ShowTableSize(size);
        return;
    }
    hide();
    // The checked row and column counts are passed separately from the form.
    ApplyOptions(session_, Form(), size.rows, size.columns, windowState_);
    accept();
    // Runs after accept, so the owner applies the view and redraws once the dialog is closed.
    Applied();
}

void OptionsDialog::Applied() {
    // An owner callback replaces the default redraw request; exactly one of the two runs.
    if (applied) {
        applied();
        return;
    }
    session_.doc.Observer().RedrawRequested();
}

void OptionsDialog::done(int result) {
    // QDialog's accept and reject both end here, Esc included, so every way of closing records the
    // position.
    lastPosition_ = pos();
    QDialog::done(result);
}

}  // namespace vortan
