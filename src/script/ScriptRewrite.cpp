/*
 * Expands a block's structured statements into primitive work lines. Each source line is
 * classified, cut down to its statement text, and either passed on or expanded: a one-line If
 * becomes If, the Then part, an optional Else part and Endif; For becomes an assignment and a
 * While; Next becomes Inc, Wend and Dec. A stack of ForLevel entries links each Next to its For's
 * variable and step. Finish runs after the last line, turning "_name" lines into Call form and
 * reporting any For left open; only the first error message is kept.
 */
#include "script/ScriptRewrite.h"

#include "script/ScriptClassify.h"
#include "script/ScriptModel.h"
#include "script/ScriptText.h"

namespace vortan {

namespace {

const std::u16string kForNextMismatch = u"For と Next が対応していない";
const std::u16string kForTooDeep = u"For の入れ子が深すぎます（10段まで）";
const std::u16string kTooManyLines = u"スクリプトの行数が多すぎます（401行まで）";

struct ForLevel {
    std::u16string variable;
    std::u16string end;
    std::u16string step;
};

class Rewriter {
public:
    explicit Rewriter(std::vector<ScriptWorkLine>& work) : work_(work) {}

    void Line(const std::u16string& line, int source);
    void Finish();
    bool TooLong() const { return work_.size() > static_cast<std::size_t>(kMaxScriptLines); }
    const std::u16string& Error() const { return error_; }

private:
    void Emit(const std::u16string& text, int source, int code) { work_.push_back({text, source, code}); }
    void EmitClassified(const std::u16string& text, int source) { Emit(text, source, ClassifyLine(text)); }
    void Record(const std::u16string& message) {
        if (error_.empty()) error_ = message;
    }
    void OneLineIf(const std::u16string& text, int source);
    void OpenFor(const std::u16string& text, int source);
    void CloseFor(int source);

    std::vector<ScriptWorkLine>& work_;
    std::vector<ForLevel> levels_;
    std::u16string error_;
};

std::u16string Before(const std::u16string& text, std::size_t at) {
    return at == std::u16string::npos ? std::u16string() : text.substr(0, at);
}

// The first "//" anywhere ends the statement, and the blanks around the rest are trimmed.
std::u16string StatementText(const std::u16string& line) {
    const std::u16string text = TrimScript(ScriptLineBody(line));
    const std::size_t comment = text.find(u"//");
    return comment == std::u16string::npos ? text : TrimScript(text.substr(0, comment));
}

void Rewriter::Line(const std::u16string& line, int source) {
    const int code = ClassifyLine(line);
    const std::u16string text = StatementText(line);
    switch (code) {
    case stmt::If:
        OneLineIf(text, source);
        break;
    case stmt::For:
        OpenFor(text, source);
        break;
    case stmt::Next:
        CloseFor(source);
        break;
    default:
        Emit(text, source, code);
    }
}

void Rewriter::OneLineIf(const std::u16string& text, int source) {
    const std::size_t then = FindNoCase(text, u"Then");
    Emit(TrimScript(text.substr(0, then)), source, stmt::If);
    if (then == std::u16string::npos) return;
    const std::u16string rest = TrimScript(text.substr(then + 4));
    // With nothing after Then, the If opens a block whose Else and Endif are separate source
    // lines.
    if (rest.empty()) return;
    const std::size_t elsePos = FindNoCase(rest, u"Else ");
    const std::u16string thenPart = TrimScript(rest.substr(0, elsePos));
    const std::u16string elsePart =
        elsePos == std::u16string::npos ? std::u16string() : TrimScript(rest.substr(elsePos + 5));
    // "If a>0 Then x:=1 Else x:=2" gives "If a>0", "x:=1", "Else ", "x:=2" and "Endif ", five work
    // lines from one source line.
    EmitClassified(thenPart, source);
    if (!elsePart.empty()) {
        Emit(u"Else ", source, stmt::Else);
        EmitClassified(elsePart, source);
    }
    Emit(u"Endif ", source, stmt::Endif);
}

void Rewriter::OpenFor(const std::u16string& text, int source) {
    // For "For i:=1 to 10 Step 2" the body is "i:=1 to 10 Step 2", the end is "10 " and the step
    // is "2"; without Step the step is 1.
    const std::u16string body = text.size() > 4 ? TrimScript(text.substr(4)) : std::u16string();
    const std::size_t to = FindNoCase(body, u" to ");
    const std::u16string afterTo = to == std::u16string::npos ? std::u16string() : body.substr(to + 4);
    const std::size_t stepPos = FindNoCase(afterTo, u"Step ");
    ForLevel level;
    level.variable = TrimScript(Before(body, body.find(u":=")));
    level.end = stepPos == std::u16string::npos ? afterTo : afterTo.substr(0, stepPos);
    level.step = stepPos == std::u16string::npos ? std::u16string() : TrimScript(afterTo.substr(stepPos + 5));
    if (level.step.empty()) level.step = u"1";
    // The level is parsed before this check, but a rejected For emits nothing and pushes no level.
    if (levels_.size() >= static_cast<std::size_t>(kMaxForNesting)) {
        Record(kForTooDeep);
        return;
    }
    EmitClassified(TrimScript(Before(body, to)), source);
    // The loop runs while the variable has not passed the end in the step's direction; the
    // 10^(-17) margin still lets a value that equals the end, apart from rounding, run the body.
    Emit(u"while (" + level.variable + u" - (" + level.end + u" )) * (sign(" + level.step + u")) <= 10^(-17) ", source,
         stmt::While);
    levels_.push_back(level);
}

void Rewriter::CloseFor(int source) {
    if (levels_.empty()) {
        Record(kForNextMismatch);
        return;
    }
    const ForLevel& level = levels_.back();
    Emit(u"Inc(" + level.variable + u"," + level.step + u")", source, stmt::Inc);
    Emit(u"Wend ", source, stmt::Wend);
    // Dec follows Wend and takes back the Inc that ended the loop, so with step 1 and end 10 the
    // variable finishes at 10.
    Emit(u"Dec(" + level.variable + u"," + level.step + u")", source, stmt::Dec);
    levels_.pop_back();
}

void Rewriter::Finish() {
    // "_draw(a,b)" becomes "Call(draw,a,b)" and "_draw" becomes "Call(draw)". Because this runs
    // over all work lines, Then and Else parts are rewritten too.
    for (ScriptWorkLine& line : work_) {
        if (line.text.empty() || line.text.front() != u'_') continue;
        const std::size_t open = line.text.find(u'(');
        if (open == std::u16string::npos)
            line.text += u')';
        else
            line.text[open] = u',';
        line.text = u"Call(" + line.text.substr(1);
    }
    if (!levels_.empty()) Record(kForNextMismatch);
}

}  // namespace

bool RewriteBlock(const std::vector<std::u16string>& source, std::vector<ScriptWorkLine>& work,
                  std::u16string& error) {
    work.clear();
    Rewriter rewriter(work);
    for (std::size_t i = 0; i < source.size(); ++i) {
        rewriter.Line(source[i], static_cast<int>(i));
        // Checked after each source line because one source line can add up to five work lines; on
        // failure the partial work is left as it is.
        if (rewriter.TooLong()) {
            error = kTooManyLines;
            return false;
        }
    }
    rewriter.Finish();
    error = rewriter.Error();
    return error.empty();
}

}  // namespace vortan
