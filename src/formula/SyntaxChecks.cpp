/*
 * Checks a token list before compilation and reports the first broken rule through
 * CompileState::Fail. It checks the ends, bracket balance, where binary and postfix operators and
 * constants may stand, the literals, and the bound variable of each loop and of stepsize.
 * CheckSyntax runs these checks in that order and stops at the first failure. The parameter check
 * also rewrites each bound variable into its constant code, so the list is changed only after
 * every earlier check has passed.
 */
#include "formula/CompilerInternal.h"

namespace vortan::compiler {

namespace {

constexpr int kEnd = TokenList::kEnd;

// True when some token, with the token before it (0 at the start), fails the rule.
template <class Rule>
bool AnyPair(const TokenList& s, Rule rule) {
    for (int n = s.First(); n != kEnd; n = s.Next(n))
        if (rule(s.Code(s.Prev(n)), s.Code(n))) return true;
    return false;
}

bool CheckEnds(const TokenList& s, CompileState& st) {
    if (s.First() == kEnd) return true;
    const int first = s.Code(s.First());
    // A formula may not open with a binary or postfix operator, nor close with a binary operator
    // or a prefix function.
    if (IsBinary(first) || IsPostfix(first)) return st.Fail(CompileError::BadStart);
    const int last = s.Code(s.Last());
    if (IsBinary(last) || IsPrefixFunction(last)) return st.Fail(CompileError::BadEnd);
    return true;
}

bool CheckBrackets(const TokenList& s, CompileState& st) {
    int depth = 0;
    bool closedEarly = false;
    for (int n = s.First(); n != kEnd; n = s.Next(n)) {
        if (s.Code(n) == tok::LParen) ++depth;
        // A ")" with no open "(" is remembered, but counting goes on, so the final depth picks the
        // error. For example, ")(" ends at depth 0 and gives BracketsMismatch.
        if (s.Code(n) == tok::RParen && --depth < 0) closedEarly = true;
    }
    if (depth > 0) return st.Fail(CompileError::MissingCloseBracket);
    if (depth < 0) return st.Fail(CompileError::TooManyCloseBrackets);
    if (closedEarly) return st.Fail(CompileError::BracketsMismatch);
    return true;
}

bool BadBinaryPosition(int before, int c) {
    // A binary operator may not follow "(", another binary operator or a prefix function. A ")" or
    // postfix operator may not follow a binary one, so "(a+)" fails.
    if (IsBinary(c)) return before == tok::LParen || IsBinary(before) || IsPrefixFunction(before);
    return (c == tok::RParen || IsPostfix(c)) && IsBinary(before);
}

bool BadPostfixPosition(int before, int c) {
    return IsPostfix(c) && (before == tok::LParen || IsBinary(before) || IsPrefixFunction(before));
}

// A constant directly after ")", a named value, a point, a postfix operator or another constant
// would be two operands with nothing between them.
bool BadNumberPosition(int before, int c) {
    return IsConstant(c) && (before == tok::RParen || IsNamedValue(before) || IsPoint(before) ||
                             IsPostfix(before) || IsConstant(before));
}

bool CheckOperatorsAndNumbers(const TokenList& s, CompileState& st) {
    if (AnyPair(s, BadBinaryPosition)) return st.Fail(CompileError::BadBinaryOperator);
    if (AnyPair(s, BadPostfixPosition)) return st.Fail(CompileError::BadPostfixOperator);
    if (AnyPair(s, BadNumberPosition)) return st.Fail(CompileError::BadNumberPosition);
    return true;
}

// The bound variable of a loop, or the parameter of stepsize, as its constant number.
int VariableConstant(int loop, int c) {
    // Any other variable gives 0, which CheckParameterArgument refuses.
    if (ParameterNumber(c) > 0) return Const(ParameterNumber(c));
    if (loop == tok::Intgr && c == tok::X) return Const(-1);
    if (loop == tok::Intgr && c == tok::Y) return Const(0);
    return 0;
}

bool CheckParameterArgument(TokenList& s, int n, CompileState& st) {
    const int c = s.Code(n);
    const int open = s.Next(n);
    const int variable = s.Next(open);
    const int after = s.Code(s.Next(variable));
    const int number = VariableConstant(c, s.Code(variable));
    if (c == tok::StepSize) {
        // Stepsize needs "(", one parameter and ")" with nothing else inside.
        const bool ok = s.Code(open) == tok::LParen && ParameterNumber(s.Code(variable)) > 0 && after == tok::RParen;
        if (!ok) return st.Fail(CompileError::BadStepsize);
    } else if (s.Code(open) != tok::LParen || number == 0 || after != tok::Comma) {
        return st.Fail(CompileError::BadLoopParameter, TokenName(c));
    }
    // The variable token is replaced by its constant code, so later passes see a constant in its
    // place.
    s.SetCode(variable, number);
    return true;
}

bool CheckParameters(TokenList& s, CompileState& st) {
    for (int n = s.First(); n != kEnd; n = s.Next(n)) {
        const int c = s.Code(n);
        const bool takesParameter = c == tok::StepSize || c == tok::Sum || c == tok::Product || c == tok::Intgr;
        if (takesParameter && !CheckParameterArgument(s, n, st)) return false;
    }
    return true;
}

}  // namespace

bool FailUnbalanced(const TokenList& s, CompileState& st) {
    // The end and bracket checks run first so that their more specific errors are reported. Only
    // when both pass is the generic BracketsMismatch used. The result is false in every case.
    if (CheckEnds(s, st) && CheckBrackets(s, st)) st.Fail(CompileError::BracketsMismatch);
    return false;
}

bool CheckSyntax(TokenList& s, CompileState& st) {
    return CheckEnds(s, st) && CheckBrackets(s, st) && CheckOperatorsAndNumbers(s, st) && CheckLiterals(st) &&
           CheckParameters(s, st);
}

}  // namespace vortan::compiler
