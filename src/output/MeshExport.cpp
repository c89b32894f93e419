/*
 * Saves the scene's figures as a mesh file and builds the report shown to the user. ExportMesh
 * checks the file's format, evaluates the figures, builds the mesh, rejects a build error or an
 * empty model, and writes the file. The success message gives the figure and triangle counts, the
 * size along x, y and z, and the figures left out with their reasons.
 */
#include "output/MeshExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "output/MeshFiles.h"
#include "session/Session.h"

namespace vortan {

namespace {

// Each byte becomes one UTF-16 unit, which is only correct for ASCII text.
std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// snprintf cuts the text to fit the 32-character buffer.
std::u16string Number(double value, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return Ascii(text);
}

// The model's extent along x, y and z.
std::u16string SizeText(const MeshModel& model) {
    MeshPoint lo{HUGE_VAL, HUGE_VAL, HUGE_VAL};
    MeshPoint hi = -lo;
    for (const MeshFigure& figure : model.figures) {
        for (const MeshPoint& p : figure.mesh.vertices) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    }
    // Without any vertex, lo stays infinite and the size text is empty.
    if (!(hi.x >= lo.x)) return u"";
    return Number(hi.x - lo.x, "%.1f") + u" × " + Number(hi.y - lo.y, "%.1f") + u" × " + Number(hi.z - lo.z, "%.1f") +
           u" mm";
}

// The line that names what was left out; empty when nothing was.
std::u16string LeftOutText(const MeshModel& model) {
    if (model.leftOut.empty()) return {};
    std::u16string text = u"\n出力しなかったもの: ";
    for (std::size_t i = 0; i < model.leftOut.size(); ++i) {
        if (i > 0) text += u"，";
        text += model.leftOut[i].name + u"（" + model.leftOut[i].reason + u"）";
    }
    return text;
}

}  // namespace

std::u16string MeshSavedMessage(const std::filesystem::path& file, const MeshModel& model) {
    return u"3Dモデルを保存しました: " + file.filename().u16string() + u"\n図形 " +
           Number(static_cast<double>(model.figures.size()), "%.0f") + u" 個，三角形 " +
           Number(static_cast<double>(model.TriangleCount()), "%.0f") + u" 個，大きさ " + SizeText(model) +
           LeftOutText(model);
}

MeshExportResult ExportMesh(Session& session, const std::filesystem::path& file, const MeshOptions& options) {
    // The format is checked first, so a file with the wrong extension costs no evaluation or mesh
    // building.
    if (MeshFormatOf(file) == MeshFormat::Unknown)
        return {false, u"3Dモデルは .stl か .obj のファイルに保存します: " + file.u16string()};
    session.picture.EvaluateFigures();
    SceneMeshResult built = BuildSceneMesh(session, options);
    if (!built.error.empty()) return {false, built.error};
    if (built.model.figures.empty())
        return {false,
                u"保存できる図形がありません（面積か体積のある図形が表示されていません）" + LeftOutText(built.model)};
    const MeshWriteResult written = WriteMeshFiles(file, built.model);
    if (!written.ok)
        return {false, u"ファイルに書き込めませんでした: " + file.u16string() + u" (" + Ascii(written.reason) + u")"};
    return {true, MeshSavedMessage(file, built.model)};
}

}  // namespace vortan
