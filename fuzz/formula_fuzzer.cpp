// Tokenizes, compiles and evaluates arbitrary text. The input's lines are, in
// order: the formula, then definitions of f, g and the point P, so that the
// fuzzer also reaches user functions, derivatives and point references.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formula/BasicEnvironment.h"
#include "formula/Compiler.h"
#include "formula/Evaluator.h"
#include "formula/NumberFormat.h"
#include "formula/TextCodec.h"
#include "formula/TokenTable.h"

namespace {

// Splits the text into at most four lines at '\n'; text after a fourth newline is dropped, and
// fewer newlines give fewer lines. Empty text still yields one empty line, so lines[0] always
// exists. For example, "x+1\nt" gives {"x+1", "t"}.
std::vector<std::u16string> Lines(std::string_view data) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (lines.size() < 4) {
        const auto end = data.find('\n', start);
        // When no newline is left, end is npos and substr reads to the end of the data.
        lines.push_back(vortan::Utf8ToUtf16(data.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace vortan;
    // The first byte is a control byte: bits 0-1 pick the mode, bit 2 turns on error reporting and
    // bit 3 picks degrees.
    if (size == 0) return 0;
    InitTokenTables();
    const int modes[4] = {kModeCalculator, kModeStripYEquals, kModeCondition, 7};
    const int mode = modes[bytes[0] & 3];
    const bool showErrors = (bytes[0] & 4) != 0;
    const auto lines = Lines(std::string_view(reinterpret_cast<const char*>(bytes) + 1, size - 1));

    BasicEnvironment env;
    env.SetAngles((bytes[0] & 8) ? AngleUnit::Degrees : AngleUnit::Radians);
    // A small table with two set cells gives table references numbers to evaluate.
    env.ResizeTable(3, 3);
    env.SetCell(1, 1, 2.5L);
    env.SetCell(2, 1, -1.0L);
    SilentMessages messages;
    const int slots[3] = {1, 2, 0};  // f, g, then the point P
    for (std::size_t i = 1; i < lines.size(); ++i) {
        TVortanfunction def;
        if (!SetFormulaText(def, lines[i], i == 3 ? kModeCalculator : kModeCondition, showErrors, messages)) continue;
        // Definitions flagged as circular are not installed.
        if (CheckCircularReference(def, env, messages)) continue;
        if (i == 3)
            env.SetPointFormula(1, def);
        else
            env.SetUserFunction(slots[i - 1], def);
    }

    TVortanfunction f;
    int caret = static_cast<int>(lines[0].size() / 2);
    f.TextType = lines[0];
    TokenizeFormula(f, &caret);
    if (CompileFormula(f, mode, showErrors, messages)) {
        Evaluator evaluator(env);
        // The value and the checks below are discarded; only crashes and memory errors matter
        // here.
        const TValue v = evaluator.EvaluateFormula(f, Scalar(0.5L), Scalar(-1.25L), Undefined(), Scalar(3));
        (void)FormatValue(v);
        (void)DependsOn(tok::ParamA, f, env);
        (void)IsConstantFormula(f);
    }
    return 0;
}
