/*
 * Draws captions of figure points, placed around the point in one of the label positions'
 * directions after the view rotation. The font depends on whether the caption has a single-byte
 * CP932 form. Width and drawing go through the context's CaptionTypesetter or a plain fallback.
 * DrawFigureLabel saves and restores the canvas's font, pen and brush itself.
 */
#include "view/Labels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "document/TextEncoding.h"
#include "view/Arrows.h"

namespace vortan {

namespace {

constexpr Real kLabelGap = 0.6L;  // distance of a placed caption from its point, in heights of "P"
constexpr Real kFixedLabelAngle = 20;

const std::u16string kLatinLabelFace = u"Times New Roman";
const std::u16string kJapaneseLabelFace = u"ＭＳ Ｐゴシック";

// Non-finite values and magnitudes of 1e9 or more give 0.
int Rounded(Real v) {
    const Real r = std::nearbyint(v);
    return std::isfinite(r) && std::fabs(r) < 1e9L ? static_cast<int>(r) : 0;
}

}  // namespace

// The plain typesetter measures only the caption's text; identity does not affect it.
int CaptionTypesetter::Width(Canvas& canvas, const std::u16string& caption, int /*identity*/) const {
    return canvas.MeasureText(caption).width;
}

void CaptionTypesetter::Draw(Canvas& canvas, const std::u16string& caption, int x, int y, int /*identity*/,
                             Colour colour) const {
    Pen pen = canvas.CurrentPen();
    pen.colour = colour;
    canvas.SetPen(pen);
    canvas.TextOut(x, y, caption);
}

// Contexts without their own typesetter share one static plain instance.
const CaptionTypesetter& CaptionsOf(const TDrawContext& ctx) {
    static const CaptionTypesetter plain;
    return ctx.captions ? *ctx.captions : plain;
}

bool HasSingleByteForm(const std::u16string& text) {
    bool ascii = true;
    for (char16_t c : text) ascii = ascii && c < 0x80;
    if (ascii) return true;
    std::string bytes;
    // Besides ASCII, only text that encodes to CP932 with exactly one byte per UTF-16 unit counts
    // as single-byte; any double-byte character or an encoding failure picks the Japanese face.
    return EncodeCp932(text, bytes) && bytes.size() == text.size();
}

Font LabelFont(const std::u16string& caption, int outputScale, int baseFontSize) {
    Font font;
    font.family = HasSingleByteForm(caption) ? kLatinLabelFace : kJapaneseLabelFace;
    // Scale 2 and base size 9 give 20 pixels; the result is never below 1.
    font.pixelSize = std::max(outputScale * (baseFontSize + 1), 1);
    return font;
}

Vec3 LabelDirection(int labelPos) {
    static constexpr std::array<Vec3, kLabelPositionCount + 1> kDirections{{
        {0, 0, 0},
        {0, 0, 0},
        {1, 0, 1},
        {0, 1, 1},
        {-1, 0, 1},
        {0, -1, 1},
        {1, -1, 0},
        {1, 1, 0},
        {-1, 1, 0},
        {-1, -1, 0},
        {1, 0, -1},
        {0, 1, -1},
        {-1, 0, -1},
        {0, -1, -1},
    }};
    // Positions outside 1 to kLabelPositionCount give the zero vector, as does position 1, whose
    // table entry is zero.
    if (labelPos < 1 || labelPos > kLabelPositionCount) return {};
    return kDirections[static_cast<std::size_t>(labelPos)];
}

PixelPoint LabelCorner(int X, int Y, int w, int h, const Vec3& viewDirection) {
    const Real g = kLabelGap * h;
    // Centres the caption on (X, Y), then moves it 0.6 heights along the turned direction's y and
    // z. Z is subtracted because screen rows grow downwards; h = 20 and y = 0.5 shift it 6 pixels
    // right.
    return {X - w / 2 + Rounded(g * viewDirection.y), Y - h / 2 - Rounded(g * viewDirection.z)};
}

void DrawFigureLabel(const TDrawContext& ctx, Canvas& canvas, const std::u16string& caption, int labelPos,
                     PixelPoint at, int identity) {
    if (labelPos <= 0 || caption.empty()) return;
    const Font oldFont = canvas.CurrentFont();
    const Pen oldPen = canvas.CurrentPen();
    const Brush oldBrush = canvas.CurrentBrush();
    canvas.SetFont(LabelFont(caption, ctx.OutputScale(), ctx.BaseFontSize()));
    Pen pen = oldPen;
    pen.colour = ctx.colours.OverlayColour();
    pen.style = PenStyle::Solid;
    canvas.SetPen(pen);
    Brush brush = oldBrush;
    brush.style = BrushStyle::Clear;
    canvas.SetBrush(brush);

    // Measured in the label font, so the gap grows with the caption's size.
    const int h = canvas.MeasureText(u"P").height;
    const CaptionTypesetter& captions = CaptionsOf(ctx);
    const int w = captions.Width(canvas, caption, identity);
    const bool fixed = ctx.document.options.LabelPosFix;
    // With fixed positions both angles are 20 instead of the view's, so label placement ignores
    // the current view rotation.
    const Real H = fixed ? kFixedLabelAngle : ctx.Settings().ViewH;
    const Real V = fixed ? kFixedLabelAngle : ctx.Settings().ViewV;
    const Vec3 d = LabelDirection(labelPos);
    const Vec3 turned = ctx.view.RotateView(d.x, d.y, d.z, H, V);
    const PixelPoint corner = LabelCorner(at.x, at.y, w, h, turned);
    const PixelPoint limited = LimitedPixel(corner.x, corner.y, ctx.view.CoordLimit());
    captions.Draw(canvas, caption, limited.x, limited.y, identity, pen.colour);

    canvas.SetBrush(oldBrush);
    canvas.SetPen(oldPen);
    canvas.SetFont(oldFont);
}

}  // namespace vortan
