/*
 * Compiles one classified work line into a CompiledStatement: formulas, plus a target or parameter
 * code, a message text or a block index, as the statement code requires. CompileStatement resets
 * the output and dispatches through CompileOperands to a small parser for each statement family.
 * Each parser returns an empty string on success, or one of the fixed message constants naming the
 * refusal. Formulas are compiled with their messages discarded, so the returned text is the only
 * report. Targets and figure names are parsed by the ScriptTargets functions, and Call and Sub
 * names are resolved against the script's current blocks.
 */
#include "script/ScriptStatements.h"

#include <vector>

#include "formula/Compiler.h"
#include "script/ScriptSplit.h"
#include "script/ScriptTargets.h"
#include "script/ScriptText.h"

namespace vortan {

namespace {

const std::u16string kBadName = u"無効な変数名です";
const std::u16string kBadExpression = u"無効な式です";
const std::u16string kNoCloseBracket = u"\")\"がない";
const std::u16string kBadFigure = u"無効な図形名です";
const std::u16string kBadParameter = u"無効なパラメータです";
const std::u16string kTooManyArguments = u"引数が多すぎます";
const std::u16string kBadPosition = u"不正な位置にあります";
const std::u16string kBadCommand = u"無効な命令です";
const std::u16string kBadBlockName = u"無効なスクリプト名です";
const std::u16string kSyntaxError = u"文法エラー：";
const std::u16string kPauseQuestion = u"続けますか";

// Every helper returns this empty text to mean success.
const std::u16string kNone;

// Compiler messages go to a local SilentMessages and are dropped; the bool result is all the
// caller sees.
bool Compile(const std::u16string& text, TVortanfunction& F) {
    SilentMessages silent;
    return SetFormulaText(F, TrimScript(text), kModeCalculator, false, silent);
}

// Compiles the texts into out.formulas (replacing the default empty formula).
bool CompileAll(const std::vector<std::u16string>& texts, CompiledStatement& out) {
    // Replaces the default one-element list with one formula per text. Compilation stops at the
    // first failing text, and the formulas after it stay empty.
    out.formulas.assign(texts.size(), TVortanfunction{});
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!Compile(texts[i], out.formulas[i])) return false;
    return true;
}

// Everything after the first "(", or empty when the text has none.
std::u16string AfterOpening(const std::u16string& text) {
    const std::size_t open = text.find(u'(');
    return open == std::u16string::npos ? std::u16string() : text.substr(open + 1);
}

// The trimmed text after the keyword's "(" without its final ")"; false when there is no final ")".
bool ClosedArguments(const std::u16string& text, std::u16string& inner) {
    inner = TrimScript(AfterOpening(text));
    // Only the final character is tested. For example, "Inc(p, 2)" yields inner "p, 2", while a
    // missing ")" refuses the line.
    if (inner.empty() || inner.back() != u')') return false;
    inner.pop_back();
    return true;
}

std::u16string Part(const std::vector<std::u16string>& parts, std::size_t i) {
    return i < parts.size() ? TrimScript(parts[i]) : std::u16string();
}

std::u16string Expressions(const std::vector<std::u16string>& texts, CompiledStatement& out) {
    return CompileAll(texts, out) ? kNone : kBadExpression;
}

// out.parameter receives the target code. For Cells and P(...) targets, the two index texts become
// formulas 1 and 2 after the value at 0.
std::u16string CompileTarget(const std::u16string& targetText, const std::u16string& value, CompiledStatement& out) {
    ScriptTarget target;
    if (!ParseScriptTarget(TrimScript(targetText), target)) return kBadName;
    out.parameter = target.code;
    const bool indexed = target.code == target::IndexedPoint || target.code == target::Cell;
    if (!indexed) return Expressions({value}, out);
    return Expressions({value, target.first, target.second}, out);
}

std::u16string Assignment(const std::u16string& text, CompiledStatement& out) {
    const std::size_t assign = text.find(u":=");
    // A line without ":=" is reported as a bad name rather than a bad expression.
    if (assign == std::u16string::npos) return kBadName;
    return CompileTarget(text.substr(0, assign), text.substr(assign + 2), out);
}

std::u16string IncDec(const std::u16string& text, CompiledStatement& out) {
    std::u16string inner;
    if (!ClosedArguments(text, inner)) return kBadParameter;
    const std::vector<std::u16string> parts = SplitArguments(inner, 2);
    // A missing step compiles as "1", so "Inc(a)" adds 1.
    return CompileTarget(parts[0], parts.size() > 1 ? parts[1] : u"1", out);
}

std::u16string SingleOperand(const std::u16string& text, CompiledStatement& out) {
    const std::size_t open = text.find(u'(');
    // The "(" is kept, so the whole bracketed tail is compiled as one formula: "WaitFor(100)"
    // compiles "(100)". With no "(", an empty formula text is compiled.
    return Expressions({open == std::u16string::npos ? std::u16string() : text.substr(open)}, out);
}

std::u16string ArgumentList(const std::u16string& text, std::size_t count, CompiledStatement& out) {
    std::u16string inner;
    if (!ClosedArguments(text, inner)) return kNoCloseBracket;
    // More parts than `count` are refused. Missing ones become empty texts, so "SetViewPoint(1,2)"
    // still compiles four formulas, the last two from empty text.
    const std::vector<std::u16string> parts = SplitArguments(inner, 4);
    if (parts.size() > count) return kTooManyArguments;
    std::vector<std::u16string> texts;
    for (std::size_t i = 0; i < count; ++i) texts.push_back(Part(parts, i));
    return Expressions(texts, out);
}

std::u16string FigureList(const std::u16string& text, CompiledStatement& out) {
    const std::size_t open = text.find(u'(');
    // At least two characters must follow "(", room for one name and ")"; a shorter tail is
    // reported as a missing bracket.
    if (open == std::u16string::npos || text.size() - open - 1 < 2) return kNoCloseBracket;
    const std::size_t close = MatchingBracket(text, open);
    if (close == std::u16string::npos) return kNoCloseBracket;
    const std::u16string list = text.substr(open + 1, close - open - 1);
    std::vector<ScriptFigure> figures;
    if (!ParseScriptFigureList(list, figures)) return kBadFigure;
    // Only the blank-free list text is kept. The parsed figures serve solely as a check.
    out.msg = RemoveBlanks(list);
    return kNone;
}

std::u16string Play(const std::u16string& text, CompiledStatement& out) {
    std::u16string inner;
    if (!ClosedArguments(text, inner)) return kNoCloseBracket;
    const std::size_t comma = inner.find(u',');
    // The variable is the text before the first comma, or the whole inner text when there is no
    // comma.
    const std::u16string variable = RemoveBlanks(inner.substr(0, comma));
    const std::vector<std::u16string> parts =
        SplitArguments(comma == std::u16string::npos ? std::u16string() : inner.substr(comma + 1), 4);
    if (parts.size() > 3) return kTooManyArguments;
    // "x" maps to target::PlayX, and any other name must be a single parameter letter. A result of
    // 0 means neither.
    out.parameter = variable == u"x" ? target::PlayX : ScriptParameterNumber(variable);
    if (out.parameter == 0) return kBadName;
    // Always three formulas (start, end, function); missing ones are compiled from empty text.
    return Expressions({Part(parts, 0), Part(parts, 1), Part(parts, 2)}, out);
}

std::u16string SetColor(const std::u16string& text, CompiledStatement& out) {
    std::u16string inner;
    if (!ClosedArguments(text, inner)) return kBadParameter;
    const std::size_t comma = inner.find(u',');
    // The figure name before the first comma is kept blank-free in msg.
    out.msg = RemoveBlanks(inner.substr(0, comma));
    ScriptFigure figure;
    if (!ParseScriptFigure(out.msg, figure)) return kBadFigure;
    // Without a comma the colour formula text is "-1".
    return Expressions({comma == std::u16string::npos ? u"-1" : inner.substr(comma + 1)}, out);
}

std::u16string SetStepSize(const std::u16string& text, CompiledStatement& out) {
    std::u16string inner;
    if (!ClosedArguments(text, inner)) return kBadParameter;
    const std::vector<std::u16string> parts = SplitArguments(inner, 2);
    // The first argument must be a parameter letter; the step text defaults to "1".
    out.parameter = ScriptParameterNumber(TrimScript(parts[0]));
    if (out.parameter == 0) return kBadParameter;
    return Expressions({parts.size() > 1 ? parts[1] : u"1"}, out);
}

std::u16string CallBlock(const Tmacrocommand& script, const std::u16string& text, CompiledStatement& out) {
    std::u16string inner = TrimScript(AfterOpening(text));
    // Unlike the other statements, the final ")" is optional here.
    if (!inner.empty() && inner.back() == u')') inner.pop_back();
    const std::vector<std::u16string> head = SplitArguments(inner, 2);
    const std::vector<std::u16string> args = SplitArguments(head.size() > 1 ? head[1] : std::u16string(), 4);
    // Always four argument formulas, with empty text for missing ones. They are compiled before
    // the name is looked up, so a bad expression is reported ahead of an unknown block name.
    const std::u16string error = Expressions({Part(args, 0), Part(args, 1), Part(args, 2), Part(args, 3)}, out);
    if (!error.empty()) return error;
    // out.parameter holds the block's index, or -1 when no block has that exact name.
    out.parameter = FindBlockByName(script, TrimScript(head[0]));
    return out.parameter < 0 ? kBadBlockName : kNone;
}

std::u16string OnChange(const std::u16string& text, int index, CompiledStatement& out) {
    if (index > 1) return kBadPosition;
    // The leading blank requires "Change" to stand apart from the names, matched in any case. Only
    // blanks may follow it.
    const std::size_t change = FindNoCase(text, u" Change");
    if (change == std::u16string::npos) return kBadCommand;
    if (!TrimScript(text.substr(change + 7)).empty()) return kBadCommand;
    // Skips the two keyword characters and appends a comma so that the loop flushes the last name.
    // For example, "On a, b Change" becomes "a,b,", and the token codes of a and b are stored.
    // Names without a token code, and empty names, are dropped silently.
    const std::u16string names = RemoveBlanks(text.substr(2, change - 2)) + u",";
    std::u16string name;
    for (char16_t c : names) {
        if (c != u',') {
            name += c;
            continue;
        }
        if (const int code = TokenCodeOfName(name)) out.watchedNames += static_cast<char16_t>(code);
        name.clear();
    }
    return kNone;
}

// `open` must index a "(". The result is the index where the nesting depth returns to zero, or
// npos if it never does.
std::size_t ClosingParenthesis(const std::u16string& text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == u'(') ++depth;
        if (text[i] == u')' && --depth == 0) return i;
    }
    return std::u16string::npos;
}

