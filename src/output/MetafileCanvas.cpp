/*
 * Implements the Canvas drawing calls for vector export. Each call shifts its coordinates by the
 * current origin, saturates them to int, and replays identical records into the EMF and WMF
 * recorders through Each. UseObjects picks pen, brush and background per shape. Text gets
 * per-character advances from the platform measurer, so readers space it as it was laid out.
 * SetOrigin affects only later calls, while clips are handed to the recorders at once.
 */
#include "output/MetafileCanvas.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "view/Pens.h"

namespace vortan {

namespace {

constexpr int kMaxSide = 32767;  // what the 16-bit metafile can address
// Each prefix costs a full measuring call, so only texts up to this length are measured prefix by
// prefix.
constexpr std::size_t kMeasuredPrefixes = 256;

// Sums are made in long long and pulled back into int, so an origin shift near the int limits
// stops at the limit instead of wrapping.
int Clamped(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }

// Only dashed, dotted and dash-dot pens leave gaps.
bool Styled(const Pen& pen) {
    return pen.style == PenStyle::Dash || pen.style == PenStyle::Dot || pen.style == PenStyle::DashDot;
}

// Players draw the same either way except for the gaps of styled lines, which must
// stay clear; some readers fade every fill drawn on a transparent background.
void UseObjects(MetafileRecorder& r, const Pen& pen, const Brush* brush) {
    // Every other pen gets an opaque background; styled pens get a transparent one so their gaps
    // show what lies beneath.
    r.UseOpaqueBackground(!Styled(pen));
    r.UsePen(pen);
    if (brush != nullptr) r.UseBrush(*brush);
}

}  // namespace

MetafileCanvas::MetafileCanvas(int width, int height, const TextMeasurer& measurer)
    : width_(std::clamp(width, 1, kMaxSide)),
      height_(std::clamp(height, 1, kMaxSide)),
      measurer_(measurer),
      emf_(EmfFormat(), width_, height_),
      wmf_(WmfFormat(), width_, height_) {}

// A pattern tile or a solid style fills; any other style leaves the inside clear.
bool MetafileCanvas::BrushFills() const { return HasPatternTile(brush_) || brush_.style == BrushStyle::Solid; }

PixelPoint MetafileCanvas::Shifted(int x, int y) const {
    return {Clamped(static_cast<long long>(x) + originX_), Clamped(static_cast<long long>(y) + originY_)};
}

std::vector<PixelPoint> MetafileCanvas::Shifted(const PixelPoint* points, int count) const {
    std::vector<PixelPoint> result;
    // A null array or a count of zero or less gives no points, and callers then draw nothing.
    if (points == nullptr || count <= 0) return result;
    result.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) result.push_back(Shifted(points[i].x, points[i].y));
    return result;
}

PixelRect MetafileCanvas::ShiftedBox(int left, int top, int right, int bottom) const {
    // The corners are put in order before shifting, so a reversed rectangle gives the same box.
    const PixelPoint a = Shifted(std::min(left, right), std::min(top, bottom));
    const PixelPoint b = Shifted(std::max(left, right), std::max(top, bottom));
    return {a.x, a.y, b.x, b.y};
}

void MetafileCanvas::Polyline(const PixelPoint* points, int count) {
    const std::vector<PixelPoint> shifted = Shifted(points, count);
    // A polyline has no inside, so an invisible pen means no record is written.
    if (shifted.empty() || !PenDraws()) return;
    Each([&](MetafileRecorder& r) {
        UseObjects(r, pen_, nullptr);
        r.Format().Polyline(r.Stream(), shifted);
    });
}

void MetafileCanvas::Polygon(const PixelPoint* points, int count) {
    const std::vector<PixelPoint> shifted = Shifted(points, count);
    if (shifted.empty() || (!PenDraws() && !BrushFills())) return;
    Each([&](MetafileRecorder& r) {
        UseObjects(r, pen_, &brush_);
        r.Format().Polygon(r.Stream(), shifted);
    });
}

void MetafileCanvas::Ellipse(int left, int top, int right, int bottom) {
    if (!PenDraws() && !BrushFills()) return;
    const PixelRect box = ShiftedBox(left, top, right, bottom);
    Each([&](MetafileRecorder& r) {
        UseObjects(r, pen_, &brush_);
        r.Format().Ellipse(r.Stream(), box);
    });
}

void MetafileCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    if (!PenDraws() && !BrushFills()) return;
    const PixelRect box = ShiftedBox(left, top, right, bottom);
    // Corner sizes are taken as magnitudes and capped at what the 16-bit format addresses.
    const int w = std::min(std::abs(cornerWidth), kMaxSide);
    const int h = std::min(std::abs(cornerHeight), kMaxSide);
    Each([&](MetafileRecorder& r) {
        UseObjects(r, pen_, &brush_);
        r.Format().RoundRect(r.Stream(), box, w, h);
    });
}

// A polygon without an outline covers exactly the pixels left of right and above bottom.
void MetafileCanvas::FillRect(int left, int top, int right, int bottom, Colour colour) {
    // An empty or reversed rectangle draws nothing.
    if (right <= left || bottom <= top) return;
    const std::vector<PixelPoint> corners = {Shifted(left, top), Shifted(right, top), Shifted(right, bottom),
                                             Shifted(left, bottom)};
    // With no outline, the right and bottom edges gain no extra pixels.
    const Pen noPen{0, 1, PenStyle::None, PenMode::Copy};
    const Brush fill{colour, BrushStyle::Solid, 1};
    Each([&](MetafileRecorder& r) {
        UseObjects(r, noPen, &fill);
        r.Format().Polygon(r.Stream(), corners);
    });
}

// Text is placed by its baseline, which every reader honours, one ascent below the top.
void MetafileCanvas::TextOut(int x, int y, const std::u16string& text) {
    if (text.empty()) return;
    const TextMetrics metrics = measurer_.Measure(font_, text);
    const PixelPoint at = Shifted(x, y);
    const PixelRect bounds{at.x, at.y, Clamped(static_cast<long long>(at.x) + metrics.width),
                           Clamped(static_cast<long long>(at.y) + metrics.height)};
    // E.g. a top of 100 and an ascent of 12 give a baseline at 112.
    const int baseline = Clamped(static_cast<long long>(at.y) + metrics.ascent);
    const std::vector<int> advances = Advances(text, metrics.width);
    Each([&](MetafileRecorder& r) {
        TextRun run = r.Format().PrepareText(font_, text);
        // The measured advances are used only when the format's wide text has one unit per source
        // unit; otherwise the format spaces the text itself.
        if (run.wide.size() == text.size()) run.advances = advances;
        r.UseFont(run.font);
        r.UseTextColour(pen_.colour);
        // A transparent background keeps the text from painting a box behind its glyphs.
        r.UseOpaqueBackground(false);
        r.Format().Text(r.Stream(), at.x, baseline, bounds, run);
    });
}

TextMetrics MetafileCanvas::MeasureText(const std::u16string& text) { return measurer_.Measure(font_, text); }

// The advance of each character as the platform lays the text out; a long text is
// spread evenly rather than measured prefix by prefix.
std::vector<int> MetafileCanvas::Advances(const std::u16string& text, int totalWidth) const {
    std::vector<int> advances(text.size(), 0);
    if (text.size() > kMeasuredPrefixes) {
        // E.g. 300 units totalling 1000 get 3 each, and the last gets 3 + 100 = 103, so the
        // advances still sum to the whole width.
        const int each = totalWidth / static_cast<int>(text.size());
        std::fill(advances.begin(), advances.end(), each);
        advances.back() += totalWidth - each * static_cast<int>(text.size());
        return advances;
    }
    int previous = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size()) continue;  // the pair's advance goes on its second half
        const int width = measurer_.Measure(font_, text.substr(0, i + 1)).width;
        // Each advance is the growth of the prefix width; e.g. prefix widths 7, 15, 22 give 7, 8,
        // 7.
        advances[i] = width - previous;
        previous = width;
    }
    return advances;
}

void MetafileCanvas::SetClipRect(int left, int top, int right, int bottom) {
    const PixelPoint a = Shifted(left, top);
    // Only the far corner takes the maximum, so a right or bottom below left or top gives a clip
    // of zero width or height at left or top.
    const PixelPoint b = Shifted(std::max(left, right), std::max(top, bottom));
    Each([&](MetafileRecorder& r) { r.SetClip(PixelRect{a.x, a.y, b.x, b.y}); });
}

void MetafileCanvas::ClearClip() {
    // Each recorder drops its saved clip state.
    Each([](MetafileRecorder& r) { r.SetClip(std::nullopt); });
}

void MetafileCanvas::SetOrigin(int dx, int dy) {
    // The origin is replaced, not added to, and is applied when later calls shift their points.
    originX_ = dx;
    originY_ = dy;
}

}  // namespace vortan
