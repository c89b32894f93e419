/*
 * Compiles the token string F.DispType into the executable form F.ExecType and its constant table.
 * Translate runs a fixed sequence of steps. It rejects foreign tokens, optionally strips a leading
 * "y=", and prepares the plain codes (nesting limit, sign and bracket rewrites, literal
 * extraction). It then builds the linked TokenList, restructures it, arranges the arguments and
 * converts the binary operators. The first failing step records its error in CompileState and
 * stops the sequence. CompileFormula then either reports that error or copies the result into F,
 * checking operand balance when errors are shown.
 */
#include "formula/Compiler.h"

#include <algorithm>

#include "formula/CompilerInternal.h"

namespace vortan {

namespace {

using namespace compiler;

// Unrecognised text, and the word Send, which only the compiler may place: a
// typed one would close a loop that is not open.
bool HasForeignTokens(const std::u16string& disp) {
    // Valid codes run from 1 to kTokenCount; 0 and anything larger count as foreign.
    for (char16_t c : disp)
        if (c < 1 || c > kTokenCount || c == tok::Error || c == tok::Send) return true;
    return false;
}

void StripLeadingYEquals(TVortanfunction& F) {
    // Needs more than two tokens, so a formula of exactly "y=" is left unchanged.
    if (F.DispType.size() <= 2 || F.DispType[0] != tok::Y || F.DispType[1] != tok::Eq) return;
    F.DispType.erase(0, 2);
    // The min keeps the erase within a TextType shorter than two characters.
    F.TextType.erase(0, std::min<std::size_t>(2, F.TextType.size()));
}

bool PrepareSource(const TVortanfunction& F, Codes& s, CompileState& st) {
    s.assign(F.DispType.begin(), F.DispType.end());
    // Checked on the raw codes, before any rewrite changes the brackets.
    if (HasDeepNesting(s, kMaxBracketNesting)) return st.Fail(CompileError::TooDeeplyNested);
    CollapseSpacesAndSigns(s);
    SquareBracketsToAbs(s);
    MarkUnaryMinus(s);
    BracketPointPairs(s);
    // Replaces literal runs with constant references; this is where TooManyConstants arises.
    return ExtractConstants(s, st);
}

bool Restructure(TokenList& s, int Mode, CompileState& st) {
    if (!BuildStructuralBrackets(s, st)) return false;
    NormToLen(s);
    if (!ChainComparisons(s, st)) return false;
    RewriteTrigonometricPowers(s);
    if (!CheckSyntax(s, st)) return false;
    if (Mode == kModeCondition) RewriteCondition(s);
    return true;
}

bool ArrangeArguments(TokenList& s, CompileState& st) {
    BracketPostfixOperators(s);
    InsertImplicitMultiplication(s);
    InsertDerivativeOrders(s);
    ArrangeSolveAndCoefficient(s);
    MoveFunctionsBehindArguments(s);
    AddDefaultCellColumn(s);
    AddArgumentCounts(s);
    // The only step of this group that can fail; it runs once every argument list is in place.
    return BuildLoopBodies(s, st);
}

bool Translate(TVortanfunction& F, int Mode, CompileState& st, std::u16string& exec) {
    if (HasForeignTokens(F.DispType)) return st.Fail(CompileError::Incomplete);
    if (Mode == kModeStripYEquals) StripLeadingYEquals(F);
    Codes source;
    if (!PrepareSource(F, source, st)) return false;
    TokenList s(source);
    // The structural passes need matched brackets; without them only the checks
    // of the ends and of the brackets apply, and the latter fails.
    if (!s.Balanced()) {
        RemoveSpaces(s);
        return FailUnbalanced(s, st);
    }
    if (!Restructure(s, Mode, st) || !ArrangeArguments(s, st)) return false;
    ConvertBinaryOperators(s);
    exec = ExecutableForm(s);
    return true;
}

bool BalanceHolds(const TVortanfunction& F, MessageSink& messages, CompileDiagnostic* diagnostic) {
    bool underflow = false;
    bool leftover = false;
    CheckOperandBalance(F.ExecType, F.constvalueList, underflow, leftover);
    // The two flags are independent, so both messages may be shown for one formula.
    for (auto [failed, error] : {std::pair{underflow, CompileError::TooFewOperands},
                                 std::pair{leftover, CompileError::TooFewOperators}}) {
        if (!failed) continue;
        messages.ShowMessage(CompileErrorMessage(error), MessageKind::Error);
        // The diagnostic was reset by CompileFormula and not touched by a successful Translate.
        // When both checks fail, the underflow entry is therefore the one it keeps.
        if (diagnostic && diagnostic->error == CompileError::None)
            *diagnostic = CompileDiagnostic{error, CompileErrorMessage(error), {}};
    }
    return !underflow && !leftover;
}

}  // namespace

bool CompileFormula(TVortanfunction& F, int Mode, bool ShowErrors, MessageSink& messages,
                    CompileDiagnostic* diagnostic) {
    // Cleared first so that a failed or empty compile leaves no stale executable form.
    F.ExecType.clear();
    if (diagnostic) *diagnostic = CompileDiagnostic{};
    if (F.DispType.empty()) {
        F.Lastconst = 0;
        return true;
    }
    CompileState st;
    std::u16string exec;
    if (!Translate(F, Mode, st, exec)) {
        ReportFailure(st, ShowErrors, messages, diagnostic);
        return false;
    }
    F.ExecType = std::move(exec);
    F.ConstList = st.constTexts;
    F.constvalueList = st.constValues;
    // lastConst never exceeds 50, because extraction stops there, so the narrowing keeps its
    // value.
    F.Lastconst = static_cast<std::uint8_t>(st.lastConst);
    // Operand balance is checked only when errors are shown; a silent compile succeeds without it.
    return !ShowErrors || BalanceHolds(F, messages, diagnostic);
}

bool SetFormulaText(TVortanfunction& F, const std::u16string& text, int Mode, bool ShowErrors, MessageSink& messages,
                    CompileDiagnostic* diagnostic) {
    F.TextType = text;
    TokenizeFormula(F);
    return CompileFormula(F, Mode, ShowErrors, messages, diagnostic);
}

}  // namespace vortan
