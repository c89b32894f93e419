/*
 * Builds the calculator's keypads and edits a CalcLine copy of the formula line. Each key pairs a
 * caption and hint with an insertion: Plain inserts the caption with blanks removed, Template
 * inserts a call skeleton with the caret just after "(", and Fixed inserts text of its own.
 * InsertKey, MoveCaret, Backspace and DeleteForward end with the selection collapsed at the new
 * caret whenever they change the line. TypingGuard counts edits where normalising grew the text,
 * and two helpers clamp the formula picture's left edge.
 */
#include "dialogs/CalcKeypad.h"

#include <algorithm>
#include <utility>

#include "dialogs/CalcTexts.h"

namespace vortan {

namespace {

using namespace calc_texts;

CalcKey Plain(const std::u16string& caption, const std::u16string& hint = {}) {
    return {caption, PlainKey(caption), hint};
}

// An empty caption falls back to the name and an empty hint to the inserted text: Template(u"max",
// 2) gives caption "max" and hint "max(,)".
CalcKey Template(const std::u16string& name, int arguments, const std::u16string& caption = {},
                 const std::u16string& hint = {}) {
    CalcInsertion insertion = TemplateKey(name, arguments);
    return {caption.empty() ? name : caption, insertion, hint.empty() ? insertion.text : hint};
}

// The text goes in as given, bypassing PlainKey's blank removal. The caret steps back caretBack
// characters: "[]" with 1 leaves it between the brackets.
CalcKey Fixed(const std::u16string& caption, const std::u16string& text, int caretBack = 0) {
    return {caption, {text, caretBack}, text};
}

// An unknown label gives an empty name, so the key would insert only "(,,,)"-style commas and
// brackets under the label's caption.
CalcKey Geometry(const std::u16string& label, int arguments) {
    return Template(GeometryFunctionName(label), arguments, label);
}

std::vector<CalcKey> Page1() {
    std::vector<CalcKey> keys;
    for (const char16_t* name : {u"sin", u"cos", u"tan", u"\u00B0", u"Asin", u"Acos", u"Atan", u"exp", u"log"})
        keys.push_back(Plain(name));
    // A second "log" key with its own caption, so it does not clash with the plain "log" above;
    // PlainKey strips the caption's blanks, so it inserts "log(,)".
    keys.push_back(Template(u"log", 2, u"log( , )"));
    for (const char16_t* name : {u"sinh", u"cosh", u"tanh"}) keys.push_back(Plain(name));
    for (const char16_t* name : {u"f", u"g", u"h", u"f1", u"f2", u"f3", u"f4", u"f5", u"f'", u"g'"})
        keys.push_back(Template(name, 1));
    keys.push_back(Template(u"max", 2));
    keys.push_back(Template(u"min", 2));
    keys.push_back(Template(u"Sum", 4, u"\u03A3", kHintSum));
    keys.push_back(Template(u"Intgr", 4, u"\u222B", kHintIntgr));
    return keys;
}

std::vector<CalcKey> Page2() {
    // The "×" key inserts the sign itself, while "·" inserts "*".
    std::vector<CalcKey> keys{Plain(u"\u00D7"), Fixed(u"\u00B7", u"*"), Fixed(u"[]", u"[]", 1)};
    keys.push_back(Template(u"arg", 2));
    keys.push_back(Template(u"roll", 2));
    keys.push_back(Template(u"cylnd", 3));
    keys.push_back(Template(u"unit", 1));
    const std::pair<const char16_t*, int> geometry[] = {
        {u"重心", 4}, {u"交点", 4}, {u"分点", 2}, {u"内心", 4}, {u"交点2", 4}, {u"垂足", 4},
        {u"外心", 4}, {u"垂心", 3}, {u"垂長", 4}, {u"回転", 3}, {u"傾斜", 3}, {u"多角形", 4}};
    for (const auto& [label, arguments] : geometry) keys.push_back(Geometry(label, arguments));
    keys.push_back(Template(u"Lnrmap", 4));
    keys.push_back(Template(u"Invmap", 4));
    keys.push_back(Template(u"det", 3));
    return keys;
}

std::vector<CalcKey> Page3() {
    std::vector<CalcKey> keys{Template(u"argH", 1), Template(u"argV", 1)};
    for (const char16_t* name : {u"viewH", u"viewV", u"viewP", u"viewD", u"viewA", u"baseP"})
        keys.push_back(Plain(name));
    keys.push_back(Template(u"Cells", 2));
    const std::pair<const char16_t*, int> statistics[] = {{u"SumC", 1},    {u"AverageC", 1}, {u"StdvC", 1},
                                                          {u"MaxC", 1},    {u"CountC", 1},   {u"CorrelC", 2},
                                                          {u"MinC", 1},    {u"QrtlC", 2}};
    for (const auto& [name, arguments] : statistics) keys.push_back(Template(name, arguments));
    return keys;
}

std::vector<CalcKey> Page4() {
    std::vector<CalcKey> keys{Template(u"gcd", 2), Template(u"lcm", 2), Template(u"nCr", 2), Plain(u"!"),
                              Template(u"abs", 1), Template(u"sign", 1), Plain(u"mod"), Template(u"int", 1),
                              Template(u"round", 1), Template(u"frc", 1)};
    for (const char16_t* text : {u">=", u"<=", u"=", u"or", u">", u"<"}) keys.push_back(Plain(text));
    keys.push_back(Template(u"case", 3));
    keys.push_back(Template(u"Product", 4, u"\u03A0", kHintProduct));
    keys.push_back(Template(u"Gamma", 1));
    keys.push_back(Template(u"Beta", 2));
    keys.push_back(Template(u"rnd", 1, {}, kHintRnd));
    keys.push_back(Template(u"sol", 2, {}, kHintSol));
    keys.push_back(Template(u"cof", 2));
    keys.push_back(Template(u"path", 3, {}, kHintPath));
    return keys;
}

// The selection is replaced, or the text is inserted at the caret when nothing is selected.
// Example: "sin(x)" with the caret at 4 and "ab" inserted gives "sin(abx)", caret 6. A start past
// the end is clamped to the end, so the text is appended.
void ReplaceSelection(CalcLine& line, const std::u16string& text) {
    const int size = static_cast<int>(line.text.size());
    int start = std::clamp(line.selectionLength > 0 ? line.selectionStart : line.caret, 0, size);
    // The length is clamped to what remains after start, so replace never reaches past the end of
    // the text.
    int length = line.selectionLength > 0 ? std::clamp(line.selectionLength, 0, size - start) : 0;
    line.text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), text);
    line.caret = start + static_cast<int>(text.size());
    line.selectionStart = line.caret;
    line.selectionLength = 0;
}

}  // namespace

