/*
 * Parses the option values of the headless commands into out-parameters and returns false on bad
 * text. Every number goes through ParseReal, which converts the text to UTF-16 and reads it in the
 * program's own number format, so sizes, parameter values and view values all share that format.
 */
#include "app/CommandOptions.h"

#include <sstream>

#include "formula/NumberFormat.h"
#include "formula/TextCodec.h"
#include "formula/TokenTable.h"

namespace vortan {

bool ParseReal(const std::string& text, Real& value) { return ParseNumber(Utf8ToUtf16(text), value); }

bool ParseSize(const std::string& text, int minSide, int maxSide, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    Real rw = 0, rh = 0;
    if (x == std::string::npos || !ParseReal(text.substr(0, x), rw) || !ParseReal(text.substr(x + 1), rh)) return false;
    // The range tests come first and short-circuit, so the int casts only ever see values within
    // minSide..maxSide. With 16..20000, "640x480" gives 640 and 480, while "640.5x480" fails the
    // whole-number test.
    if (rw < minSide || rh < minSide || rw > maxSide || rh > maxSide || rw != static_cast<int>(rw) ||
        rh != static_cast<int>(rh))
        return false;
    width = static_cast<int>(rw);
    height = static_cast<int>(rh);
    return true;
}

bool ParseParameter(const std::string& text, std::pair<int, Real>& out) {
    const std::u16string letters = kParameterLetters;
    const auto eq = text.find('=');
    // The '=' must be the second character, so the name is exactly one letter; the slot is that
    // letter's index in kParameterLetters plus one.
    if (eq != 1) return false;
    const auto slot = letters.find(static_cast<char16_t>(text[0]));
    Real v = 0;
    if (slot == std::u16string::npos || !ParseReal(text.substr(2), v)) return false;
    out = {static_cast<int>(slot) + 1, v};
    return true;
}

bool ParseView(const std::string& text, Real (&view)[4]) {
    std::stringstream in(text);
    std::string item;
    int n = 0;
    while (std::getline(in, item, ',')) {
        if (n == 4 || !ParseReal(item, view[n])) return false;
        ++n;
    }
    return n == 4;
}

}  // namespace vortan