std::u16string Pause(const std::u16string& text, CompiledStatement& out) {
    // Skips the five characters of the keyword.
    const std::u16string rest = TrimScript(text.substr(5));
    if (rest.empty()) {
        out.msg = kPauseQuestion;
        return kNone;
    }
    if (rest.front() != u'(') return kBadCommand;
    const std::size_t close = ClosingParenthesis(rest, 0);
    // Any text after the closing bracket refuses the line.
    if (close == std::u16string::npos || !TrimScript(rest.substr(close + 1)).empty()) return kBadCommand;
    // The bracket content is kept verbatim, followed by "\r", four blanks and kPauseQuestion. A
    // bare Pause stores kPauseQuestion alone.
    out.msg = rest.substr(1, close - 1) + u"\r    " + kPauseQuestion;
    return kNone;
}

std::u16string Condition(const std::u16string& text, std::size_t keywordLength, CompiledStatement& out) {
    // keywordLength skips "While" (5) or "If" (2). The first "Then" in any case, and everything
    // after it, is cut off: "If a>1 Then" compiles " a>1 ".
    std::u16string condition = text.size() > keywordLength ? text.substr(keywordLength) : std::u16string();
    const std::size_t then = FindNoCase(condition, u"Then");
    if (then != std::u16string::npos) condition.resize(then);
    return Expressions({condition}, out);
}

