/*
 * Runs the command-line calculator. It parses the arguments into CalcOptions, then builds a
 * context: either a bare environment whose point O is the origin, or an opened project. It then
 * applies every `--set` parameter in order, marks point positions stale, applies every `--def`,
 * and finally compiles and evaluates the expression with all arguments undefined and prints the
 * formatted result. Parameters are evaluated before any definition on the same command line
 * exists. Any refusal stops the run with status 2.
 */
#include "app/CalcCommand.h"

#include <memory>
#include <ostream>

#include "app/StreamMessages.h"
#include "document/Document.h"
#include "document/DocumentEnvironment.h"
#include "document/ProjectFiles.h"
#include "formula/BasicEnvironment.h"
#include "formula/Compiler.h"
#include "formula/Evaluator.h"
#include "formula/NumberFormat.h"
#include "formula/TextCodec.h"
#include "formula/TokenTable.h"

namespace vortan {

namespace {

// The parameters and definitions keep their command-line order and are applied in that order, so a
// later `--set` of the same letter wins.
struct CalcOptions {
    std::string expression;
    bool haveExpression = false;
    std::vector<std::pair<std::string, std::string>> parameters;   // letter, value text
    std::vector<std::pair<std::string, std::string>> definitions;  // name, formula
    std::string project;  // a project file giving the context, or empty
    bool degrees = false;
    bool commonLog = false;
};

// Splits at the first '=', so "f=x=1" gives name "f" and text "x=1". An empty name is refused.
bool SplitAssignment(const std::string& text, std::pair<std::string, std::string>& out) {
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    out = {text.substr(0, eq), text.substr(eq + 1)};
    return true;
}

// Any argument that is not a known flag becomes the expression, including an unknown flag such as
// "--foo"; a second one is an error. "--calc" is skipped wherever it appears. The flags that take
// a value consume the next argument.
bool ParseOptions(const std::vector<std::string>& args, CalcOptions& options, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--calc") continue;
        if (a == "--degrees") { options.degrees = true; continue; }
        if (a == "--common-log") { options.commonLog = true; continue; }
        if (a == "--project") {
            if (i + 1 >= args.size()) {
                err << "--project にはプロジェクトファイルを指定してください\n";
                return false;
            }
            options.project = args[++i];
            continue;
        }
        if (a == "--set" || a == "--def") {
            std::pair<std::string, std::string> assignment;
            if (i + 1 >= args.size() || !SplitAssignment(args[i + 1], assignment)) {
                err << a << " には NAME=値 を指定してください\n";
                return false;
            }
            (a == "--set" ? options.parameters : options.definitions).push_back(assignment);
            ++i;
            continue;
        }
        if (options.haveExpression) {
            err << "式は一つだけ指定してください\n";
            return false;
        }
        options.expression = a;
        options.haveExpression = true;
    }
    if (!options.haveExpression) {
        err << "計算する式を指定してください\n";
        return false;
    }
    return true;
}

// Returns the letter's position in kParameterLetters plus one, or 0 when the name is unknown or
// longer than one character.
int ParameterSlot(const std::string& name) {
    const std::u16string letters = kParameterLetters;
    if (name.size() != 1) return 0;
    const auto pos = letters.find(static_cast<char16_t>(name[0]));
    return pos == std::u16string::npos ? 0 : static_cast<int>(pos) + 1;
}

// Only names 1 to 8 of kUserFunctionNames are matched, and the result is that index.
int UserFunctionSlot(const std::string& name) {
    for (int n = 1; n <= 8; ++n)
        if (Utf8ToUtf16(name) == kUserFunctionNames[static_cast<std::size_t>(n)]) return n;
    return 0;
}

// Position 21 gives point 22, which BasicContext defines as the origin.
int PointSlot(const std::string& name) {
    const std::u16string points = kPointNames;
    if (name.size() != 1) return 0;
    const auto pos = points.find(static_cast<char16_t>(name[0]));
    // O is the origin and cannot be moved.
    return pos == std::u16string::npos || pos == 21 ? 0 : static_cast<int>(pos) + 1;
}

// Where the options' parameters and definitions go: a bare environment, or a project.
class CalcContext {
public:
    // Lets ApplyDefinitions and RunCalcCommand work the same way over a bare environment or a
    // project.
    virtual ~CalcContext() = default;
    virtual FormulaEnvironment& Environment() = 0;
    virtual void DefineUserFunction(int number, const TVortanfunction& f) = 0;
    virtual void DefinePoint(int number, const TVortanfunction& f) = 0;
    // Point positions remembered while parameters were evaluated are stale now.
    virtual void ParametersChanged() {}
};

class BasicContext final : public CalcContext {
public:
    explicit BasicContext(const CalcOptions& options) {
        env_.SetAngles(options.degrees ? AngleUnit::Degrees : AngleUnit::Radians);
        env_.SetCommonLogarithm(options.commonLog);
        SilentMessages silent;
        TVortanfunction origin;
        SetFormulaText(origin, u"(0,0,0)", kModeCalculator, false, silent);
        // Defining point 22 as (0,0,0) makes references to O work without a project.
        env_.SetPointFormula(22, origin);
    }
    FormulaEnvironment& Environment() override { return env_; }
    void DefineUserFunction(int number, const TVortanfunction& f) override { env_.SetUserFunction(number, f); }
    void DefinePoint(int number, const TVortanfunction& f) override { env_.SetPointFormula(number, f); }

private:
    BasicEnvironment env_;
};

// The project's parameters, user functions, figures, table and options; the
// command-line flags override its angle unit and logarithm.
class ProjectContext final : public CalcContext {
public:
    // doc_ is declared before env_, so it is built first and env_ can be constructed over it.
    ProjectContext() : env_(doc_) {}
    bool Open(const CalcOptions& options, MessageSink& messages) {
        TProject project;
        if (!OpenProject(project, doc_, options.project, messages)) return false;
        // These only change the project's settings when the flags are given; otherwise the
        // project's own angle and logarithm settings remain.
        if (options.degrees) doc_.options.AngleMode = 2;
        if (options.commonLog) doc_.options.LogMode = 1;
        return true;
    }
    FormulaEnvironment& Environment() override { return env_; }
    void DefineUserFunction(int number, const TVortanfunction& f) override {
        // The function is written into the document itself, which env_ reads from.
        doc_.UserFunctions[static_cast<std::size_t>(number)] = f;
    }
    void DefinePoint(int number, const TVortanfunction& f) override {
        TPointFunction& figure = doc_.PointFunctions[static_cast<std::size_t>(number)];
        // An empty figure slot becomes a point so the new formula counts. A figure of another kind
        // keeps its kind and only has pV replaced.
        if (figure.kind == KindEmpty) figure.kind = KindPoint;
        figure.pV = f;
        env_.InvalidatePoints();
    }
    void ParametersChanged() override { env_.InvalidatePoints(); }

private:
    TDocument doc_;
    DocumentEnvironment env_;
};

// Each value is a formula compiled in kModeStripYEquals and evaluated in the current environment.
// Because each value is stored before the next one is read, `--set a=2 --set b=a*3` gives b = 6.
// The result must be a defined scalar.
bool ApplyParameters(const CalcOptions& options, FormulaEnvironment& env, Evaluator& evaluator,
                     MessageSink& messages, std::ostream& err) {
    for (const auto& [name, text] : options.parameters) {
        const int slot = ParameterSlot(name);
        if (slot == 0) {
            err << "パラメータ名が不正です: " << name << '\n';
            return false;
        }
        TVortanfunction f;
        if (!SetFormulaText(f, Utf8ToUtf16(text), kModeStripYEquals, true, messages)) return false;
        const TValue v = evaluator.EvaluateAt(f, Undefined());
        if (!IsDefinedScalar(v)) {
            err << "数値の形式が不正です\n";
            return false;
        }
        env.SetParameterValue(slot, v.value);
    }
    return true;
}

bool ApplyDefinitions(const CalcOptions& options, CalcContext& context, MessageSink& messages, std::ostream& err) {
    // The check for circular references runs after the definition is installed, so it sees the new
    // definition; a cycle makes the whole command fail.
    const FormulaEnvironment& env = context.Environment();
    for (const auto& [name, text] : options.definitions) {
        TVortanfunction f;
        if (const int n = UserFunctionSlot(name)) {
            // User functions are compiled the way the data panel defines them.
            if (!SetFormulaText(f, Utf8ToUtf16(text), kModeCondition, true, messages)) return false;
            context.DefineUserFunction(n, f);
        } else if (const int p = PointSlot(name)) {
            if (!SetFormulaText(f, Utf8ToUtf16(text), kModeCalculator, true, messages)) return false;
            context.DefinePoint(p, f);
        } else {
            err << "定義できない名前です: " << name << '\n';
            return false;
        }
        if (CheckCircularReference(f, env, messages)) return false;
    }
    return true;
}

}  // namespace

int RunCalcCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CalcOptions options;
    if (!ParseOptions(args, options, err)) return 2;
    InitTokenTables();
    StreamMessages messages(err);
    std::unique_ptr<CalcContext> context;
    if (options.project.empty()) {
        context = std::make_unique<BasicContext>(options);
    } else {
        auto project = std::make_unique<ProjectContext>();
        // A project that cannot be opened has reported its own message through the sink.
        if (!project->Open(options, messages)) return 2;
        context = std::move(project);
    }
    Evaluator evaluator(context->Environment());
    if (!ApplyParameters(options, context->Environment(), evaluator, messages, err)) return 2;
    // This runs once after all parameters are set, so point positions cached while those
    // parameters were evaluated are recomputed with the new values.
    context->ParametersChanged();
    if (!ApplyDefinitions(options, *context, messages, err)) return 2;

    TVortanfunction f;
    if (!SetFormulaText(f, Utf8ToUtf16(options.expression), kModeCalculator, true, messages)) return 2;
    // All four arguments are undefined, as for the calculator's "=".
    const TValue result = evaluator.EvaluateFormula(f, Undefined(), Undefined(), Undefined(), Undefined());
    out << Utf16ToUtf8(FormatValue(result)) << '\n';
    return 0;
}

}  // namespace vortan
