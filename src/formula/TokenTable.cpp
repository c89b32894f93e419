/*
 * Builds one global TokenTables from kRows, where entry k - 1 describes code k. Tokens and
 * InitTokenTables both run BuildOnce, whose call_once guard fills rows, class sets, subsets and
 * code lists exactly once. InitTokenTables then overwrites the decimal separator and the name of
 * row 178 on every call. The lookup helpers read the finished tables and return 0 or an empty name
 * for codes outside their ranges.
 */
#include "formula/TokenTable.h"

#include <mutex>

namespace vortan {

// Slot 0 is unused so that the index equals UserFunctionNumber.
const std::array<std::u16string, 9> kUserFunctionNames = {u"", u"f", u"g", u"h", u"f1", u"f2", u"f3", u"f4", u"f5"};

namespace {

// Rows in code order (code 1 first). The tokenizer tries them in this order, so a
// name always follows every longer name that begins with it.
const TokenRow kRows[kTokenCount] = {
    {u"AverageC", u"nzt"}, {u"CountC", u"nzt"}, {u"SumC", u"nzt"}, {u"StdvC", u"nzt"},
    {u"MaxC", u"nzt"}, {u"MinC", u"nzt"}, {u"CorrelC", u"qtt"}, {u"QrtlC", u"qtt"},
    {u" ", u"z"}, {u",", u"z,"},
    {u"Sum", u"zs"}, {u"Intgr", u"zi"}, {u"cof", u"zc"}, {u"Product", u"zp"},
    {u"Send", u"Z:"},
    {u"!", u"mf"}, {u"\u00B0", u"md"}, {u".x", u"mx"}, {u".y", u"my"}, {u".z", u"my"},
    {u"and", u"a&"}, {u"or", u"a\""}, {u">=", u"a>"}, {u"<=", u"a<"}, {u"<>", u"a{"},
    {u">", u"a}"}, {u"<", u"a="}, {u"=", u"a\\"}, {u"\uFF9D", u"a$"},
    {u"+", u"a+"}, {u"-", u"al"}, {u"\u00D7", u"a?"}, {u"\u00B7", u"a*"}, {u"/", u"a/"},
    {u"^", u"a^"}, {u"mod", u"a\\"}, {u"%", u"a%"},
    {u"viewH", u"kh"}, {u"viewV", u"kv"}, {u"viewD", u"kd"}, {u"viewA", u"kz"},
    {u"baseP", u"kt"}, {u"viewP", u"kp"},
    {u"case", u"rc"}, {u"mid", u"rd"}, {u"max", u"ra"}, {u"min", u"ri"}, {u"path", u"rs"},
    {u"solut4", u"rl"}, {u"polygon", u"rp"}, {u"intrP", u"rI"}, {u"intr", u"rt"},
    {u"perpFoot", u"re"}, {u"perpLen", u"rL"}, {u"Ccentr", u"rc"}, {u"Gcentr", u"rg"},
    {u"Icentr", u"ri"}, {u"Hcentr", u"rh"}, {u"Ptan", u"rv"}, {u"symmetry", u"ry"},
    {u"Lnrmap", u"rL"}, {u"Invmap", u"rI"},
    {u"rgb", u"tg"}, {u"hsl", u"th"},
    {u"argH", u"na"}, {u"argV", u"na"},
    {u"len", u"qn"}, {u"arg", u"qg"}, {u"nCr", u"qm"}, {u"VEC", u"qv"}, {u"NORM", u"qn"},
    {u"Beta", u"qb"}, {u"gcd", u"qg"}, {u"lcm", u"ql"}, {u"roll", u"qo"}, {u"CellsP", u"qc"},
    {u"Cells", u"qc"}, {u"CPS2", u"qc"},
    {u"Asin", u"oa"}, {u"Acos", u"ob"}, {u"Atan", u"oc"}, {u"not", u"oc"},
    {u"cosh", u"nh"}, {u"sinh", u"nh"}, {u"tanh", u"nh"},
    {u"P", u"ng"},
    {u"sin", u"ns"}, {u"cos", u"ns"}, {u"tan", u"ns"},
    {u"Sqrt", u"nq"}, {u"Cbrt", u"nr"}, {u"log", u"nl"}, {u"ln", u"ne"}, {u"_", u"ny"},
    {u"exp", u"nz"}, {u"abs", u"nz"}, {u"int", u"nz"}, {u"round", u"nz"}, {u"frc", u"nz"},
    {u"rnd", u"nz"}, {u"Gamma", u"nz"}, {u"stepsize", u"nz"}, {u"Pressed", u"nz"},
    {u"unit", u"nz"}, {u"sign", u"nz"},
    {u"log", u"ql"},
    {u"sol", u"zs"},
    {u"det", u"td"}, {u"rot", u"tr"}, {u"tilt", u"tt"}, {u"CPS", u"tc"}, {u"cylnd", u"ty"},
    {u"clip", u"tl"},
    {u"w", u"kw"}, {u"z", u"kz"}, {u"x", u"kx"}, {u"y", u"ky"},
    {u"a", u"k1"}, {u"b", u"k2"}, {u"c", u"k3"}, {u"d", u"k4"}, {u"k", u"kd"}, {u"m", u"k5"},
    {u"n", u"k6"}, {u"p", u"k7"}, {u"q", u"k8"}, {u"r", u"kr"}, {u"s", u"k9"}, {u"t", u"k0"},
    {u"u", u"ka"}, {u"v", u"kb"},
    {u"Pi", u"ke"}, {u"e", u"kf"}, {u"SZERO", u"k0"}, {u"j", u"kj"}, {u"l", u"kl"},
    {u"''", u"gs"}, {u"'", u"gt"},
    {u"f1", u"fa"}, {u"f2", u"fb"}, {u"f3", u"fa"}, {u"f4", u"fb"}, {u"f5", u"fa"},
    {u"f", u"fc"}, {u"g", u"fd"}, {u"h", u"fe"},
    {u"(", u"c("}, {u")", u"c)"}, {u"[", u"c["}, {u"]", u"c]"},
    {u"P", u"pp"}, {u"Q", u"pq"}, {u"R", u"pr"}, {u"S", u"ps"}, {u"T", u"pt"}, {u"U", u"pu"},
    {u"V", u"pv"}, {u"A", u"pa"}, {u"B", u"pb"}, {u"C", u"pc"}, {u"D", u"pd"}, {u"E", u"pe"},
    {u"F", u"pf"}, {u"G", u"pg"}, {u"H", u"ph"}, {u"I", u"pi"}, {u"J", u"pj"}, {u"K", u"pk"},
    {u"L", u"pl"}, {u"M", u"pm"}, {u"N", u"pn"}, {u"O", u"po"},
    {u"X", u"px"}, {u"Y", u"py"}, {u"Z", u"pz"}, {u"W", u"pw"},
    {u"error", u"!Dummy"},
    {u".", u"b."},
    {u"0", u"b0"}, {u"1", u"b1"}, {u"2", u"b2"}, {u"3", u"b3"}, {u"4", u"b4"},
    {u"5", u"b5"}, {u"6", u"b6"}, {u"7", u"b7"}, {u"8", u"b8"}, {u"9", u"b9"},
};

TokenTables gTables;
std::once_flag gBuilt;

TTokenSet* SetForClass(TokenTables& t, char c) {
    switch (c) {
        case 'b': return &t.classB;
        case 'k': return &t.classK;
        case 'p': return &t.classP;
        case 'f': return &t.classF;
        case 'g': return &t.classG;
        case 'n': return &t.classN;
        case 'o': return &t.classO;
        case 'q': return &t.classQ;
        case 't': return &t.classT;
        case 'r': return &t.classR;
        case 'a': return &t.classA;
        case 'm': return &t.classM;
        case 'z': return &t.classZ;
        case 'Z': return &t.classBigZ;
        case 'c': return &t.classC;
        default: return nullptr;
    }
}

void BuildClasses(TokenTables& t) {
    // Copies each row and files its code under the set named by the first letter of its class
    // string; letters without a set still go into tokenClass.
    for (int code = 1; code <= kTokenCount; ++code) {
        t.rows[static_cast<std::size_t>(code)] = kRows[code - 1];
        const char c = static_cast<char>(kRows[code - 1].classString[0]);
        t.tokenClass[static_cast<std::size_t>(code)] = c;
        if (TTokenSet* set = SetForClass(t, c)) set->Include(code);
    }
    // Every function-like class, the user functions included, joins prefixFunctions.
    for (TTokenSet* s : {&t.classF, &t.classN, &t.classO, &t.classQ, &t.classT, &t.classR})
        t.prefixFunctions.SetUnion(*s);
}

void BuildSubsets(TokenTables& t) {
    // Each range relies on the codes being consecutive, for example Exp..Sign = 95..105 and
    // ParamA..ParamV = 118..131.
    t.trigonometric.IncludeRange(tok::Sin, tok::Tan);
    t.plainOneArgument.IncludeRange(tok::Exp, tok::Sign);
    t.comparisonAndLogic.IncludeRange(tok::And, tok::NoRule);
    t.comparisons.IncludeRange(tok::Ge, tok::NoRule);
    t.logic.Include(tok::And);
    t.logic.Include(tok::Or);
    t.parameters.IncludeRange(tok::ParamA, tok::ParamV);
    // Send is not counted among the loops.
    for (int c : {tok::Sum, tok::Product, tok::Cof, tok::Intgr, tok::Sol}) t.loops.Include(c);
    t.tableStatistics.IncludeRange(tok::AverageC, tok::QrtlC);
    t.constants.IncludeRange(kFirstConstCode, kLastConstCode);
}

void BuildCodeLists(TokenTables& t) {
    for (int i = 1; i <= 14; ++i) t.parameterCodes[static_cast<std::size_t>(i)] = tok::ParamA + i - 1;
    // Point numbers 1..24 map to codes 151..174, so numbers 23 and 24 reach PointX and PointY.
    for (int i = 1; i <= 24; ++i) t.pointCodes[static_cast<std::size_t>(i)] = tok::PointP + i - 1;
    const int functionCodes[9] = {0, tok::F, tok::G, tok::H, tok::F1, tok::F2, tok::F3, tok::F4, tok::F5};
    for (int i = 1; i <= 8; ++i) t.userFunctionCodes[static_cast<std::size_t>(i)] = functionCodes[i];
}

void BuildOnce() {
    std::call_once(gBuilt, [] {
        BuildClasses(gTables);
        BuildSubsets(gTables);
        BuildCodeLists(gTables);
    });
}

}  // namespace

void InitTokenTables(char16_t decimalSeparator) {
    BuildOnce();
    // The build is guarded but this assignment is not, so each call replaces the separator an
    // earlier call set.
    gTables.decimalSeparator = decimalSeparator;
    gTables.rows[tok::DecimalPoint].name = std::u16string(1, decimalSeparator);
}

const TokenTables& Tokens() {
    BuildOnce();
    return gTables;
}

char TokenClass(int code) {
    if (code < 0 || code > 1000) return 0;
    // The table covers 0..1000 and holds 0 for codes without a row.
    return Tokens().tokenClass[static_cast<std::size_t>(code)];
}

const std::u16string& TokenName(int code) {
    static const std::u16string empty;
    // Returns a static empty string so the reference stays valid for codes outside 1..188.
    if (code < 1 || code > kTokenCount) return empty;
    return Tokens().rows[static_cast<std::size_t>(code)].name;
}

// For example ParamK = 122 gives 122 - 118 + 1 = 5.
int ParameterNumber(int code) { return code >= tok::ParamA && code <= tok::ParamV ? code - tok::ParamA + 1 : 0; }

int PointNumber(int code) { return code >= tok::PointP && code <= tok::PointO ? code - tok::PointP + 1 : 0; }

// A switch is needed because the numbering f, g, h, f1..f5 differs from the code order, where F1
// (139) comes before F (144).
int UserFunctionNumber(int code) {
    switch (code) {
        case tok::F: return 1;
        case tok::G: return 2;
        case tok::H: return 3;
        case tok::F1: return 4;
        case tok::F2: return 5;
        case tok::F3: return 6;
        case tok::F4: return 7;
        case tok::F5: return 8;
        default: return 0;
    }
}

}  // namespace vortan