std::u16string CompileOperands(const Tmacrocommand& script, const ScriptWorkLine& line, int index,
                               CompiledStatement& out) {
    const std::u16string& text = line.text;
    switch (line.code) {
    case stmt::Assign: return Assignment(text, out);
    case stmt::Inc:
    case stmt::Dec: return IncDec(text, out);
    case stmt::WaitFor:
    case stmt::SetTime:
    case stmt::SetBasePoint:
    case stmt::SetTargetPoint:
    case stmt::SetSampleRate:
    case stmt::ClrColumn:
    case stmt::TrimColumn:
    case stmt::SortColumn:
    case stmt::SortDesColumn: return SingleOperand(text, out);
    case stmt::ClrAImgList:
    case stmt::ClrAImgDataList:
    case stmt::ShowObj:
    case stmt::HideObj:
    case stmt::InvShowObj:
    case stmt::ShowToggleObj: return FigureList(text, out);
    case stmt::SetViewPoint: return ArgumentList(text, 4, out);
    case stmt::TrimColumns: return ArgumentList(text, 2, out);
    case stmt::PlayWith:
    case stmt::PlaySync:
    case stmt::PlayAfter: return Play(text, out);
    case stmt::SetColor:
    case stmt::SetLineColor:
    case stmt::SetBackLineColor: return SetColor(text, out);
    case stmt::SetStepSize: return SetStepSize(text, out);
    case stmt::Call:
    case stmt::Sub: return CallBlock(script, text, out);
    case stmt::OnChange: return OnChange(text, index, out);
    case stmt::While: return Condition(text, 5, out);
    case stmt::If: return Condition(text, 2, out);
    case stmt::Pause: return Pause(text, out);
    case stmt::HideScript:
        out.hidesBlock = true;
        return index == 0 ? kNone : kBadPosition;
    case stmt::SyntaxError: return kSyntaxError;
    // The remaining codes have no operands and succeed with the default statement.
    default: return kNone;
    }
}

}  // namespace

std::u16string CompileStatement(const Tmacrocommand& script, const ScriptWorkLine& line, int index,
                                CompiledStatement& out) {
    // The reset keeps fields from an earlier statement out of `out`. None and Comment lines return
    // with the single default empty formula.
    out = CompiledStatement{};
    if (line.code == stmt::None || line.code == stmt::Comment) return kNone;
    return CompileOperands(script, line, index, out);
}

}  // namespace vortan
