#include "panel/ParameterGroup.h"

namespace vortan {

ParameterGroup::ParameterGroup(Session&, QWidget* parent) : QWidget(parent) {}
void ParameterGroup::RefreshParamRows() {}
void ParameterGroup::SetparameterDisp() {}
void ParameterGroup::ShowParameter() {}
bool ParameterGroup::StepParameter(int, bool) { return false; }
void ParameterGroup::ApplyEditedValues() {}
bool ParameterGroup::FocusFirstValueBox() { return false; }
void ParameterGroup::SetPresentation(bool) {}
void ParameterGroup::ShowAllRows() {}
int ParameterGroup::PreferredHeight() const { return 30; }

}  // namespace vortan
