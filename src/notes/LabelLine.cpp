/*
 * Typesets one rewritten label line. LineWriter walks it character by character, and control codes
 * change its bold, italic, underline, size, colour, base line and face state. "{" groups go to the
 * formula typesetter and fraction groups to LayOutFraction, which typesets each part again through
 * TypesetLine one depth deeper. Each piece advances x and widens the rows reached. DrawLabelLine
 * turns a top into a base line, DrawLabelLinesub rewrites the text by ChangeMemoLetter, and
 * DrawRewrittenLabelLine fills the request.
 */
#include "notes/LabelLine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "formula/Compiler.h"
#include "formula/TokenTable.h"
#include "notes/LabelLayout.h"
#include "notes/LabelMarkup.h"
#include "view/FormulaTypesetter.h"

namespace vortan {

namespace labels {

namespace {

const std::u16string kLatinFace = u"Times New Roman";
const std::u16string kSymbolFace = u"Symbol";
const std::u16string kJapaneseFace = u"ＭＳ Ｐ明朝";

constexpr char32_t kFirstJapaneseCode = 0x2000;
constexpr int kEmptyLineBottom = 100;  // an empty line reaches this far above its base line

enum class FontMode { Latin, Symbol, Japanese };

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Characters that reach below the base line in the Latin and Symbol faces.
bool Descends(FontMode mode, char32_t code) {
    static constexpr std::u16string_view kLatin = u"gjpqyQ_{}[]()|";
    static constexpr std::u16string_view kSymbol = u"bcfghmrxyzV_{}[]()|";
    // Characters outside ASCII and every Japanese-face character count as not descending.
    if (code > 0x7F || mode == FontMode::Japanese) return false;
    const std::u16string_view set = mode == FontMode::Symbol ? kSymbol : kLatin;
    return set.find(static_cast<char16_t>(code)) != std::u16string_view::npos;
}

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The colour written as rrggbb at `at`, or false when those six characters are not hexadecimal.
bool HexColour(std::u16string_view text, std::size_t at, Colour& colour) {
    // Example: "0A1020" gives red 10, green 16 and blue 32, two digits per channel; fewer than six
    // characters left also fails.
    if (text.size() < at + markup::kColourDigits) return false;
    int rgb[3] = {};
    for (int i = 0; i < markup::kColourDigits; ++i) {
        const int digit = HexDigit(text[at + static_cast<std::size_t>(i)]);
        if (digit < 0) return false;
        rgb[i / 2] = rgb[i / 2] * 16 + digit;
    }
    colour = MakeColour(rgb[0], rgb[1], rgb[2]);
    return true;
}

// For every group opener ("{" or the fraction code) the index of the "}" that closes
// it; text.size() for the other entries and for groups left open.
std::vector<std::size_t> GroupCloses(std::u16string_view text) {
    // Example: "a{b}c}" gives 3 for the "{" at index 1; the last "}" has no opener and is ignored,
    // and an unclosed opener keeps text.size(), so its group runs to the end of the line.
    std::vector<std::size_t> closes(text.size(), text.size());
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'{' || text[i] == markup::kFraction) {
            open.push_back(i);
        } else if (text[i] == u'}' && !open.empty()) {
            closes[open.back()] = i;
            open.pop_back();
        }
    }
    return closes;
}

// The walk over one rewritten line: the drawing state of the mark-up and how far the line reached.
class LineWriter {
public:
    LineWriter(Canvas& canvas, const LineRequest& request) : canvas_(canvas), request_(request) {}

    LabelLineExtent Run(std::u16string_view text) {
        // Start must come first: it saves the canvas font, pen and brush that are restored below
        // and resets all mark-up state from the request.
        Start();
        closes_ = GroupCloses(text);
        dropped_.assign(text.size(), false);
        std::size_t i = 0;
        while (i < text.size()) i = Step(text, i);
        if (!request_.keepFont) {
            canvas_.SetFont(baseFont_);
            canvas_.SetPen(basePen_);
            canvas_.SetBrush(baseBrush_);
        }
        // top_ never goes below the request's base line, so lineTop is 0 or less; on an empty line
        // lineBottom is -kEmptyLineBottom.
        return {x_, top_ - request_.baseLine, bottom_ - request_.baseLine};
    }

private:
    void Start();
    std::size_t Step(std::u16string_view text, std::size_t i);
    std::size_t Group(std::u16string_view text, std::size_t open);
    std::size_t ControlCode(std::u16string_view text, std::size_t i);
    void FormulaGroup(std::u16string_view contents);
    void Fraction(std::u16string_view contents);
    void Character(std::u16string_view ch, char32_t code);
    void VectorArrow();
    void Normal();

