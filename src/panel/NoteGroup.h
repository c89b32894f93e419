#pragma once

#include <string>
#include <vector>

namespace vortan {

inline constexpr int kScriptButtonSlots = 21;

// One script block as its button shows it.
struct ScriptButtonState {
    std::u16string name;
    bool visible = true;
};

// Height of the note group with `visibleButtons` script buttons of `buttonHeight` pixels
// and docked stickers `stickersHeight` pixels tall in all.
int NoteGroupHeight(int visibleButtons, int buttonHeight, int stickersHeight = 0);
// Top of the i-th visible script button (0-based) in the note group.
int ScriptButtonTop(int index, int buttonHeight);

}  // namespace vortan
