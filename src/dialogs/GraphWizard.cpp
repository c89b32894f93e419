/*
 * Runs a modal dialog that picks x, y and z columns, a row range, point and polyline options and a
 * free figure letter, then hands them to ApplyGraphWizard. The constructor builds the controls,
 * chains the tab order and fills the controls from ProposeGraph's guess for the grid selection. OK
 * reads the controls back into GraphWizardChoices and applies them. It then either closes with the
 * made slot or sends focus back to the rejected row field. Run gives madeSlot_ on acceptance and 0
 * otherwise.
 */
#include "dialogs/GraphWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace vortan {

namespace {

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

// Row labels for the three axes, indexed like columns_.
constexpr const char16_t* kAxisLabels[3] = {u" x ", u" y ", u" z "};

QComboBox* MakeColumnBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    // Item index equals column number, 0 through kGraphWizardMaxColumn inclusive, so
    // setCurrentIndex takes a column and currentIndex reads one back directly.
    for (int column = 0; column <= kGraphWizardMaxColumn; ++column) box->addItem(QString::number(column));
    return box;
}

}  // namespace

TGwizard1::TGwizard1(TDocument& doc, FormulaEnvironment& env, MessageSink& messages, const GridSelection& selection,
                     int tableRows, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      doc_(doc),
      env_(env),
      messages_(messages) {
    setWindowTitle(QStringLiteral("Gwizard1"));
    // The window wears the colour of the grid's header cells, which it continues.
    QPalette shade = palette();
    shade.setColor(QPalette::Window, shade.color(QPalette::Button));
    setPalette(shade);
    // Auto-fill is needed so the background is actually painted in the replaced Window colour.
    setAutoFillBackground(true);
    BuildControls();
    SetTabOrder();
    ShowChoices(ProposeGraph(doc_, selection, tableRows));
}

void TGwizard1::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* grid = new QGridLayout;
    for (int axis = 0; axis < 3; ++axis) {
        columns_[axis] = MakeColumnBox(this);
        grid->addWidget(new QLabel(Q(kAxisLabels[axis]), this), axis, 0);
        grid->addWidget(columns_[axis], axis, 1);
        // Columns 0 to 2 hold the axis label, its column box and the unit label; rows 0 and 1 also
        // carry the row fields in columns 3 and 4.
        grid->addWidget(new QLabel(Q(u"列"), this), axis, 2);
    }
    firstRow_ = new QLineEdit(this);
    lastRow_ = new QLineEdit(this);
    grid->addWidget(new QLabel(Q(u"開始行"), this), 0, 3);
    grid->addWidget(firstRow_, 0, 4);
    grid->addWidget(new QLabel(Q(u"終了行"), this), 1, 3);
    grid->addWidget(lastRow_, 1, 4);
    layout->addLayout(grid);

    auto* options = new QHBoxLayout;
    points_ = new QCheckBox(Q(u"点列"), this);
    polyline_ = new QCheckBox(Q(u"折れ線"), this);
    figureName_ = new QComboBox(this);
    options->addWidget(points_);
    options->addWidget(polyline_);
    options->addStretch();
    options->addWidget(new QLabel(Q(u"図形名"), this));
    options->addWidget(figureName_);
    layout->addLayout(options);

    auto* buttons = new QHBoxLayout;
    okButton_ = new QPushButton(Q(u" O K "), this);
    cancelButton_ = new QPushButton(Q(u"ｷｬﾝｾﾙ"), this);
    okButton_->setDefault(true);
    okButton_->setAutoDefault(true);
    // Keeping Cancel from becoming the default when it has focus leaves Enter with OK.
    cancelButton_->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    layout->addLayout(buttons);

    connect(okButton_, &QPushButton::clicked, this, &TGwizard1::BtnOkClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void TGwizard1::SetTabOrder() {
    QWidget* order[] = {columns_[0], columns_[1], columns_[2], firstRow_, lastRow_,
                        points_,     polyline_,   figureName_, okButton_, cancelButton_};
    // Each widget is linked to the one before it, giving the order of the array.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TGwizard1::ShowChoices(const GraphWizardChoices& choices) {
    columns_[0]->setCurrentIndex(choices.xColumn);
    columns_[1]->setCurrentIndex(choices.yColumn);
    columns_[2]->setCurrentIndex(choices.zColumn);
    firstRow_->setText(Q(choices.firstRow));
    lastRow_->setText(Q(choices.lastRow));
    points_->setChecked(choices.points);
    polyline_->setChecked(choices.polyline);
    // Only free slots are listed; each item shows the figure's letter and stores the slot number
    // as its data.
    for (int slot : FreeFigureSlots(doc_)) figureName_->addItem(QString(QChar(TDocument::LetterOfFigure(slot))), slot);
    // If the proposed slot is not among the free ones, findData gives -1 and no item is current.
    figureName_->setCurrentIndex(figureName_->findData(choices.slot));
}

GraphWizardChoices TGwizard1::ReadChoices() const {
    GraphWizardChoices c;
    c.xColumn = columns_[0]->currentIndex();
    c.yColumn = columns_[1]->currentIndex();
    c.zColumn = columns_[2]->currentIndex();
    c.firstRow = firstRow_->text().toStdU16String();
    c.lastRow = lastRow_->text().toStdU16String();
    c.points = points_->isChecked();
    c.polyline = polyline_->isChecked();
    // The slot comes from the item data, not the index, because the list holds only free slots.
    c.slot = figureName_->currentData().toInt();
    return c;
}

// madeSlot_ is set just before accept() on a made figure, so an accepted run returns that slot.
int TGwizard1::Run() { return exec() == QDialog::Accepted ? madeSlot_ : 0; }

void TGwizard1::BtnOkClick() {
    GraphWizardChoices choices = ReadChoices();
    const GraphWizardResult result = ApplyGraphWizard(doc_, env_, choices, messages_);
    // Row texts are written back from choices, so any change ApplyGraphWizard made to them shows
    // in the fields.
    firstRow_->setText(Q(choices.firstRow));
    lastRow_->setText(Q(choices.lastRow));
    switch (result) {
        case GraphWizardResult::BadFirstRow:
        case GraphWizardResult::BadLastRow: {
            // A bad row keeps the dialog open with the offending field focused and fully selected
            // for retyping.
            QLineEdit* wrong = result == GraphWizardResult::BadFirstRow ? firstRow_ : lastRow_;
            wrong->setFocus();
            wrong->selectAll();
            return;
        }
        // Nothing to make closes as rejected, so Run returns 0.
        case GraphWizardResult::Nothing: reject(); return;
        case GraphWizardResult::Made:
            madeSlot_ = choices.slot;
            accept();
            return;
    }
}

}  // namespace vortan
