/*
 * Builds, on first use, one table that maps each token code 0..1000 to the TokenOp an evaluator
 * runs. OpForCode decides each entry by testing constant codes first, then the point coordinate
 * codes, then the class letter from TokenClass. The per-class helpers choose the exact operation.
 * The table is a function-local static, so it is filled once and shared read-only afterwards.
 */
#include "formula/TokenDispatch.h"

#include <array>

#include "formula/TokenTable.h"

namespace vortan::detail {

namespace {

using Op = TokenOp;
using DispatchTable = std::array<Op, kDispatchedCodes>;
// The table must cover exactly the codes a TTokenSet can hold.
static_assert(kDispatchedCodes == TTokenSet::kMax + 1);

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
        // Any other class-k code is a parameter when ParameterNumber knows it, else a view value
        // such as viewH.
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
        // Class-a codes not listed, such as NoRule, map here.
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
    // These two are tested before the class because their class letter would otherwise make them
    // Unary.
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
    // Constant references 178..229 win over the digit and decimal-point rows that share those
    // codes.
    if (IsConstCode(code)) return Op::Constant;
    // Point X..W carry class p but evaluate like the argument values x..w.
    if (code >= tok::PointX && code <= tok::PointW) return NamedValueOp(code);
    const char tokenClass = TokenClass(code);
    switch (tokenClass) {
        case 'k': return NamedValueOp(code);
        case 'p': return Op::Point;
        case 'a': return OperatorOp(code);
        case 'z': case 'Z': return LoopOp(code);
        // Codes with no class letter, such as 0, 999 and codes above 229, fall through to None.
        default: return FunctionOp(code, tokenClass);
    }
}

const DispatchTable& Dispatch() {
    static const DispatchTable table = [] {
        DispatchTable t{};
        for (unsigned code = 0; code < kDispatchedCodes; ++code) t[code] = OpForCode(static_cast<int>(code));
        return t;
    }();
    return table;
}

}  // namespace

// The pointer stays valid for the rest of the program because the table is static.
const TokenOp* TokenOps() { return Dispatch().data(); }

}  // namespace vortan::detail
