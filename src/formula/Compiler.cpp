// Placeholder until the compiler lands.
#include "formula/Compiler.h"

namespace vortan {

std::u16string CompileErrorMessage(CompileError, const std::u16string&) { return {}; }
void TokenizeFormula(TVortanfunction&, int*) {}
void RetokenizeWithRename(TVortanfunction&, int, const std::u16string&, const std::u16string&, const TTokenSet&,
                          MessageSink&) {}
bool CompileFormula(TVortanfunction&, int, bool, MessageSink&, CompileDiagnostic*) { return false; }
bool SetFormulaText(TVortanfunction& F, const std::u16string& text, int Mode, bool ShowErrors, MessageSink& messages,
                    CompileDiagnostic* diagnostic) {
    F.TextType = text;
    TokenizeFormula(F);
    return CompileFormula(F, Mode, ShowErrors, messages, diagnostic);
}
bool CheckCircularReference(const TVortanfunction&, const FormulaEnvironment&, MessageSink&) { return false; }
bool DependsOn(int, const TVortanfunction&, const FormulaEnvironment&) { return false; }
void CompileNumberList(TVortanfunction&, int) {}
bool IsConstantFormula(const TVortanfunction&) { return false; }
std::u16string JoinPointFormula(const std::u16string&, const std::u16string&, const std::u16string&) { return {}; }
void SplitPointFormula(const std::u16string&, std::u16string&, std::u16string&, std::u16string&) {}

}  // namespace vortan
