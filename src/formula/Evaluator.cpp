// Placeholder until the evaluator lands.
#include "formula/Evaluator.h"

namespace vortan {

Evaluator::Evaluator(FormulaEnvironment& env) : env_(env) {}
TValue Evaluator::EvaluateFormula(const TVortanfunction&, const TValue&, const TValue&, const TValue&,
                                  const TValue&) {
    return Undefined();
}
TValue Evaluator::EvaluateAt(const TVortanfunction&, const TValue&) { return Undefined(); }
TValue Evaluator::PointPosition(int) { return Undefined(DimVector); }
TValue Evaluator::UserFunctionDerivative(int, const TVortanfunction&, const TValue&, const TValue&, const TValue&,
                                         const TValue&) {
    return Undefined();
}

}  // namespace vortan
