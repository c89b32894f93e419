/*
 * Stores blocks and their translated lines. Tmacrocommand fills its fixed array of blocks from the
 * front through add, and each block's lines are written by index through Setline, which grows the
 * list as needed.
 */
#include "script/ScriptModel.h"

namespace vortan {

void TMacroCommandsub::Setline(int index, int sourceLine, const TarrayOfTVortanfunction& formulas,
                               const std::u16string& msg, int parameter, int Stype) {
    if (index < 0) return;
    // Writing index 5 into an empty block creates six lines; the first five keep their defaults.
    if (static_cast<int>(lines.size()) < index + 1) lines.resize(static_cast<std::size_t>(index) + 1);
    Tlineset& line = lines[static_cast<std::size_t>(index)];
    line.sourceLine = sourceLine;
    line.Stype = Stype;
    line.parameter = parameter;
    line.msg = msg;
    line.gfunc = formulas;
}

void TMacroCommandsub::clear() {
    lines.clear();
    name.clear();
    texttype.clear();
    onparamtable.clear();
    compiled = false;
    visible = false;
}

void Tmacrocommand::init() {
    lastno = -1;
    for (TMacroCommandsub& b : block) b.clear();
}

void Tmacrocommand::add(const std::u16string& name, const std::vector<std::u16string>& lines) {
    // A block past the twentieth is dropped without notice.
    if (lastno + 1 >= kMaxScriptBlocks) return;
    TMacroCommandsub& b = block[static_cast<std::size_t>(++lastno)];
    b.clear();
    b.name = name;
    b.texttype = lines;
    b.compiled = false;
    b.onparamtable.clear();
    b.visible = true;
}

}  // namespace vortan
