/*
 * Keeps the points of one script evaluation: a point number from 1 to kFigureCount is looked up in
 * points_ or stored there, and storing is skipped while remembering is off.
 */
#include "script/ScriptRunEnvironment.h"

namespace vortan {

bool ScriptEnvironment::CachedPointPosition(int number, TValue& position) const {
    if (number < 1 || number > kFigureCount || !points_[static_cast<std::size_t>(number)]) return false;
    position = *points_[static_cast<std::size_t>(number)];
    return true;
}

void ScriptEnvironment::StorePointPosition(int number, const TValue& position) {
    if (remembering_ && number >= 1 && number <= kFigureCount) points_[static_cast<std::size_t>(number)] = position;
}

}  // namespace vortan