    Font FontOf(FontMode mode, int size) const;
    // Sizes scale the base size, not the current one, so they never compound: base 20 gives 26
    // large, 14 small and 12 for sub- and superscripts, and never less than 1.
    int Scaled(Real factor) const { return std::max(Rounded(baseSize_ * factor), 1); }
    void UseColour();
    void Merge(int top, int bottom) {
        top_ = std::min(top_, top);
        bottom_ = std::max(bottom_, bottom);
    }

    Canvas& canvas_;
    const LineRequest request_;
    Font baseFont_;
    Pen basePen_;
    Brush baseBrush_;
    int baseSize_ = 1;
    int baseLetterHeight_ = 0;

    int size_ = 1;
    // The base line characters currently sit on; only a superscript moves it off the request's
    // base line.
    int line_ = 0;
    Colour colour_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    bool symbol_ = false;
    int x_ = 0;
    int vectorX_ = 0;
    int top_ = 0;
    int bottom_ = 0;
    std::vector<std::size_t> closes_;  // of each group opener
    std::vector<bool> dropped_;         // closing braces of fractions drawn as plain text
};

void LineWriter::Start() {
    baseFont_ = canvas_.CurrentFont();
    basePen_ = canvas_.CurrentPen();
    baseBrush_ = canvas_.CurrentBrush();
    Brush clear = baseBrush_;
    clear.style = BrushStyle::Clear;
    canvas_.SetBrush(clear);
    baseSize_ = std::max(baseFont_.pixelSize, 1);
    bold_ = baseFont_.bold;
    italic_ = baseFont_.italic;
    underline_ = baseFont_.underline;
    size_ = baseSize_;
    canvas_.SetFont(FontOf(FontMode::Latin, size_));
    // Measured in the Latin face at the base size; superscripts are raised by a share of this
    // height.
    baseLetterHeight_ = canvas_.MeasureText(u"A").height;
    line_ = request_.baseLine;
    colour_ = request_.defaultColour;
    x_ = request_.x;
    vectorX_ = x_;
    top_ = line_;
    // Starting far above the base line lets the first character, formula or fraction set the
    // bottom row.
    bottom_ = line_ - kEmptyLineBottom;
}

std::size_t LineWriter::Step(std::u16string_view text, std::size_t i) {
    const char16_t c = text[i];
    // Checked first so the closing brace of a fraction dropped for depth is skipped and not drawn.
    if (dropped_[i]) return i + 1;
    if (c == u'{' || c == markup::kFraction) return Group(text, i);
    // All codes up to 30 are mark-up state; the fraction code 31 and "{" were handled above.
    if (c <= 30) return ControlCode(text, i);
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        // Example: D83D DE00 combines to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; a surrogate
        // without its partner is drawn as one unit.
        const char32_t code = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        Character(text.substr(i, 2), code);
        return i + 2;
    }
    Character(text.substr(i, 1), c);
    return i + 1;
}

// A formula group or a fraction group; a fraction nested too deep loses its group
// and its contents follow as plain text.
std::size_t LineWriter::Group(std::u16string_view text, std::size_t open) {
    const std::size_t close = closes_[open];
    // Only fraction groups count toward the depth limit; formula groups are laid out at any depth.
    if (text[open] == markup::kFraction && request_.depth >= kMaxFractionDepth) {
        if (close < text.size()) dropped_[close] = true;
        return open + 1;
    }
    const std::u16string_view contents = text.substr(open + 1, close - open - 1);
    if (text[open] == u'{') FormulaGroup(contents);
    else Fraction(contents);
    // For an unclosed group close is text.size(), so the walk ends here.
    return std::min(close + 1, text.size());
}

