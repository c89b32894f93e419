#include "formula/EvaluationFrame.h"

#include <array>
#include <cmath>

#include "formula/Builtins.h"
#include "formula/Operators.h"
#include "formula/TokenTable.h"

namespace vortan::detail {

// What a token does, looked up by code in one table so the main loop tests
// nothing but a single switch.
enum class EvaluationFrame::Op : std::uint8_t {
    None,
    ArgX, ArgY, ArgZ, ArgW, Parameter, View, Pi, E, SZero, CellColumn, CellRow,
    Point, Constant,
    Unary, PointByNumber, StepSize, Ternary, UserFunction, Variadic,
    Sum, Product, Intgr, Send, Cof, Sol,
    Plus, Minus, Dot, Cross, Divide, Power, PowerReversed, Mod,
    Less, Greater, LessEqual, GreaterEqual, Equal, NotEqual, And, Or, RightOperand,
    Binary,
};

namespace {

using Op = EvaluationFrame::Op;
using DispatchTable = std::array<Op, TTokenSet::kMax + 1>;

// Calls into the function library cost more of the budget than plain tokens.
constexpr std::int64_t kCallUnits = 8;

Op NamedValueOp(int code) {
    switch (code) {
        case tok::X: case tok::PointX: return Op::ArgX;
        case tok::Y: case tok::PointY: return Op::ArgY;
        case tok::Z: case tok::PointZ: return Op::ArgZ;
        case tok::W: case tok::PointW: return Op::ArgW;
        case tok::Pi: return Op::Pi;
        case tok::E: return Op::E;
        case tok::SZero: return Op::SZero;
        case tok::J: return Op::CellColumn;
        case tok::L: return Op::CellRow;
        default: return ParameterNumber(code) != 0 ? Op::Parameter : Op::View;
    }
}

Op OperatorOp(int code) {
    switch (code) {
        case tok::And: return Op::And;
        case tok::Or: return Op::Or;
        case tok::Ge: return Op::GreaterEqual;
        case tok::Le: return Op::LessEqual;
        case tok::Ne: return Op::NotEqual;
        case tok::Gt: return Op::Greater;
        case tok::Lt: return Op::Less;
        case tok::Eq: return Op::Equal;
        case tok::Plus: return Op::Plus;
        case tok::Minus: return Op::Minus;
        case tok::Cross: return Op::Cross;
        case tok::Dot: return Op::Dot;
        case tok::Div: return Op::Divide;
        case tok::Pow: return Op::Power;
        case tok::Mod: return Op::Mod;
        case tok::PowRev: return Op::PowerReversed;
        default: return Op::RightOperand;
    }
}

Op LoopOp(int code) {
    switch (code) {
        case tok::Sum: return Op::Sum;
        case tok::Product: return Op::Product;
        case tok::Intgr: return Op::Intgr;
        case tok::Cof: return Op::Cof;
        case tok::Sol: return Op::Sol;
        case tok::Send: return Op::Send;
        default: return Op::None;
    }
}

Op FunctionOp(int code, char tokenClass) {
    if (code == tok::PointFn) return Op::PointByNumber;
    if (code == tok::StepSize) return Op::StepSize;
    switch (tokenClass) {
        case 'n': case 'o': case 'm': return Op::Unary;
        case 't': return Op::Ternary;
        case 'f': return Op::UserFunction;
        case 'r': return Op::Variadic;
        case 'q': return Op::Binary;
        default: return Op::None;
    }
}

Op OpForCode(int code) {
    if (IsConstCode(code)) return Op::Constant;
    if (code >= tok::PointX && code <= tok::PointW) return NamedValueOp(code);
    const char tokenClass = TokenClass(code);
    switch (tokenClass) {
        case 'k': return NamedValueOp(code);
        case 'p': return Op::Point;
        case 'a': return OperatorOp(code);
        case 'z': case 'Z': return LoopOp(code);
        default: return FunctionOp(code, tokenClass);
    }
}

const DispatchTable& Dispatch() {
    static const DispatchTable table = [] {
        DispatchTable t{};
        for (int code = 0; code <= TTokenSet::kMax; ++code) t[static_cast<std::size_t>(code)] = OpForCode(code);
        return t;
    }();
    return table;
}

}  // namespace

EvaluationFrame::EvaluationFrame(Evaluator& evaluator, const TVortanfunction& F, const TValue& x, const TValue& y,
                                 const TValue& z, const TValue& w)
    : evaluator_(evaluator),
      env_(evaluator.Environment()),
      formula_(F),
      code_(F.ExecType.data()),
      end_(F.ExecType.size()),
      args_{x, y, z, w} {}

TValue EvaluationFrame::Run() {
    if (end_ == 0) return Undefined();
    const DispatchTable& dispatch = Dispatch();
    while (pc_ < end_) {
        const unsigned code = code_[pc_++];
        const Op op = code <= TTokenSet::kMax ? dispatch[code] : Op::None;
        if (!evaluator_.Spend(1)) return Fail();
        Execute(op, static_cast<int>(code));
        if (failed_) return Fail();
    }
    RestoreOpenLoops();
    return op::SnappedToIntegers(Pop());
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

void EvaluationFrame::Unary(int code) {
    Charge(kCallUnits);
    if (stack_.empty()) return Push(CallUnary(code, Undefined(), env_));
    TValue& a = stack_.top();
    a = CallUnary(code, a, env_);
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
        case Op::Parameter: return Push(Scalar(env_.ParameterValue(code - tok::ParamA + 1)));
        case Op::View: return Push(env_.ViewValue(code));
        case Op::Pi: return Push(Scalar(kPi));
        case Op::E: return Push(Scalar(kE));
        case Op::SZero: return Push(UniversalZero());
        case Op::CellColumn: return Push(Scalar(env_.CurrentCellColumn()));
        case Op::CellRow: return Push(Scalar(env_.CurrentCellRow()));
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

void EvaluationFrame::Ternary(int code) {
    Charge(kCallUnits);
    const int n = stack_.size();
    if (n >= 3) {
        TValue& a = *stack_.at(n - 3);
        a = CallTernary(code, a, *stack_.at(n - 2), *stack_.at(n - 1), env_);
        stack_.drop(2);
        return;
    }
    const TValue c = Pop();
    const TValue b = Pop();
    const TValue a = Pop();
    Push(CallTernary(code, a, b, c, env_));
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
