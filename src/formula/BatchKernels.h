#pragma once

#include "formula/BatchContext.h"
#include "formula/TokenDispatch.h"

namespace vortan::detail {

// The operations of the batch stack machine over whole rows. Each gives, element
// by element, exactly what the single-value evaluator gives for the elements'
// values; rows of defined scalars and uniform rows take fast paths. A result may
// take over an operand's own storage; the caller releases the operands' storage
// that the result did not take.

// Storage for a result: an operand's own storage when it has some, else a new one.
RowStorage* OutputFor(BatchContext& ctx, const Row& a, const Row& b = Row{}, const Row& c = Row{});

// A row built element by element; its kind is found from the values.
template <class ValueAt>
Row BuildRow(BatchContext& ctx, RowStorage* out, ValueAt valueAt) {
    if (out == nullptr) {
        ctx.GiveUp();
        return UniformRow(Undefined());
    }
    bool scalars = true;
    bool vectors = true;
    for (int k = 0; k < ctx.count; ++k) {
        const TValue v = valueAt(k);
        out->component[0][k] = v.value;
        out->component[1][k] = v.Ivalue;
        out->component[2][k] = v.JValue;
        out->dimension[k] = v.dimension;
        out->effective[k] = v.effective;
        scalars = scalars && IsDefinedScalar(v) && v.Ivalue == 0 && v.JValue == 0;
        vectors = vectors && IsDefinedVector(v);
    }
    return StorageRow(scalars ? RowKind::Scalars : vectors ? RowKind::Vectors : RowKind::Mixed, out, true);
}

// The value of a two-operand token for single values.
TValue BinaryValue(TokenOp op, int code, const TValue& a, const TValue& b, FormulaEnvironment& env);

Row BinaryRow(BatchContext& ctx, TokenOp op, int code, const Row& a, const Row& b);
// sin and cos of a row that stays put are shared through the context; with
// sineAndCosine the formula wants both of some row.
Row UnaryRow(BatchContext& ctx, int code, const Row& a, bool sineAndCosine);
Row TernaryRow(BatchContext& ctx, int code, const Row& a, const Row& b, const Row& c);
Row VariadicRow(BatchContext& ctx, int code, const Row* args, int count);
// sin or cos of a scalar row into out (which may be a's storage).
Row TrigonometricScalars(BatchContext& ctx, int code, const Row& a, RowStorage* out);
// sin and cos of a scalar row at once.
void SineAndCosineScalars(BatchContext& ctx, const Row& a, RowStorage* sine, RowStorage* cosine, RowKind& sineKind,
                          RowKind& cosineKind);
// The final rounding of a formula's result, element by element.
Row SnappedRow(BatchContext& ctx, const Row& r);
// The values of a row, out[k] for k < count, snapped to integers as a formula's result.
void SnappedCopy(const Row& r, TValue* out, int count);
// A point position: defined values as vectors, undefined ones as undefined vectors.
Row PositionRow(BatchContext& ctx, const Row& r);

}  // namespace vortan::detail
