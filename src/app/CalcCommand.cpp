#include "app/CalcCommand.h"

#include <ostream>

#include "formula/BasicEnvironment.h"
#include "formula/Compiler.h"
#include "formula/Evaluator.h"
#include "formula/NumberFormat.h"
#include "formula/TextCodec.h"
#include "formula/TokenTable.h"

namespace vortan {

namespace {

// Collects the engine's messages for standard error.
class StreamMessages final : public MessageSink {
public:
    explicit StreamMessages(std::ostream& err) : err_(err) {}
    void ShowMessage(const std::u16string& text, MessageKind) override {
        err_ << Utf16ToUtf8(text) << '\n';
        ++count_;
    }
    int count() const { return count_; }

private:
    std::ostream& err_;
    int count_ = 0;
};

struct CalcOptions {
    std::string expression;
    bool haveExpression = false;
    std::vector<std::pair<std::string, std::string>> parameters;   // letter, value text
    std::vector<std::pair<std::string, std::string>> definitions;  // name, formula
    bool degrees = false;
    bool commonLog = false;
};

bool SplitAssignment(const std::string& text, std::pair<std::string, std::string>& out) {
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    out = {text.substr(0, eq), text.substr(eq + 1)};
    return true;
}

bool ParseOptions(const std::vector<std::string>& args, CalcOptions& options, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--calc") continue;
        if (a == "--degrees") { options.degrees = true; continue; }
        if (a == "--common-log") { options.commonLog = true; continue; }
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

int ParameterSlot(const std::string& name) {
    const std::u16string letters = kParameterLetters;
    if (name.size() != 1) return 0;
    const auto pos = letters.find(static_cast<char16_t>(name[0]));
    return pos == std::u16string::npos ? 0 : static_cast<int>(pos) + 1;
}

int UserFunctionSlot(const std::string& name) {
    for (int n = 1; n <= 8; ++n)
        if (Utf8ToUtf16(name) == kUserFunctionNames[static_cast<std::size_t>(n)]) return n;
    return 0;
}

int PointSlot(const std::string& name) {
    const std::u16string points = kPointNames;
    if (name.size() != 1) return 0;
    const auto pos = points.find(static_cast<char16_t>(name[0]));
    // O is the origin and cannot be moved.
    return pos == std::u16string::npos || pos == 21 ? 0 : static_cast<int>(pos) + 1;
}

bool ApplyParameters(const CalcOptions& options, BasicEnvironment& env, Evaluator& evaluator, MessageSink& messages,
                     std::ostream& err) {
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

bool ApplyDefinitions(const CalcOptions& options, BasicEnvironment& env, MessageSink& messages, std::ostream& err) {
    for (const auto& [name, text] : options.definitions) {
        TVortanfunction f;
        if (const int n = UserFunctionSlot(name)) {
            // User functions are compiled the way the data panel defines them.
            if (!SetFormulaText(f, Utf8ToUtf16(text), kModeCondition, true, messages)) return false;
            env.SetUserFunction(n, f);
        } else if (const int p = PointSlot(name)) {
            if (!SetFormulaText(f, Utf8ToUtf16(text), kModeCalculator, true, messages)) return false;
            env.SetPointFormula(p, f);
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
    BasicEnvironment env;
    env.SetAngles(options.degrees ? AngleUnit::Degrees : AngleUnit::Radians);
    env.SetCommonLogarithm(options.commonLog);
    StreamMessages messages(err);
    Evaluator evaluator(env);
    TVortanfunction origin;
    SetFormulaText(origin, u"(0,0,0)", kModeCalculator, false, messages);
    env.SetPointFormula(22, origin);
    if (!ApplyParameters(options, env, evaluator, messages, err)) return 2;
    if (!ApplyDefinitions(options, env, messages, err)) return 2;

    TVortanfunction f;
    if (!SetFormulaText(f, Utf8ToUtf16(options.expression), kModeCalculator, true, messages)) return 2;
    const TValue result = evaluator.EvaluateFormula(f, Undefined(), Undefined(), Undefined(), Undefined());
    out << Utf16ToUtf8(FormatValue(result)) << '\n';
    return 0;
}

}  // namespace vortan
