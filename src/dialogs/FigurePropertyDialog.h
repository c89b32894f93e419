#pragma once

#include <QDialog>
#include <QMenu>
#include <QPoint>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/FigureAcceptance.h"
#include "session/Session.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace vortan {

class FormulaPictureBox;
class MarkupMenu;
class RestButton;
class TCalcForm;
class TFmSetColor;

// Where the dialog is opened from, which decides the kinds it offers and the kind of a new figure.
enum class FigureRowType { Point = 1, Curve = 2, Surface = 3, Any = 4 };

// "図形のプロパティ": edits a copy of one figure and stores it through the document only when
// OK is pressed and every check passes. Open it with exec() (or show()); it closes itself
// after storing. The calculator and the palette may be null (their editing is then off).
class FigurePropertyDialog : public QDialog {
    Q_OBJECT
public:
    // The formulas the dialog shows as pictures.
    enum class Formula { Position, Radius, Low, High, Low2, High2 };
    // The tick boxes.
    enum class Check { PointAfterimage, Drag, LineAfterimage, FrontBack, Synchronise, LineOff1, LineOff2, OutlineOnly };

    // `slot` 1-22; an empty slot starts a new figure of the row type's kind (Any: a point).
    FigurePropertyDialog(Session& session, int slot, FigureRowType rowType, TCalcForm* calculator,
                         TFmSetColor* palette, QWidget* parent = nullptr);
    ~FigurePropertyDialog() override;

    // The row type of the data-panel group that shows a figure of this kind.
    static FigureRowType RowTypeOfKind(int kind);

    int Slot() const { return slot_; }
    // The edited copy as the controls last wrote it.
    const TPointFunction& Working() const { return working_; }

    // Editing entry points shared by the calculator, the preset menus and the tests.
    void SetFormulaText(Formula which, const std::u16string& text);
    void SetKind(int kind);
    void SetLabelPosition(int labelPos);
    void ChooseCaptionPreset(int index);
    void StepUp(int range);
    void StepDown(int range);
    void DeleteFigure();
    void PasteParameters();
    void PasteStyles();
    // Runs the checks; on success stores the figure and closes. False when refused.
    bool TryAccept();

    // The controls, for the application's tests and wiring.
    QAbstractButton* KindButton(int kind) const;
    FormulaPictureBox* Picture(Formula which) const;
    QCheckBox* CheckBox(Check which) const;
    QLineEdit* LetterField(int range) const;
    QLineEdit* StepField(int range) const;
    QLineEdit* CaptionField() const;
    QComboBox* CaptionList() const { return captionList_; }
    QAbstractButton* LabelPositionButton(int labelPos) const;
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* DeleteButton() const { return deleteButton_; }
    // The right-click menus: a bound's presets and the formula panels' paste menu.
    std::unique_ptr<QMenu> BoundMenu(Formula which);
    std::unique_ptr<QMenu> PasteMenu();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    struct RangeControls {
        QFrame* panel = nullptr;
        QLineEdit* letter = nullptr;
        FormulaPictureBox* low = nullptr;
        FormulaPictureBox* high = nullptr;
        QLineEdit* step = nullptr;
        QToolButton* up = nullptr;
        QToolButton* down = nullptr;
        QCheckBox* lineOff = nullptr;
    };

    void BuildKinds();
    void BuildPositionPanel();
    void BuildPointPanel();
    void BuildRangePanel(int range);
    void BuildLinePanel();
    void BuildCaptionPanel();
    void BuildButtons();
    QWidget* BuildPanel(QFrame*& frame);
    RestButton* AddStyleButton(QWidget* parent, std::function<void(RestButton*)> choose);
    void ConnectFormulaPicture(FormulaPictureBox* box, Formula which);

    void LoadFigure(FigureRowType rowType);
    void ShowValues();
    void ShowFormulas();
    void ShowStyleButtons();
    void ShowCaptionPresets();
    void ArrangeForKind();
    void ColourPanels();
    void UpdateDrag();
    void EnableForOrigin();
    void ReadControls();
    FigureChoices Choices() const;
    void FillEmptyBounds();

    TVortanfunction& FormulaOf(Formula which);
    void EditFormula(Formula which);
    void EditStep(int range);
    void ReadStep(int range);
    void OpenCalculatorForNewFigure();

    Session& session_;
    int slot_;
    char16_t letter_;
    TCalcForm* calculator_;
    TFmSetColor* palette_;
    TPointFunction working_;
    bool allowed_[8] = {};

    QButtonGroup* kinds_ = nullptr;
    std::array<QRadioButton*, 8> kindButtons_{};
    QLabel* positionLabel_ = nullptr;
    FormulaPictureBox* position_ = nullptr;
    QFrame* positionPanel_ = nullptr;
    QFrame* radiusPanel_ = nullptr;
    FormulaPictureBox* radius_ = nullptr;
    QCheckBox* outlineOnly_ = nullptr;
    QFrame* pointPanel_ = nullptr;
    RestButton* pointColour_ = nullptr;
    RestButton* pointWidth_ = nullptr;
    RestButton* pointStyle_ = nullptr;
    QCheckBox* pointAfterimage_ = nullptr;
    QCheckBox* drag_ = nullptr;
    std::array<RangeControls, 3> ranges_{};  // 1 and 2
    QFrame* linePanel_ = nullptr;
    RestButton* lineColour_ = nullptr;
    RestButton* lineWidth_ = nullptr;
    RestButton* lineStyle_ = nullptr;
    QCheckBox* lineAfterimage_ = nullptr;
    QCheckBox* frontBack_ = nullptr;
    QWidget* secondLine_ = nullptr;
    RestButton* line2Colour_ = nullptr;
    RestButton* line2Width_ = nullptr;
    RestButton* line2Style_ = nullptr;
    QCheckBox* synchronise_ = nullptr;
    QFrame* captionPanel_ = nullptr;
    QComboBox* captionList_ = nullptr;
    std::unique_ptr<MarkupMenu> markup_;
    std::array<QToolButton*, 14> labelButtons_{};  // 1..13
    QPushButton* okButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    bool calculatorOpened_ = false;

    static QPoint lastPosition_;
    static bool positioned_;
};

}  // namespace vortan
