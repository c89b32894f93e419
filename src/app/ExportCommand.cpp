/*
 * Runs the --export command. ParseOptions turns the arguments into ExportOptions, and
 * RunExportCommand picks the output kind from the file extension and rejects options that do not
 * belong to it. One of three paths then opens the project in a fresh Session, applies --set and
 * --view, sizes the drawing and writes a web page, a 3-D model or an image. Argument errors return
 * 2 before any project is read; a project that cannot be opened or an output that fails returns 1.
 */
#include "app/ExportCommand.h"

#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "app/AnimationRange.h"
#include "app/CommandOptions.h"
#include "app/StreamMessages.h"
#include "document/Document.h"
#include "formula/NumberFormat.h"
#include "formula/TextCodec.h"
#include "formula/TokenTable.h"
#include "notes/Stickers.h"
#include "output/MeshExport.h"
#include "output/MeshFiles.h"
#include "output/WebPage.h"
#include "platform/ImageOutput.h"
#include "platform/QtLabelPainter.h"
#include "session/Session.h"

namespace vortan {

namespace {

// Each have* flag records that the option was given at all, so RunExportCommand can reject it for
// an output kind that ignores it; width and height stay 800x600 when --size is absent.
struct ExportOptions {
    std::string output;
    std::string project;
    int width = 800;
    int height = 600;
    std::vector<std::pair<int, Real>> parameters;  // slot, value
    bool haveView = false;
    Real view[4] = {};
    bool haveSize = false;
    MeshOptions mesh;
    bool haveMeshOption = false;
    WebAnimation animation;
    bool haveAnimation = false;
};

constexpr char kUsage[] =
    "使い方: vortan3d --export 出力ファイル プロジェクト.vt3 [--size 幅x高さ] [--set a=2] [--view H,V,D,A]\n"
    "        vortan3d --export 出力.stl|.obj プロジェクト.vt3 [--set a=2] [--thickness 厚みmm] [--tube 半径mm]\n"
    "                 [--scale 座標1あたりのmm] [--points 半径mm]\n"
    "        vortan3d --export 出力.html プロジェクト.vt3 [--size 幅x高さ] [--set a=2] [--view H,V,D,A]\n"
    "                 [--animate a=開始:終了:コマ数]\n";

// `--animate a=FROM:TO:FRAMES` for a page, which holds at most kMaxWebFrames frames.
bool ParseAnimation(const std::string& text, WebAnimation& out, std::string& message) {
    const std::optional<AnimationRange> range = ParseAnimationRange(text, message);
    if (!range) return false;
    // The page's frame limit is checked here, on top of whatever ParseAnimationRange itself
    // checks, and it replaces the caller's message.
    if (range->frames > kMaxWebFrames) {
        message = "Webページのコマ数は " + std::to_string(kMaxWebFrames) + " までです";
        return false;
    }
    out = {range->parameter, range->from, range->to, range->frames};
    return true;
}

// A length in millimetres within (or, with zeroAllowed, from 0 to) the limit.
bool ParseLength(const std::string& text, double limit, bool zeroAllowed, double& out) {
    Real v = 0;
    // Both bounds are written as negated comparisons, so a NaN fails them. With zeroAllowed, 0
    // passes (as in --thickness 0); otherwise the value must be strictly positive.
    if (!ParseReal(text, v) || !(zeroAllowed ? v >= 0 : v > 0) || !(v <= limit)) return false;
    out = static_cast<double>(v);
    return true;
}

// One table row per millimetre option. field points to the MeshOptions member the value is written
// into, so ParseMeshOption handles all four flags with one loop.
struct LengthOption {
    const char* flag;
    double MeshOptions::*field;
    double limit;
    bool zeroAllowed;
    const char* message;
};

constexpr LengthOption kLengthOptions[] = {
    {"--thickness", &MeshOptions::thickness, 1000, true, "--thickness には 0～1000 の厚み（mm）を指定してください\n"},
    {"--tube", &MeshOptions::tubeRadius, 1000, false,
     "--tube には 0 より大きく 1000 までの半径（mm）を指定してください\n"},
    {"--scale", &MeshOptions::millimetresPerUnit, 1e6, false,
     "--scale には座標 1 あたりの長さ（mm，0 より大きく 1000000 まで）を指定してください\n"},
    {"--points", &MeshOptions::pointRadius, 1000, false,
     "--points には点を表す球の半径（mm，0 より大きく 1000 まで）を指定してください\n"},
};

// The 3-D model's options; false with a message when the value is wrong.
bool ParseMeshOption(const std::string& flag, const std::string* value, ExportOptions& o, std::ostream& err,
                     bool& known) {
    for (const LengthOption& option : kLengthOptions) {
        if (flag != option.flag) continue;
        known = true;
        // haveMeshOption is set as soon as the flag is seen, before its value is checked.
        o.haveMeshOption = true;
        if (value == nullptr || !ParseLength(*value, option.limit, option.zeroAllowed, o.mesh.*option.field)) {
            err << option.message;
            return false;
        }
        return true;
    }
    // known false tells ParseOptions the argument is not a mesh flag; the true return only means
    // no error.
    known = false;
    return true;
}

bool ParseOptions(const std::vector<std::string>& args, ExportOptions& o, std::ostream& err) {
    std::vector<std::string> positional;
    // Flags consume their value through ++i, and anything else, including an unknown flag, lands
    // in positional, so a misspelt flag makes the count wrong and prints the usage. For example,
    // --export out.png p.vt3 --size 640x480 leaves positional = {out.png, p.vt3}.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // --export itself may appear anywhere and is skipped.
        if (a == "--export") continue;
        // hasValue guards args[++i], so a flag at the end of the line fails with its own message
        // instead of reading past the vector.
        const bool hasValue = i + 1 < args.size();
        if (a == "--size") {
            if (!hasValue || !ParseSize(args[++i], 16, 20000, o.width, o.height)) {
                err << "--size には 幅x高さ（16～20000）を指定してください\n";
                return false;
            }
            o.haveSize = true;
        } else if (a == "--set") {
            std::pair<int, Real> p;
            if (!hasValue || !ParseParameter(args[++i], p)) {
                err << "--set には a=2 のようにパラメータと数値を指定してください\n";
                return false;
            }
            o.parameters.push_back(p);
        } else if (a == "--animate") {
            std::string message = "--animate には a=0:1:20 のようにパラメータ，開始値，終了値，コマ数を指定してください";
            if (!hasValue || !ParseAnimation(args[++i], o.animation, message)) {
                err << message << '\n';
                return false;
            }
            o.haveAnimation = true;
        } else if (a == "--view") {
            if (!hasValue || !ParseView(args[++i], o.view)) {
                err << "--view には 水平角,垂直角,距離,視野角 を指定してください\n";
                return false;
            }
            o.haveView = true;
        } else {
            bool known = false;
            // A mesh flag's value pointer is null at the end of the arguments, and the value is
            // skipped with ++i only when the flag was recognised.
            if (!ParseMeshOption(a, hasValue ? &args[i + 1] : nullptr, o, err, known)) return false;
            if (known) {
                ++i;
            } else {
                positional.push_back(a);
            }
        }
    }
    // Exactly two positionals are required: the output first, then the project.
    if (positional.size() != 2) {
        err << kUsage;
        return false;
    }
    o.output = positional[0];
    o.project = positional[1];
    return true;
}

void ApplyParameters(TDocument& doc, const ExportOptions& options) {
    // Values are applied in command-line order, so --set a=1 --set a=3 leaves a at 3.
    for (const auto& [slot, value] : options.parameters) doc.Params(slot).value = value;
}

void ApplyView(TDocument& doc, const ExportOptions& options) {
    // Without --view, the project's saved view is kept.
    if (!options.haveView) return;
    doc.view.ViewH = options.view[0];
    doc.view.ViewV = options.view[1];
    doc.view.ViewD = options.view[2];
    doc.view.ViewA = options.view[3];
}

bool IsWebPage(const std::string& output) {
    std::string ext = std::filesystem::path(output).extension().string();
    // The extension is lowercased, so OUT.HTML and page.Htm both count as web pages.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".html" || ext == ".htm";
}

// The picture as a web page: labels are drawn by Qt, which needs no display here.
int RunWebExport(int argc, char** argv, const ExportOptions& options, std::ostream& out, std::ostream& err) {
    // The platform variable must be set before QGuiApplication is constructed, since Qt chooses
    // its platform plugin then.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    InitTokenTables();
    StreamMessages messages(err);
    Session session(messages);
    if (!session.Open(options.project)) return 1;
    ApplyParameters(session.doc, options);
    ApplyView(session.doc, options);
    session.SetDrawingSize(options.width, options.height);
    session.InvalidateAll();
    WebPageOptions web;
    web.title = u"3D-VORTAN : " + std::filesystem::path(options.project).stem().u16string();
    web.animation = options.animation;
    // Stickers are parsed from the opened document and drawn through the overlay callback on top
    // of the page's picture.
    TStickers stickers(session.doc, session.env, session.colours);
    stickers.Parse();
    web.overlay = [&](Canvas& canvas) { stickers.DrawOnto(canvas, 1, session.ctx.screenScale); };
    QtLabelPainter painter;
    const WebPageResult result = ExportWebPage(session, painter, options.output, web);
    (result.ok ? out : err) << Utf16ToUtf8(result.message) << '\n';
    return result.ok ? 0 : 1;
}

// The figures as a 3-D model: needs neither a display nor Qt.
int RunMeshExport(const ExportOptions& options, std::ostream& out, std::ostream& err) {
    // --size and --view apply only to pictures, so a model rejects them with the argument-error
    // code 2.
    if (options.haveSize || options.haveView) {
        err << "--size と --view は画像の出力にだけ使えます\n";
        return 2;
    }
    InitTokenTables();
    StreamMessages messages(err);
    Session session(messages);
    if (!session.Open(options.project)) return 1;
    ApplyParameters(session.doc, options);
    // width and height are the 800x600 defaults here, since --size was rejected above.
    session.SetDrawingSize(options.width, options.height);
    session.InvalidateAll();
    const MeshExportResult result = ExportMesh(session, options.output, options.mesh);
    (result.ok ? out : err) << Utf16ToUtf8(result.message) << '\n';
    return result.ok ? 0 : 1;
}

}  // namespace

