#include "formula/EvaluationFrame.h"

#include <bitset>
#include <cmath>

#include "formula/Builtins.h"
#include "formula/FastFunctions.h"
#include "formula/Operators.h"
#include "formula/TokenTable.h"

namespace vortan::detail {

using Op = TokenOp;

namespace {

// Field by field, so that values the x87 unit has just stored are reloaded by it:
// a whole-struct copy reloads them with wider moves, which the processor cannot
// forward from the narrower stores and stalls on.
void CopyInto(TValue& to, const TValue& from) {
    to.dimension = from.dimension;
    to.value = from.value;
    to.Ivalue = from.Ivalue;
    to.JValue = from.JValue;
    to.effective = from.effective;
}

// A token that pushes an argument's, a parameter's or a constant's value.
bool IsLeaf(unsigned code) {
    const int c = static_cast<int>(code);
    return (c >= tok::W && c <= tok::ParamV) || (c >= tok::PointX && c <= tok::PointW) || IsConstCode(c);
}

// Copied from memory rather than built: building it stores zeros that the x87
// unit reloads one after the other.
constexpr TValue kScalarZero{DimScalar, 0, 0, 0, true};

TValue CopyOf(const TValue& from) {
    TValue to;
    CopyInto(to, from);
    return to;
}

}  // namespace

EvaluationFrame::EvaluationFrame(Evaluator& evaluator, const TVortanfunction& F, const TValue& x, const TValue& y,
                                 const TValue& z, const TValue& w)
    : evaluator_(evaluator),
      env_(evaluator.Environment()),
      formula_(F),
      code_(F.ExecType.data()),
      end_(F.ExecType.size()),
      args_{CopyOf(x), CopyOf(y), CopyOf(z), CopyOf(w)} {}

// The arguments are copied field by field and y is written into its slot (see CopyInto).
EvaluationFrame::EvaluationFrame(Evaluator& evaluator, const TVortanfunction& F, const TValue& x, Real y)
    : evaluator_(evaluator),
      env_(evaluator.Environment()),
      formula_(F),
      code_(F.ExecType.data()),
      end_(F.ExecType.size()),
      args_{CopyOf(x), kScalarZero, kScalarZero, kScalarZero} {
    args_[1].value = y;
}

void EvaluationFrame::Run(TValue& result) {
    if (end_ == 0) return CopyInto(result, Undefined());
    const TokenOp* dispatch = TokenOps();
    while (pc_ < end_) {
        const unsigned code = code_[pc_++];
        const Op op = code < kDispatchedCodes ? dispatch[code] : Op::None;
        if (!evaluator_.Spend(1)) return CopyInto(result, Fail());
        Execute(op, static_cast<int>(code));
        if (failed_) return CopyInto(result, Fail());
    }
    RestoreOpenLoops();
    if (stack_.empty()) return CopyInto(result, Undefined());
    TValue& top = stack_.top();
    op::SnapToIntegers(top);
    CopyInto(result, top);
}

// Built in place (see CopyInto).
void EvaluationFrame::PushScalar(Real v) {
    if (stack_.full()) {
        failed_ = true;
        return;
    }
    stack_.emplace(DimScalar, v, Real(0), Real(0), true);
}

void EvaluationFrame::Push(const TValue& v) {
    if (stack_.full())
        failed_ = true;
    else
        stack_.push(v);
}

// The result replaces the left operand in place; a missing operand is undefined.
template <class Operator>
void EvaluationFrame::Binary(Operator apply) {
    if (stack_.size() >= 2) {
        TValue& a = *stack_.at(stack_.size() - 2);
        a = apply(a, stack_.top());
        stack_.drop(1);
        return;
    }
    const TValue b = Pop();
    const TValue a = Pop();
    Push(apply(a, b));
}

// Two defined scalars are the common case on the drawing path: the result goes
// straight into the left operand's slot, which already is a defined scalar.
template <Real (*OnScalars)(Real, Real), TValue (*General)(const TValue&, const TValue&)>
void EvaluationFrame::Arithmetic() {
    if (stack_.size() >= 2) {
        TValue& a = *stack_.at(stack_.size() - 2);
        const TValue& b = stack_.top();
        if (a.dimension == DimScalar && b.dimension == DimScalar && a.effective && b.effective) {
            const Real r = OnScalars(a.value, b.value);
            const Real magnitude = std::fabs(r);
            if (!(magnitude < op::kGuardHuge))
                a = Undefined();
            else
                a.value = magnitude <= op::kGuardTiny ? 0 : r;
            stack_.drop(1);
            return;
        }
    }
    Binary(General);
}

// sin and cos of a defined scalar, the common case on the drawing path, are
// computed in place.
void EvaluationFrame::Unary(int code) {
    Charge(kCallUnits);
    if (stack_.empty()) return Push(UnaryValue(code, Undefined(), env_));
    TValue& a = stack_.top();
    if (IsFastTrigonometric(code) && a.dimension == DimScalar && a.effective) {
        Real r = Trigonometric(code, RadiansOf(evaluator_.InDegrees(), a.value));
        if (GuardScalar(r))
            a.value = r;
        else
            a = Undefined();
        return;
    }
    a = UnaryValue(code, a, env_);
}

// The same numbers as xmath::Sin and xmath::Cos, the pair at the price of little
// more than one of them.
Real EvaluationFrame::Trigonometric(int code, Real x) {
    if (trigonometricSharing_ == Sharing::Unknown)
        trigonometricSharing_ = evaluator_.SharesTrigonometricArguments(formula_) ? Sharing::Yes : Sharing::No;
    // only the operand of a name or constant can come again
    if (trigonometricSharing_ == Sharing::No || pc_ < 2 || !IsLeaf(code_[pc_ - 2]))
        return code == tok::Sin ? xmath::Sin(x) : xmath::Cos(x);
    const bool same = trigonometricKept_ && x == trigonometricArgument_ &&
                      std::signbit(x) == std::signbit(trigonometricArgument_);
    if (!same) {
        xmath::SinCos(x, keptSine_, keptCosine_);
        trigonometricArgument_ = x;
        trigonometricKept_ = true;
    }
    return code == tok::Sin ? keptSine_ : keptCosine_;
}

bool SharesTrigonometricArguments(const TVortanfunction& F) {
    std::bitset<kDispatchedCodes> sineOf;
    std::bitset<kDispatchedCodes> cosineOf;
    const std::u16string& code = F.ExecType;
    for (std::size_t i = 1; i < code.size(); ++i) {
        const unsigned operand = code[i - 1];
        if (!IsLeaf(operand)) continue;
        if (code[i] == tok::Sin) sineOf.set(operand);
        if (code[i] == tok::Cos) cosineOf.set(operand);
    }
    return (sineOf & cosineOf).any();
}

void EvaluationFrame::Charge(std::int64_t units) {
    if (!evaluator_.Spend(units)) failed_ = true;
}

TValue EvaluationFrame::Nested(const TValue& result) {
    if (evaluator_.aborted_) failed_ = true;
    return result;
}

TValue EvaluationFrame::Fail() {
    RestoreOpenLoops();
    evaluator_.Abort();
    return Undefined();
}

void EvaluationFrame::Execute(Op op, int code) {
    switch (op) {
        case Op::None: return;
        case Op::ArgX: return Push(args_[0]);
        case Op::ArgY: return Push(args_[1]);
        case Op::ArgZ: return Push(args_[2]);
        case Op::ArgW: return Push(args_[3]);
        case Op::Parameter: return PushScalar(env_.ParameterValue(code - tok::ParamA + 1));
        case Op::View: return Push(env_.ViewValue(code));
        case Op::Pi: return PushScalar(kPi);
        case Op::E: return PushScalar(kE);
        case Op::SZero: return Push(UniversalZero());
        case Op::CellColumn: return PushScalar(env_.CurrentCellColumn());
        case Op::CellRow: return PushScalar(env_.CurrentCellRow());
        case Op::Point: return Push(Nested(evaluator_.PointPosition(PointNumber(code))));
        case Op::Constant: return Push(formula_.constant(ConstNumber(code)));
        case Op::Unary: return Unary(code);
        case Op::PointByNumber: return PointByNumber();
        case Op::StepSize: return StepSize();
        case Op::Ternary: return Ternary(code);
        case Op::UserFunction: return UserFunctionCall(code);
        case Op::Variadic: return VariadicCall(code);
        case Op::Sum: return OpenCountingLoop(LoopKind::Sum);
        case Op::Product: return OpenCountingLoop(LoopKind::Product);
        case Op::Intgr: return OpenIntegral();
        case Op::Send: return Send();
        case Op::Cof: return CoefficientConstruct(false);
        case Op::Sol: return CoefficientConstruct(true);
        case Op::Plus: return Arithmetic<op::ScalarPlus, op::Plus>();
        case Op::Minus: return Arithmetic<op::ScalarMinus, op::Minus>();
        case Op::Dot: return Arithmetic<op::ScalarTimes, op::Dot>();
        case Op::Cross: return Arithmetic<op::ScalarTimes, op::Cross>();
        case Op::Divide: return Arithmetic<op::ScalarDivide, op::Divide>();
        case Op::Power: return Arithmetic<op::ScalarPower, op::Power>();
        case Op::PowerReversed: return Binary([](const TValue& a, const TValue& b) { return op::Power(b, a); });
        case Op::Mod: return Binary(op::Mod);
        case Op::Less: return Binary(op::Less);
        case Op::Greater: return Binary(op::Greater);
        case Op::LessEqual: return Binary(op::LessEqual);
        case Op::GreaterEqual: return Binary(op::GreaterEqual);
        case Op::Equal: return Binary(op::Equal);
        case Op::NotEqual: return Binary(op::NotEqual);
        case Op::And: return Binary(op::And);
        case Op::Or: return Binary(op::Or);
        case Op::RightOperand: return Binary([](const TValue&, const TValue& b) { return b; });
        case Op::Binary: {
            Charge(kCallUnits);
            return Binary([&](const TValue& a, const TValue& b) { return CallBinary(code, a, b, env_); });
        }
    }
}

void EvaluationFrame::PointByNumber() {
    const TValue n = Pop();
    long long number = 0;
    if (!IsDefinedScalar(n) || !RoundedInteger(n.value, number)) return Push(Undefined(DimVector));
    Push(Nested(evaluator_.PointPosition(static_cast<int>(number))));
}

void EvaluationFrame::StepSize() {
    const TValue n = Pop();
    long long number = 0;
    if (!IsDefinedScalar(n) || !RoundedInteger(n.value, number) || number < 1 || number > 14)
        return Push(Undefined());
    Push(Scalar(env_.ParameterStep(static_cast<int>(number))));
}

// (x, y, z) of three defined scalars, the vector brackets of every curve and
// surface, becomes the vector in the first operand's slot.
bool EvaluationFrame::VectorBracketsInPlace() {
    const int n = stack_.size();
    if (n < 3) return false;
    TValue& a = *stack_.at(n - 3);
    const TValue& b = *stack_.at(n - 2);
    const TValue& c = *stack_.at(n - 1);
    if (!IsDefinedScalar(a) || !IsDefinedScalar(b) || !IsDefinedScalar(c)) return false;
    const Real x = a.value;
    const Real y = b.value;
    const Real z = c.value;
    stack_.drop(2);
    if (GuardTooLarge(x) || GuardTooLarge(y) || GuardTooLarge(z)) {
        a = Undefined(DimVector);
        return true;
    }
    a.dimension = DimVector;
    a.value = GuardTiny(x);
    a.Ivalue = GuardTiny(y);
    a.JValue = GuardTiny(z);
    return true;
}

void EvaluationFrame::Ternary(int code) {
    Charge(kCallUnits);
    if (code == tok::CPS && VectorBracketsInPlace()) return;
    const int n = stack_.size();
    if (n >= 3) {
        TValue& a = *stack_.at(n - 3);
        a = TernaryValue(code, a, *stack_.at(n - 2), *stack_.at(n - 1), env_);
        stack_.drop(2);
        return;
    }
    const TValue c = Pop();
    const TValue b = Pop();
    const TValue a = Pop();
    Push(TernaryValue(code, a, b, c, env_));
}

void EvaluationFrame::UserFunctionCall(int code) {
    const TValue w = Pop();
    const TValue z = Pop();
    const TValue y = Pop();
    const TValue x = Pop();
    const TValue order = Pop();
    const TVortanfunction* function = env_.UserFunction(UserFunctionNumber(code));
    long long n = -1;
    if (function == nullptr || !IsDefinedScalar(order) || !RoundedInteger(order.value, n) || n < 0 || n > 2)
        return Push(Undefined());
    if (n == 0) return Push(Nested(evaluator_.EvaluateFormula(*function, x, y, z, w)));
    Push(Nested(evaluator_.UserFunctionDerivative(static_cast<int>(n), *function, x, y, z, w)));
}

// The arguments lie on the stack in source order; missing ones (a malformed
// ExecType) are undefined, as every pop from an empty stack is.
void EvaluationFrame::VariadicCall(int code) {
    const TValue countValue = Pop();
    long long count = 0;
    if (!IsDefinedScalar(countValue) || !RoundedInteger(countValue.value, count) || count < 0 ||
        count > kMaxArguments)
        return Push(Undefined());
    Charge(kCallUnits + count);
    const int n = static_cast<int>(count);
    TValue args[kMaxArguments];
    const int present = n < stack_.size() ? n : stack_.size();
    for (int i = 0; i < present; ++i) args[n - present + i] = *stack_.at(stack_.size() - present + i);
    stack_.drop(present);
    Push(CallVariadic(code, args, n, env_));
}

}  // namespace vortan::detail
