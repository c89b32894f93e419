/*
 * Turns a CompileError into its Japanese message and reports a failed compilation. ReportFailure
 * always fills the optional diagnostic. It shows the message through the sink only when errors
 * were requested or when the error is one of the four that AlwaysShown lists.
 */
#include "formula/CompilerInternal.h"

namespace vortan {

namespace {

// Messages that are shown even when the caller asked for no messages.
bool AlwaysShown(CompileError error) {
    return error == CompileError::TooManyConstants || error == CompileError::LoopTooManyArguments ||
           error == CompileError::LoopTooFewArguments || error == CompileError::CircularReference;
}

}  // namespace

// Only the three loop messages use construct; every other case ignores it, and None yields empty
// text.
std::u16string CompileErrorMessage(CompileError error, const std::u16string& construct) {
    switch (error) {
        case CompileError::None: return {};
        case CompileError::Incomplete: return u"入力が完了していません";
        case CompileError::TooManyConstants: return u"定数が多すぎます";
        case CompileError::BadStart: return u"式の最初が適切ではありません";
        case CompileError::BadEnd: return u"式の最後が適切ではありません";
        case CompileError::MissingCloseBracket: return u"\")\"が足りません";
        case CompileError::TooManyCloseBrackets: return u"\")\"が多すぎます";
        case CompileError::BracketsMismatch: return u"\"(\"と\")\"が対応していません";
        case CompileError::BadBinaryOperator: return u"二項演算子が不正な位置にあります";
        case CompileError::BadPostfixOperator: return u"右関数が不正な位置にあります";
        case CompileError::BadNumberPosition: return u"数値が不正な位置にあります";
        case CompileError::NumberTooLong: return u"数値が長すぎます．(20字以内に)";
        case CompileError::BadDecimalPoint: return u"小数点が不正な位置にあります";
        case CompileError::BadStepsize: return u"\"stepsize\"のパラメータが正しくありません";
        // The construct name is quoted here, while the two messages below prefix it unquoted.
        case CompileError::BadLoopParameter: return u"\"" + construct + u"\"" + u"のパラメータが正しくありません";
        case CompileError::LoopTooManyArguments: return construct + u"関数もしくは演算子の引数が多すぎます";
        case CompileError::LoopTooFewArguments: return construct + u"関数もしくは演算子の引数が足りません";
        case CompileError::TooFewOperands: return u"関数もしくは演算子の引数が足りません";
        case CompileError::TooFewOperators: return u"関数もしくは演算子が足りません";
        case CompileError::TooDeeplyNested: return u"括弧の入れ子が深すぎます";
        case CompileError::CircularReference: return u"関数の循環参照があります";
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

namespace compiler {

void ReportFailure(const CompileState& st, bool showErrors, MessageSink& messages, CompileDiagnostic* diagnostic) {
    const std::u16string text = CompileErrorMessage(st.error, st.construct);
    // Filled before the show decision, so a caller that compiles silently still learns the error
    // and its text.
    if (diagnostic) *diagnostic = CompileDiagnostic{st.error, text, st.construct};
    if (showErrors || AlwaysShown(st.error)) messages.ShowMessage(text, MessageKind::Error);
}

}  // namespace compiler

}  // namespace vortan
