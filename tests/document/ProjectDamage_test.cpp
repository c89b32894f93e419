/*
 * Feeds damaged project text to ReadDocument and checks that reading still succeeds and leaves a
 * document within the bounds ExpectSound lists. The damage starts from the populated sample's
 * written lines: truncation at every length, oversized or negative counts, garbled fields, removed
 * or renamed sections, very long lines, and random bytes decoded through DecodeProjectText.
 * Several tests also check that sections past the damage still read and that damaged fields fall
 * back to their defaults.
 */
#include <gtest/gtest.h>

#include <random>

#include "DocumentTestSupport.h"
#include "document/TextEncoding.h"

namespace vortan {
namespace {

using testing::PopulatedLines;
using testing::ReadLines;
using testing::RecordingMessages;
using testing::WrittenLines;

// What must hold after any input, however damaged.
void ExpectSound(const TDocument& doc) {
    EXPECT_GE(doc.Segments.LastNo, 0);
    EXPECT_LE(doc.Segments.LastNo, kMaxSegments);
    for (int n = 1; n <= doc.Segments.LastNo; ++n)
        for (const std::uint8_t point : doc.Segments.Data[static_cast<std::size_t>(n)].vertex)
            EXPECT_LE(point, kFigureCount);
    for (const auto& row : doc.figureRows) EXPECT_GE(row.order, 0);
    EXPECT_GE(doc.table.Rows(), 1);
    EXPECT_LE(doc.table.Rows(), 1000);
    EXPECT_LE(doc.table.Columns(), 500);
    // The widths cover indices 0 through Columns(), so 10 columns give 11 entries.
    EXPECT_EQ(doc.table.columnWidths.size(), static_cast<std::size_t>(doc.table.Columns() + 1));
    EXPECT_GE(doc.note.background, 0);
    EXPECT_LE(doc.note.background, 3);
    EXPECT_LT(doc.view.x.Low, doc.view.x.High);
    EXPECT_GT(doc.view.width, 0);
}

// Returns an empty string when both lists match. Otherwise it returns the first differing pair of
// lines in UTF-8, or a note that only the lengths differ.
std::string FirstDifference(const std::vector<std::u16string>& a, const std::vector<std::u16string>& b) {
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) return "line " + std::to_string(i) + ": " + Utf16ToUtf8(a[i]) + " | " + Utf16ToUtf8(b[i]);
    return a.size() == b.size() ? "" : "line counts differ";
}

// Tries every prefix, from no lines to the whole file. Prefixes shorter than 20 lines must leave
// parameter 1 at a freshly constructed document's value.
TEST(ProjectDamage, EveryTruncationReadsWithDefaultsForTheRest) {
    const auto lines = PopulatedLines();
    const TDocument reset;
    for (std::size_t n = 0; n <= lines.size(); ++n) {
        SCOPED_TRACE(n);
        TDocument doc;
        RecordingMessages messages;
        ASSERT_TRUE(ReadLines(doc, {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(n)}, messages));
        ExpectSound(doc);
        if (n < 20) {
            EXPECT_EQ(doc.Params(1).value, reset.Params(1).value);
        }
    }
}

TEST(ProjectDamage, HugeAndNegativeCountsAreLimited) {
    const auto base = PopulatedLines();
    // Replaces the line after the first line equal to after; each case aims at a count line just
    // below a section title.
    const auto replaced = [&](std::u16string_view after, std::u16string line) {
        auto lines = base;
        const auto it = std::find(lines.begin(), lines.end(), after);
        if (it + 1 < lines.end()) *(it + 1) = std::move(line);
        return lines;
    };
    const struct {
        const char* name;
        std::vector<std::u16string> lines;
    } cases[] = {
        {"user functions", replaced(u"UserFunction", u"2000000000 1 1 1 1 1 1 1 1 1 1 1 1")},
        {"negative user functions", replaced(u"UserFunction", u"-5 1 2")},
        {"figures", replaced(u"Point", u"2147483647 1 2 3")},
        {"figure orders", replaced(u"Point", u"30 " + std::u16string(300, u'7'))},
        {"connected figures", replaced(u"Segments", u"1000000")},
        {"negative connected figures", replaced(u"Segments", u"-3")},
        {"parameters", replaced(u"paramater", u"99999")},
        {"presets", replaced(u"ViewPosition", u"1000000")},
        {"note lines", replaced(u"Style, Color, BGcolor , Size, PositionX, positionY", u"3 1 -7 12")},
        {"table size", replaced(u"RowNo, ColumnNo", u"5 100000 2000000000")},
        {"negative table size", replaced(u"RowNo, ColumnNo", u"-5 -100 -2")},
        {"simple memo", replaced(u"SimpleMemo SECTION", u"2147483647")},
    };
    // Each oversized or negative count must be limited quietly: reading succeeds, the bounds hold
    // and no message is shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDocument doc;
        RecordingMessages messages;
        ASSERT_TRUE(ReadLines(doc, c.lines, messages));
        ExpectSound(doc);
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST(ProjectDamage, DamagedFieldsKeepTheirDefaults) {
    auto lines = PopulatedLines();
    // The line "2.5 0" carries parameter 1's value of 2.5, so after it becomes garbage, that
    // parameter reads as the default 1.
    for (auto& line : lines)
        if (line.starts_with(u"1 0 1 1 1") || line == u"2.5 0") line = u"garbage # ! 1e99999 ,";
    // Six lines past the Segments title is the first segment's vertex line. There, -1 names no
    // figure and ends the list after vertex 3.
    const auto vertex = std::find(lines.begin(), lines.end(), u"Segments") + 6;
    *vertex = u"3 -1 1 2";
    // "5 -5" puts Low above High, so the whole range is refused.
    const auto axis = std::find(lines.begin(), lines.end(), u"Vlow,VHigh") + 1;
    *axis = u"5 -5";
    TDocument doc;
    RecordingMessages messages;
    ASSERT_TRUE(ReadLines(doc, lines, messages));
    ExpectSound(doc);
    EXPECT_EQ(doc.Params(1).value, 1) << "an unparsable value keeps the default";
    EXPECT_EQ(doc.Segments.Data[1].vertex[1], 3);
    EXPECT_EQ(doc.Segments.Data[1].vertex[2], 0) << "a vertex that names no figure ends the list";
    EXPECT_EQ(doc.view.x.Low, TViewSettings{}.x.Low) << "a reversed axis range is refused";
    EXPECT_EQ(doc.PointFunctions[1].Caption, u"らせん") << "sections after the damage still read";
}

TEST(ProjectDamage, MissingOrMisplacedSectionsKeepTheirDefaults) {
    auto lines = PopulatedLines();
    // Removes a section from its title through the next separator line, both included.
    const auto cut = [&](std::u16string_view title) {
        auto out = lines;
        auto first = std::find(out.begin(), out.end(), title);
        auto last = std::find(first, out.end(), u"----------");
        out.erase(first, last + 1);
        return out;
    };
    TDocument doc;
    RecordingMessages messages;
    // Without the Segments section, the lines that follow are still read as parameters rather than
    // as connected figures.
    ASSERT_TRUE(ReadLines(doc, cut(u"Segments"), messages));
    EXPECT_EQ(doc.Segments.LastNo, 0);
    EXPECT_EQ(doc.Params(1).value, 2.5L) << "the parameters are not read as connected figures";

    TDocument withoutFigures;
    // Without the figures, the segment still loads even though its vertices name undefined slots.
    ASSERT_TRUE(ReadLines(withoutFigures, cut(u"Point"), messages));
    EXPECT_EQ(withoutFigures.PointFunctions[1].kind, KindEmpty);
    EXPECT_EQ(withoutFigures.Segments.LastNo, 1);

    // A misspelled title is read by its position, as the section expected there.
    auto damagedTitle = lines;
    *std::find(damagedTitle.begin(), damagedTitle.end(), u"paramater") = u"parameter";
    TDocument damaged;
    ASSERT_TRUE(ReadLines(damaged, damagedTitle, messages));
    EXPECT_EQ(damaged.Params(1).value, 2.5L) << "a damaged title is read as the section expected there";
}

TEST(ProjectDamage, AMegabyteLine) {
    // Half a million "1 " tokens replace the vertex numbers after 22, and the caption becomes
    // 1<<20 = 1048576 letters, which must be kept whole.
    const std::u16string ones = [] {
        std::u16string s;
        for (int i = 0; i < 500000; ++i) s += u"1 ";
        return s;
    }();
    const std::u16string letters(1 << 20, u'x');
    auto lines = PopulatedLines();
    for (auto& line : lines) {
        if (line == u"らせん") line = letters;
        if (line.starts_with(u"22 1 0 2")) line = u"22 " + ones;
    }
    TDocument doc;
    RecordingMessages messages;
    ASSERT_TRUE(ReadLines(doc, lines, messages));
    ExpectSound(doc);
    EXPECT_EQ(doc.PointFunctions[1].Caption.size(), letters.size());
}

// Even rounds read up to 2999 random bytes; odd rounds overwrite 20 random bytes of a valid
// BOM-marked UTF-16 image. Whatever is read must then survive one write-read cycle unchanged.
TEST(ProjectDamage, RandomBytes) {
    std::mt19937 random(20240607);
    const auto valid = testing::Utf16WithBom(testing::JoinCrLf(PopulatedLines()));
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        if (round % 2 == 0) {
            bytes.resize(random() % 3000);
            for (char& b : bytes) b = static_cast<char>(random());
        } else {
            bytes = valid;
            for (int k = 0; k < 20; ++k) bytes[random() % bytes.size()] = static_cast<char>(random());
        }
        TextEncoding encoding = TextEncoding::Utf16;
        TDocument doc;
        RecordingMessages messages;
        ASSERT_TRUE(ReadLines(doc, DecodeProjectText(bytes, encoding), messages));
        ExpectSound(doc);
        TDocument again;
        ASSERT_TRUE(ReadLines(again, WrittenLines(doc), messages));
        EXPECT_EQ(FirstDifference(WrittenLines(again), WrittenLines(doc)), "")
            << "what was read is written so that it reads back";
    }
}

}  // namespace
}  // namespace vortan
