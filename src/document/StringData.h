#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formula/Formula.h"
#include "formula/Value.h"

namespace vortan {

inline constexpr std::u16string_view kSeparatorLine = u"----------";
inline constexpr std::u16string_view kSeparatorPrefix = u"--------";

// A list of text lines with typed write and read operations: the project text
// and every undo snapshot. Writing assembles a line in wstr; reading consumes
// the lines from the first one, wstr holding the current line, of which Rest()
// is the part not yet read.
class TstringData {
public:
    // Writing: each item is appended to wstr, separated by one space (or a tab).
    void write(std::u16string_view text);
    void WriteTab(std::u16string_view text);
    void WriteInteger(long long value);
    void WriteBoolean(bool value);
    void WriteExtended(Real value);
    void WriteChar(char16_t value);
    void WriteFormula(const TVortanfunction& formula);
    // Appends wstr (even when empty) as a new line and empties it.
    void writeln();
    void writeln(std::u16string_view text);
    void Clear();

    // Reading. A number, Boolean or character item that is missing or does not
    // parse leaves its target unchanged, which is how defaults survive.
    void open();
    void readln();
    void read(int& target);
    void read(std::uint8_t& target);
    void read(bool& target);
    void read(Real& target);
    void read(char16_t& target);
    void read(std::u16string& target);
    void read(TVortanfunction& target);
    template <class T>
    void readln(T& target) {
        read(target);
        readln();
    }
    // The current line as it stands, untrimmed, then the next line.
    void ReadWholeLine(std::u16string& target);
    // Skips lines up to and including the first whose text begins with prefix,
    // stopping early when only one line is left.
    void readUntil(std::u16string_view prefix);
    bool EqualBlockStr() const { return Rest().starts_with(kSeparatorPrefix); }
    std::u16string_view Rest() const { return std::u16string_view(wstr).substr(readPos_); }
    // Whether the current line holds another space-separated item.
    bool MoreItems() const { return Rest().find_first_not_of(u' ') != std::u16string_view::npos; }
    // True when fewer than two lines remain.
    bool empty() const { return Count() < 2; }

    // The lines not yet consumed.
    std::span<const std::u16string> Lines() const { return {lines_.data() + first_, lines_.size() - first_}; }
    std::size_t Count() const { return lines_.size() - first_; }
    // Replaces the content; reading starts again at the first line.
    void Assign(std::vector<std::u16string> lines);
    bool SameLines(const TstringData& other) const;

private:
    bool TakeNumberItem(std::u16string_view& item);

    std::u16string wstr;        // the line being assembled, or the current line
    std::size_t readPos_ = 0;   // how much of wstr has been read
    std::vector<std::u16string> lines_;
    std::size_t first_ = 0;     // lines before it have been consumed
};

// Leading and trailing white space (every character up to the space) removed.
std::u16string TrimWhite(std::u16string_view text);

// A whole text as a decimal integer of int range (optional sign); false otherwise.
bool ParseInteger(std::u16string_view text, long long& value);

}  // namespace vortan
