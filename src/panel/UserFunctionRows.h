#pragma once

#include <string>

#include "session/Session.h"

namespace vortan {

// The letter of user function n's row: its name as a function of x.
std::u16string UserFunctionCaption(int n);
// "削除" after OK to "削除しますよ": the slot becomes the empty formula.
bool DeleteUserFunctionRow(Session& session, int n);

}  // namespace vortan
