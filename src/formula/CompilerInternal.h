#pragma once

// Shared by the compiler's passes; not part of the engine's API.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formula/Compiler.h"
#include "formula/CompilerTokenList.h"
#include "formula/Formula.h"
#include "formula/TokenTable.h"

namespace vortan::compiler {

using Codes = std::vector<int>;

// Limits that keep every pass fast and shallow: the structural brackets nest
// several levels per level of the user's brackets, and chained comparisons copy
// their middle operands, which nested chains could repeat exponentially.
inline constexpr int kMaxStructuralDepth = 1200;
inline constexpr std::size_t kChainCopyAllowance = 1000;

// Working state of one compilation: the constant table being built and the first failure.
struct CompileState {
    TConstList constTexts;
    TConstValueList constValues;
    int lastConst = 22;
    CompileError error = CompileError::None;
    std::u16string construct;

    bool Fail(CompileError e, std::u16string name = {}) {
        error = e;
        construct = std::move(name);
        return false;
    }
};

inline const TokenTables& T() { return Tokens(); }

// Token classes and sets as bit flags by code, so that the scans of the passes
// test a token with one table lookup.
enum TokenTrait : std::uint32_t {
    kTraitConstant = 1u << 0,
    kTraitNamedValue = 1u << 1,  // class k
    kTraitPoint = 1u << 2,       // class p
    kTraitBinary = 1u << 3,
    kTraitPostfix = 1u << 4,
    kTraitPrefix = 1u << 5,
    kTraitLoop = 1u << 6,
    kTraitMark = 1u << 7,
    kTraitUserFunction = 1u << 8,
    kTraitVariadic = 1u << 9,  // class r
    kTraitComparison = 1u << 10,
    kTraitComparisonOrLogic = 1u << 11,
    kTraitTerm = 1u << 12,
    kTraitCall = 1u << 13,
};

const std::array<std::uint32_t, TTokenSet::kMax + 1>& TokenTraits();

inline bool Has(int c, std::uint32_t traits) {
    return c >= 0 && c <= TTokenSet::kMax && (TokenTraits()[static_cast<std::size_t>(c)] & traits) != 0;
}

inline bool IsConstant(int c) { return Has(c, kTraitConstant); }
inline bool IsAtom(int c) { return Has(c, kTraitConstant | kTraitNamedValue | kTraitPoint); }
inline bool IsNamedValue(int c) { return Has(c, kTraitNamedValue); }
inline bool IsPoint(int c) { return Has(c, kTraitPoint); }
inline bool IsBinary(int c) { return Has(c, kTraitBinary); }
inline bool IsPostfix(int c) { return Has(c, kTraitPostfix); }
inline bool IsPrefixFunction(int c) { return Has(c, kTraitPrefix); }
inline bool IsLoop(int c) { return Has(c, kTraitLoop); }
inline bool IsMark(int c) { return Has(c, kTraitMark); }
inline bool IsUserFunction(int c) { return Has(c, kTraitUserFunction); }
inline bool IsClassR(int c) { return Has(c, kTraitVariadic); }
inline bool IsComparison(int c) { return Has(c, kTraitComparison); }
inline bool IsComparisonOrLogic(int c) { return Has(c, kTraitComparisonOrLogic); }
inline bool IsFunctionOrLoop(int c) { return Has(c, kTraitPrefix | kTraitLoop); }
// Tokens that may continue the argument run of the extent rule ("(" carries its group).
inline bool InTermSet(int c) { return Has(c, kTraitTerm); }
// Functions whose bracketed argument directly after the name is their whole argument.
inline bool IsCallFunction(int c) { return Has(c, kTraitCall); }

// One-argument functions that take a run after a bracket group and always get their own brackets.
bool AlwaysOwnBrackets(int c);

// Constant references of the preset integers.
inline int Const(int number) { return ConstCode(number); }

// The nodes whose code satisfies `wanted`, in order; collected first so that a
// pass may insert and move tokens while it works through them.
template <class Predicate>
std::vector<int> NodesWhere(const TokenList& s, Predicate wanted) {
    std::vector<int> nodes;
    for (int n = s.First(); n != TokenList::kEnd; n = s.Next(n))
        if (wanted(s.Code(n))) nodes.push_back(n);
    return nodes;
}

// Number of arguments of the group opened at `open` (0 for an empty group).
int ArgumentCount(const TokenList& s, int open);
// The commas at the top level of the group opened at `open`.
std::vector<int> TopLevelCommas(const TokenList& s, int open);

// Source passes on the plain token string.
bool HasDeepNesting(const Codes& s, int limit);
void CollapseSpacesAndSigns(Codes& s);
void SquareBracketsToAbs(Codes& s);
void MarkUnaryMinus(Codes& s);
void BracketPointPairs(Codes& s);
void RemoveSpaces(TokenList& s);

// Constants.
bool ExtractConstants(Codes& s, CompileState& st);
bool CheckLiterals(CompileState& st);

// Structural brackets and the extent rule.
bool BuildStructuralBrackets(TokenList& s, CompileState& st);
int RunEnd(const TokenList& s, int from, bool markerInRun);
void BracketArgument(TokenList& s, int t);
void BracketPoweredTrigonometricArgument(TokenList& s, int t);

// Rewrites between the structural brackets and the postfix conversion.
void NormToLen(TokenList& s);
bool ChainComparisons(TokenList& s, CompileState& st);
void RewriteTrigonometricPowers(TokenList& s);
void RewriteCondition(TokenList& s);
void BracketPostfixOperators(TokenList& s);
void InsertImplicitMultiplication(TokenList& s);

// Syntax checks, stopping at the first failure.
bool CheckSyntax(TokenList& s, CompileState& st);
// For a formula whose brackets do not match: the first failing check of its ends or brackets.
bool FailUnbalanced(const TokenList& s, CompileState& st);

// Argument lists.
void InsertDerivativeOrders(TokenList& s);
void ArrangeSolveAndCoefficient(TokenList& s);
void MoveFunctionsBehindArguments(TokenList& s);
void AddDefaultCellColumn(TokenList& s);
void AddArgumentCounts(TokenList& s);
bool BuildLoopBodies(TokenList& s, CompileState& st);

// Postfix form.
void ConvertBinaryOperators(TokenList& s);
std::u16string ExecutableForm(const TokenList& s);

// Operand balance of an executable form; sets the two failure flags.
void CheckOperandBalance(const std::u16string& exec, const TConstValueList& values, bool& underflow,
                         bool& leftover);

// Shows the message of a failure when the rules of that message say so.
void ReportFailure(const CompileState& st, bool showErrors, MessageSink& messages, CompileDiagnostic* diagnostic);

}  // namespace vortan::compiler
