#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "dialogs/CalcKeypad.h"
#include "dialogs/CalcSend.h"
#include "formula/Compiler.h"
#include "formula/Formula.h"
#include "session/Session.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace vortan {

class MarkupMenu;

// "関数電卓": the formula editor of the whole program. Each opener shows the window
// modally on the caller's formula or number and returns when it closes; true when
// the user sent the result (the target then holds it), false when cancelled.
class TCalcForm;

// The "[関数電卓]" entry of a caption field's mark-up menu: the calculator opened on an
// empty formula, giving the formula text made there (empty when cancelled). Null without
// a calculator, which disables the entry.
std::function<std::u16string()> CalculatorFormulaEntry(TCalcForm* calculator);

class TCalcForm : public QDialog {
    Q_OBJECT
public:
    // What the calculator hands to other windows; a null hook falls back to changing the document directly.
    struct Hooks {
        // The data panel's user-function definition of function `number`.
        std::function<void(int number, const TVortanfunction& formula)> defineUserFunction;
        // The data panel's rule for a new parameter value (called only when it differs).
        std::function<void(int parameter, Real value)> setParameterValue;
        // The figure property dialog is drawn translucent while a figure formula is edited (false: opaque again).
        std::function<void(bool translucent)> setCallerTranslucent;
    };

    explicit TCalcForm(Session& session, QWidget* parent = nullptr);
    ~TCalcForm() override;

    // A figure's formula (property dialog), the base point, a table formula: compiled
    // with `identity` when sent; the caret starts at caretPosition. When sent, the caller's
    // picture is redrawn: a label gets the typeset formula at textSize, another widget is repainted.
    bool SetFunction(const QString& caption, int textSize, int caretPosition, const QColor& colour, int identity,
                     TVortanfunction& formula, const QFont& captionFont = QFont(), QWidget* callerPicture = nullptr);
    // User function `number` (1-8) of the document.
    bool SetUsrFunction(const QString& caption, int textSize, const QColor& colour, int number);
    // A number shown in `field` (steps, view boxes): `value` and the field take the result.
    bool SetValuePlus(const QString& caption, const QFont& font, const QColor& colour, QLineEdit* field, Real& value);
    // A cell formula of the table with the values of w, z, y, x for "=".
    bool SetTextFunction(const QString& caption, const QFont& font, const QColor& colour, QLineEdit* field,
                         const TValue& w, const TValue& z, const TValue& y, const TValue& x);
    // The value of parameter `parameter` (1-14) shown in `field`.
    bool SetPrmValue(const QString& caption, int parameter, const QColor& colour, QLineEdit* field);
    // A formula to insert elsewhere (the mark-up menu's "[関数電卓]"): starts empty.
    bool SetFunctionStr(const QString& caption, int textSize, const QColor& colour, TVortanfunction& formula);
    // The calculator button of the data panel: shows the window on its own, or closes it.
    void ToggleShown();
    // A new document: every target is dropped and the window closes.
    void Init();

    Hooks hooks;
    // The data panel's formula text size and formula row height; the screen scale.
    int formulaTextSize = 16;
    int formulaRowHeight = 36;
    double screenScale = 1.0;
    // The area option: the typesetter outlines each bracket group.
    bool areaOption = false;

    // The parts a caller or a test drives.
    QLineEdit* FormulaLine() const { return editCalc_; }
    QPushButton* SendButton() const { return sendButton_; }
    QPushButton* EqualsButton() const { return equalsButton_; }
    QLabel* CaptionLabel() const { return lblFunction_; }
    // The first keypad button with this caption; null when there is none.
    QAbstractButton* KeyButton(const QString& caption) const;
    // The text of the last "=" result; empty after every change of the formula line.
    const QString& ResultText() const { return resultText_; }
    const TValue& Result() const { return result_; }
    int InputErrorCount() const { return guard_.InputErrorCount; }
    int PictureLeft() const;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Target { None, UserFunction, Formula, Text, Value, Parameter };

    void BuildWindow();
    QWidget* BuildPicturePanel();
    QWidget* BuildEditingRow();
    QWidget* BuildKeypads();
    QAbstractButton* AddKey(const CalcKey& key);
    void InsertText(const CalcInsertion& insertion);
    void EditLine(void (*edit)(CalcLine&));
    CalcLine CurrentLine() const;
    void ApplyLine(const CalcLine& line);

    void LineChanged();
    void TypesetPicture(const std::u16string& dispType, int size, bool highlight);
    void Calculate();
    void Send();
    bool SendToTarget();
    bool SendValue();
    bool SendParameter();
    bool LineKeyPress(QKeyEvent* event);
    bool PictureMouse(QEvent* event);
    void ShowPictureMenu(const QPoint& global);

    void Prepare(const QString& caption, const QColor& colour, const QString& text, int caret);
    void AdoptCaptionFont(const QFont& font, bool withStyle);
    void SetVariableKeysEnabled(bool enabled);
    int ValueTextSize() const;
    bool RunModal();
    void Reset();
    void RedrawCallerPicture();

    // A new document drops every target and closes the window.
    class ResetObserver final : public DocumentObserver {
    public:
        explicit ResetObserver(TCalcForm& form) : form_(form) {}
        void DocumentReset() override { form_.Init(); }

    private:
        TCalcForm& form_;
    };

    Session& session_;
    ResetObserver resetObserver_{*this};
    TVortanfunction Cfunction;
    TValue result_ = Undefined();
    int FIdentity = kModeCalculator;
    int STextSize = 12;
    CalcSources sources_;
    Target target_ = Target::None;
    TVortanfunction* SendFunction = nullptr;
    QPointer<QWidget> SendImage;
    int SendFunctionNO = 0;
    Real* SendValueTarget = nullptr;
    QPointer<QLineEdit> sendedit;
    int SendPrmid = 0;
    QPointer<QLineEdit> SendTextFunction;
    TypingGuard guard_;
    bool sent_ = false;
    bool updating_ = false;
    bool NowButtonDown = false;
    int MouseX = 0;
    int PanelX = 0;
    QString resultText_;
    QString lastText_;  // the line when the window last closed, for showing it on its own

    QLabel* lblFunction_ = nullptr;
    QToolButton* areaToggle_ = nullptr;
    QWidget* picturePanel_ = nullptr;
    QLabel* picture_ = nullptr;
    QLineEdit* editCalc_ = nullptr;
    QPushButton* sendButton_ = nullptr;
    QPushButton* equalsButton_ = nullptr;
    QAbstractButton* logButton_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    std::vector<QAbstractButton*> keys_;
    std::vector<QAbstractButton*> variableKeys_;
    std::unique_ptr<MarkupMenu> markupMenu_;
};

}  // namespace vortan
