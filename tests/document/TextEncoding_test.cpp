/*
 * Checks the project text codec. DecodeProjectText detects UTF-16, with or without a byte order
 * mark, or CP932, and splits the result into lines. EncodeProjectText writes with the encoding
 * that was read, unless CP932 cannot hold every character. In that case it writes UTF-16 with a
 * mark and reports the change through its argument.
 */
#include <gtest/gtest.h>

#include "DocumentTestSupport.h"
#include "document/TextEncoding.h"

namespace vortan {
namespace {

TEST(TextEncoding, DecodingFindsTheEncoding) {
    const std::vector<std::u16string> lines = {u"Vortan/3D 1.21", u"点Ｐ ｷ ～ \\", u""};
    const std::u16string text = testing::JoinCrLf(lines);
    const struct {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
    } cases[] = {
        {"UTF-16 with BOM", testing::Utf16WithBom(text), TextEncoding::Utf16},
        {"UTF-16 without BOM", testing::Utf16WithBom(text).substr(2), TextEncoding::Utf16},
        {"CP932", testing::Cp932Bytes(text), TextEncoding::Cp932},
    };
    // found starts as Utf16 for every case, so the CP932 case shows that detection overwrites it.
    for (const auto& c : cases) {
        TextEncoding found = TextEncoding::Utf16;
        EXPECT_EQ(DecodeProjectText(c.bytes, found), lines) << c.name;
        EXPECT_EQ(found, c.encoding) << c.name;
    }
}

// Each of LF, CR and CRLF ends a line, so two CRs in a row leave an empty line between them; empty
// input gives no lines at all.
TEST(TextEncoding, LineEndings) {
    TextEncoding found = TextEncoding::Utf16;
    EXPECT_EQ(DecodeProjectText("Vortan/3D 1.21\na\r\rb\r\nc", found),
              (std::vector<std::u16string>{u"Vortan/3D 1.21", u"a", u"", u"b", u"c"}));
    EXPECT_TRUE(DecodeProjectText("", found).empty());
}

// Bytes that do not form a character each become U+FFFD and decoding goes on. The UTF-16 decoder
// drops the mark and replaces an odd trailing byte.
TEST(TextEncoding, InvalidBytesAreReplaced) {
    EXPECT_EQ(DecodeCp932("a\x81"), u"a\uFFFD") << "a lead byte at the end";
    EXPECT_EQ(DecodeCp932("\xA0z"), u"\uFFFDz");
    EXPECT_EQ(DecodeCp932("\x82\xA0"), u"あ");
    EXPECT_EQ(DecodeUtf16Le(std::string_view("\xFF\xFE" "a\0b", 5)), u"a\uFFFD") << "an odd last byte";
}

TEST(TextEncoding, EncodingKeepsTheEncodingReadUnlessCharactersWouldBeLost) {
    const std::vector<std::u16string> lines = {u"Vortan/3D 1.21", u"点Ｐ"};
    TextEncoding encoding = TextEncoding::Cp932;
    EXPECT_EQ(EncodeProjectText(lines, encoding), testing::Cp932Bytes(testing::JoinCrLf(lines)));
    EXPECT_EQ(encoding, TextEncoding::Cp932);

    // Characters outside CP932, one of them beyond the basic plane, force UTF-16, and the encoding
    // argument is updated to match.
    const std::vector<std::u16string> wide = {u"Vortan/3D 1.21", u"π≠\U0001F600"};
    EXPECT_EQ(EncodeProjectText(wide, encoding), testing::Utf16WithBom(testing::JoinCrLf(wide)));
    EXPECT_EQ(encoding, TextEncoding::Utf16) << "a character CP932 lacks makes the file UTF-16";

    encoding = TextEncoding::Cp932;
    const std::vector<std::u16string> yen = {u"Vortan/3D 1.21", u"\u00A5100"};
    EXPECT_EQ(EncodeProjectText(yen, encoding), testing::Utf16WithBom(testing::JoinCrLf(yen)));
    EXPECT_EQ(encoding, TextEncoding::Utf16) << "CP932 would read the yen sign back as a backslash";

    // Once the encoding is UTF-16 it stays UTF-16, even for text CP932 could hold.
    encoding = TextEncoding::Utf16;
    EXPECT_EQ(EncodeProjectText(lines, encoding), testing::Utf16WithBom(testing::JoinCrLf(lines)));
}

}  // namespace
}  // namespace vortan
