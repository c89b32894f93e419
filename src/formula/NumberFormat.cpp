/*
 * Turns long double values into the program's number text and reads such text back. FormatGeneral
 * prints the value in exponent form to learn its decimal exponent after rounding, then chooses
 * scientific or fixed notation and strips trailing zeros. FormatValue applies it to each component
 * of a scalar or vector. ParseNumber checks the whole syntax itself and passes only the accepted
 * slice to strtold.
 */
#include "formula/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vortan {

namespace {

std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// "1.5e-20" -> "1.5E-20", "1e+20" -> "1E20".
std::string TidyExponent(const std::string& s) {
    const auto e = s.find('e');
    if (e == std::string::npos) return s;
    std::string mantissa = s.substr(0, e);
    std::string exponent = s.substr(e + 1);
    bool negative = false;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        negative = exponent[0] == '-';
        exponent.erase(0, 1);
    }
    while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
    return mantissa + "E" + (negative ? "-" : "") + exponent;
}

}  // namespace

std::u16string FormatGeneral(Real x, int digits) {
    if (std::isnan(x)) return u"NAN";
    if (std::isinf(x)) return x > 0 ? u"INF" : u"-INF";
    if (x == 0) return u"0";
    if (digits < 1) digits = 1;
    if (digits > 18) digits = 18;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", digits - 1, x);
    // The exponent of the rounded mantissa, so 9.99999999999999999 at 15 digits counts as exponent
    // 1, not 0.
    const int exponent = std::atoi(std::string(buffer).substr(std::string(buffer).find('e') + 1).c_str());
    // Example at 15 digits: 123.456 has exponent 2 and stays fixed; 1e20 has exponent 20 and goes
    // scientific.
    const bool scientific = std::fabs(x) < 1e-5L || exponent >= digits;
    if (scientific) {
        std::snprintf(buffer, sizeof buffer, "%.*Le", digits - 1, x);
        std::string s = buffer;
        const auto e = s.find('e');
        std::string mantissa = s.substr(0, e);
        // Only zeros after a point may be stripped; with one significant digit there is no point
        // and the mantissa stays as it is.
        if (mantissa.find('.') != std::string::npos) {
            while (mantissa.back() == '0') mantissa.pop_back();
            if (mantissa.back() == '.') mantissa.pop_back();
        }
        return Widen(TidyExponent(mantissa + s.substr(e)));
    }
    // The decimals make up the remaining significant digits: 123.456 at 15 digits gets 12
    // decimals, "123.456000000000", trimmed to "123.456".
    std::snprintf(buffer, sizeof buffer, "%.*Lf", std::max(0, digits - 1 - exponent), x);
    std::string s = buffer;
    // The point check keeps the zeros of whole numbers such as "100".
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return Widen(s);
}

std::u16string FormatValue(const TValue& v, int digits) {
    if (!v.effective) return u"error";
    if (v.dimension == DimScalar) return FormatGeneral(v.value, digits);
    if (v.dimension == DimVector)
        return u"(" + FormatGeneral(v.value, digits) + u"," + FormatGeneral(v.Ivalue, digits) + u"," +
               FormatGeneral(v.JValue, digits) + u")";
    return u"error";
}

bool ParseNumber(const std::u16string& text, Real& value) {
    std::string s;
    for (char16_t c : text) {
        if (c > 0x7F) return false;
        s += static_cast<char>(c);
    }
    std::size_t i = 0;
    auto digitsAt = [&](std::size_t& k) {
        const std::size_t start = k;
        while (k < s.size() && s[k] >= '0' && s[k] <= '9') ++k;
        return k - start;
    };
    while (i < s.size() && s[i] == ' ') ++i;
    const std::size_t begin = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissaDigits = digitsAt(i);
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissaDigits += digitsAt(i);
    }
    // At least one digit before or after the point is needed: "5." and ".5" pass, "." and "-"
    // fail.
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digitsAt(i) == 0) return false;
    }
    std::size_t end = i;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i != s.size()) return false;
    // Only the checked slice without spaces reaches strtold; an overflowing exponent such as
    // 1e99999 gives infinity and is rejected, leaving value unchanged.
    const Real parsed = std::strtold(s.substr(begin, end - begin).c_str(), nullptr);
    if (!std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

}  // namespace vortan
