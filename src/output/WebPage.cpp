/*
 * Builds the self-contained web page. Every frame's scene is serialised as JSON and assigned to
 * window.VORTAN_SCENE; number arrays and label pictures are stored once each, as Base64 strings in
 * shared pools, and referred to by index. ExportWebPage reads the three.js files, evaluates the
 * figures once per animation frame while a ParameterScope holds the animated parameter, and paints
 * the overlay. It then fills the template's markers in order and writes the file in one atomic
 * step. The small helpers escape text for JSON and HTML and format numbers and colours.
 */
#include "output/WebPage.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "document/ProjectFiles.h"
#include "formula/NumberFormat.h"
#include "formula/TextCodec.h"
#include "formula/TokenTable.h"
#include "output/WebPageSources.h"
#include "session/Session.h"

namespace vortan {

namespace {

// The parts of libjs-three a page carries: the library and its lines of any width.
constexpr const char* kThreeFiles[] = {
    "three.min.js",
    "examples/js/lines/LineSegmentsGeometry.js",
    "examples/js/lines/LineMaterial.js",
    "examples/js/lines/LineSegments2.js",
};

// Each char is widened as it stands, so this is only meant for ASCII text such as numbers and
// library messages.
std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Standard Base64: every 3 bytes become 4 digits of 6 bits each, and a last group of 1 or 2 bytes
// is padded with '='. Five bytes, for example, give 8 characters, the last one '='.
std::string Base64(const void* data, std::size_t size) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < size; i += 3) {
        const unsigned n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kDigits[n >> 18];
        out += kDigits[(n >> 12) & 63];
        out += kDigits[(n >> 6) & 63];
        out += kDigits[n & 63];
    }
    if (i < size) {
        // A missing second byte counts as zero, so its bits only fill the second digit, and the
        // third digit becomes '='.
        const unsigned n = (bytes[i] << 16) | (i + 1 < size ? bytes[i + 1] << 8 : 0);
        out += kDigits[n >> 18];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < size ? kDigits[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Non-finite values become "0" because JSON has no NaN or infinity.
std::string Number(double value) {
    if (!std::isfinite(value)) return "0";
    char text[32];
    // Converting to float gives the shortest text that reads back as the same float, which is the
    // precision the page stores.
    const auto result = std::to_chars(text, text + sizeof text, static_cast<float>(value));
    return std::string(text, result.ptr);
}

// For example red 255, green 128 and blue 0 give "#ff8000".
std::string ColourText(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
    return text;
}

// Works on the UTF-8 bytes. Bytes of 0x80 and above pass through unchanged, so non-ASCII text
// stays readable in the page.
std::string JsonString(const std::u16string& text) {
    std::string out = "\"";
    for (const char ch : Utf16ToUtf8(text)) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (ch == '<') {
            out += "\\u003c";  // keeps "</script>" out of the page's script
        } else if (static_cast<unsigned char>(ch) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", ch);
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// Escapes the four characters that matter in element text and attribute values; this text is used
// for the page title.
std::string HtmlText(const std::u16string& text) {
    std::string out;
    for (const char ch : Utf16ToUtf8(text)) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += ch;
        }
    }
    return out;
}

// Number arrays and pictures, each kept once however many frames use it: figures
// that do not move share their points across the frames.
class Pools {
public:
    // The floats' raw bytes in the machine's byte order are encoded, with no separators; three
    // floats per point as Push lays them out.
    int Floats(const std::vector<float>& values) {
        return Add(blobs_, blobIndex_, Base64(values.data(), values.size() * sizeof(float)));
    }
    int Picture(const std::string& png) { return Add(images_, imageIndex_, Base64(png.data(), png.size())); }

    void Write(std::string& out) const {
        out += "\"blobs\":[";
        List(out, blobs_);
        out += "],\"images\":[";
        List(out, images_);
        out += "]";
    }

private:
    // The index is keyed by the whole Base64 text, so a second identical array gets the number of
    // the first, and numbers count up from 0 in order of first use.
    static int Add(std::vector<std::string>& list, std::map<std::string, int>& index, std::string text) {
        const auto found = index.find(text);
        if (found != index.end()) return found->second;
        const int n = static_cast<int>(list.size());
        index.emplace(text, n);
        list.push_back(std::move(text));
        return n;
    }
    static void List(std::string& out, const std::vector<std::string>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) out += ',';
            out += '"';
            out += list[i];
            out += '"';
        }
    }

    std::vector<std::string> blobs_;
    std::map<std::string, int> blobIndex_;
    std::vector<std::string> images_;
    std::map<std::string, int> imageIndex_;
};

std::string Point(const WebPoint& p) { return "[" + Number(p[0]) + "," + Number(p[1]) + "," + Number(p[2]) + "]"; }

std::string PenText(const WebPen& pen) {
    return "{\"c\":\"" + ColourText(pen.colour) + "\",\"w\":" + std::to_string(pen.width) + "}";
}

template <typename T, typename F>
void Array(std::string& out, const char* name, const std::vector<T>& items, F write) {
    out += '"';
    out += name;
    out += "\":[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        write(items[i]);
    }
    out += ']';
}

