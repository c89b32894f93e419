/*
 * Dispatches the built-in functions by token code through four constexpr tables, one per argument
 * class, each built from a list of code and function pairs. A code that is not listed or is out of
 * range finds nullptr and gives NoValue, and every result that is found passes through Guarded.
 * Matches and AllDefined are argument checks shared by the library's functions.
 */
#include "formula/Builtins.h"

#include <array>

#include "formula/BuiltinsInternal.h"
#include "formula/TokenTable.h"

namespace vortan {

namespace builtins {

// A negative count or a length different from the form fails. Any letter other than 'V' means a
// scalar, so the form "VS" wants a vector and then a scalar.
bool Matches(const TValue* args, int count, std::string_view form) {
    if (count < 0 || static_cast<std::size_t>(count) != form.size()) return false;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t wanted = form[static_cast<std::size_t>(i)] == 'V' ? DimVector : DimScalar;
        if (args[i].dimension != wanted) return false;
    }
    return true;
}

// Returns true for zero arguments.
bool AllDefined(const TValue* args, int count) {
    for (int i = 0; i < count; ++i)
        if (!args[i].effective) return false;
    return true;
}

}  // namespace builtins

namespace {

using namespace builtins;

// One slot per code from 0 to kTokenCount, so a code indexes the table directly.
template <class Fn>
using Table = std::array<Fn, kTokenCount + 1>;

// One code and its function, as listed in the entry arrays below.
template <class Fn>
struct Entry {
    int code;
    Fn function;
};

// The table starts value-initialised, with every slot null. If a code were listed twice, the later
// entry would win.
template <class Fn, std::size_t N>
constexpr Table<Fn> MakeTable(const Entry<Fn> (&entries)[N]) {
    Table<Fn> table{};
    for (const Entry<Fn>& e : entries) table[static_cast<std::size_t>(e.code)] = e.function;
    return table;
}

// Sign and Unit share one function.
constexpr Entry<UnaryFn> kUnaryEntries[] = {
    {tok::Sin, Sin}, {tok::Cos, Cos}, {tok::Tan, Tan}, {tok::Asin, Asin}, {tok::Acos, Acos}, {tok::Atan, Atan},
    {tok::Sinh, Sinh}, {tok::Cosh, Cosh}, {tok::Tanh, Tanh}, {tok::Exp, Exp}, {tok::Ln, Ln}, {tok::Log, Log},
    {tok::Sqrt, Sqrt}, {tok::Cbrt, Cbrt}, {tok::Abs, Abs}, {tok::Sign, SignOrUnit}, {tok::Unit, SignOrUnit},
    {tok::Int, Int}, {tok::Frc, Frc}, {tok::Round, Round}, {tok::Rnd, Rnd}, {tok::Gamma, Gamma},
    {tok::Factorial, Factorial}, {tok::Degree, DegreeMark}, {tok::DotX, ComponentX}, {tok::DotY, ComponentY},
    {tok::DotZ, ComponentZ}, {tok::UMinus, Negate}, {tok::Not, Not}, {tok::ArgH, ArgH}, {tok::ArgV, ArgV},
    {tok::Pressed, Pressed}, {tok::CountC, CountC}, {tok::SumC, SumC}, {tok::AverageC, AverageC},
    {tok::StdvC, StdvC}, {tok::MaxC, MaxC}, {tok::MinC, MinC},
};

// Len and Norm share one function.
constexpr Entry<BinaryFn> kBinaryEntries[] = {
    {tok::Log2, LogBase}, {tok::NCr, NCr}, {tok::Beta, Beta}, {tok::Gcd, Gcd}, {tok::Lcm, Lcm},
    {tok::Len, Len}, {tok::Norm, Len}, {tok::Vec, Displacement}, {tok::Arg, Arg}, {tok::Roll, Roll},
    {tok::CPS2, CPS2}, {tok::Cells, Cells}, {tok::CellsP, CellsP}, {tok::CorrelC, CorrelC}, {tok::QrtlC, QrtlC},
};

constexpr Entry<TernaryFn> kTernaryEntries[] = {
    {tok::Rgb, Rgb}, {tok::Hsl, Hsl}, {tok::Det, Det}, {tok::Rot, Rot},
    {tok::Tilt, Tilt}, {tok::CPS, CPS}, {tok::Cylnd, Cylnd}, {tok::Clip, Clip},
};

constexpr Entry<VariadicFn> kVariadicEntries[] = {
    {tok::Case, Case}, {tok::Mid, Mid}, {tok::Max, Max}, {tok::Min, Min}, {tok::Path, Path},
    {tok::Solut4, Solut4}, {tok::Polygon, Polygon}, {tok::IntrP, IntrP}, {tok::Intr, Intr},
    {tok::PerpFoot, PerpFoot}, {tok::PerpLen, PerpLen}, {tok::Ccentr, Ccentr}, {tok::Gcentr, Gcentr},
    {tok::Icentr, Icentr}, {tok::Hcentr, Hcentr}, {tok::Ptan, Ptan}, {tok::Symmetry, Symmetry},
    {tok::Lnrmap, Lnrmap}, {tok::Invmap, Invmap},
};

constexpr Table<UnaryFn> kUnary = MakeTable(kUnaryEntries);
constexpr Table<BinaryFn> kBinary = MakeTable(kBinaryEntries);
constexpr Table<TernaryFn> kTernary = MakeTable(kTernaryEntries);
constexpr Table<VariadicFn> kVariadic = MakeTable(kVariadicEntries);

// Codes outside 0 to kTokenCount give nullptr instead of reading past the table.
template <class Fn>
Fn Find(const Table<Fn>& table, int code) {
    return code >= 0 && code <= kTokenCount ? table[static_cast<std::size_t>(code)] : nullptr;
}

}  // namespace

// Each Call function follows the same path: look up the code, run the function and guard its
// result, or give NoValue.
TValue CallUnary(int code, const TValue& a, FormulaEnvironment& env) {
    UnaryFn f = Find(kUnary, code);
    return f ? Guarded(f(a, env)) : NoValue();
}

TValue CallBinary(int code, const TValue& a, const TValue& b, FormulaEnvironment& env) {
    BinaryFn f = Find(kBinary, code);
    return f ? Guarded(f(a, b, env)) : NoValue();
}

TValue CallTernary(int code, const TValue& a, const TValue& b, const TValue& c, FormulaEnvironment& env) {
    TernaryFn f = Find(kTernary, code);
    return f ? Guarded(f(a, b, c, env)) : NoValue();
}

// A null args pointer or a negative count is treated as no arguments. The function then gets a
// pointer to a default TValue, never null.
TValue CallVariadic(int code, const TValue* args, int count, FormulaEnvironment& env) {
    VariadicFn f = Find(kVariadic, code);
    if (!f) return NoValue();
    if (!args || count < 0) count = 0;
    static const TValue kNone{};
    return Guarded(f(count > 0 ? args : &kNone, count, env));
}

}  // namespace vortan