int RunExportCommand(int argc, char** argv, const std::vector<std::string>& args, std::ostream& out,
                     std::ostream& err) {
    ExportOptions options;
    if (!ParseOptions(args, options, err)) return 2;
    // --animate is checked first, so it is rejected for every output that is not HTML, models
    // included.
    if (options.haveAnimation && !IsWebPage(options.output)) {
        err << "--animate は .html の出力にだけ使えます\n";
        return 2;
    }
    if (IsWebPage(options.output)) {
        if (options.haveMeshOption) {
            err << "--thickness，--tube，--scale，--points は .stl と .obj の出力にだけ使えます\n";
            return 2;
        }
        return RunWebExport(argc, argv, options, out, err);
    }
    // The mesh path checks --size and --view itself; mesh options that reach the image path below
    // are errors.
    if (MeshFormatOf(options.output) != MeshFormat::Unknown) return RunMeshExport(options, out, err);
    if (options.haveMeshOption) {
        err << "--thickness，--tube，--scale，--points は .stl と .obj の出力にだけ使えます\n";
        return 2;
    }
    // Only an extension that ImageFileTypeOf recognises reaches the image path; any other exits
    // with 2 before Qt starts.
    if (ImageFileTypeOf(QString::fromStdString(options.output)) == ImageFileType::Unknown) {
        err << "出力ファイルの種類が分かりません（png, bmp, jpg, gif, svg, pdf, emf, wmf, stl, obj, html）: " << options.output
            << '\n';
        return 2;
    }
    // Export never needs a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    InitTokenTables();

    StreamMessages messages(err);
    Session session(messages);
    TDocument& doc = session.doc;
    // Returns 1 when the project cannot be opened.
    if (!session.Open(options.project)) return 1;
    ApplyParameters(doc, options);
    ApplyView(doc, options);
    session.SetDrawingSize(options.width, options.height);
    session.InvalidateAll();
    // The stickers floating over the graph belong to the picture; docked ones do not.
    TStickers stickers(doc, session.env, session.colours);
    stickers.Parse();
    // The drawing callback runs inside WriteImageFile: the graph first, then the floating stickers
    // over it, in the same order as the web page's overlay.
    const auto result = WriteImageFile(QString::fromStdString(options.output), options.width, options.height,
                                       [&](Canvas& canvas) {
                                           session.Draw(canvas);
                                           stickers.DrawOnto(canvas, 1, session.ctx.screenScale);
                                       });
    if (!result.ok) {
        // result.reason is appended in parentheses after the output name.
        err << "画像を保存できませんでした: " << options.output << " (" << result.reason.toStdString() << ")\n";
        return 1;
    }
    return 0;
}

}  // namespace vortan