void WriteFrame(std::string& out, const WebFrame& f, Pools& pools) {
    // Keys are kept short ("c" colour, "w" width, "p" index into the blobs pool) because they
    // repeat for every item of every frame.
    out += "{\"base\":" + Point(f.base) + ",";
    Array(out, "lines", f.lines, [&](const WebLines& l) {
        out += "{\"c\":\"" + ColourText(l.pen.colour) + "\",\"w\":" + std::to_string(l.pen.width) +
               ",\"p\":" + std::to_string(pools.Floats(l.points)) + "}";
    });
    out += ',';
    Array(out, "fills", f.fills, [&](const WebFill& l) {
        out += "{\"c\":\"" + ColourText(l.colour) + "\",\"p\":" + std::to_string(pools.Floats(l.points)) + "}";
    });
    out += ',';
    Array(out, "surfaces", f.surfaces, [&](const WebSurface& s) {
        out += "{\"n\":[" + std::to_string(s.rows) + "," + std::to_string(s.columns) +
               "],\"p\":" + std::to_string(pools.Floats(s.points)) + ",\"front\":" + PenText(s.front) +
               ",\"back\":" + PenText(s.back) + ",\"frontBack\":" + (s.frontBack ? "true" : "false") +
               ",\"rows\":" + (s.rowLines ? "true" : "false") + ",\"cols\":" + (s.columnLines ? "true" : "false") +
               "}";
    });
    out += ',';
    // Dots of point sequences and single markers have the same fields, so they go out as one
    // "dots" array, with the dots first.
    std::vector<WebMarkers> dots = f.dots;
    dots.insert(dots.end(), f.markers.begin(), f.markers.end());
    Array(out, "dots", dots, [&](const WebMarkers& d) {
        out += "{\"c\":\"" + ColourText(d.colour) + "\",\"r\":" + std::to_string(d.radius) +
               ",\"w\":" + std::to_string(d.penWidth) + ",\"filled\":" + (d.filled ? "true" : "false") +
               ",\"p\":" + std::to_string(pools.Floats(d.points)) + "}";
    });
    out += ',';
    Array(out, "spheres", f.spheres, [&](const WebSphere& s) {
        out += "{\"p\":" + Point(s.centre) + ",\"r\":" + Number(s.radius) + ",\"front\":" + PenText(s.front) +
               ",\"back\":" + PenText(s.back) + ",\"frontBack\":" + (s.frontBack ? "true" : "false") +
               ",\"outlineOnly\":" + (s.outlineOnly ? "true" : "false") +
               ",\"fill\":" + (s.fill >= 0 ? "\"" + ColourText(s.fill) + "\"" : std::string("null")) + "}";
    });
    out += ',';
    Array(out, "arrows", f.arrows, [&](const WebArrowHead& a) {
        out += "{\"a\":" + Point(a.tail) + ",\"b\":" + Point(a.tip) + ",\"c\":\"" + ColourText(a.colour) +
               "\",\"w\":" + std::to_string(a.penWidth) + ",\"size\":" + std::to_string(a.size) + "}";
    });
    out += ',';
    Array(out, "ticks", f.ticks, [&](const WebTicks& t) {
        out += "{\"c\":\"" + ColourText(t.colour) + "\",\"p\":" + std::to_string(pools.Floats(t.points)) + "}";
    });
    out += ',';
    Array(out, "labels", f.labels, [&](const WebLabel& l) {
        out += "{\"p\":" + Point(l.at) + ",\"i\":" + std::to_string(pools.Picture(l.png)) +
               ",\"x\":" + std::to_string(l.dx) + ",\"y\":" + std::to_string(l.dy) + "}";
    });
    out += '}';
}

// Reads the file in binary mode; a stream that only hit the end of the file still counts as
// success.
bool ReadWhole(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return static_cast<bool>(in) || in.eof();
}

