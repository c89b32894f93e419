#pragma once

#include <cstdint>
#include <string>

namespace vortan {

// A colour as 0x00BBGGRR (red in the low byte); 16777215 (white) means "no colour"
// for figure pens and fills.
using Colour = std::int32_t;

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

enum class PenStyle { Solid, Dash, Dot, DashDot, None };

// Copy draws the pen colour; Mask ANDs it onto the picture (overlapping lines
// darken rather than hide each other); Xor inverts, so drawing twice removes a mark.
enum class PenMode { Copy, Mask, Xor };

enum class BrushStyle { Solid, Clear, Pattern };

struct Pen {
    Colour colour = 0;
    int width = 1;  // pixels; 0 draws the thinnest line the target has
    PenStyle style = PenStyle::Solid;
    PenMode mode = PenMode::Copy;
};

struct Brush {
    Colour colour = 16777215;
    BrushStyle style = BrushStyle::Solid;
    int pattern = 1;  // 2-8: the 8x8 tile of that fill pattern in `colour` on white
};

struct Font {
    std::u16string family = u"Times New Roman";  // mapped to installed fonts by the platform
    int pixelSize = 16;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct TextMetrics {
    int width = 0;
    int height = 0;   // ascent + descent
    int ascent = 0;
    int descent = 0;
};

// The engine's only way to draw. The platform implements it on QPainter for the
// screen, images, SVG, PDF and the printer; tests implement it to record calls.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Raster targets honour Mask, Xor and AND layers pixel-exactly; vector
    // targets draw those lines normally.
    virtual bool IsRaster() const = 0;

    virtual void SetPen(const Pen& pen) = 0;
    virtual const Pen& CurrentPen() const = 0;
    virtual void SetBrush(const Brush& brush) = 0;
    virtual const Brush& CurrentBrush() const = 0;
    virtual void SetFont(const Font& font) = 0;
    virtual const Font& CurrentFont() const = 0;

    virtual void Polyline(const PixelPoint* points, int count) = 0;
    // Filled with the brush and outlined with the pen (a None pen: fill only).
    virtual void Polygon(const PixelPoint* points, int count) = 0;
    // The ellipse inside the rectangle (left, top)-(right, bottom), filled and outlined.
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    // A rectangle with rounded corners (the ellipse cornerWidth x cornerHeight in each
    // corner), filled and outlined. Targets without rounded corners draw them square.
    virtual void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
        (void)cornerWidth;
        (void)cornerHeight;
        const PixelPoint corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        Polygon(corners, 4);
    }
    // Fills the rectangle with a colour, ignoring pen and brush.
    virtual void FillRect(int left, int top, int right, int bottom, Colour colour) = 0;

    // Text with its top-left corner at (x, y), in the pen's colour; the background stays.
    virtual void TextOut(int x, int y, const std::u16string& text) = 0;
    virtual TextMetrics MeasureText(const std::u16string& text) = 0;

    // Clipping to a rectangle (right and bottom exclusive) and shifting what follows.
    // The clip rectangle is given in the coordinates in force when it is set (after
    // the origin shift of that moment) and stays where it is when the origin moves.
    virtual void SetClipRect(int left, int top, int right, int bottom) = 0;
    virtual void ClearClip() = 0;
    // Drawing at (x, y) lands on (x + dx, y + dy) of the target; each call replaces the last shift.
    virtual void SetOrigin(int dx, int dy) = 0;

    // Drawing between these two calls is combined with the picture by AND-ing
    // pixels (the two-colour stereo image); vector targets draw it normally.
    virtual void BeginAndLayer() = 0;
    virtual void EndAndLayer() = 0;
};

}  // namespace vortan
