/*
 * Turns project file bytes into lines and back. Decoding first tries UTF-16 LE and keeps it only
 * when the first line starts with the signature; otherwise the bytes are decoded as CP932 through
 * iconv. Encoding joins the lines with CR LF. It keeps CP932 only when the result decodes back to
 * exactly the same text; otherwise it writes UTF-16 LE with a byte-order mark and reports the
 * choice through `encoding`.
 */
#include "document/TextEncoding.h"

#include <iconv.h>

#include <cerrno>

namespace vortan {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';
constexpr std::u16string_view kSignature = u"Vortan/3D";

// An iconv conversion descriptor, closed on every path.
class IconvHandle {
public:
    // `iconv_open` returns (iconv_t)-1 on failure, which is what `valid` tests.
    IconvHandle(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (valid()) iconv_close(cd_);
    }
    // Copying is disabled so the descriptor is closed exactly once.
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

std::vector<std::u16string> SplitLines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // CR LF counts as one break, and a lone CR or LF as one each. A final break adds no empty
        // line: "a\r\nb\n" gives {"a","b"}, "a\n\nb" gives {"a","","b"}, and an empty text gives
        // no lines.
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}

std::u16string JoinLines(std::span<const std::u16string> lines) {
    std::u16string text;
    for (const auto& line : lines) {
        text += line;
        // The last line also ends with CR LF, so splitting the joined text returns the same lines
        // as long as none of them holds a CR or LF.
        text += u"\r\n";
    }
    return text;
}

// Without the code page in the C library, ASCII still reads and the rest is replaced.
std::u16string DecodeAsciiOnly(std::string_view bytes) {
    std::u16string text;
    for (const unsigned char b : bytes) text += b < 0x80 ? static_cast<char16_t>(b) : kReplacement;
    return text;
}

void AppendUtf16(std::u16string& text, const char* bytes, std::size_t size) {
    // A trailing odd byte is skipped here; the caller decides what it becomes.
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      (static_cast<unsigned char>(bytes[i + 1]) << 8));
}

}  // namespace

std::u16string DecodeUtf16Le(std::string_view bytes) {
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') bytes.remove_prefix(2);
    std::u16string text;
    text.reserve(bytes.size() / 2 + 1);
    AppendUtf16(text, bytes.data(), bytes.size());
    // An odd final byte becomes one replacement character.
    if (bytes.size() % 2 != 0) text += kReplacement;
    return text;
}

std::u16string DecodeCp932(std::string_view bytes) {
    IconvHandle cd("UTF-16LE", "CP932");
    if (!cd.valid()) return DecodeAsciiOnly(bytes);
    std::u16string text;
    text.reserve(bytes.size());
    // The POSIX `iconv` signature takes a non-const input pointer.
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(cd.get(), &in, &inLeft, &out, &outLeft);
        // `errno` is saved right after the call, before anything else can change it.
        const int error = errno;
        AppendUtf16(text, buffer, static_cast<std::size_t>(out - buffer));
        // E2BIG only means the buffer filled up. The converted output has already been appended,
        // so the loop just continues.
        if (result != static_cast<std::size_t>(-1) || error == E2BIG) continue;
        // Any other failure (invalid or truncated input) skips one byte and continues.
        text += kReplacement;  // invalid or truncated sequence: skip one byte and go on
        ++in;
        --inLeft;
    }
    return text;
}

bool EncodeCp932(std::u16string_view text, std::string& bytes) {
    IconvHandle cd("CP932", "UTF-16LE");
    if (!cd.valid()) return false;
    std::string input;
    input.reserve(text.size() * 2);
    for (const char16_t c : text) {
        // Builds UTF-16 LE input as low byte, then high byte.
        input += static_cast<char>(c & 0xFF);
        input += static_cast<char>(c >> 8);
    }
    bytes.clear();
    char* in = input.data();
    std::size_t inLeft = input.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(cd.get(), &in, &inLeft, &out, &outLeft);
        const int error = errno;
        bytes.append(buffer, static_cast<std::size_t>(out - buffer));
        // Any real conversion failure fails the whole encoding, leaving partial output in `bytes`.
        if (result == static_cast<std::size_t>(-1) && error != E2BIG) return false;
    }
    return true;
}

std::vector<std::u16string> DecodeProjectText(std::string_view bytes, TextEncoding& encoding) {
    // UTF-16 decoding never fails, so the signature check decides between the two encodings.
    std::vector<std::u16string> lines = SplitLines(DecodeUtf16Le(bytes));
    if (!lines.empty() && lines.front().starts_with(kSignature)) {
        encoding = TextEncoding::Utf16;
        return lines;
    }
    encoding = TextEncoding::Cp932;
    return SplitLines(DecodeCp932(bytes));
}

std::string EncodeProjectText(std::span<const std::u16string> lines, TextEncoding& encoding) {
    const std::u16string text = JoinLines(lines);
    std::string bytes;
    // The code page maps a few characters one way only (the yen sign becomes a backslash).
    if (encoding == TextEncoding::Cp932 && EncodeCp932(text, bytes) && DecodeCp932(bytes) == text) return bytes;
    encoding = TextEncoding::Utf16;
    // The byte-order mark FF FE comes first, then each code unit as low byte, high byte.
    bytes.assign("\xFF\xFE");
    bytes.reserve(2 + text.size() * 2);
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

}  // namespace vortan
