#pragma once

#include <string>
#include <vector>

namespace vortan {

// One entry of the script page's pop-up menu.
struct ScriptMenuEntry {
    enum class Action {
        InsertTemplate,  // inserts the template made from the caption
        Calculator,      // inserts the formula made in the function calculator
        Reference,       // a function reference only: no action
    };
    std::u16string caption;
    Action action = Action::InsertTemplate;
};

// A submenu: its title and entries in menu order.
struct ScriptMenuGroup {
    std::u16string title;
    std::vector<ScriptMenuEntry> entries;
};

// The submenus of the script page's pop-up menu, in menu order.
const std::vector<ScriptMenuGroup>& ScriptMenuGroups();

// The statement template that an entry inserts, made from its caption: placeholders "<...>" become
// single blanks, a lone "/" starts a new paragraph, For, If and then get room for their operands, and
// the text ends with CR LF.
std::u16string ScriptTemplate(const std::u16string& caption);

}  // namespace vortan
