#include "app/ExportCommand.h"

#include <QGuiApplication>
#include <QString>

#include <cstdlib>
#include <ostream>
#include <sstream>

#include "app/StreamMessages.h"
#include "document/Document.h"
#include "formula/NumberFormat.h"
#include "formula/TextCodec.h"
#include "formula/TokenTable.h"
#include "notes/Stickers.h"
#include "platform/ImageOutput.h"
#include "session/Session.h"

namespace vortan {

namespace {

struct ExportOptions {
    std::string output;
    std::string project;
    int width = 800;
    int height = 600;
    std::vector<std::pair<int, Real>> parameters;  // slot, value
    bool haveView = false;
    Real view[4] = {};
};

bool ParseReal(const std::string& text, Real& value) { return ParseNumber(Utf8ToUtf16(text), value); }

bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find_first_of("xX");
    Real rw = 0, rh = 0;
    if (x == std::string::npos || !ParseReal(text.substr(0, x), rw) || !ParseReal(text.substr(x + 1), rh)) return false;
    if (rw < 16 || rh < 16 || rw > 20000 || rh > 20000 || rw != static_cast<int>(rw) || rh != static_cast<int>(rh))
        return false;
    w = static_cast<int>(rw);
    h = static_cast<int>(rh);
    return true;
}

bool ParseParameter(const std::string& text, std::pair<int, Real>& out) {
    const std::u16string letters = kParameterLetters;
    const auto eq = text.find('=');
    if (eq != 1) return false;
    const auto slot = letters.find(static_cast<char16_t>(text[0]));
    Real v = 0;
    if (slot == std::u16string::npos || !ParseReal(text.substr(2), v)) return false;
    out = {static_cast<int>(slot) + 1, v};
    return true;
}

bool ParseView(const std::string& text, Real (&view)[4]) {
    std::stringstream in(text);
    std::string item;
    int n = 0;
    while (std::getline(in, item, ',')) {
        if (n == 4 || !ParseReal(item, view[n])) return false;
        ++n;
    }
    return n == 4;
}

bool ParseOptions(const std::vector<std::string>& args, ExportOptions& o, std::ostream& err) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--export") continue;
        const bool hasValue = i + 1 < args.size();
        if (a == "--size") {
            if (!hasValue || !ParseSize(args[++i], o.width, o.height)) {
                err << "--size には 幅x高さ（16～20000）を指定してください\n";
                return false;
            }
        } else if (a == "--set") {
            std::pair<int, Real> p;
            if (!hasValue || !ParseParameter(args[++i], p)) {
                err << "--set には a=2 のようにパラメータと数値を指定してください\n";
                return false;
            }
            o.parameters.push_back(p);
        } else if (a == "--view") {
            if (!hasValue || !ParseView(args[++i], o.view)) {
                err << "--view には 水平角,垂直角,距離,視野角 を指定してください\n";
                return false;
            }
            o.haveView = true;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) {
        err << "使い方: vortan3d --export 出力ファイル プロジェクト.vt3 [--size 幅x高さ] [--set a=2] [--view H,V,D,A]\n";
        return false;
    }
    o.output = positional[0];
    o.project = positional[1];
    return true;
}

}  // namespace

int RunExportCommand(int argc, char** argv, const std::vector<std::string>& args, std::ostream& err) {
    ExportOptions options;
    if (!ParseOptions(args, options, err)) return 2;
    if (ImageFileTypeOf(QString::fromStdString(options.output)) == ImageFileType::Unknown) {
        err << "出力ファイルの種類が分かりません（png, bmp, jpg, gif, svg, pdf, emf, wmf）: " << options.output << '\n';
        return 2;
    }
    // Export never needs a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    InitTokenTables();

    StreamMessages messages(err);
    Session session(messages);
    TDocument& doc = session.doc;
    if (!session.Open(options.project)) return 1;
    for (const auto& [slot, value] : options.parameters) doc.Params(slot).value = value;
    if (options.haveView) {
        doc.view.ViewH = options.view[0];
        doc.view.ViewV = options.view[1];
        doc.view.ViewD = options.view[2];
        doc.view.ViewA = options.view[3];
    }
    session.SetDrawingSize(options.width, options.height);
    session.InvalidateAll();
    // The stickers floating over the graph belong to the picture; docked ones do not.
    TStickers stickers(doc, session.env, session.colours);
    stickers.Parse();
    const auto result = WriteImageFile(QString::fromStdString(options.output), options.width, options.height,
                                       [&](Canvas& canvas) {
                                           session.Draw(canvas);
                                           stickers.DrawOnto(canvas, 1, session.ctx.screenScale);
                                       });
    if (!result.ok) {
        err << "画像を保存できませんでした: " << options.output << " (" << result.reason.toStdString() << ")\n";
        return 1;
    }
    return 0;
}

}  // namespace vortan