// The library's scripts as they go into the page; an ending script tag in them would end it early.
bool ReadThree(const std::filesystem::path& directory, std::string& out, std::u16string& error) {
    for (const char* name : kThreeFiles) {
        std::string text;
        const std::filesystem::path file = directory / name;
        // An empty file is treated as missing, since the page could not run without it.
        if (!ReadWhole(file, text) || text.empty()) {
            error = u"three.js が見つかりません（Debian のパッケージ libjs-three が必要です）: " + file.u16string();
            return false;
        }
        // Only the two characters "</" are replaced, which gives "<\/script"; the next search
        // starts at the same place, which no longer matches.
        for (std::size_t at = text.find("</script"); at != std::string::npos; at = text.find("</script", at))
            text.replace(at, 2, "<\\/");
        out += text;
        out += '\n';
    }
    return true;
}

// Fills the page's markers in their order, so that nothing put in is taken for a marker.
class PageFiller {
public:
    explicit PageFiller(std::string page) : page_(std::move(page)) {}
    // The search starts where the last inserted text ended. A marker that is not found is skipped
    // and leaves that position where it was.
    void Fill(const char* marker, const std::string& text) {
        const std::size_t at = page_.find(marker, from_);
        if (at == std::string::npos) return;
        page_.replace(at, std::strlen(marker), text);
        // Moving past the inserted text keeps marker strings inside it, for example in the
        // three.js source, from being replaced by a later Fill.
        from_ = at + text.size();
    }
    const std::string& Page() const { return page_; }

private:
    std::string page_;
    std::size_t from_ = 0;
};

// Decimal megabytes with one decimal: 1,234,567 bytes give "1.2 MB".
std::u16string SizeText(std::size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    return Ascii(text);
}

// Puts a parameter back as it was, however the export ends.
class ParameterScope {
public:
    // A parameter of 0 or below means no animation: nothing is saved, and the destructor puts
    // nothing back.
    ParameterScope(Session& session, int parameter)
        : session_(session), parameter_(parameter),
          saved_(parameter > 0 ? session.doc.Params(parameter).value : Real{0}) {}
    ~ParameterScope() {
        if (parameter_ > 0) Set(saved_);
    }
    ParameterScope(const ParameterScope&) = delete;
    ParameterScope& operator=(const ParameterScope&) = delete;

    void Set(Real value) {
        session_.doc.Params(parameter_).value = value;
        // The parameter's token code from the token table is marked as a changed name, and the
        // picture's data is flagged as changed, so the new value is taken up.
        session_.sampler.MarkNamesChanged(
            std::u16string(1, static_cast<char16_t>(Tokens().parameterCodes[static_cast<std::size_t>(parameter_)])));
        session_.picture.DataChanged = true;
    }

private:
    Session& session_;
    int parameter_;
    Real saved_;
};

}  // namespace

std::filesystem::path DefaultThreeDirectory() { return "/usr/share/javascript/three"; }

char16_t AnimatedParameterLetter(int parameter) {
    // Numbers outside 1..kParameterCount give '?' instead of reading past the letter table.
    return parameter >= 1 && parameter <= kParameterCount ? kParameterLetters[parameter - 1] : u'?';
}

// Evenly spaced values with both ends included: from 0, to 1 and 5 frames give 0, 0.25, 0.5, 0.75,
// 1. The last frame returns to exactly, so rounding cannot miss the end value.
Real FrameValue(const WebAnimation& animation, int k) {
    if (animation.frames < 2) return animation.from;
    if (k == animation.frames - 1) return animation.to;
    return animation.from + (animation.to - animation.from) * k / (animation.frames - 1);
}