std::size_t LineWriter::ControlCode(std::u16string_view text, std::size_t i) {
    switch (text[i]) {
        case markup::kNormal: Normal(); break;
        case markup::kBold: bold_ = true; break;
        case markup::kBoldOff: bold_ = false; break;
        case markup::kItalic: italic_ = true; break;
        case markup::kItalicOff: italic_ = false; break;
        case markup::kUnderline: underline_ = true; break;
        case markup::kUnderlineOff: underline_ = false; break;
        case markup::kDefaultColour: colour_ = request_.defaultColour; break;
        case markup::kColour: {
            Colour colour = 0;
            // With digits that are not hexadecimal only the code is skipped, and the six
            // characters after it are drawn as text.
            if (!HexColour(text, i + 1, colour)) break;
            colour_ = request_.colours != nullptr ? request_.colours->OutColor(colour) : colour;
            return i + 1 + markup::kColourDigits;
        }
        // kLarge and kSmall change only the size, leaving a superscript's raised base line in
        // place.
        case markup::kLarge: size_ = Scaled(1.3L); break;
        case markup::kSmall: size_ = Scaled(0.7L); break;
        case markup::kBaseSize:
            size_ = baseSize_;
            line_ = request_.baseLine;
            break;
        case markup::kVectorStart:
            vectorX_ = x_;
            symbol_ = false;
            break;
        case markup::kVectorEnd:
            // The arrow never advances x or widens the rows; when only measuring it is not drawn
            // at all.
            if (request_.draw) VectorArrow();
            break;
        case markup::kSubscript: size_ = Scaled(0.6L); break;
        case markup::kSuperscript:
            size_ = Scaled(0.6L);
            // Example: a capital height of 15 raises the base line by 6 pixels; kSubscript only
            // shrinks the size and keeps the current base line.
            line_ = request_.baseLine - Rounded(0.4L * baseLetterHeight_);
            break;
        case markup::kSymbolFont: symbol_ = true; break;
        case markup::kLatinFont: symbol_ = false; break;
        default: break;  // other control characters are not drawn
    }
    return i + 1;
}

void LineWriter::Normal() {
    bold_ = italic_ = underline_ = false;
    colour_ = request_.defaultColour;
    size_ = baseSize_;
    line_ = request_.baseLine;
    symbol_ = false;
}

// The group's text typeset as a formula; text the tokenizer does not recognise is not drawn.
void LineWriter::FormulaGroup(std::u16string_view contents) {
    TVortanfunction F;
    for (char16_t c : contents)
        if (c != u'{' && c != u'}' && c != u'|') F.TextType += c;
    TokenizeFormula(F);
    // An empty or erroneous formula draws nothing and leaves x unchanged.
    if (F.DispType.empty() || F.DispType.find(static_cast<char16_t>(tok::Error)) != std::u16string::npos) return;
    FormulaStyle style;
    style.size = std::max(Rounded(1.1L * size_), 1);
    // The typesetter puts its base line one Times ascent below the top it is given;
    // the group sits on the label's base line.
    const Font saved = canvas_.CurrentFont();
    // A default font at the formula size is measured; its ascent sets the typesetter's top above
    // the current base line.
    Font times;
    times.pixelSize = style.size;
    canvas_.SetFont(times);
    const int top = line_ - canvas_.MeasureText(u"A").ascent;
    canvas_.SetFont(saved);
    style.colour = colour_;
    // Drawing returns the same extent as measuring, so one pass does both.
    const FormulaExtent extent = LayoutFormula(canvas_, x_, top, request_.draw, F.DispType, style);
    x_ += extent.width;
    if (extent.bottom > extent.top) Merge(extent.top, extent.bottom);
}

void LineWriter::Fraction(std::u16string_view contents) {
    // The symbol face is switched off for the rest of the line, and the Latin face is set because
    // LayOutFraction measures its bar height in the canvas font.
    symbol_ = false;
    canvas_.SetFont(FontOf(FontMode::Latin, size_));
    LineRequest parts = request_;
    parts.baseLine = line_;
    parts.defaultColour = colour_;
    // The parts inherit draw and colours, sit on the current base line and start in the current
    // colour.
    parts.depth = request_.depth + 1;
    const FractionBox box = LayOutFraction(canvas_, SplitFraction(contents), x_, size_, colour_, parts);
    x_ += box.width;
    Merge(box.top, box.bottom);
}

void LineWriter::Character(std::u16string_view ch, char32_t code) {
    // Symbol mode wins over the code point; without it, codes below kFirstJapaneseCode take the
    // Latin face.
    const FontMode mode = symbol_                     ? FontMode::Symbol
                          : code < kFirstJapaneseCode ? FontMode::Latin
                                                      : FontMode::Japanese;
    const bool western = mode != FontMode::Japanese;
    const Real factor = mode == FontMode::Latin ? 1.07L : mode == FontMode::Symbol ? 1.1L : 1.0L;
    canvas_.SetFont(FontOf(mode, std::max(Rounded(size_ * factor), 1)));
    const int h = canvas_.MeasureText(u"A").height;
    int top = line_ - h;
    // Example: size 20 in the Latin face uses a 21-pixel font; with h 24 the top is line - 24 + 6
    // - 3, and the bottom adds 20 or, for a descender, 24.
    if (western) top += Rounded(h / 4.0L) - Rounded(size_ / 6.0L);
    const int bottom = top + (Descends(mode, code) ? h : Rounded(0.85L * h));
    const std::u16string text(ch);
    if (request_.draw) {
        UseColour();
        canvas_.TextOut(x_, top, text);
    }
    x_ += canvas_.MeasureText(text).width + Rounded(h / 20.0L);
    canvas_.SetFont(FontOf(mode, size_));
    // Western characters report their top size/8 lower; with size 20 that is 2, since 2.5 rounds
    // to even.
    Merge(western ? top + Rounded(size_ / 8.0L) : top, bottom);
}

