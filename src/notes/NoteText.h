#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "document/Document.h"

namespace vortan {

// The note text is divided into at most this many stickers; the project file keeps
// the positions of as many, so a further sticker would lose its place on reading.
inline constexpr int kStickersFormed = 10;
// Work per sticker is bounded: lines beyond the first kMaxStickerLines of a sticker
// are dropped and every line is cut after kMaxStickerLineLength code units. A
// sticker larger than that would not fit on any screen anyway.
inline constexpr std::size_t kMaxStickerLines = 100;
inline constexpr std::size_t kMaxStickerLineLength = 500;

// The stickers divided from the note text, in slots 1-11 (slot 0 unused).
struct TMemoStr {
    std::array<std::vector<std::u16string>, kStickerCount + 1> block;
    // Token codes of the formulas in each sticker's value insertions.
    std::array<std::u16string, kStickerCount + 1> memofunction;
    // The sticker must be drawn again.
    std::array<bool, kStickerCount + 1> ReWriteon{};
    int count = 0;
    // First line of each sticker after the last division, and after the one before.
    std::array<std::u16string, kStickerCount + 1> table;
    std::array<std::u16string, kStickerCount + 1> btable;
};

// Empty or only white space and control characters.
bool IsBlankLine(std::u16string_view line);

// Divides the note lines into stickers: "#" lines (the script) are left out, "//"
// lines count as blank; one blank line stays inside a sticker, two or more separate
// stickers. The previous first lines move to btable, and memofunction is rebuilt.
void ParseNoteText(const std::vector<std::u16string>& note, TMemoStr& memo);

// The token codes of the formulas in the "!{...}" and "?{...}" groups of the lines
// (each up to its "}" and cut at "|"), concatenated.
std::u16string StickerFormulaCodes(const std::vector<std::u16string>& lines);

}  // namespace vortan
