/*
 * Holds the fixed data and pure helpers behind the figure property dialog's smaller controls: the
 * bound preset lists, a 1-2-5 step ladder with stepping up and down, parsing and formatting of the
 * step field, and the caption presets. It also copies parameter or style fields from a template
 * figure into an edited one. Nothing here touches widgets. The dialog calls these functions and
 * shows what they return. Each paste helper first checks the source through its matching Can…
 * function, then copies extra fields only for the target kinds that use them.
 */
#include "dialogs/FigurePresets.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>


namespace vortan {

namespace {

// The rungs must stay in ascending order. StepUp scans forward and StepDown scans backward, and
// that order is what makes each return the nearest rung. For example, 0.3 goes up to 0.5 and down
// to 0.2. A step that sits exactly on a rung, such as 0.5, moves to 1 or to 0.2, because the
// comparison is strict.
constexpr std::array<Real, 19> kStepLadder = {0.001L, 0.002L, 0.005L, 0.01L, 0.02L, 0.05L, 0.1L, 0.2L, 0.5L, 1.0L,
                                               2.0L,   5.0L,   10.0L,  20.0L, 50.0L, 100.0L, 200.0L, 500.0L, 1000.0L};

// Compares at double precision so that a step read from "0.1" matches the rung 0.1.
bool Below(Real a, Real b) { return static_cast<double>(a) < static_cast<double>(b); }

// Widens each byte to one char16_t unit, which is correct only for ASCII text; StepText's snprintf
// output is ASCII.
std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

const std::vector<std::u16string>& UpperBoundPresets() {
    // Built once on the first call as a function-local static, so the returned reference stays
    // valid for the rest of the program.
    static const std::vector<std::u16string> presets = {u"1", u"5", u"Pi/2", u"Pi", u"2Pi", u"90", u"180", u"360"};
    return presets;
}

const std::vector<std::u16string>& LowerBoundPresets() {
    static const std::vector<std::u16string> presets = {u"0", u"-1", u"-5", u"-Pi/2", u"-Pi", u"-90", u"-180"};
    return presets;
}

// At or above 1000 no rung is larger, so the step comes back unchanged; for example, 1500 stays
// 1500.
Real StepUp(Real step) {
    for (Real rung : kStepLadder)
        if (Below(step, rung)) return rung;
    return step;
}

// At or below 0.001, including zero and negative steps, no rung is smaller, so the step comes back
// unchanged.
Real StepDown(Real step) {
    for (auto it = kStepLadder.rbegin(); it != kStepLadder.rend(); ++it)
        if (Below(*it, step)) return *it;
    return step;
}

// Spaces and tabs are dropped wherever they appear, so "1 0" reads as 10. On any failure `step` is
// left as it was.
bool ParseStep(const std::u16string& text, Real& step) {
    std::string ascii;
    for (char16_t c : text) {
        if (c == u' ' || c == u'\t') continue;
        if (c > 0x7F) return false;
        ascii += static_cast<char>(c);
    }
    // Empty text, or more than 40 characters after removing blanks, is refused before parsing.
    if (ascii.empty() || ascii.size() > 40) return false;
    // The character whitelist refuses forms that strtold alone would accept, such as hexadecimal,
    // "inf" and "nan".
    const bool allowed = ascii.find_first_not_of("0123456789.+-eE") == std::string::npos;
    if (!allowed) return false;
    char* end = nullptr;
    const long double value = std::strtold(ascii.c_str(), &end);
    // The parse must consume the whole text, so "1e" or "1.2.3" fail. An overflowing value such as
    // "1e99999" comes back infinite and is refused.
    if (end != ascii.c_str() + ascii.size() || !std::isfinite(value)) return false;
    step = value;
    return true;
}

// Zero and magnitudes in [1e-6, 1e15) use fixed notation; anything else uses %g. The digit count
// rises until the text reads back equal. For 0.25, "0" and then "0.2" or "0.3" fail, and "0.25"
// stops the loop. If no count up to 18 matches, the 18-digit form is kept.
std::u16string StepText(Real step) {
    char buffer[96];
    const Real size = std::fabs(step);
    const bool plain = size == 0 || (size >= 1e-6L && size < 1e15L);
    for (int digits = plain ? 0 : 1; digits <= 18; ++digits) {
        std::snprintf(buffer, sizeof buffer, plain ? "%.*Lf" : "%.*Lg", digits, step);
        if (std::strtold(buffer, nullptr) == step) break;
    }
    return Ascii(buffer);
}

// The letter alone is always item 0, and kinds other than point, point sequence and curve get only
// that. The order matters because ChooseCaptionPreset maps a list index straight back into this
// vector.
std::vector<std::u16string> CaptionPresets(char16_t letter, int kind) {
    const std::u16string l(1, letter);
    std::vector<std::u16string> presets = {l};
    if (kind != KindPoint && kind != KindPointSequence && kind != KindCurve) return presets;
    // Two markup captions are built here; each is offered both bare and with the letter in front,
    // which gives four extra items.
    const std::u16string coordinates = u"!{" + l + u"}//" + u"座標";
    const std::u16string polar = u"!{([" + l + u"],argH" + l + u",argV" + l + u")|3}//" + u"極座標";
    presets.push_back(coordinates);
    presets.push_back(l + coordinates);
    presets.push_back(polar);
    presets.push_back(l + polar);
    return presets;
}

bool CanPasteParameters(const TPointFunction& source) { return ParameterRangeCount(source.kind) > 0; }

// Point and sphere targets are left untouched. Every other target takes the first range's letter,
// step, bounds and line-off switch. Only a surface target also takes the second range.
void PasteParameters(const TPointFunction& source, TPointFunction& target) {
    if (!CanPasteParameters(source) || target.kind == KindPoint || target.kind == KindSphere) return;
    target.prmChar = source.prmChar;
    target.prmD = source.prmD;
    target.prmLowStr = source.prmLowStr;
    target.PrmHighStr = source.PrmHighStr;
    target.LineOff1 = source.LineOff1;
    if (target.kind != KindSurface) return;
    target.prm2Char = source.prm2Char;
    target.prm2D = source.prm2D;
    target.prm2LowStr = source.prm2LowStr;
    target.Prm2HighStr = source.Prm2HighStr;
    target.Lineoff2 = source.Lineoff2;
}

bool CanPasteStyles(const TPointFunction& source) { return source.kind != KindEmpty; }

// Any non-empty source gives its point and line colour, width and line style. Only sphere and
// surface targets also take the front/back switch and the second line's style.
void PasteStyles(const TPointFunction& source, TPointFunction& target) {
    if (!CanPasteStyles(source)) return;
    target.PColorNo = source.PColorNo;
    target.RcolorNo = source.RcolorNo;
    target.PWidth = source.PWidth;
    target.RWidth = source.RWidth;
    target.Lstyle = source.Lstyle;
    if (target.kind != KindSphere && target.kind != KindSurface) return;
    target.FrontBackOn = source.FrontBackOn;
    target.R2Colorno = source.R2Colorno;
    target.R2Width = source.R2Width;
    target.l2style = source.l2style;
}

}  // namespace vortan
