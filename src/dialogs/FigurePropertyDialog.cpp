/*
 * Builds the widget tree of the figure property dialog. This covers the kind radio buttons, the
 * formula panels, the point style row, two parameter-range rows, the line style rows, the caption
 * editor with thirteen position buttons, and the bottom buttons. Each section is a framed QFrame,
 * added to the dialog's vertical layout in construction order. LoadFigure then fills the sections
 * from the document. The controls' lambdas write into working_, the edited copy, or call editing
 * members that keep working_ and the controls in step. The static last position is shared by every
 * instance of the dialog.
 */
#include "dialogs/FigurePropertyDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/CalcForm.h"
#include "dialogs/CaptionPositions.h"
#include "dialogs/ColourPalette.h"
#include "dialogs/FigurePresets.h"
#include "dialogs/FigurePropertyWidgets.h"
#include "dialogs/MarkupMenu.h"

namespace vortan {

namespace {

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

// Sets the left-to-right order of the radio buttons. Each kind value also serves as the button's
// id in the group and as its index in kindButtons_.
constexpr int kKinds[] = {KindPoint, KindSphere, KindPointSequence, KindCurve, KindSurface};

// The default branch covers the surface and any other value; the dialog only calls this with the
// kinds in kKinds.
const char16_t* KindCaption(int kind) {
    switch (kind) {
        case KindPoint: return u"点";
        case KindSphere: return u"球";
        case KindPointSequence: return u"点列";
        case KindCurve: return u"曲線";
        default: return u"曲面";
    }
}

// The box gets no parent here; the layout reparents it to the widget that the layout manages.
QCheckBox* AddCheck(QBoxLayout* layout, const char16_t* caption) {
    auto* box = new QCheckBox(Q(caption));
    layout->addWidget(box);
    return box;
}

}  // namespace

// The last position is shared by every dialog instance. done() records it, and showEvent moves a
// newly shown dialog back to it once positioned_ is true.
QPoint FigurePropertyDialog::lastPosition_;
bool FigurePropertyDialog::positioned_ = false;

// slot_ is declared before letter_, so letter_ is computed from the already clamped slot. An
// out-of-range slot such as 0 becomes 1.
FigurePropertyDialog::FigurePropertyDialog(Session& session, int slot, FigureRowType rowType, TCalcForm* calculator,
                                           TFmSetColor* palette, QWidget* parent)
    : QDialog(parent),
      session_(session),
      slot_(std::clamp(slot, 1, kFigureCount)),
      letter_(TDocument::LetterOfFigure(slot_)),
      calculator_(calculator),
      palette_(palette) {
    // Installing the vertical layout on the dialog first makes layout() return it in every Build…
    // call below.
    new QVBoxLayout(this);
    BuildKinds();
    BuildPositionPanel();
    BuildPointPanel();
    BuildRangePanel(1);
    BuildRangePanel(2);
    BuildLinePanel();
    BuildCaptionPanel();
    BuildButtons();
    // LoadFigure runs last because it writes into every control built above.
    LoadFigure(rowType);
}

FigurePropertyDialog::~FigurePropertyDialog() = default;

// Surfaces map to Surface, and curves and point sequences to Curve. Points, spheres, empty and any
// other kind map to Point.
FigureRowType FigurePropertyDialog::RowTypeOfKind(int kind) {
    if (kind == KindSurface) return FigureRowType::Surface;
    if (kind == KindCurve || kind == KindPointSequence) return FigureRowType::Curve;
    return FigureRowType::Point;
}

// The frame is handed back through the reference and also returned as a QWidget, so the caller can
// put a layout on it in one expression. Auto-fill is needed for the Window colour that
// ColourPanels sets to be painted.
QWidget* FigurePropertyDialog::BuildPanel(QFrame*& frame) {
    frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    layout()->addWidget(frame);
    return frame;
}

// kindButtons_ is indexed by kind value, so every kind used must be below its size of 8.
void FigurePropertyDialog::BuildKinds() {
    auto* row = new QHBoxLayout;
    kinds_ = new QButtonGroup(this);
    for (int kind : kKinds) {
        auto* button = new QRadioButton(Q(KindCaption(kind)), this);
        kinds_->addButton(button, kind);
        kindButtons_[static_cast<std::size_t>(kind)] = button;
        row->addWidget(button);
    }
    // A hidden button for KindEmpty lets the exclusive group show no visible choice while the
    // figure is empty.
    auto* none = new QRadioButton(this);
    none->hide();
    kinds_->addButton(none, KindEmpty);
    kindButtons_[KindEmpty] = none;
    row->addStretch();
    static_cast<QBoxLayout*>(layout())->addLayout(row);
    // idClicked passes the button's id, which is the kind value.
    connect(kinds_, &QButtonGroup::idClicked, this, [this](int kind) { SetKind(kind); });
}

void FigurePropertyDialog::ConnectFormulaPicture(FormulaPictureBox* box, Formula which) {
    connect(box, &FormulaPictureBox::clicked, this, [this, which] { EditFormula(which); });
}

void FigurePropertyDialog::BuildPositionPanel() {
    auto* row = new QHBoxLayout(BuildPanel(positionPanel_));
    positionLabel_ = new QLabel(positionPanel_);
    position_ = new FormulaPictureBox(positionPanel_);
    row->addWidget(positionLabel_);
    row->addWidget(position_, 1);
    ConnectFormulaPicture(position_, Formula::Position);

    auto* sphere = new QHBoxLayout(BuildPanel(radiusPanel_));
    radius_ = new FormulaPictureBox(radiusPanel_);
    sphere->addWidget(new QLabel(Q(u"r ="), radiusPanel_));
    sphere->addWidget(radius_, 1);
    outlineOnly_ = AddCheck(sphere, u"輪郭だけ表示する");
    ConnectFormulaPicture(radius_, Formula::Radius);

    // A right click on either panel or on either formula picture opens the paste menu. The menu is
    // a temporary unique_ptr that is destroyed once exec returns.
    for (QWidget* panel : {static_cast<QWidget*>(positionPanel_), static_cast<QWidget*>(radiusPanel_),
                           static_cast<QWidget*>(position_), static_cast<QWidget*>(radius_)}) {
        panel->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(panel, &QWidget::customContextMenuRequested, this, [this, panel](const QPoint& at) {
            PasteMenu()->exec(panel->mapToGlobal(at));
        });
    }
}

// With no palette, pressing the button does nothing. Otherwise `choose` asks the palette for a
// value and gets this button as an argument.
RestButton* FigurePropertyDialog::AddStyleButton(QWidget* parent, std::function<void(RestButton*)> choose) {
    auto* button = new RestButton(parent);
    button->onRest = [this, button, choose = std::move(choose)] {
        if (palette_) choose(button);
    };
    return button;
}

void FigurePropertyDialog::BuildPointPanel() {
    auto* row = new QHBoxLayout(BuildPanel(pointPanel_));
    // Each palette callback writes the chosen value straight into working_; the document is
    // untouched until OK.
    pointColour_ = AddStyleButton(pointPanel_, [this](RestButton* b) {
        palette_->GetPenColor([this](Colour c) { working_.PColorNo = c; }, b);
    });
    pointWidth_ = AddStyleButton(pointPanel_, [this](RestButton* b) {
        palette_->GetPenWidth([this](std::uint8_t w) { working_.PWidth = w; }, b);
    });
    pointStyle_ = AddStyleButton(pointPanel_, [this](RestButton* b) {
        palette_->GetPointStyle([this](std::uint8_t s) { working_.PStyle = s; }, b);
    });
    for (QWidget* w : {pointColour_, pointWidth_, pointStyle_}) row->addWidget(w);
    pointAfterimage_ = AddCheck(row, u"残像");
    drag_ = AddCheck(row, u"ﾄﾞﾗｯｸﾞ");
    // UpdateDrag disables the box before unchecking it. The resulting toggle therefore arrives
    // with the box disabled and leaves canDrag unchanged, which keeps the user's choice.
    connect(drag_, &QCheckBox::toggled, this, [this](bool on) {
        if (drag_->isEnabled()) working_.canDrag = on;
    });
    row->addStretch();
}

// `range` is 1 or 2, and entry 0 of ranges_ is unused.
void FigurePropertyDialog::BuildRangePanel(int range) {
    RangeControls& c = ranges_[static_cast<std::size_t>(range)];
    auto* row = new QHBoxLayout(BuildPanel(c.panel));
    c.letter = new QLineEdit(c.panel);
    c.letter->setMaxLength(1);
    c.letter->setFixedWidth(28);
    // The event filter lets eventFilter react when the mouse enters the letter field and to a
    // double-click on the step field.
    c.letter->installEventFilter(this);
    c.low = new FormulaPictureBox(c.panel);
    c.high = new FormulaPictureBox(c.panel);
    c.low->setMinimumWidth(90);
    c.high->setMinimumWidth(90);
    c.step = new QLineEdit(c.panel);
    c.step->setFixedWidth(70);
    c.step->installEventFilter(this);
    c.up = new QToolButton(c.panel);
    c.up->setArrowType(Qt::UpArrow);
    c.down = new QToolButton(c.panel);
    c.down->setArrowType(Qt::DownArrow);
    c.lineOff = new QCheckBox(Q(u"Line off"), c.panel);
    row->addWidget(c.letter);
    row->addWidget(new QLabel(Q(u"Low"), c.panel));
    row->addWidget(c.low, 1);
    row->addWidget(new QLabel(Q(u"High"), c.panel));
    row->addWidget(c.high, 1);
    row->addWidget(new QLabel(Q(u"Step="), c.panel));
    for (QWidget* w : {static_cast<QWidget*>(c.step), static_cast<QWidget*>(c.up), static_cast<QWidget*>(c.down),
                       static_cast<QWidget*>(c.lineOff)})
        row->addWidget(w);

    // Range 1 maps to Low/High and range 2 to Low2/High2, for both editing and the bound preset
    // menus.
    const Formula low = range == 1 ? Formula::Low : Formula::Low2;
    const Formula high = range == 1 ? Formula::High : Formula::High2;
    ConnectFormulaPicture(c.low, low);
    ConnectFormulaPicture(c.high, high);
    for (auto [box, which] : {std::pair{c.low, low}, std::pair{c.high, high}})
        connect(box, &QWidget::customContextMenuRequested, this, [this, box, which](const QPoint& at) {
            BoundMenu(which)->exec(box->mapToGlobal(at));
        });
    // editingFinished fires on Return or loss of focus. Unparsable text leaves the stored step
    // unchanged.
    connect(c.step, &QLineEdit::editingFinished, this, [this, range] { ReadStep(range); });
    // These lambdas call the member StepUp/StepDown, which read the field, move along the ladder
    // and rewrite the text.
    connect(c.up, &QToolButton::clicked, this, [this, range] { StepUp(range); });
    connect(c.down, &QToolButton::clicked, this, [this, range] { StepDown(range); });
}

void FigurePropertyDialog::BuildLinePanel() {
    auto* column = new QVBoxLayout(BuildPanel(linePanel_));
    auto* first = new QHBoxLayout;
    lineColour_ = AddStyleButton(linePanel_, [this](RestButton* b) {
        palette_->GetPenColor([this](Colour c) { working_.RcolorNo = c; }, b);
    });
    lineWidth_ = AddStyleButton(linePanel_, [this](RestButton* b) {
        palette_->GetPenWidth([this](std::uint8_t w) { working_.RWidth = w; }, b);
    });
    lineStyle_ = AddStyleButton(linePanel_, [this](RestButton* b) {
        palette_->GetLineStyle([this](std::uint8_t s) { working_.Lstyle = s; }, b);
    });
    for (QWidget* w : {lineColour_, lineWidth_, lineStyle_}) first->addWidget(w);
    lineAfterimage_ = AddCheck(first, u"残像");
    frontBack_ = AddCheck(first, u"表裏の区別");
    synchronise_ = AddCheck(first, u"ﾊﾟﾗﾒｰﾀの同期");
    first->addStretch();
    column->addLayout(first);

    // The second line holds the colour, width and style used when front and back are drawn
    // separately.
    secondLine_ = new QWidget(linePanel_);
    auto* second = new QHBoxLayout(secondLine_);
    second->setContentsMargins(0, 0, 0, 0);
    line2Colour_ = AddStyleButton(secondLine_, [this](RestButton* b) {
        palette_->GetPenColor([this](Colour c) { working_.R2Colorno = c; }, b);
    });
    line2Width_ = AddStyleButton(secondLine_, [this](RestButton* b) {
        palette_->GetPenWidth([this](std::uint8_t w) { working_.R2Width = w; }, b);
    });
    line2Style_ = AddStyleButton(secondLine_, [this](RestButton* b) {
        palette_->GetLineStyle([this](std::uint8_t s) { working_.l2style = s; }, b);
    });
    for (QWidget* w : {line2Colour_, line2Width_, line2Style_}) second->addWidget(w);
    second->addStretch();
    column->addWidget(secondLine_);
    // Ticking front/back shows the second line at once; ArrangeForKind also hides it for kinds
    // that have no front/back switch.
    connect(frontBack_, &QCheckBox::toggled, secondLine_, &QWidget::setVisible);
}

void FigurePropertyDialog::BuildCaptionPanel() {
    auto* row = new QHBoxLayout(BuildPanel(captionPanel_));
    captionList_ = new QComboBox(captionPanel_);
    // NoInsert keeps typed captions out of the list, so list indices stay equal to CaptionPresets
    // indices for ChooseCaptionPreset.
    captionList_->setEditable(true);
    captionList_->setInsertPolicy(QComboBox::NoInsert);
    captionList_->setMinimumWidth(200);
    MarkupMenuOptions options;
    options.calculatorFormula = CalculatorFormulaEntry(calculator_);
    // The markup menu is attached to the combo's own line edit and the session's document.
    markup_ = std::make_unique<MarkupMenu>(captionList_->lineEdit(), &session_.doc, std::move(options));
    connect(captionList_, &QComboBox::activated, this, [this](int index) { ChooseCaptionPreset(index); });
    row->addWidget(captionList_, 1);

    auto* grid = new QGridLayout;
    grid->setSpacing(1);
    // Positions 1 to 13 fill labelButtons_ from index 1, and kCaptionPositionCells gives each one
    // its row and column in the grid.
    for (int p = 1; p <= 13; ++p) {
        auto* button = new QToolButton(captionPanel_);
        button->setCheckable(true);
        button->setText(QString::number(p));
        button->setFixedSize(24, 20);
        labelButtons_[static_cast<std::size_t>(p)] = button;
        grid->addWidget(button, kCaptionPositionCells[p][0], kCaptionPositionCells[p][1]);
        // Clicking the button that is already set passes 0, which clears the position.
        // SetLabelPosition then re-checks all thirteen buttons, which overrides the clicked
        // button's own toggle.
        connect(button, &QToolButton::clicked, this,
                [this, p] { SetLabelPosition(ToggleLabelPosition(working_.LabelPos, p)); });
    }
    row->addLayout(grid);
}

void FigurePropertyDialog::BuildButtons() {
    auto* row = new QHBoxLayout;
    deleteButton_ = new QPushButton(Q(u"削 除"), this);
    okButton_ = new QPushButton(Q(u" O K "), this);
    cancelButton_ = new QPushButton(Q(u"ｷｬﾝｾﾙ"), this);
    // OK is the only default button, so Return triggers TryAccept.
    okButton_->setDefault(true);
    deleteButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    row->addWidget(deleteButton_);
    row->addStretch();
    row->addWidget(okButton_);
    row->addWidget(cancelButton_);
    static_cast<QBoxLayout*>(layout())->addLayout(row);
    connect(deleteButton_, &QPushButton::clicked, this, [this] { DeleteFigure(); });
    // TryAccept closes the dialog only when the checks pass; otherwise it stays open.
    connect(okButton_, &QPushButton::clicked, this, [this] { TryAccept(); });
    // Cancel closes through reject, which also passes through done() and records the position.
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace vortan
