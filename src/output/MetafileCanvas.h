#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "output/MetafileRecorder.h"
#include "output/TextMeasurer.h"
#include "view/Canvas.h"

namespace vortan {

// The engine's canvas recording a vector picture as an enhanced metafile (EMF) and a
// placeable Windows metafile (WMF) at once, one logical unit per pixel at 96 dots per
// inch. Mask and Xor pens and the AND layer draw normally, as on any vector target.
// Text is measured by the platform's measurer, which must outlive the canvas.
class MetafileCanvas final : public Canvas {
public:
    MetafileCanvas(int width, int height, const TextMeasurer& measurer);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool IsRaster() const override { return false; }

    void SetPen(const Pen& pen) override { pen_ = pen; }
    const Pen& CurrentPen() const override { return pen_; }
    void SetBrush(const Brush& brush) override { brush_ = brush; }
    const Brush& CurrentBrush() const override { return brush_; }
    void SetFont(const Font& font) override { font_ = font; }
    const Font& CurrentFont() const override { return font_; }

    void Polyline(const PixelPoint* points, int count) override;
    void Polygon(const PixelPoint* points, int count) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) override;
    void FillRect(int left, int top, int right, int bottom, Colour colour) override;

    void TextOut(int x, int y, const std::u16string& text) override;
    TextMetrics MeasureText(const std::u16string& text) override;

    void SetClipRect(int left, int top, int right, int bottom) override;
    void ClearClip() override;
    void SetOrigin(int dx, int dy) override;

    void BeginAndLayer() override {}
    void EndAndLayer() override {}

    // The picture so far as a complete file; drawing may go on afterwards.
    std::vector<std::uint8_t> EmfBytes() const { return emf_.Bytes(); }
    std::vector<std::uint8_t> WmfBytes() const { return wmf_.Bytes(); }

private:
    template <typename Action>
    void Each(Action action) {
        action(emf_);
        action(wmf_);
    }
    bool PenDraws() const { return pen_.style != PenStyle::None; }
    bool BrushFills() const;
    PixelPoint Shifted(int x, int y) const;
    std::vector<PixelPoint> Shifted(const PixelPoint* points, int count) const;
    PixelRect ShiftedBox(int left, int top, int right, int bottom) const;
    void DrawShape(const std::vector<PixelPoint>& points, bool closed);
    std::vector<int> Advances(const std::u16string& text, int totalWidth) const;

    int width_;
    int height_;
    const TextMeasurer& measurer_;
    Pen pen_;
    Brush brush_;
    Font font_;
    int originX_ = 0;
    int originY_ = 0;
    MetafileRecorder emf_;
    MetafileRecorder wmf_;
};

}  // namespace vortan