CalcInsertion PlainKey(const std::u16string& caption) {
    std::u16string text = caption;
    std::erase(text, u' ');
    return {text, 0};
}

// Fewer than one argument is treated as one. caretBack equals the argument count, which steps back
// over the commas and ")". Example: Sum with 4 gives "Sum(,,,)", 8 characters, so the caret lands
// at 4, right after "(".
CalcInsertion TemplateKey(const std::u16string& name, int arguments) {
    arguments = std::max(arguments, 1);
    const std::u16string commas(static_cast<std::size_t>(arguments - 1), u',');
    CalcInsertion insertion = PlainKey(name + u"(" + commas + u")");
    insertion.caretBack = arguments;
    return insertion;
}

// Linear scan of kGeometryLabels; the first matching label wins.
std::u16string GeometryFunctionName(const std::u16string& label) {
    for (const GeometryLabel& entry : kGeometryLabels)
        if (label == entry.label) return entry.name;
    return {};
}

std::vector<std::u16string> FunctionPageCaptions() { return {kPage1, kPage2, kPage3, kPage4}; }

// Pages outside 0-3 give an empty key list.
std::vector<CalcKey> FunctionPage(int page) {
    switch (page) {
    case 0: return Page1();
    case 1: return Page2();
    case 2: return Page3();
    case 3: return Page4();
    default: return {};
    }
}

std::vector<CalcKey> PointKeys() {
    std::vector<CalcKey> keys;
    // "O" comes last rather than in alphabetical place; the order of pushes is the order returned.
    for (char16_t letter : std::u16string(u"ABCDEFGHIJKLMNPQRSTUVO")) keys.push_back(Plain(std::u16string(1, letter)));
    for (const char16_t* name : {u"X", u"Y", u"Z", u"W", u".x", u".y", u".z"}) keys.push_back(Plain(name));
    return keys;
}

