// Placeholder until the function library lands.
#include "formula/Lagrange.h"

namespace vortan {

void TLgrComp::SetConfficientFree(const TValue*, int, const TValue*) { effective = false; }
void TLgrComp::SetConfficient(const TVortanfunction&, const TValue&, const TValue&, const TValue&, Real, Real,
                              Evaluator&) {
    effective = false;
}
TValue TLgrComp::value(Real) const { return Undefined(); }
void TLgrComp::Avalue(const TValue*, int count, TValue* out) const {
    for (int i = 0; i < count; ++i) out[i] = Undefined();
}
void TLgrComp::ComputeWeights(const std::array<Real, 15>&) {}

}  // namespace vortan
