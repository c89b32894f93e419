#pragma once

#include <string>
#include <vector>

#include "view/Canvas.h"

namespace vortan::test {

enum class CallKind { Polyline, Polygon, Ellipse, RoundRect, FillRect, TextOut };

// One drawing call with the pen, brush and font in force when it was made.
struct RecordedCall {
    // Which drawing call made this record; it decides which of the other fields are filled.
    CallKind kind = CallKind::Polyline;
    std::vector<PixelPoint> points;  // polylines and polygons; rectangles as two corners
    std::u16string text;
    // Left at 0 for every kind other than FillRect.
    Colour colour = 0;  // FillRect
    Pen pen;
    Brush brush;
    Font font;
    // True when the call came while at least one BeginAndLayer was still open.
    bool inAndLayer = false;
};

// A canvas that draws nothing and remembers every drawing call, for assertions.
// Text is measured as a fixed-pitch font: pixelSize/2 per character, pixelSize high.
class RecordingCanvas final : public Canvas {
public:
    RecordingCanvas(int width = 800, int height = 600) : width_(width), height_(height) {}

    // Public so tests can inspect or clear the recorded calls directly.
    std::vector<RecordedCall> calls;
    // Counts nesting, so two nested layers need two EndAndLayer calls before calls stop being
    // marked.
    int layerDepth = 0;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool IsRaster() const override { return true; }

    void SetPen(const Pen& pen) override { pen_ = pen; }
    const Pen& CurrentPen() const override { return pen_; }
    void SetBrush(const Brush& brush) override { brush_ = brush; }
    const Brush& CurrentBrush() const override { return brush_; }
    void SetFont(const Font& font) override { font_ = font; }
    const Font& CurrentFont() const override { return font_; }

    void Polyline(const PixelPoint* points, int count) override { Record(CallKind::Polyline, points, count); }
    void Polygon(const PixelPoint* points, int count) override { Record(CallKind::Polygon, points, count); }
    void Ellipse(int left, int top, int right, int bottom) override {
        RecordRect(CallKind::Ellipse, left, top, right, bottom);
    }
    // The two corner radii are not recorded, so tests can only check the bounding corners of a
    // RoundRect.
    void RoundRect(int left, int top, int right, int bottom, int, int) override {
        RecordRect(CallKind::RoundRect, left, top, right, bottom);
    }
    void FillRect(int left, int top, int right, int bottom, Colour colour) override {
        RecordRect(CallKind::FillRect, left, top, right, bottom);
        // RecordRect has just appended the record, so back() is this call's entry.
        calls.back().colour = colour;
    }
    void TextOut(int x, int y, const std::u16string& text) override {
        // Recorded with no points first, then given the anchor and the text in place.
        Record(CallKind::TextOut, nullptr, 0);
        calls.back().points.push_back({x, y});
        calls.back().text = text;
    }
    TextMetrics MeasureText(const std::u16string& text) override {
        // Integer arithmetic: pixelSize 10 gives ascent 8 and descent 2, and the three-character
        // text "abc" measures 15 wide and 10 high.
        const int ascent = font_.pixelSize * 4 / 5;
        return {static_cast<int>(text.size()) * font_.pixelSize / 2, font_.pixelSize, ascent,
                font_.pixelSize - ascent};
    }

    void SetClipRect(int, int, int, int) override {}
    void ClearClip() override {}
    void SetOrigin(int, int) override {}
    void BeginAndLayer() override { ++layerDepth; }
    void EndAndLayer() override { --layerDepth; }

private:
    void Record(CallKind kind, const PixelPoint* points, int count) {
        // Copies the current pen, brush and font, so later SetPen calls do not alter calls already
        // recorded.
        RecordedCall call{kind, {}, {}, 0, pen_, brush_, font_, layerDepth > 0};
        // A null pointer or a non-positive count leaves points empty rather than reading from it.
        if (points != nullptr && count > 0) call.points.assign(points, points + count);
        calls.push_back(std::move(call));
    }
    void RecordRect(CallKind kind, int left, int top, int right, int bottom) {
        // Top-left then bottom-right, in the argument order, with no reordering if left exceeds
        // right.
        const PixelPoint corners[2] = {{left, top}, {right, bottom}};
        Record(kind, corners, 2);
    }

    int width_;
    int height_;
    Pen pen_;
    Brush brush_;
    Font font_;
};

}  // namespace vortan::test
