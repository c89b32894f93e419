/*
 * Lays out a fraction group. The contents are cut at their top-level separator, and both parts are
 * measured at x 0 as lines of their own through TypesetLine. The numerator is then placed above a
 * bar and the denominator below it, with the narrower part centred on the wider one. Part lines
 * and the bar are drawn only when the request draws.
 */
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "notes/LabelLayout.h"
#include "notes/LabelMarkup.h"

namespace vortan::labels {

namespace {

// One part of a fraction measured or drawn as a line of its own, starting at x.
LabelLineExtent PartLine(Canvas& canvas, std::u16string_view text, int x, int baseLine, bool draw,
                         const LineRequest& parts) {
    // keepFont is forced off so each part restores the canvas font, pen and brush, leaving the
    // fraction's font in place for the next measurement.
    LineRequest request = parts;
    request.x = x;
    request.baseLine = baseLine;
    request.draw = draw;
    request.keepFont = false;
    return TypesetLine(canvas, text, request);
}

void DrawBar(Canvas& canvas, int left, int right, int y, int thickness, Colour colour) {
    const Pen old = canvas.CurrentPen();
    Pen pen = old;
    pen.width = thickness;
    pen.colour = colour;
    pen.style = PenStyle::Solid;
    canvas.SetPen(pen);
    const PixelPoint bar[2] = {{left, y}, {right, y}};
    canvas.Polyline(bar, 2);
    canvas.SetPen(old);
}

void Include(FractionBox& box, int baseLine, const LabelLineExtent& extent) {
    box.top = std::min(box.top, baseLine + extent.lineTop);
    box.bottom = std::max(box.bottom, baseLine + extent.lineBottom);
}

}  // namespace

FractionParts SplitFraction(std::u16string_view contents) {
    // Example: "a|b/c" holds one "|" and splits into "a" and "b/c"; "{x/y}/z" skips the nested "/"
    // and gives "{x/y}" and "z".
    const char16_t separator = std::count(contents.begin(), contents.end(), u'|') == 1 ? u'|' : u'/';
    int depth = 0;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const char16_t c = contents[i];
        if (c == u'{' || c == markup::kFraction) ++depth;
        else if (c == u'}' && depth > 0) --depth;
        else if (c == separator && depth == 0) return {contents.substr(0, i), contents.substr(i + 1)};
    }
    return {contents, {}};
}

FractionBox LayOutFraction(Canvas& canvas, const FractionParts& fraction, int x, int size, Colour colour,
                           const LineRequest& parts) {
    const int y = parts.baseLine;
    const LabelLineExtent n = PartLine(canvas, fraction.numerator, 0, y, false, parts);
    const LabelLineExtent d = PartLine(canvas, fraction.denominator, 0, y, false, parts);
    const int f = Rounded(size * 0.1L);
    // Example: size 20 gives f 2; with part widths 30 and 10 the width is 36, centring is 10, and
    // the narrower part starts 10 further right.
    const int width = std::max(n.x, d.x) + 3 * f;
    const int centring = std::abs(n.x - d.x) / 2;
    const int H = canvas.MeasureText(u"8").height;
    const bool hasDenominator = !fraction.denominator.empty();
    const int t = hasDenominator ? Rounded(H / 20.0L) : 0;
    const int barY = y - Rounded(0.45L * H);
    const int lift = hasDenominator ? Rounded(0.45L * H) + n.lineBottom : 0;

    // Rows start at the integer extremes, so a fraction with both parts empty reaches no row and
    // leaves the line's extent as it was.
    FractionBox box{width + f, INT_MAX, INT_MIN};
    if (!fraction.numerator.empty()) {
        const int baseLine = y - lift - t;
        const int left = x + 2 * f + (n.x < d.x ? centring : 0);
        if (parts.draw) PartLine(canvas, fraction.numerator, left, baseLine, true, parts);
        Include(box, baseLine, n);
    }
    if (hasDenominator) {
        const int baseLine = barY + t - d.lineTop;
        if (parts.draw) {
            const int left = x + 2 * f + (d.x < n.x ? centring : 0);
            PartLine(canvas, fraction.denominator, left, baseLine, true, parts);
            DrawBar(canvas, x + f - Rounded(H / 20.0L), x + width + 1, barY, t, colour);
        }
        Include(box, baseLine, d);
    }
    return box;
}

}  // namespace vortan::labels
