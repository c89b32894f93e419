/*
 * Reads and writes the numbers of numeric edit fields. ReadNumberText validates the trimmed text
 * with NumberSyntax, which also turns the chosen decimal separator into a point, and then converts
 * it with from_chars. FormatGeneral12 prints values with 12 significant digits and a shortened
 * exponent. EvaluateNumberText tries a plain number first and only then compiles and evaluates the
 * text as a formula.
 */
#include "formula/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "formula/Compiler.h"

namespace vortan {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
    return text;
}

std::size_t SkipDigits(std::u16string_view t, std::size_t i) {
    while (i < t.size() && IsDigit(t[i])) ++i;
    return i;
}

// The ASCII form of a well-formed number, or an empty string.
std::string NumberSyntax(std::u16string_view t, char16_t separator) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    const std::size_t intEnd = SkipDigits(t, i);
    std::size_t end = intEnd;
    std::size_t fracDigits = 0;
    if (end < t.size() && t[end] == separator) {
        const std::size_t fracEnd = SkipDigits(t, end + 1);
        fracDigits = fracEnd - end - 1;
        end = fracEnd;
    }
    // A lone sign or separator fails: the mantissa needs a digit before or after the separator.
    if (intEnd == i && fracDigits == 0) return {};
    if (end < t.size() && (t[end] == u'e' || t[end] == u'E')) {
        std::size_t e = end + 1;
        if (e < t.size() && (t[e] == u'+' || t[e] == u'-')) ++e;
        const std::size_t expEnd = SkipDigits(t, e);
        if (expEnd == e) return {};
        end = expEnd;
    }
    // Any character left over, including a second separator, makes the whole text invalid.
    if (end != t.size()) return {};
    std::string ascii;
    // Only the separator is rewritten; the syntax check has already rejected every other character
    // outside sign, digits and exponent.
    for (char16_t c : t) ascii.push_back(c == separator ? '.' : static_cast<char>(c));
    return ascii;
}

}  // namespace

bool ReadNumberText(const std::u16string& text, Real& value, char16_t decimalSeparator) {
    std::string ascii = NumberSyntax(Trimmed(text), decimalSeparator);
    if (ascii.empty()) return false;
    const bool negative = ascii[0] == '-';
    // from_chars accepts no leading '+', so the sign is removed here and applied after the
    // conversion.
    if (ascii[0] == '+' || ascii[0] == '-') ascii.erase(0, 1);
    Real v = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    // An out-of-range value such as 1e99999 fails here; value is left untouched on every failure.
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size() || !std::isfinite(v)) return false;
    value = negative ? -v : v;
    return true;
}

std::u16string FormatGeneral12(Real value) {
    // Zero, negative zero included, prints as "0" rather than "-0".
    if (value == 0) return u"0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.12LG", value);
    std::u16string out;
    const std::string_view s(buffer);
    const std::size_t e = s.find('E');
    // Copies the mantissa; std::min covers the npos case of a text without an exponent.
    for (std::size_t i = 0; i < std::min(e, s.size()); ++i) out.push_back(static_cast<char16_t>(s[i]));
    if (e == std::string_view::npos) return out;
    out.push_back(u'E');
    std::size_t i = e + 1;
    if (s[i] == '-') out.push_back(u'-');
    if (s[i] == '+' || s[i] == '-') ++i;
    while (i + 1 < s.size() && s[i] == '0') ++i;
    for (; i < s.size(); ++i) out.push_back(static_cast<char16_t>(s[i]));
    return out;
}

bool EvaluateNumberText(std::u16string& text, Real& value, bool ShowErrors, Evaluator& evaluator,
                        MessageSink& messages) {
    // The '=' stays removed from the caller's text even when the function fails.
    if (!text.empty() && text[0] == u'=') text.erase(0, 1);
    // A plain number leaves the text exactly as typed.
    if (ReadNumberText(text, value)) return true;
    TVortanfunction formula;
    const std::u16string trimmed(Trimmed(text));
    if (SetFormulaText(formula, trimmed, kModeStripYEquals, false, messages)) {
        const TValue result = evaluator.EvaluateAt(formula, Undefined());
        // A result of dimension DimSZero is accepted like a scalar.
        if (result.effective && (result.dimension == DimScalar || result.dimension == DimSZero)) {
            value = result.value;
            // The field text is replaced by the value, so "1/3" becomes "0.333333333333".
            text = FormatGeneral12(value);
            return true;
        }
    }
    if (ShowErrors) messages.ShowMessage(u"数値の形式が不正です", MessageKind::Error);
    return false;
}

}  // namespace vortan
