#pragma once

#include <cstdint>

namespace vortan::detail {

// What a token of ExecType does, looked up by code in one table so that the
// evaluators' main loops test nothing but a single switch.
enum class TokenOp : std::uint8_t {
    None,
    ArgX, ArgY, ArgZ, ArgW, Parameter, View, Pi, E, SZero, CellColumn, CellRow,
    Point, Constant,
    Unary, PointByNumber, StepSize, Ternary, UserFunction, Variadic,
    Sum, Product, Intgr, Send, Cof, Sol,
    Plus, Minus, Dot, Cross, Divide, Power, PowerReversed, Mod,
    Less, Greater, LessEqual, GreaterEqual, Equal, NotEqual, And, Or, RightOperand,
    Binary,
};

inline constexpr unsigned kDispatchedCodes = 1001;  // codes 0-1000; any other code does nothing

// The table of what each code does, indexed by code.
const TokenOp* TokenOps();

inline TokenOp OpOfToken(unsigned code) { return code < kDispatchedCodes ? TokenOps()[code] : TokenOp::None; }

// Calls into the function library cost more of the evaluation budget than plain tokens.
inline constexpr std::int64_t kCallUnits = 8;

}  // namespace vortan::detail
