/*
 * Gives a user-function row its caption and deletes a defined function after confirmation. An
 * out-of-range or empty slot is refused before any question is asked.
 */
#include "panel/UserFunctionRows.h"

#include "formula/TokenTable.h"
#include "panel/FigureRows.h"

namespace vortan {

std::u16string UserFunctionCaption(int n) {
    if (n < 1 || n > kUserFunctionCount) return u"";
    // For example a name followed by "(x)=", so the row reads as a function of x.
    return kUserFunctionNames[static_cast<std::size_t>(n)] + u"(x)=";
}

bool DeleteUserFunctionRow(Session& session, int n) {
    if (n < 1 || n > kUserFunctionCount || session.doc.UserFunctions[static_cast<std::size_t>(n)].TextType.empty())
        return false;
    if (!session.messages.Confirm(kDeleteQuestion, MessageKind::Warning)) return false;
    session.doc.SetUserFunction(n, session.doc.EmptyFormula);
    return true;
}

}  // namespace vortan