// An arrow over the text since the vector started, along the top of the capitals.
void LineWriter::VectorArrow() {
    Pen pen = canvas_.CurrentPen();
    // At size 10 or less the pen width rounds to 0; the pen is not restored here but in Run,
    // unless keepFont is set.
    pen.width = Rounded(size_ / 20.0L);
    pen.colour = colour_;
    pen.style = PenStyle::Solid;
    canvas_.SetPen(pen);
    const int y = line_ - size_;
    const Real s = size_ / 2.0L;
    const PixelPoint shaft[2] = {{vectorX_, y}, {x_, y}};
    canvas_.Polyline(shaft, 2);
    // Example: size 20 puts the shaft 20 above the base line and one head stroke back 10 and up 5
    // from its end.
    const PixelPoint head[2] = {{x_, y}, {Rounded(x_ - s), Rounded(y - s / 2)}};
    canvas_.Polyline(head, 2);
}

Font LineWriter::FontOf(FontMode mode, int size) const {
    // Starting from the saved font keeps its other attributes; bold, italic and underline come
    // from the mark-up state.
    Font font = baseFont_;
    font.family = mode == FontMode::Latin ? kLatinFace : mode == FontMode::Symbol ? kSymbolFace : kJapaneseFace;
    font.pixelSize = size;
    font.bold = bold_;
    font.italic = italic_;
    font.underline = underline_;
    return font;
}

void LineWriter::UseColour() {
    if (canvas_.CurrentPen().colour == colour_) return;
    Pen pen = canvas_.CurrentPen();
    pen.colour = colour_;
    canvas_.SetPen(pen);
}

}  // namespace

int Rounded(Real v) {
    // std::nearbyint rounds in the current rounding mode, halves to even by default: 2.5 gives 2
    // and 3.5 gives 4; NaN, infinities and magnitudes of 1e9 or more give 0.
    const Real r = std::nearbyint(v);
    return std::isfinite(r) && std::fabs(r) < 1e9L ? static_cast<int>(r) : 0;
}

LabelLineExtent TypesetLine(Canvas& canvas, std::u16string_view text, const LineRequest& request) {
    return LineWriter(canvas, request).Run(text);
}

}  // namespace labels

LabelLineExtent DrawRewrittenLabelLine(Canvas& canvas, int x, bool draw, Colour defaultColour, bool keepFont,
                                       std::u16string_view rewritten, int baseLine, const TColourState* colours) {
    labels::LineRequest request;
    request.x = x;
    request.draw = draw;
    request.defaultColour = defaultColour;
    request.keepFont = keepFont;
    request.baseLine = baseLine;
    request.colours = colours;
    return labels::TypesetLine(canvas, rewritten, request);
}

LabelLineExtent DrawLabelLinesub(Canvas& canvas, int x, bool draw, Colour defaultColour, bool keepFont,
                                 const std::u16string& text, int identity, int baseLine, FormulaEnvironment& env,
                                 const TColourState* colours) {
    const std::u16string rewritten = ChangeMemoLetter(text, identity, env);
    return DrawRewrittenLabelLine(canvas, x, draw, defaultColour, keepFont, rewritten, baseLine, colours);
}

LabelLineExtent DrawLabelLine(Canvas& canvas, int x, bool draw, Colour defaultColour, bool keepFont,
                              const std::u16string& text, int identity, int y, FormulaEnvironment& env,
                              const TColourState* colours) {
    // The base line is the top plus the pixel size of the canvas's current font, read before any
    // mark-up changes it.
    const int baseLine = y + canvas.CurrentFont().pixelSize;
    return DrawLabelLinesub(canvas, x, draw, defaultColour, keepFont, text, identity, baseLine, env, colours);
}

}  // namespace vortan
