/*
 * Holds project text as a list of lines and moves typed values in and out of it. Writing appends
 * items to the pending line `wstr`, and `writeln` stores that line. Reading first calls `open` to
 * load the first unconsumed line into `wstr`; each `read` overload then consumes from `readPos_`,
 * and `readln` drops that line and loads the next. Number items are separated by spaces and string
 * items by tabs.
 */
#include "document/StringData.h"

#include <algorithm>
#include <climits>

#include "formula/NumberFormat.h"

namespace vortan {

namespace {

// Widens each byte to one code unit, so it is only correct for ASCII input such as the output of
// `to_string`.
std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A line break inside an item would split the line in the file and shift every
// following line, so it becomes a space.
void FlattenLineBreaks(std::u16string& line) {
    std::replace(line.begin(), line.end(), u'\r', u' ');
    std::replace(line.begin(), line.end(), u'\n', u' ');
}

void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
    // The search resumes after the inserted text, so a `to` that contains `from` cannot loop
    // forever.
    for (auto pos = text.find(from); pos != std::u16string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

}  // namespace

std::u16string TrimWhite(std::u16string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && text[first] <= u' ') ++first;
    while (last > first && text[last - 1] <= u' ') --last;
    return std::u16string(text.substr(first, last - first));
}

bool ParseInteger(std::u16string_view text, long long& value) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) ++i;
    // Rejects an empty text and a lone sign; "1.0" fails later on the dot.
    if (i == text.size()) return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') return false;
        v = v * 10 + (text[i] - u'0');
        // Capping the value at INT_MAX + 1 keeps the long long from overflowing and still lets
        // INT_MIN through. For example, "-2147483648" reaches 2147483648, is negated to INT_MIN
        // and passes, while "2147483648" passes the loop but fails the range check below.
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    value = v;
    return true;
}

void TstringData::write(std::u16string_view text) {
    // The first item on a line gets no separator.
    if (!wstr.empty()) wstr += u' ';
    wstr += text;
}

void TstringData::WriteTab(std::u16string_view text) {
    if (!wstr.empty()) wstr += u'\t';
    wstr += text;
}

void TstringData::WriteInteger(long long value) { write(Ascii(std::to_string(value))); }

// Writes "1" or "0", which `read(bool)` turns back into true for 1 only.
void TstringData::WriteBoolean(bool value) { write(value ? u"1" : u"0"); }

void TstringData::WriteExtended(Real value) { write(FormatGeneral(value, 15)); }

void TstringData::WriteChar(char16_t value) { write(std::u16string_view(&value, 1)); }

// Reading trims a formula's text, so writing does too: the outer spaces of a
// formula mean nothing, and a text written twice stays the same.
void TstringData::WriteFormula(const TVortanfunction& formula) {
    std::u16string text = TrimWhite(formula.TextType);
    // Replaces the middle dot with "*", the multiplication sign with "&", and the degree sign with
    // the word "degree".
    ReplaceAll(text, u"\u00B7", u"*");
    ReplaceAll(text, u"\u00D7", u"&");
    ReplaceAll(text, u"\u00B0", u"degree");
    write(text);
}

void TstringData::writeln() {
    // A line is pushed even when empty, and its read position starts over.
    FlattenLineBreaks(wstr);
    lines_.push_back(std::move(wstr));
    wstr.clear();
    readPos_ = 0;
}

void TstringData::writeln(std::u16string_view text) {
    write(text);
    writeln();
}

void TstringData::Clear() {
    lines_.clear();
    first_ = 0;
    wstr.clear();
    readPos_ = 0;
}

void TstringData::open() {
    // Any line being assembled is discarded. Reading after `Assign` needs this call, because until
    // then `wstr` is empty.
    wstr = Count() > 0 ? lines_[first_] : std::u16string();
    readPos_ = 0;
}

void TstringData::readln() {
    // Past the last line, `first_` stays put and `open` leaves `wstr` empty.
    if (Count() > 0) ++first_;
    open();
}

// Skips leading spaces, takes the item up to the next space, and moves past that space. Example:
// for "  12 34", the first call gives "12" with `readPos_` 5, and the next gives "34" with
// `readPos_` 7. Tabs are not separators here.
bool TstringData::TakeNumberItem(std::u16string_view& item) {
    const std::u16string_view rest = Rest();
    const auto start = rest.find_first_not_of(u' ');
    if (start == std::u16string_view::npos) {
        // With no item left, the line counts as fully read.
        readPos_ = wstr.size();
        return false;
    }
    const auto end = rest.find(u' ', start);
    item = rest.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
    readPos_ = end == std::u16string_view::npos ? wstr.size() : readPos_ + end + 1;
    return true;
}

void TstringData::read(int& target) {
    std::u16string_view item;
    long long v = 0;
    if (TakeNumberItem(item) && ParseInteger(item, v)) target = static_cast<int>(v);
}

void TstringData::read(std::uint8_t& target) {
    // Seeding `v` with the target keeps the target when the item is missing. Only the low 8 bits
    // are kept, so 300 becomes 44 and -1 becomes 255.
    int v = target;
    read(v);
    target = static_cast<std::uint8_t>(v & 0xFF);
}

void TstringData::read(bool& target) {
    int v = target ? 1 : 0;
    read(v);
    // Only exactly 1 is true; 2 reads as false.
    target = v == 1;
}

void TstringData::read(Real& target) {
    std::u16string_view item;
    Real v = 0;
    if (TakeNumberItem(item) && ParseNumber(std::u16string(item), v)) target = v;
}

void TstringData::read(char16_t& target) {
    // Takes the next code unit as is, without skipping spaces.
    if (readPos_ >= wstr.size()) return;
    target = wstr[readPos_++];
}

void TstringData::read(std::u16string& target) {
    // On an existing line whose rest is empty, the target still becomes an empty string.
    if (Count() == 0) return;  // past the end: keep the default
    const std::u16string_view rest = Rest();
    const auto tab = rest.find(u'\t');
    target = TrimWhite(rest.substr(0, tab));
    readPos_ = tab == std::u16string_view::npos ? wstr.size() : readPos_ + tab + 1;
}

void TstringData::read(TVortanfunction& target) { read(target.TextType); }

void TstringData::ReadWholeLine(std::u16string& target) {
    // Taken from `lines_`, not `wstr`, so the read position is ignored.
    if (Count() > 0) target = lines_[first_];
    readln();
}

void TstringData::readUntil(std::u16string_view prefix) {
    while (Count() > 0) {
        std::u16string text;
        // Each line is tested on its first tab-separated field of what is unread, and it is
        // consumed before the test.
        read(text);
        readln();
        if (text.starts_with(prefix) || empty()) return;
    }
}

void TstringData::Assign(std::vector<std::u16string> lines) {
    lines_ = std::move(lines);
    first_ = 0;
    wstr.clear();
    readPos_ = 0;
}

bool TstringData::SameLines(const TstringData& other) const {
    // Compares only the unconsumed lines; `wstr` and the read position play no part.
    return std::ranges::equal(Lines(), other.Lines());
}

}  // namespace vortan
