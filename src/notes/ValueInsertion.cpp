#include "notes/ValueInsertion.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "formula/Compiler.h"
#include "formula/Evaluator.h"
#include "formula/Messages.h"
#include "formula/NumberFormat.h"
#include "formula/PolynomialCoefficients.h"
#include "formula/TextCodec.h"

namespace vortan {

namespace {

constexpr int kMaxPolynomialDegree = 6;
const std::u16string kErrorText = u" error ";

// One insertion group: the formula before its first "|", the precision after it,
// and where the group ends (just after its "}").
struct InsertionGroup {
    std::u16string formula;
    std::u16string contents;  // formula and "|" part as written
    int digits = kDefaultInsertionDigits;
    std::size_t end = 0;
};

// The group whose contents start at `from`; none when no "}" closes it.
std::optional<InsertionGroup> GroupAt(std::u16string_view text, std::size_t from) {
    const std::size_t close = text.find(u'}', from);
    if (close == std::u16string_view::npos) return std::nullopt;
    InsertionGroup group;
    group.contents = std::u16string(text.substr(from, close - from));
    const std::size_t bar = group.contents.find(u'|');
    group.formula = group.contents.substr(0, bar);
    if (bar != std::u16string::npos)
        group.digits = InsertionDigits(std::u16string_view(group.contents).substr(bar + 1));
    group.end = close + 1;
    return group;
}

// The formula compiled as its figure's editor compiles it, including the operand-count
// check; nothing is shown when it fails.
std::optional<TVortanfunction> Compiled(const std::u16string& text, int identity) {
    TVortanfunction F;
    SilentMessages silent;
    if (!SetFormulaText(F, text, identity, true, silent)) return std::nullopt;
    return F;
}

TValue ValueOf(const std::u16string& formula, int identity, FormulaEnvironment& env) {
    const std::optional<TVortanfunction> F = Compiled(formula, identity);
    if (!F) return Undefined();
    Evaluator evaluator(env);
    return evaluator.EvaluateAt(*F, Undefined());
}

// A coefficient written just before a letter or a bracket shows ±1 as the sign alone.
bool CoefficientFollows(std::u16string_view text, std::size_t at) {
    if (at >= text.size()) return false;
    const char16_t c = text[at];
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'@' || c == u'(' || c == u'{' || c == u'[';
}

void DropUnitCoefficient(std::u16string& number) {
    if (number == u"1") number.clear();
    else if (number == u"-1" || number == u"+1") number.pop_back();
}

// The inserted text of one value group: a formula group, or " error ".
std::u16string ValueText(const TValue& v, char16_t sign, int digits, bool beforeLetter) {
    const std::u16string signText = sign != 0 ? std::u16string(1, sign) : std::u16string();
    if (v.effective && (v.dimension == DimScalar || v.dimension == DimSZero)) {
        const Real r = sign == u'-' ? -v.value : v.value;
        std::u16string number = FormatGeneral(r, digits);
        if (sign != 0 && !(r < 0)) number.insert(0, 1, u'+');
        if (beforeLetter) DropUnitCoefficient(number);
        return u"{" + number + u"}";
    }
    // Only a scalar takes the sign; anything else keeps it as written.
    if (IsDefinedVector(v))
        return signText + u"{(" + FormatGeneral(v.value, digits) + u"," + FormatGeneral(v.Ivalue, digits) + u"," +
               FormatGeneral(v.JValue, digits) + u")}";
    return signText + kErrorText;
}

std::u16string CoefficientText(Real c, int k, int digits) {
    std::u16string text = FormatGeneral(c, digits);
    if (k > 0 && text == u"1") text.clear();
    if (k > 0 && text == u"-1") text = u"-";
    if (text.empty() || text[0] != u'-') text.insert(0, 1, u'+');
    if (k == 1) text += u"x";
    if (k > 1) text += u"x^" + std::u16string(1, static_cast<char16_t>(u'0' + k));
    return text;
}

// The expanded polynomial, or none when the formula is no polynomial of degree at most 6 in x.
std::optional<std::u16string> PolynomialText(const std::u16string& formula, int identity, int digits,
                                             FormulaEnvironment& env) {
    const std::optional<TVortanfunction> F = Compiled(formula, identity);
    if (!F) return std::nullopt;
    Evaluator evaluator(env);
    Real c[kMaxPolynomialDegree + 1];
    for (int k = 0; k <= kMaxPolynomialDegree; ++k) {
        const TValue v = CoefficientOf(evaluator, *F, k);
        if (!IsDefinedScalar(v)) return std::nullopt;
        c[k] = v.value;
    }
    std::u16string text;
    for (int k = kMaxPolynomialDegree; k >= 0; --k)
        if (c[k] != 0) text += CoefficientText(c[k], k, digits);
    if (!text.empty() && text[0] == u'+') text.erase(0, 1);
    return text.empty() ? u"0" : text;
}

}  // namespace

int InsertionDigits(std::u16string_view digits) {
    Real n = 0;
    if (!ParseNumber(TrimWhiteSpace(digits), n) || !(n >= 0) || n != std::trunc(n)) return kDefaultInsertionDigits;
    return static_cast<int>(std::clamp<Real>(n, 1, kMaxInsertionDigits));
}

namespace {

// The text with every group that `opener` starts replaced by what `replace` appends
// for it; scanning stops at a group that never closes. `replace` is told whether
// text precedes the group since the last one, so that it may take a sign from it.
template <class Replace>
std::u16string ReplaceGroups(std::u16string_view text, std::u16string_view opener, Replace replace) {
    std::u16string out;
    std::size_t at = 0;
    for (std::size_t found = text.find(opener); found != std::u16string_view::npos; found = text.find(opener, at)) {
        const std::optional<InsertionGroup> group = GroupAt(text, found + opener.size());
        if (!group) break;
        out.append(text.substr(at, found - at));
        replace(*group, found > at, out);
        at = group->end;
    }
    out.append(text.substr(at));
    return out;
}

}  // namespace

std::u16string ExpandFormulaWithValue(std::u16string_view text) {
    return ReplaceGroups(text, u"!!{", [](const InsertionGroup& group, bool, std::u16string& out) {
        out += u"{" + group.formula + u"=!{" + group.contents + u"}}";
    });
}

std::u16string InsertValues(std::u16string_view text, int identity, FormulaEnvironment& env) {
    return ReplaceGroups(text, u"!{", [&](const InsertionGroup& group, bool afterText, std::u16string& out) {
        char16_t sign = 0;
        if (afterText && (out.back() == u'+' || out.back() == u'-')) {
            sign = out.back();
            out.pop_back();
        }
        const TValue v = ValueOf(group.formula, identity, env);
        out += ValueText(v, sign, group.digits, CoefficientFollows(text, group.end));
    });
}

std::u16string InsertPolynomials(std::u16string_view text, int identity, FormulaEnvironment& env) {
    return ReplaceGroups(text, u"?{", [&](const InsertionGroup& group, bool, std::u16string& out) {
        const std::optional<std::u16string> polynomial = PolynomialText(group.formula, identity, group.digits, env);
        if (polynomial) out += u"{" + *polynomial + u"}";
    });
}

}  // namespace vortan
