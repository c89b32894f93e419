/*
 * Replaces each run of literal digits and decimal points with a constant reference and builds the
 * constant table of one compilation. The table is preset with the integers -1 to 22, as both text
 * and value, leaving entries 23 to 50 for literals. A new literal text is matched against every
 * existing entry, presets included, and otherwise takes the next free number. Values are parsed
 * after the scan. CheckLiterals separately validates the stored texts and normalises a leading
 * separator.
 */
#include "formula/CompilerInternal.h"
#include "formula/NumberText.h"

namespace vortan::compiler {

namespace {

constexpr int kLastPreset = 22;
constexpr int kLastNumber = 50;
constexpr std::size_t kMaxLiteralLength = 20;

// Shifts by one so that constant -1 sits at index 0 and constant 50 at index 51.
std::size_t Entry(int number) { return static_cast<std::size_t>(number + 1); }

std::u16string IntegerText(int n) {
    std::u16string text;
    for (char c : std::to_string(n)) text.push_back(static_cast<char16_t>(c));
    return text;
}

std::u16string LiteralText(const Codes& s, std::size_t first, std::size_t last) {
    std::u16string text;
    for (std::size_t i = first; i < last; ++i) {
        const bool separator = s[i] == tok::DecimalPoint;
        // Digit codes map to characters by their offset from Digit0, and the decimal point becomes
        // the table's separator character.
        text.push_back(separator ? T().decimalSeparator : static_cast<char16_t>(u'0' + s[i] - tok::Digit0));
    }
    return text;
}

// Number of the entry holding text, appending it when it is new.
int ConstantNumber(CompileState& st, const std::u16string& text) {
    // The search includes the presets, so "3" reuses constant 3, and two occurrences of "2.5"
    // share entry 23.
    for (int n = -1; n <= st.lastConst; ++n)
        if (st.constTexts[Entry(n)] == text) return n;
    ++st.lastConst;
    st.constTexts[Entry(st.lastConst)] = text;
    return st.lastConst;
}

TValue LiteralValue(const std::u16string& text) {
    Real v = 0;
    // Text that fails to parse yields Undefined rather than a compile error.
    return ReadNumberText(text, v, T().decimalSeparator) ? Scalar(v) : Undefined();
}

void PresetConstants(CompileState& st) {
    for (int n = -1; n <= kLastPreset; ++n) {
        st.constTexts[Entry(n)] = IntegerText(n);
        st.constValues[Entry(n)] = Scalar(n);
    }
    for (int n = kLastPreset + 1; n <= kLastNumber; ++n) {
        // Entries 23 to 50 start empty and Undefined.
        st.constTexts[Entry(n)].clear();
        st.constValues[Entry(n)] = Undefined();
    }
    st.lastConst = kLastPreset;
}

}  // namespace

// Literals become constant references; the preset integers double as the
// constants of their own texts, so 1, 2 and 3 need no entry.
bool ExtractConstants(Codes& s, CompileState& st) {
    PresetConstants(st);
    Codes out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        if (!T().classB.InSet(s[i])) {
            out.push_back(s[i++]);
            continue;
        }
        const std::size_t first = i;
        while (i < s.size() && T().classB.InSet(s[i])) ++i;
        out.push_back(Const(ConstantNumber(st, LiteralText(s, first, i))));
        // Entries 23 to 50 hold 28 new literals. After the 28th, any remaining code, literal or
        // not, makes the formula fail with TooManyConstants.
        if (st.lastConst == kLastNumber) break;
    }
    if (i < s.size()) return st.Fail(CompileError::TooManyConstants);
    // Only the new entries are parsed; the presets already hold their values.
    for (int n = kLastPreset + 1; n <= st.lastConst; ++n)
        st.constValues[Entry(n)] = LiteralValue(st.constTexts[Entry(n)]);
    s = std::move(out);
    return true;
}

bool CheckLiterals(CompileState& st) {
    const char16_t separator = T().decimalSeparator;
    for (int n = kLastPreset + 1; n <= st.lastConst; ++n) {
        std::u16string& text = st.constTexts[Entry(n)];
        // A text longer than 20 characters fails, matching the message's limit.
        if (text.size() > kMaxLiteralLength) return st.Fail(CompileError::NumberTooLong);
        const std::size_t firstSeparator = text.find(separator);
        // The first and last separators differ only when the text holds two or more.
        if (firstSeparator != std::u16string::npos && firstSeparator != text.rfind(separator))
            return st.Fail(CompileError::BadDecimalPoint);
        // Edits the stored text in place, so ".5" becomes "0.5".
        if (!text.empty() && text[0] == separator) text.insert(text.begin(), u'0');
    }
    return true;
}

}  // namespace vortan::compiler
