/*
 * Checks general-format and value formatting, strict number parsing, and UTF-8/UTF-16 conversion
 * of good and malformed text. Each check calls a library function directly and compares it with a
 * literal, so no state is shared between checks.
 */
#include <gtest/gtest.h>

#include "formula/NumberFormat.h"
#include "formula/TextCodec.h"

namespace vortan {
namespace {

TEST(NumberFormat, GeneralFormat) {
    // Each row gives a value, a significant-digit count and the expected text. Rounding follows
    // the count (2/3 at 12 digits ends in 667), and trailing zeros are dropped. Exponent form uses
    // an uppercase E with no plus sign: 1E-6 switches to it while 0.0001 stays fixed, and a
    // 16-digit integer becomes 1.23456789012346E15.
    const struct {
        Real x;
        int digits;
        const char16_t* text;
    } cases[] = {
        {0, 15, u"0"},
        {3, 15, u"3"},
        {-2.5L, 15, u"-2.5"},
        {1.0L / 3, 15, u"0.333333333333333"},
        {2.0L / 3, 12, u"0.666666666667"},
        {1.5e-20L, 15, u"1.5E-20"},
        {1e20L, 15, u"1E20"},
        {123456789012345.0L, 15, u"123456789012345"},
        {1234567890123456.0L, 15, u"1.23456789012346E15"},
        {0.0001L, 15, u"0.0001"},
        {0.000001L, 15, u"1E-6"},
        {-1e-30L, 15, u"-1E-30"},
    };
    // The value is streamed as double only so that a failing row shows its input.
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.x, c.digits), c.text) << static_cast<double>(c.x);
}

TEST(NumberFormat, Values) {
    EXPECT_EQ(FormatValue(Scalar(1.25L)), u"1.25");
    EXPECT_EQ(FormatValue(Vector(1, -2, 0.5L)), u"(1,-2,0.5)");
    // An undefined vector and the universal zero both format as the same word.
    EXPECT_EQ(FormatValue(Undefined(DimVector)), u"error");
    EXPECT_EQ(FormatValue(UniversalZero()), u"error");
}

TEST(NumberFormat, ParseNumber) {
    Real v = 0;
    EXPECT_TRUE(ParseNumber(u"-1.5e3", v));
    EXPECT_EQ(v, -1500);
    // Surrounding spaces are allowed, and a separator with no integer digits before it is read.
    EXPECT_TRUE(ParseNumber(u" .5 ", v));
    EXPECT_EQ(v, 0.5L);
    for (const char16_t* bad : {u"", u"1.2.3", u"1e", u"e5", u"2x", u"\uFF11", u"1e99999", u"nan", u"inf", u"-"})
        EXPECT_FALSE(ParseNumber(bad, v)) << Utf16ToUtf8(bad);
}

TEST(TextCodec, RoundTripAndMalformedInput) {
    const std::string text = "y=x² · 関数 \xF0\x9F\x98\x80";
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
    // Each malformed sequence collapses to a single replacement character, not one per byte.
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD");       // overlong
    EXPECT_EQ(Utf8ToUtf16("\xE3\x81"), u"\uFFFD");       // truncated
    EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD");   // encoded surrogate
    EXPECT_EQ(Utf16ToUtf8(u"\xD800" u"a"), "\xEF\xBF\xBD" "a");  // lone surrogate
}

}  // namespace
}  // namespace vortan
