#include "dialogs/CalcForm.h"

namespace vortan {

TCalcForm::TCalcForm(Session&, QWidget* parent) : QDialog(parent) {}
TCalcForm::~TCalcForm() = default;
bool TCalcForm::SetFunction(const QString&, int, int, const QColor&, int, TVortanfunction&, const QFont&) { return false; }
bool TCalcForm::SetUsrFunction(const QString&, int, const QColor&, int) { return false; }
bool TCalcForm::SetValuePlus(const QString&, const QFont&, const QColor&, QLineEdit*, Real&) { return false; }
bool TCalcForm::SetTextFunction(const QString&, const QFont&, const QColor&, QLineEdit*, const TValue&, const TValue&,
                                const TValue&, const TValue&) {
    return false;
}
bool TCalcForm::SetPrmValue(const QString&, int, const QColor&, QLineEdit*) { return false; }
bool TCalcForm::SetFunctionStr(const QString&, int, const QColor&, TVortanfunction&) { return false; }
void TCalcForm::ToggleShown() {}

}  // namespace vortan
