#pragma once

#include <string>
#include <vector>

#include "formula/Environment.h"
#include "formula/Formula.h"
#include "formula/Messages.h"
#include "formula/TokenSet.h"

namespace vortan {

// Every way a formula can be refused; CompileErrorMessage gives the Japanese text.
enum class CompileError {
    None,
    Incomplete,            // 入力が完了していません
    TooManyConstants,      // 定数が多すぎます (always shown)
    BadStart,              // 式の最初が適切ではありません
    BadEnd,                // 式の最後が適切ではありません
    MissingCloseBracket,   // ")"が足りません
    TooManyCloseBrackets,  // ")"が多すぎます
    BracketsMismatch,      // "("と")"が対応していません
    BadBinaryOperator,     // 二項演算子が不正な位置にあります
    BadPostfixOperator,    // 右関数が不正な位置にあります
    BadNumberPosition,     // 数値が不正な位置にあります
    NumberTooLong,         // 数値が長すぎます．(20字以内に)
    BadDecimalPoint,       // 小数点が不正な位置にあります
    BadStepsize,           // "stepsize"のパラメータが正しくありません
    BadLoopParameter,      // "Sum"のパラメータが正しくありません (with the construct's name)
    LoopTooManyArguments,  // Sum関数もしくは演算子の引数が多すぎます (always shown)
    LoopTooFewArguments,   // Sum関数もしくは演算子の引数が足りません (always shown)
    TooFewOperands,        // 関数もしくは演算子の引数が足りません
    TooFewOperators,       // 関数もしくは演算子が足りません
    TooDeeplyNested,       // 括弧の入れ子が深すぎます: brackets nested beyond what the engine evaluates
    CircularReference,     // 関数の循環参照があります (CheckCircularReference, always shown)
};

// Deepest nesting of "(" and "[" that a formula may have.
inline constexpr int kMaxBracketNesting = 200;

struct CompileDiagnostic {
    CompileError error = CompileError::None;
    std::u16string message;   // the text shown (or that would have been shown)
    std::u16string construct; // Sum, Product, Intgr, cof or sol for the loop messages
};

std::u16string CompileErrorMessage(CompileError error, const std::u16string& construct = {});

// Modes of CompileFormula.
inline constexpr int kModeStripYEquals = -1;
inline constexpr int kModeCondition = 0;
inline constexpr int kModeCalculator = -2;

// Normalises F.TextType and cuts it into tokens (TextType and DispType). When
// caret is given it is a position in TextType and is moved with the edits.
void TokenizeFormula(TVortanfunction& F, int* caret = nullptr);

// Tokenizes while replacing tokens named OldName (with a code in Allowed) by the
// token NewName; recompiles when the normalised text changed.
void RetokenizeWithRename(TVortanfunction& F, int Mode, const std::u16string& OldName,
                          const std::u16string& NewName, const TTokenSet& Allowed, MessageSink& messages);

// Compiles F.DispType into ExecType and the constant table; true on success.
bool CompileFormula(TVortanfunction& F, int Mode, bool ShowErrors, MessageSink& messages,
                    CompileDiagnostic* diagnostic = nullptr);

// TextType := text, then tokenize and compile.
bool SetFormulaText(TVortanfunction& F, const std::u16string& text, int Mode, bool ShowErrors,
                    MessageSink& messages, CompileDiagnostic* diagnostic = nullptr);

// True (after showing 関数の循環参照があります) when references through points and
// user functions nest deeper than 100 levels.
bool CheckCircularReference(const TVortanfunction& F, const FormulaEnvironment& env, MessageSink& messages);

// Whether F uses the token Code directly or through points, user functions and the base point.
// A formula that uses P(n) depends on every point, since n is known only when it is evaluated.
bool DependsOn(int Code, const TVortanfunction& F, const FormulaEnvironment& env);

// Whether any of the formulas (null entries are skipped) depends on Code; the
// building block of the figure-level query.
bool FormulasDependOn(int Code, const std::vector<const TVortanfunction*>& formulas, const FormulaEnvironment& env);

// Fast path for a plain number or a bracketed list of numbers (tokenizes F.TextType
// first); with Count > 1 the numbers form a vector. Any other text is compiled in
// full, silently.
void CompileNumberList(TVortanfunction& F, int Count);

// True when ExecType holds nothing but constants and unary minus.
bool IsConstantFormula(const TVortanfunction& F);

// Position text of a point figure from its three coordinate texts, and back.
std::u16string JoinPointFormula(const std::u16string& x, const std::u16string& y, const std::u16string& z);
void SplitPointFormula(const std::u16string& position, std::u16string& x, std::u16string& y, std::u16string& z);

}  // namespace vortan
