/*
 * Parses the `--record` command line into RecordOptions. Flags that take a value consume the next
 * argument and go through ParseValue, and unknown flags or missing values end parsing with a
 * message and the usage. The remaining arguments are the output and project files, in that order.
 * Check then derives the format from the output name and checks that the options fit together.
 */
#include "app/RecordOptions.h"

#include <cmath>
#include <ostream>

#include "app/CommandOptions.h"

namespace vortan {

namespace {

constexpr char kUsage[] =
    "使い方: vortan3d --record 出力.gif|.mp4|.webm プロジェクト.vt3 --animate a=始め:終わり:フレーム数\n"
    "                 [--fps 25] [--size 幅x高さ] [--view H,V,D,A] [--set b=2]\n"
    "        vortan3d --record 出力.gif|.mp4|.webm プロジェクト.vt3 --script スクリプト名\n"
    "                 [--fps 25] [--size 幅x高さ] [--view H,V,D,A] [--set b=2]\n";

bool ParseFps(const std::string& text, int& fps) {
    Real value = 0;
    // The rate must be a whole number from kMinRecordingFps to 1000, e.g. 24.5 is refused and 30
    // is accepted; the limit of each format is checked later in Check.
    if (!ParseReal(text, value) || value != std::floor(value) || value < kMinRecordingFps || value > 1000) return false;
    fps = static_cast<int>(value);
    return true;
}

// One option with its value; false after a message.
bool ParseValue(const std::string& flag, const std::string& value, RecordOptions& o, std::ostream& err) {
    if (flag == "--animate") {
        std::string message;
        // ParseAnimationRange supplies the message printed when it fails.
        o.animate = ParseAnimationRange(value, message);
        if (!o.animate) err << message << '\n';
        return o.animate.has_value();
    }
    if (flag == "--script") {
        // A second --script replaces the first; Check only asks whether one was given.
        o.script = value;
        return true;
    }
    if (flag == "--fps") {
        if (ParseFps(value, o.fps)) return true;
        err << "--fps には 1 秒あたりのフレーム数を整数で指定してください（1～60，GIF は 50 まで）\n";
        return false;
    }
    if (flag == "--size") {
        if (ParseSize(value, kMinRecordingSide, kMaxRecordingSide, o.width, o.height)) return true;
        err << "--size には 幅x高さ（" << kMinRecordingSide << "～" << kMaxRecordingSide << "）を指定してください\n";
        return false;
    }
    if (flag == "--set") {
        std::pair<int, Real> p;
        if (ParseParameter(value, p)) {
            // Each --set adds one pair, so repeated flags accumulate.
            o.parameters.push_back(p);
            return true;
        }
        err << "--set には b=2 のようにパラメータと数値を指定してください\n";
        return false;
    }
    // Only --view is left among the flags TakesValue accepts, so no flag test is needed here.
    if (ParseView(value, o.view)) {
        o.haveView = true;
        return true;
    }
    err << "--view には 水平角,垂直角,距離,視野角 を指定してください\n";
    return false;
}

// Must list exactly the flags ParseValue handles, since ParseValue treats any other flag as
// --view.
bool TakesValue(const std::string& flag) {
    return flag == "--animate" || flag == "--script" || flag == "--fps" || flag == "--size" || flag == "--set" ||
           flag == "--view";
}

// What the options say together: an output format, one thing to record, a frame rate the format plays.
bool Check(RecordOptions& o, std::ostream& err) {
    o.format = RecordingFormatOf(o.output);
    if (o.format == RecordingFormat::Unknown) {
        err << "出力ファイルの種類が分かりません（gif, mp4, webm）: " << o.output << '\n';
        return false;
    }
    // Giving both or neither is refused.
    if (o.animate.has_value() == o.script.has_value()) {
        err << "--animate か --script のどちらか一つを指定してください\n" << kUsage;
        return false;
    }
    // The limit of each format applies only once the format is known, e.g. a GIF with --fps 60
    // passes ParseFps but is refused here.
    if (o.fps > MaxRecordingFps(o.format)) {
        err << "--fps には 1～" << MaxRecordingFps(o.format) << " を指定してください"
            << (o.format == RecordingFormat::Gif ? "（GIF は 50 まで）" : "") << '\n';
        return false;
    }
    return true;
}

}  // namespace

std::optional<RecordOptions> ParseRecordOptions(const std::vector<std::string>& args, std::ostream& err) {
    RecordOptions o;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The --record flag itself is skipped wherever it stands.
        if (a == "--record") continue;
        if (TakesValue(a)) {
            if (i + 1 >= args.size()) {
                err << a << " の後に値がありません\n" << kUsage;
                return std::nullopt;
            }
            if (!ParseValue(a, args[++i], o, err)) return std::nullopt;
        } else if (a.starts_with("--")) {
            err << "不明なオプションです: " << a << '\n' << kUsage;
            return std::nullopt;
        } else {
            positional.push_back(a);
        }
    }
    // E.g. `out.gif proj.vt3` gives output out.gif and project proj.vt3; one or three positional
    // arguments print the usage.
    if (positional.size() != 2) {
        err << kUsage;
        return std::nullopt;
    }
    o.output = positional[0];
    o.project = positional[1];
    if (!Check(o, err)) return std::nullopt;
    return o;
}

}  // namespace vortan