std::vector<CalcKey> RightKeys(char16_t decimalSeparator) {
    std::vector<CalcKey> keys;
    for (char16_t letter : std::u16string(u"abcdkmnpqrstuvxyzw")) keys.push_back(Plain(std::u16string(1, letter)));
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) keys.push_back(Plain(std::u16string(1, digit)));
    for (const char16_t* text : {u"[", u"]", u"(", u")", u"/", u"\u00D7", u"-", u"+"}) keys.push_back(Plain(text));
    // These inserts carry a trailing blank, so a following character does not join the exponent
    // text.
    keys.push_back(Fixed(u"x\u00B2", u"^2 "));
    keys.push_back(Fixed(u"x\u00B3", u"^3 "));
    keys.push_back(Fixed(u"x^y", u"^"));
    keys.push_back(Fixed(u"\u221A", u"Sqrt"));
    keys.push_back(Fixed(u"\u221B", u"Cbrt"));
    keys.push_back(Fixed(u"\u03C0", u"Pi"));
    keys.push_back(Plain(u"e"));
    // The decimal key inserts whatever separator the caller passes.
    keys.push_back(Plain(std::u16string(1, decimalSeparator)));
    keys.push_back(Plain(u","));
    // Fixed rather than Plain, because PlainKey would strip the blank and insert nothing.
    keys.push_back(Fixed(u"\u2423", u" "));
    return keys;
}

bool IsVariableKey(const std::u16string& caption) {
    // Only one-character captions count, so ".x" and "X" differ: ".x" is not a variable key.
    return caption.size() == 1 && std::u16string_view(u"xyzwXYZW").find(caption[0]) != std::u16string_view::npos;
}

// caretBack is clamped to the inserted length, so the caret never moves before the insertion's
// start. Example: "max(,)" at caret 3 leaves the caret at 9, then 2 back gives 7, just after "(".
void InsertKey(CalcLine& line, const CalcInsertion& insertion) {
    ReplaceSelection(line, insertion.text);
    line.caret = std::max(0, line.caret - std::clamp(insertion.caretBack, 0, static_cast<int>(insertion.text.size())));
    line.selectionStart = line.caret;
}

void MoveCaret(CalcLine& line, int step) {
    // A step of 0 only clamps the caret and drops the selection; DeleteForward relies on this.
    line.caret = std::clamp(line.caret + step, 0, static_cast<int>(line.text.size()));
    line.selectionStart = line.caret;
    line.selectionLength = 0;
}

void Backspace(CalcLine& line) {
    if (line.selectionLength > 0) return ReplaceSelection(line, {});
    // With the caret at 0 or out of range, nothing changes, not even the selection fields.
    if (line.caret <= 0 || line.caret > static_cast<int>(line.text.size())) return;
    line.text.erase(static_cast<std::size_t>(line.caret - 1), 1);
    MoveCaret(line, -1);
}

void DeleteForward(CalcLine& line) {
    if (line.selectionLength > 0) return ReplaceSelection(line, {});
    // At the end of the text there is nothing to delete, and the line is left untouched.
    if (line.caret < 0 || line.caret >= static_cast<int>(line.text.size())) return;
    line.text.erase(static_cast<std::size_t>(line.caret), 1);
    MoveCaret(line, 0);
}

void TypingGuard::AfterChange(std::size_t typedLength, std::size_t normalisedLength) {
    // Each change whose normalised text exceeds the typed one by more than 4 raises the count; any
    // other change resets it to 0. Example: typed 3, normalised 8, and 8 > 7 raises it.
    InputErrorCount = normalisedLength > typedLength + 4 ? InputErrorCount + 1 : 0;
}

bool TypingGuard::DropKey(char16_t character) {
    // Only characters 32-127 can be dropped, and only when the count is 3 modulo 4. The increment
    // moves it to 0 modulo 4, so the next key passes unless AfterChange raises the count again.
    if (character < 32 || character > 127 || InputErrorCount % 4 != 3) return false;
    ++InputErrorCount;
    return true;
}

int PictureLeftAfterLayout(int left, int formulaWidth, int panelWidth) {
    // A formula narrower than the panel by more than 20 starts at 1. Otherwise the picture is
    // shifted so its right edge is not left of 200. Example: width 300, left -150 gives 150 < 200,
    // so the result is -100.
    if (formulaWidth + 20 < panelWidth) return 1;
    if (left + formulaWidth < 200) return 200 - formulaWidth;
    return left;
}

int DraggedPictureLeft(int wanted, int panelWidth, int pictureWidth) {
    // Dragging right past 0 snaps to 1. Dragging left stops once the right edge meets the panel's
    // right edge. Example: panel 400, picture 600, wanted -300 gives -200. A picture narrower than
    // the panel gives a bound of 0.
    if (wanted > 0) return 1;
    return std::max(wanted, std::min(0, panelWidth - pictureWidth));
}

}  // namespace vortan
