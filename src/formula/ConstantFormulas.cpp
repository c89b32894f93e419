/*
 * Compiles a formula that is only a list of numeric constants straight into postfix, without the
 * general compiler. The list may be bracketed and comma-separated, and each item may carry leading
 * minus signs. CompileNumberList tokenizes the formula and tries CompileListFast, which checks the
 * characters, marks unary minus, extracts the constants and builds the postfix with
 * NumberListPostfix. When the fast path rejects the formula, CompileFormula runs with its messages
 * silenced. IsConstantFormula recognises an executable form built only from constants and unary
 * minus.
 */
#include "formula/CompilerInternal.h"

namespace vortan {

namespace {

using namespace compiler;

bool IsNumberListToken(int c) {
    return T().classB.InSet(c) || c == tok::Minus || c == tok::LParen || c == tok::RParen || c == tok::Comma;
}

// The postfix form of [ "(" ] item { "," item } [ ")" ] with item = { "_" } constant;
// false for anything else.
bool NumberListPostfix(const Codes& s, std::u16string& exec, int& items) {
    std::size_t i = 0;
    // A leading "(" makes the closing ")" required; an unbracketed list must end with no ")".
    const bool bracketed = !s.empty() && s[0] == tok::LParen;
    if (bracketed) ++i;
    items = 0;
    while (true) {
        int minus = 0;
        while (i < s.size() && s[i] == tok::UMinus) ++minus, ++i;
        if (i >= s.size() || !IsConstant(s[i])) return false;
        exec.push_back(static_cast<char16_t>(s[i++]));
        // In postfix the constant comes first, then one UMinus per leading minus, so UMinus UMinus
        // c becomes c UMinus UMinus.
        exec.append(static_cast<std::size_t>(minus), static_cast<char16_t>(tok::UMinus));
        ++items;
        if (i >= s.size() || s[i] != tok::Comma) break;
        ++i;
    }
    if (bracketed && (i >= s.size() || s[i++] != tok::RParen)) return false;
    return i == s.size();
}

bool CompileListFast(TVortanfunction& F, int Count) {
    Codes s;
    for (char16_t c : F.DispType) {
        if (c == tok::Space) continue;
        if (!IsNumberListToken(c)) return false;
        s.push_back(c);
    }
    MarkUnaryMinus(s);
    CompileState st;
    if (!ExtractConstants(s, st) || !CheckLiterals(st)) return false;
    std::u16string exec;
    int items = 0;
    if (!NumberListPostfix(s, exec, items)) return false;
    // When Count is above 1, a closing token builds the value from the items: CPS2 for exactly two
    // items, CPS otherwise.
    if (Count > 1) exec.push_back(static_cast<char16_t>(items == 2 ? tok::CPS2 : tok::CPS));
    F.ExecType = std::move(exec);
    F.ConstList = st.constTexts;
    F.constvalueList = st.constValues;
    F.Lastconst = static_cast<std::uint8_t>(st.lastConst);
    return true;
}

}  // namespace

void CompileNumberList(TVortanfunction& F, int Count) {
    TokenizeFormula(F);
    F.ExecType.clear();
    if (F.DispType.empty()) {
        F.Lastconst = 0;
        return;
    }
    SilentMessages silent;
    if (!CompileListFast(F, Count)) CompileFormula(F, kModeCalculator, false, silent);
}

bool IsConstantFormula(const TVortanfunction& F) {
    if (F.ExecType.empty()) return false;
    for (char16_t c : F.ExecType)
        if (!IsConstant(c) && c != tok::UMinus) return false;
    return true;
}

}  // namespace vortan
