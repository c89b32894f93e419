#pragma once

#include <array>
#include <string>

#include "formula/TokenSet.h"

namespace vortan {

// Token codes: the row numbers of the token table. Tokens are held one per
// char16_t in DispType and ExecType.
namespace tok {
enum Code : int {
    AverageC = 1, CountC, SumC, StdvC, MaxC, MinC, CorrelC, QrtlC,
    Space = 9, Comma = 10,
    Sum = 11, Intgr, Cof, Product, Send = 15,
    Factorial = 16, Degree, DotX, DotY, DotZ,
    And = 21, Or, Ge, Le, Ne, Gt, Lt, Eq, NoRule = 29,
    Plus = 30, Minus, Cross, Dot, Div, Pow, Mod, PowRev = 37,
    ViewH = 38, ViewV, ViewD, ViewA, BaseP, ViewP = 43,
    Case = 44, Mid, Max, Min, Path, Solut4, Polygon, IntrP, Intr, PerpFoot, PerpLen,
    Ccentr, Gcentr, Icentr, Hcentr, Ptan, Symmetry, Lnrmap, Invmap = 62,
    Rgb = 63, Hsl = 64,
    ArgH = 65, ArgV = 66,
    Len = 67, Arg, NCr, Vec, Norm, Beta, Gcd, Lcm, Roll, CellsP, Cells, CPS2 = 78,
    Asin = 79, Acos, Atan, Not = 82,
    Cosh = 83, Sinh, Tanh,
    PointFn = 86,  // P(n): the point by number
    Sin = 87, Cos, Tan,
    Sqrt = 90, Cbrt, Log, Ln, UMinus = 94,
    Exp = 95, Abs, Int, Round, Frc, Rnd, Gamma, StepSize, Pressed, Unit, Sign = 105,
    Log2 = 106,  // two-argument log
    Sol = 107,
    Det = 108, Rot, Tilt, CPS, Cylnd, Clip = 113,
    W = 114, Z, X, Y = 117,
    ParamA = 118, ParamB, ParamC, ParamD, ParamK, ParamM, ParamN, ParamP, ParamQ, ParamR,
    ParamS, ParamT, ParamU, ParamV = 131,
    Pi = 132, E, SZero, J, L = 136,
    DoublePrime = 137, Prime = 138,
    F1 = 139, F2, F3, F4, F5, F = 144, G, H = 146,
    LParen = 147, RParen, LBracket, RBracket = 150,
    PointP = 151, PointO = 172,  // P Q R S T U V A B ... O
    PointX = 173, PointY, PointZ, PointW = 176,
    Error = 177,
    DecimalPoint = 178,
    Digit0 = 179, Digit9 = 188,
    Marker = 999,  // internal function marker of the compiler
};
}  // namespace tok

inline constexpr int kTokenCount = 188;

// Constant references: constant number n (-1..50) is the code 179 + n.
inline constexpr int kFirstConstCode = 178;
inline constexpr int kLastConstCode = 229;
inline constexpr int ConstCode(int number) { return 179 + number; }
inline constexpr int ConstNumber(int code) { return code - 179; }
inline constexpr bool IsConstCode(int code) { return code >= kFirstConstCode && code <= kLastConstCode; }

struct TokenRow {
    std::u16string name;
    std::u16string classString;  // first letter is the token's class
};

// The token table with its classes, sub-sets and code lists. Built once; the
// only variable part is the decimal separator that code 178 matches.
struct TokenTables {
    std::array<TokenRow, kTokenCount + 1> rows;  // row 0 unused
    std::array<char, 1001> tokenClass{};          // class letter by code, 0 when none

    TTokenSet classB, classK, classP, classF, classG, classN, classO, classQ, classT, classR;
    TTokenSet classA, classM, classZ, classBigZ, classC;
    TTokenSet prefixFunctions;      // f n o q t r
    TTokenSet trigonometric;        // sin cos tan
    TTokenSet plainOneArgument;     // class string "nz", codes 95-105
    TTokenSet comparisonAndLogic;   // codes 21-29
    TTokenSet comparisons;          // codes 23-29
    TTokenSet logic;                // and or
    TTokenSet parameters;           // codes 118-131
    TTokenSet loops;                // Sum Product cof Intgr sol
    TTokenSet tableStatistics;      // codes 1-8
    TTokenSet constants;            // codes 178-229

    std::array<int, 15> parameterCodes{};     // parameter number 1-14 -> code
    std::array<int, 25> pointCodes{};         // point number 1-24 -> code (23, 24: X, Y)
    std::array<int, 9> userFunctionCodes{};   // user function number 1-8 -> code

    char16_t decimalSeparator = u'.';
};

// Builds the tables (idempotent); the separator is the locale's decimal point.
void InitTokenTables(char16_t decimalSeparator = u'.');
const TokenTables& Tokens();

char TokenClass(int code);
const std::u16string& TokenName(int code);

// Number of a parameter code (a=1 ... v=14), 0 when the code is no parameter.
int ParameterNumber(int code);
// Number of a point code (P=1 ... O=22), 0 when the code is no named point.
int PointNumber(int code);
// Number of a user-function code (f=1 g=2 h=3 f1..f5=4..8), 0 otherwise.
int UserFunctionNumber(int code);

// The names of items by slot, as the document and the user see them.
inline constexpr char16_t kParameterLetters[] = u"abcdkmnpqrstuv";
inline constexpr char16_t kPointNames[] = u"PQRSTUVABCDEFGHIJKLMNO";
extern const std::array<std::u16string, 9> kUserFunctionNames;  // [1..8]

}  // namespace vortan
