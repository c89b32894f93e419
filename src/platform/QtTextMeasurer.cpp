/*
 * Measures text with the same QFont that ToQFont gives the canvas. Symbol-face text is first
 * passed through SymbolText, so widths match the glyphs drawn. Height is ascent plus descent.
 */
#include "platform/QtTextMeasurer.h"

#include <QFontMetrics>
#include <QString>

#include "platform/QtCanvas.h"
#include "view/SymbolGlyphs.h"

namespace vortan {

TextMetrics QtTextMeasurer::Measure(const Font& font, const std::u16string& text) const {
    const QFontMetrics metrics(ToQFont(font));
    const std::u16string shown = font.family == kSymbolFace ? SymbolText(text) : text;
    TextMetrics result;
    result.width = metrics.horizontalAdvance(QString::fromStdU16String(shown));
    result.ascent = metrics.ascent();
    result.descent = metrics.descent();
    result.height = result.ascent + result.descent;
    return result;
}

}  // namespace vortan
