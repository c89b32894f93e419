/*
 * Carries out the batch stack machine's operators over whole rows, matching the single-value
 * operators element by element. Each row operation first handles all-uniform operands with one
 * call to BinaryValue, UnaryValue, TernaryValue or CallVariadic. Next it tries a fast path for
 * rows of defined scalars: arithmetic, negation, sin and cos, and CPS brackets write the component
 * arrays directly and guard each result. Otherwise it falls back to BuildRow, which calls the
 * single-value function for every element. Output storage comes from OutputFor, and a null storage
 * gives an undefined uniform row, in most kernels after ctx.GiveUp.
 */
#include "formula/BatchKernels.h"

#include <cmath>
#include <limits>

#include "formula/EvaluationFrame.h"
#include "formula/ExtendedMath.h"
#include "formula/FastFunctions.h"
#include "formula/Operators.h"

namespace vortan::detail {

namespace {

// The fast paths store this in component 0 of a failed element until FinishScalars reads it back.
// StoreGuarded turns any NaN result into a failure, so a NaN left in the array can only mean a
// failure.
constexpr Real kFailed = std::numeric_limits<Real>::quiet_NaN();

bool IsArithmetic(TokenOp op) {
    switch (op) {
        case TokenOp::Plus: case TokenOp::Minus: case TokenOp::Dot: case TokenOp::Cross:
        case TokenOp::Divide: case TokenOp::Power:
            return true;
        default:
            return false;
    }
}

// The guards of one arithmetic result, as the single-value evaluator applies
// them; an undefined result is marked NaN for FinishScalars.
inline int StoreGuarded(Real& slot, Real r) {
    // The comparison is negated so that NaN counts as a failure along with magnitudes at or above
    // op::kGuardHuge, including infinities. A magnitude at or below op::kGuardTiny is stored as 0.
    // The function returns 1 per failure so that callers can add up the failures.
    const Real magnitude = std::fabs(r);
    if (!(magnitude < op::kGuardHuge)) {
        slot = kFailed;
        return 1;
    }
    slot = magnitude <= op::kGuardTiny ? 0 : r;
    return 0;
}

// A row of scalar results of which failures (marked NaN) are undefined.
RowKind FinishScalars(RowStorage* out, int count, int failures) {
    // With no failures the row stays Scalars, and components 1 and 2, dimension and effective are
    // never written. Otherwise every element gets the full Mixed arrays. For example, count 3 with
    // values {1, NaN, 2} becomes component 0 {1, 0, 2}, effective {true, false, true}, with every
    // dimension scalar.
    if (failures == 0) return RowKind::Scalars;
    for (int k = 0; k < count; ++k) {
        const bool failed = std::isnan(out->component[0][k]);
        if (failed) out->component[0][k] = 0;
        out->component[1][k] = 0;
        out->component[2][k] = 0;
        out->dimension[k] = DimScalar;
        out->effective[k] = !failed;
    }
    return RowKind::Mixed;
}

// There are three branches because a uniform row has no arrays, only its single value. The callers
// rule out both operands being uniform, so one branch always applies. Operand order is kept, which
// matters for Minus, Divide and Power.
template <class F>
int ScalarLoop(const Row& a, const Row& b, Real* out, int count, F f) {
    int failures = 0;
    if (a.IsUniform()) {
        const Real x = a.uniform.value;
        const Real* y = b.component[0];
        for (int k = 0; k < count; ++k) failures += StoreGuarded(out[k], f(x, y[k]));
    } else if (b.IsUniform()) {
        const Real* x = a.component[0];
        const Real y = b.uniform.value;
        for (int k = 0; k < count; ++k) failures += StoreGuarded(out[k], f(x[k], y));
    } else {
        const Real* x = a.component[0];
        const Real* y = b.component[0];
        for (int k = 0; k < count; ++k) failures += StoreGuarded(out[k], f(x[k], y[k]));
    }
    return failures;
}

// Dot and Cross reach the default branch, so for two scalar rows they give the elementwise
// product.
int ArithmeticLoop(TokenOp op, const Row& a, const Row& b, Real* out, int count) {
    switch (op) {
        case TokenOp::Plus: return ScalarLoop(a, b, out, count, [](Real x, Real y) { return x + y; });
        case TokenOp::Minus: return ScalarLoop(a, b, out, count, [](Real x, Real y) { return x - y; });
        case TokenOp::Divide: return ScalarLoop(a, b, out, count, [](Real x, Real y) { return x / y; });
        case TokenOp::Power:
            if (b.IsUniform() && b.uniform.value == 2)  // what op::ScalarPower gives for the square
                return ScalarLoop(a, b, out, count, [](Real x, Real) { return x * x; });
            return ScalarLoop(a, b, out, count, op::ScalarPower);
        default: return ScalarLoop(a, b, out, count, [](Real x, Real y) { return x * y; });
    }
}

// Two rows of defined scalars (one may be uniform).
Row ScalarArithmetic(BatchContext& ctx, TokenOp op, const Row& a, const Row& b) {
    // When the pool is exhausted this returns an undefined uniform row without calling ctx.GiveUp.
    RowStorage* out = OutputFor(ctx, a, b);
    if (out == nullptr) return UniformRow(Undefined());
    const int failures = ArithmeticLoop(op, a, b, out->component[0], ctx.count);
    return StorageRow(FinishScalars(out, ctx.count, failures), out, true);
}

// a must be a Scalars row, since only component 0 is read. UnaryRow calls this only for that kind.
Row NegatedScalars(BatchContext& ctx, const Row& a) {
    RowStorage* out = OutputFor(ctx, a);
    if (out == nullptr) return UniformRow(Undefined());
    const Real* x = a.component[0];
    Real* r = out->component[0];
    int failures = 0;
    for (int k = 0; k < ctx.count; ++k) failures += StoreGuarded(r[k], -x[k]);
    return StorageRow(FinishScalars(out, ctx.count, failures), out, true);
}

// Reads element k of a defined-scalar row, which may be uniform.
Real ScalarAt(const Row& r, int k) { return r.IsUniform() ? r.uniform.value : r.component[0][k]; }

// One component of a vector result: false when it makes the vector undefined.
inline bool GuardComponent(Real& slot, Real c) {
    // Unlike StoreGuarded, the guarded value is written even when it is too large, and only the
    // return value reports the failure.
    const Real magnitude = std::fabs(c);
    slot = magnitude <= op::kGuardTiny ? 0 : c;
    return magnitude < op::kGuardHuge;
}

// (x, y, z) of three rows of defined scalars.
Row VectorBrackets(BatchContext& ctx, const Row& a, const Row& b, const Row& c) {
    RowStorage* out = OutputFor(ctx, a, b, c);
    if (out == nullptr) return UniformRow(Undefined());
    Real* rx = out->component[0];
    Real* ry = out->component[1];
    Real* rz = out->component[2];
    int failures = 0;
    for (int k = 0; k < ctx.count; ++k) {
        const Real x = ScalarAt(a, k);
        const Real y = ScalarAt(b, k);
        const Real z = ScalarAt(c, k);
        const bool defined = GuardComponent(rx[k], x) & GuardComponent(ry[k], y) & GuardComponent(rz[k], z);
        out->effective[k] = defined;
        failures += defined ? 0 : 1;
    }
    if (failures == 0) return StorageRow(RowKind::Vectors, out, true);
    for (int k = 0; k < ctx.count; ++k) {
        out->dimension[k] = DimVector;
        if (!out->effective[k]) rx[k] = ry[k] = rz[k] = 0;
    }
    return StorageRow(RowKind::Mixed, out, true);
}

// Used only in degree mode. The converted angles go into the output array, which the trigonometric
// call then reads as its input.
void ToRadians(const Row& a, Real* out, int count) {
    const Real* x = a.component[0];
    for (int k = 0; k < count; ++k) out[k] = RadiansOf(true, x[k]);
}

// Applies the guards in place to results computed by the array functions: NaN or huge values
// become kFailed and tiny ones become 0.
int MarkUnguarded(Real* values, int count) {
    int failures = 0;
    for (int k = 0; k < count; ++k) failures += StoreGuarded(values[k], values[k]);
    return failures;
}

}  // namespace

// The first owned storage among a, b and c is reused, and the result overwrites it. An operand
// that gives its storage must not be read after the result is built. The return is null only when
// the pool has reached its cap.
RowStorage* OutputFor(BatchContext& ctx, const Row& a, const Row& b, const Row& c) {
    if (a.owned != nullptr) return a.owned;
    if (b.owned != nullptr) return b.owned;
    if (c.owned != nullptr) return c.owned;
    return ctx.Acquire();
}

// PowerReversed swaps the operands. Binary dispatches by code through CallBinary, and any other op
// gives b unchanged.
TValue BinaryValue(TokenOp op, int code, const TValue& a, const TValue& b, FormulaEnvironment& env) {
    switch (op) {
        case TokenOp::Plus: return op::Plus(a, b);
        case TokenOp::Minus: return op::Minus(a, b);
        case TokenOp::Dot: return op::Dot(a, b);
        case TokenOp::Cross: return op::Cross(a, b);
        case TokenOp::Divide: return op::Divide(a, b);
        case TokenOp::Power: return op::Power(a, b);
        case TokenOp::PowerReversed: return op::Power(b, a);
        case TokenOp::Mod: return op::Mod(a, b);
        case TokenOp::Less: return op::Less(a, b);
        case TokenOp::Greater: return op::Greater(a, b);
        case TokenOp::LessEqual: return op::LessEqual(a, b);
        case TokenOp::GreaterEqual: return op::GreaterEqual(a, b);
        case TokenOp::Equal: return op::Equal(a, b);
        case TokenOp::NotEqual: return op::NotEqual(a, b);
        case TokenOp::And: return op::And(a, b);
        case TokenOp::Or: return op::Or(a, b);
        case TokenOp::Binary: return CallBinary(code, a, b, env);
        default: return b;
    }
}

// Example: Plus with a uniform 3 and a Scalars row {1, 2} takes the arithmetic fast path, and
// ScalarLoop's first branch gives {4, 5}.
Row BinaryRow(BatchContext& ctx, TokenOp op, int code, const Row& a, const Row& b) {
    if (a.IsUniform() && b.IsUniform()) return UniformRow(BinaryValue(op, code, a.uniform, b.uniform, ctx.env));
    if (IsArithmetic(op) && a.IsDefinedScalarRow() && b.IsDefinedScalarRow()) return ScalarArithmetic(ctx, op, a, b);
    return BuildRow(ctx, OutputFor(ctx, a, b),
                    [&](int k) { return BinaryValue(op, code, a.At(k), b.At(k), ctx.env); });
}

// out may be a's own storage. In degree mode the radians are written into r first, so the sine or
// cosine reads them from there.
Row TrigonometricScalars(BatchContext& ctx, int code, const Row& a, RowStorage* out) {
    if (out == nullptr) {
        ctx.GiveUp();
        return UniformRow(Undefined());
    }
    Real* r = out->component[0];
    const Real* x = a.component[0];
    if (ctx.degrees) {
        ToRadians(a, r, ctx.count);
        x = r;
    }
    if (code == tok::Sin)
        xmath::SinArray(x, r, ctx.count);
    else
        xmath::CosArray(x, r, ctx.count);
    return StorageRow(FinishScalars(out, ctx.count, MarkUnguarded(r, ctx.count)), out, true);
}

// Neither storage is checked for null. In degree mode the sine array first holds the radians that
// SinCosArray reads. The two results are guarded separately, so one kind can be Mixed while the
// other stays Scalars.
void SineAndCosineScalars(BatchContext& ctx, const Row& a, RowStorage* sine, RowStorage* cosine, RowKind& sineKind,
                          RowKind& cosineKind) {
    Real* s = sine->component[0];
    const Real* x = a.component[0];
    if (ctx.degrees) {
        ToRadians(a, s, ctx.count);
        x = s;
    }
    xmath::SinCosArray(x, s, cosine->component[0], ctx.count);
    sineKind = FinishScalars(sine, ctx.count, MarkUnguarded(s, ctx.count));
    cosineKind = FinishScalars(cosine, ctx.count, MarkUnguarded(cosine->component[0], ctx.count));
}

// A stable scalar row goes to ctx.TrigonometricRow so that its sin and cos can be shared. Other
// scalar rows are computed into fresh or reused storage. Negation has a fast path only for Scalars
// rows.
Row UnaryRow(BatchContext& ctx, int code, const Row& a, bool sineAndCosine) {
    if (a.IsUniform()) {
        // every element draws its own random number
        if (code == tok::Rnd)
            return BuildRow(ctx, ctx.Acquire(), [&](int) { return UnaryValue(code, a.uniform, ctx.env); });
        return UniformRow(UnaryValue(code, a.uniform, ctx.env));
    }
    if (a.kind == RowKind::Scalars) {
        if (IsFastTrigonometric(code)) {
            if (a.stable) return ctx.TrigonometricRow(code, a, sineAndCosine);
            return TrigonometricScalars(ctx, code, a, OutputFor(ctx, a));
        }
        if (code == tok::UMinus) return NegatedScalars(ctx, a);
    }
    return BuildRow(ctx, OutputFor(ctx, a), [&](int k) { return UnaryValue(code, a.At(k), ctx.env); });
}

// CPS of three defined scalar rows is built directly as vectors.
Row TernaryRow(BatchContext& ctx, int code, const Row& a, const Row& b, const Row& c) {
    if (a.IsUniform() && b.IsUniform() && c.IsUniform())
        return UniformRow(TernaryValue(code, a.uniform, b.uniform, c.uniform, ctx.env));
    if (code == tok::CPS && a.IsDefinedScalarRow() && b.IsDefinedScalarRow() && c.IsDefinedScalarRow())
        return VectorBrackets(ctx, a, b, c);
    return BuildRow(ctx, OutputFor(ctx, a, b, c),
                    [&](int k) { return TernaryValue(code, a.At(k), b.At(k), c.At(k), ctx.env); });
}

// count must not exceed kMaxArguments, the size of values. When every argument is uniform,
// valueAt(0) stands for every element because At ignores k for uniform rows. Otherwise the result
// reuses the first owned argument storage or a new one.
Row VariadicRow(BatchContext& ctx, int code, const Row* args, int count) {
    TValue values[kMaxArguments];
    bool uniform = true;
    for (int i = 0; i < count; ++i) uniform = uniform && args[i].IsUniform();
    auto valueAt = [&](int k) {
        for (int i = 0; i < count; ++i) values[i] = args[i].At(k);
        return CallVariadic(code, values, count, ctx.env);
    };
    if (uniform) return UniformRow(valueAt(0));
    RowStorage* out = nullptr;
    for (int i = 0; i < count && out == nullptr; ++i) out = args[i].owned;
    return BuildRow(ctx, out != nullptr ? out : ctx.Acquire(), valueAt);
}

// Mixed rows are snapped element by element. Scalars and Vectors rows are snapped per component,
// only components 0 to 2 as the kind requires, and keep their kind.
Row SnappedRow(BatchContext& ctx, const Row& r) {
    if (r.IsUniform()) return UniformRow(op::SnappedToIntegers(r.uniform));
    RowStorage* out = OutputFor(ctx, r);
    if (r.kind == RowKind::Mixed)
        return BuildRow(ctx, out, [&](int k) { return op::SnappedToIntegers(r.At(k)); });
    if (out == nullptr) {
        ctx.GiveUp();
        return UniformRow(Undefined());
    }
    const int components = r.kind == RowKind::Vectors ? 3 : 1;
    for (int c = 0; c < components; ++c) {
        const Real* x = r.component[c];
        Real* y = out->component[c];
        for (int k = 0; k < ctx.count; ++k) y[k] = op::SnappedComponent(x[k]);
    }
    return StorageRow(r.kind, out, true);
}

// A Vectors row is returned as it is, ownership included. A defined element of any other row
// becomes the vector of its three fields, so a scalar x gives (x, 0, 0) because Scalars rows carry
// zero in the other components.
Row PositionRow(BatchContext& ctx, const Row& r) {
    auto position = [](const TValue& v) {
        return v.effective ? Vector(v.value, v.Ivalue, v.JValue) : Undefined(DimVector);
    };
    if (r.IsUniform()) return UniformRow(position(r.uniform));
    if (r.kind == RowKind::Vectors) return r;
    return BuildRow(ctx, OutputFor(ctx, r), [&](int k) { return position(r.At(k)); });
}

// Field by field: whole values built by the x87 unit and copied with wider moves
// stall the processor.
void SnappedCopy(const Row& r, TValue* out, int count) {
    // Uniform and Mixed rows go through whole TValues. u serves only the uniform case.
    if (r.kind == RowKind::Mixed || r.kind == RowKind::Uniform) {
        const TValue u = op::SnappedToIntegers(r.uniform);
        for (int k = 0; k < count; ++k) out[k] = r.IsUniform() ? u : op::SnappedToIntegers(r.At(k));
        return;
    }
    const bool vectors = r.kind == RowKind::Vectors;
    for (int k = 0; k < count; ++k) {
        TValue& v = out[k];
        v.dimension = vectors ? DimVector : DimScalar;
        v.value = op::SnappedComponent(r.component[0][k]);
        v.Ivalue = vectors ? op::SnappedComponent(r.component[1][k]) : 0;
        v.JValue = vectors ? op::SnappedComponent(r.component[2][k]) : 0;
        v.effective = true;
    }
}

}  // namespace vortan::detail
