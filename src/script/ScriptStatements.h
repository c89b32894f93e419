#pragma once

#include <string>

#include "formula/Formula.h"
#include "script/ScriptModel.h"
#include "script/ScriptRewrite.h"

namespace vortan {

// What one work line compiles to. Flow statements get their jump targets afterwards.
struct CompiledStatement {
    int parameter = 0;
    std::u16string msg;
    TarrayOfTVortanfunction formulas = TarrayOfTVortanfunction(1);
    bool hidesBlock = false;      // HideScript
    std::u16string watchedNames;  // token codes of an On ... Change list
};

// Compiles the work line at `index` as its statement code says; returns the message of the refusal,
// empty on success. The script resolves the block names of Call and Sub.
std::u16string CompileStatement(const Tmacrocommand& script, const ScriptWorkLine& line, int index,
                                CompiledStatement& out);

}  // namespace vortan
