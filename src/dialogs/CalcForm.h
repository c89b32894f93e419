#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>

#include "formula/Formula.h"
#include "session/Session.h"

class QLineEdit;

namespace vortan {

// "関数電卓": the formula editor of the whole program. Each opener shows the window
// modally on the caller's formula or number and returns when it closes; true when
// the user sent the result (the target then holds it), false when cancelled.
class TCalcForm : public QDialog {
    Q_OBJECT
public:
    explicit TCalcForm(Session& session, QWidget* parent = nullptr);
    ~TCalcForm() override;

    // A figure's formula (property dialog), the base point, a table formula: compiled
    // with `identity` when sent; the caret starts at caretPosition.
    bool SetFunction(const QString& caption, int textSize, int caretPosition, const QColor& colour, int identity,
                     TVortanfunction& formula, const QFont& captionFont = QFont());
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
};

}  // namespace vortan
