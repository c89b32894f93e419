#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "panel/LetterMenus.h"

class QMenu;

namespace vortan {

// A name menu: the choices as entries, in two columns from 7 on; `title`, when
// given, heads it as a disabled entry. Choosing one calls `chosen` with its slot.
std::unique_ptr<QMenu> BuildLetterMenu(const std::vector<LetterChoice>& choices, const QString& title,
                                       std::function<void(int)> chosen);

// The parameter name menu, under the disabled title "変更".
std::unique_ptr<QMenu> BuildParameterNameMenu(const TDocument& doc, int slot, std::function<void(int)> chosen);

}  // namespace vortan