std::string WebSceneScript(const Session& session, const std::vector<WebFrame>& frames,
                           const WebAnimation& animation, const LabelPicture& overlay) {
    const ScaleT& view = session.view;
    const TViewSettings& v = session.doc.view;
    Pools pools;
    // The frames are written into their own string first, so the pools are filled while they are
    // written and can be emitted after them with every index in place.
    std::string framesText = "\"frames\":[";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (i > 0) framesText += ',';
        WriteFrame(framesText, frames[i], pools);
    }
    framesText += ']';
    std::string out = "window.VORTAN_SCENE={";
    out += "\"background\":\"" + ColourText(session.picture.BackgroundColor) + "\",";
    out += "\"size\":[" + std::to_string(view.x.VHigh) + "," + std::to_string(view.y.VHigh) + "],";
    out += "\"area\":[" + Number(static_cast<double>(view.x.Low)) + "," + Number(static_cast<double>(view.x.High)) +
           "," + Number(static_cast<double>(view.y.Low)) + "," + Number(static_cast<double>(view.y.High)) + "],";
    out += "\"view\":{\"h\":" + Number(static_cast<double>(v.ViewH)) + ",\"v\":" + Number(static_cast<double>(v.ViewV)) +
           ",\"d\":" + Number(static_cast<double>(v.ViewD)) + ",\"zoom\":" + Number(static_cast<double>(v.ViewZoom)) +
           ",\"upsideDown\":" + (v.UpsideDownAllowed ? "true" : "false") + "},";
    // The page gets one formatted value per frame to show under the parameter's letter; a scene
    // that does not animate gets null.
    if (animation.parameter > 0 && animation.frames >= 2) {
        out += "\"animation\":{\"name\":" + JsonString(std::u16string(1, AnimatedParameterLetter(animation.parameter))) +
               ",\"values\":[";
        for (int k = 0; k < animation.frames; ++k) {
            if (k > 0) out += ',';
            out += JsonString(FormatGeneral(FrameValue(animation, k)));
        }
        out += "]},";
    } else {
        out += "\"animation\":null,";
    }
    // The overlay picture joins the pools after the frames' pictures, so its index follows theirs.
    if (!overlay.png.empty()) {
        out += "\"overlay\":{\"i\":" + std::to_string(pools.Picture(overlay.png)) + ",\"x\":" +
               std::to_string(overlay.left) + ",\"y\":" + std::to_string(overlay.top) + "},";
    } else {
        out += "\"overlay\":null,";
    }
    out += framesText + ",";
    pools.Write(out);
    out += "};";
    return out;
}

WebPageResult ExportWebPage(Session& session, LabelPainter& painter, const std::filesystem::path& file,
                            const WebPageOptions& options) {
    WebAnimation animation = options.animation;
    // An animation with fewer than 2 frames or with a parameter outside 1..kParameterCount is
    // silently turned into no animation.
    if (animation.frames < 2 || animation.parameter < 1 || animation.parameter > kParameterCount) animation = {};
    // The frame limit is checked after that step, so only a real animation can be rejected for its
    // length.
    if (animation.frames > kMaxWebFrames) return {false, u"コマ数が多すぎます（1000 まで）", 0, 0};
    std::string three;
    std::u16string error;
    // three.js is read before anything is evaluated, so a missing library fails before the
    // session's parameter is touched.
    if (!ReadThree(options.threeDirectory.empty() ? DefaultThreeDirectory() : options.threeDirectory, three, error))
        return {false, error, 0, 0};

    std::vector<WebFrame> frames;
    WebTextPictures texts;
    {
        // The scope's destructor puts the saved value back when the block ends, even if building a
        // frame throws.
        ParameterScope parameter(session, animation.parameter);
        // Without an animation the loop builds one frame from the current values.
        const int count = std::max(animation.frames, 1);
        for (int k = 0; k < count; ++k) {
            if (animation.parameter > 0) parameter.Set(FrameValue(animation, k));
            session.picture.EvaluateFigures();
            frames.push_back(BuildWebFrame(session, painter, texts));
        }
    }
    // The picture of the values the user left.
    if (animation.parameter > 0) session.picture.EvaluateFigures();
    LabelPicture overlay;
    // The overlay is painted over the whole drawing area, from 0,0 to the VHigh of x and y.
    if (options.overlay)
        overlay = painter.Paint(0, 0, session.view.x.VHigh, session.view.y.VHigh, options.overlay);

    // The markers are filled in the template's order; each Fill searches only behind the previous
    // insertion.
    PageFiller filler(kWebPageTemplate);
    filler.Fill("@TITLE@", HtmlText(options.title));
    filler.Fill("@BACKGROUND@", ColourText(session.picture.BackgroundColor));
    filler.Fill("@THREE@", three);
    filler.Fill("@SCENE@", WebSceneScript(session, frames, animation, overlay));
    filler.Fill("@VIEWER@", kWebViewerScript);
    const std::string& page = filler.Page();
    if (!WriteFileAtomically(file, page))
        return {false,
                u"ファイルに書き込めませんでした: " + file.u16string() + u" (" + Ascii(std::strerror(errno)) + u")", 0,
                0};
    const int frameCount = static_cast<int>(frames.size());
    std::u16string message = u"Webページを保存しました: " + file.filename().u16string() + u"（" + SizeText(page.size());
    // The number of frames is mentioned only when the page animates.
    if (frameCount > 1)
        message += u"，" + std::u16string(1, AnimatedParameterLetter(animation.parameter)) + u" の " +
                   Ascii(std::to_string(frameCount)) + u" コマ";
    message += u"）";
    return {true, message, page.size(), frameCount};
}

}  // namespace vortan
