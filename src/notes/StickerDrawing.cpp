/*
 * Turns a sticker's lines and the note settings into pixels. LookOf works out the colours, the
 * output scale and a font size from the text size, display scale and output scale. LayOutSticker
 * walks the lines, measuring each with DrawLabelLinesub and, when asked, drawing it again at the
 * base line it found. PaintStickerPicture and DrawStickerAt each combine a box from DrawBox with
 * that layout: the first paints a picture of its own over the key colour, the second measures and
 * then draws at an origin on a larger canvas. DrawBox and LayOutSticker put the canvas font, pen
 * and brush back as they found them.
 */
#include "notes/StickerDrawing.h"

#include <algorithm>
#include <cmath>

#include "notes/LabelLayout.h"
#include "notes/LabelLine.h"
#include "notes/LabelMarkup.h"
#include "notes/NoteText.h"

namespace vortan {

namespace {

using labels::Rounded;

// UsableScale caps every scale at this value, which bounds the corner, margin, pen width and font
// size derived from it.
constexpr Real kMaxScale = 64;
constexpr int kLabelIdentity = -1;

struct CanvasState {
    Font font;
    Pen pen;
    Brush brush;
};

CanvasState Save(const Canvas& canvas) { return {canvas.CurrentFont(), canvas.CurrentPen(), canvas.CurrentBrush()}; }

void Restore(Canvas& canvas, const CanvasState& state) {
    canvas.SetFont(state.font);
    canvas.SetPen(state.pen);
    canvas.SetBrush(state.brush);
}

// A NaN, infinite, zero or negative scale counts as 1 and a larger one is capped; for example 0
// gives 1, 2.5 stays 2.5 and 100 gives 64.
Real UsableScale(Real s) { return std::isfinite(s) && s > 0 ? std::min(s, kMaxScale) : 1; }

// The frame and inside of the styles 2-4: style 2 a frame only, style 3 a frame
// on the background, style 4 the background alone.
void DrawBox(Canvas& canvas, const StickerLook& look, PixelPoint origin, StickerSize size, int penWidth) {
    // Hidden (0) and text-only (1) stickers get no box at all.
    if (look.style < StickerFrameOnly || look.style > StickerBackground) return;
    const CanvasState saved = Save(canvas);
    Pen pen;
    pen.width = penWidth;
    // In style 4 the outline takes the background colour, so only the filled shape shows.
    pen.colour = look.style == StickerBackground ? look.box.background : look.box.frame;
    Brush brush;
    brush.colour = look.box.background;
    brush.style = look.style == StickerFrameOnly ? BrushStyle::Clear : BrushStyle::Solid;
    canvas.SetPen(pen);
    canvas.SetBrush(brush);
    // The corner grows with the output scale: at scale 2 it is 28 pixels.
    const int corner = Rounded(kStickerCorner * UsableScale(look.scale));
    canvas.RoundRect(origin.x, origin.y, origin.x + size.width, origin.y + size.height, corner, corner);
    Restore(canvas, saved);
}

// The running state of one sticker's layout.
struct LineCursor {
    int y = 0;
    int bottom = 0;  // of the previous line, relative to its base line
    int right = 0;
    bool first = true;
};

}  // namespace

StickerLook LookOf(const TNoteSettings& note, const TColourState& colours, Real screenScale, Real scale) {
    StickerLook look;
    look.style = note.style;
    look.text = colours.OutColor(note.textColour);
    look.box = colours.NoteColours(note.background);
    look.scale = UsableScale(scale);
    // For example, text size 10 at display scale 1.5 and output scale 2 gives 30 pixels; the
    // result is kept within 1 to kMaxStickerFontPixels.
    const Real size = note.textSize * UsableScale(screenScale) * look.scale;
    look.fontPixels = std::clamp(Rounded(size), 1, kMaxStickerFontPixels);
    // Only the address is kept, so the colour state must outlive every use of the look.
    look.colours = &colours;
    return look;
}

StickerSize LayOutSticker(Canvas& canvas, const std::vector<std::u16string>& lines, const StickerLook& look,
                          PixelPoint origin, bool draw, FormulaEnvironment& env) {
    const CanvasState saved = Save(canvas);
    const Real s = UsableScale(look.scale);
    const int margin = Rounded(7 * s);
    Pen pen = saved.pen;
    pen.width = Rounded(s);
    pen.colour = look.text;
    pen.style = PenStyle::Solid;
    pen.mode = PenMode::Copy;
    canvas.SetPen(pen);
    Font font;
    font.pixelSize = std::clamp(look.fontPixels, 1, kMaxStickerFontPixels);
    canvas.SetFont(font);
    const int h = canvas.MeasureText(u"A").height;
    // With a letter height of 16, base lines are at least 24 apart.
    const int spacing = Rounded(1.5L * h);
    const int half = font.pixelSize / 2;

    // The right edge starts at the origin, so a sticker with no lines measures margin by spacing +
    // margin.
    LineCursor cursor{origin.y, 0, origin.x, true};
    const std::size_t count = std::min(lines.size(), kMaxStickerLines);
    for (std::size_t i = 0; i < count; ++i) {
        const std::u16string text = CutAtComment(lines[i]);
        const int x = origin.x + margin;
        // The font state a line leaves behind carries into the next line, so the line
        // is drawn from the state it was measured from.
        const Font before = canvas.CurrentFont();
        LabelLineExtent extent =
            DrawLabelLinesub(canvas, x, false, look.text, true, text, kLabelIdentity, cursor.y, env, look.colours);
        // The first base line drops by half the letter height or further if the line reaches
        // higher; later ones keep at least `spacing`, or more when the previous line's bottom and
        // this line's top would come closer than spacing/6: bottom 4 and lineTop -22 give 4 + 22 +
        // 4 = 30 instead of 24.
        cursor.y += cursor.first ? std::max(h / 2, half - extent.lineTop)
                                 : std::max(spacing, cursor.bottom - extent.lineTop + spacing / 6);
        if (draw) {
            canvas.SetFont(before);
            extent = DrawLabelLinesub(canvas, x, true, look.text, true, text, kLabelIdentity, cursor.y, env,
                                      look.colours);
        }
        cursor.bottom = extent.lineBottom;
        cursor.right = std::max(cursor.right, extent.x);
        cursor.first = false;
    }
    Restore(canvas, saved);
    // The width runs to the widest line end plus the margin; the height adds the last line's
    // bottom plus the margin below the last base line, never less than one spacing.
    return {cursor.right - origin.x + margin, cursor.y - origin.y + std::max(spacing, cursor.bottom + margin)};
}

void PaintStickerPicture(Canvas& canvas, const std::vector<std::u16string>& lines, const StickerLook& look,
                         StickerSize size, FormulaEnvironment& env) {
    // The key colour covers everything outside the rounded box, so those pixels show as
    // transparent.
    canvas.FillRect(0, 0, size.width, size.height, kStickerKeyColour);
    // Here the frame pen is the whole scale wide; DrawStickerAt uses half of it.
    DrawBox(canvas, look, {0, 0}, size, Rounded(UsableScale(look.scale)));
    LayOutSticker(canvas, lines, look, {0, 0}, true, env);
}

StickerSize DrawStickerAt(Canvas& canvas, const std::vector<std::u16string>& lines, const StickerLook& look,
                          PixelPoint origin, FormulaEnvironment& env) {
    // The box needs the size before anything is drawn, so a measuring pass comes first.
    const StickerSize size = LayOutSticker(canvas, lines, look, origin, false, env);
    // The box goes down before the text so the text lies on top of it.
    DrawBox(canvas, look, origin, size, Rounded(UsableScale(look.scale) / 2));
    LayOutSticker(canvas, lines, look, origin, true, env);
    return size;
}

}  // namespace vortan
