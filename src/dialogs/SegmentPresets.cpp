/*
 * Pure helpers for the connected-figure dialog: caption presets computed from the shape and the
 * vertex letters, the vertex field's menu of figure letters, and a copy of the drawing style
 * between two records. They keep no state; each call reads only its arguments and the document.
 */
#include "dialogs/SegmentPresets.h"

namespace vortan {

namespace {

constexpr char16_t kOriginEntry[] = u"O（原点）";

// Folds only ASCII a–z; full-width letters and every other character pass through unchanged.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool ContainsLetter(const std::u16string& text, char16_t letter) {
    // Only the text is folded, so `letter` must be upper case to match: "ab" contains 'A' but
    // never 'a'.
    for (char16_t c : text)
        if (Upper(c) == letter) return true;
    return false;
}

// The field's letters in upper case, so that a lower-case vertex never names a parameter in the caption.
std::u16string VertexLetters(const std::u16string& field) {
    std::u16string letters;
    for (char16_t c : field)
        if (c != u' ' && c != u'\t' && c != u'\x3000') letters.push_back(Upper(c));
    return letters;
}

}  // namespace

std::vector<std::u16string> SegmentCaptionPresets(int shape, const std::u16string& vertexField) {
    const std::u16string v = VertexLetters(vertexField);
    std::vector<std::u16string> presets;
    // Example: the field "a b" gives v "AB" and the preset "!{len(A,B)|3}//長さ".
    if (v.size() == 2 && (shape == ShapeSegment || shape == ShapeArrow))
        presets.push_back(u"!{len(" + v.substr(0, 1) + u"," + v.substr(1, 1) + u")|3}" + u"//" + u"長さ");
    if (v.size() == 2 && shape == ShapeArrow) presets.push_back(u"!{" + v + u"|3}" + u"//" + u"変位");
    // X and Y are tested on the raw field with case ignored, so "axb" gets no angle preset; "ABC"
    // gives "!{arg(AB,AC)|3}//角度", the angle at the first vertex.
    if (v.size() == 3 && shape == ShapeAngle && !ContainsLetter(vertexField, u'X') &&
        !ContainsLetter(vertexField, u'Y')) {
        const std::u16string a = v.substr(0, 1);
        presets.push_back(u"!{arg(" + a + v.substr(1, 1) + u"," + a + v.substr(2, 1) + u")|3}" + u"//" + u"角度");
    }
    return presets;
}

std::vector<std::u16string> VertexMenuEntries(const TDocument& doc, const std::u16string& vertexField) {
    std::vector<std::u16string> entries;
    for (int slot = 1; slot < kOriginSlot; ++slot) {
        const char16_t letter = TDocument::LetterOfFigure(slot);
        // A slot's letter is offered only when the document maps that letter back to the same
        // slot.
        if (doc.FigureByLetter(letter) == slot && !ContainsLetter(vertexField, letter))
            entries.push_back(std::u16string(1, letter));
    }
    if (!ContainsLetter(vertexField, u'O')) entries.push_back(kOriginEntry);
    return entries;
}

void PasteSegmentStyle(const Tsegment& from, Tsegment& to) {
    to.AImage = from.AImage;
    to.colorno = from.colorno;
    to.Lstyle = from.Lstyle;
    to.LWidth = from.LWidth;
    to.DcolorNO = from.DcolorNO;
    to.PtnNo = from.PtnNo;
    to.color2no = from.color2no;
    to.Lstyle2 = from.Lstyle2;
    to.Lwidth2 = from.Lwidth2;
    to.Dcolor2no = from.Dcolor2no;
    to.ptn2No = from.ptn2No;
    to.frontBackOn = from.frontBackOn;
}

}  // namespace vortan
