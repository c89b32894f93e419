/*
 * Implements two command-line project commands that need no window, and both read the project
 * through OpenProject with messages sent to the error stream. RunOpenCommand prints one summary
 * line with counts of surfaces, curves, points, defined functions and connected figures.
 * RunResaveCommand writes the project it read to a second file with SaveProjectAs. Figures are
 * counted by kind over slots 1 to kFigureCount, skipping empty slots and an origin that still has
 * its initial look.
 */
#include "app/ProjectCommand.h"

#include <ostream>

#include "app/StreamMessages.h"
#include "document/Document.h"
#include "document/ProjectFiles.h"
#include "formula/TextCodec.h"

namespace vortan {

namespace {

struct FigureCounts {
    int surfaces = 0;
    int curves = 0;
    int points = 0;
};

// The origin counts only once it has a row of its own, i.e. it no longer has its initial look.
bool OriginShown(const TPointFunction& origin) {
    // E.g. an origin point with label position 0 and no colour is still the default and is not
    // counted; a different kind, label position or colour makes it count.
    return origin.kind != KindEmpty &&
           !(origin.kind == KindPoint && origin.LabelPos == 0 && origin.PColorNo == kNoColour);
}

FigureCounts CountFigures(const TDocument& doc) {
    FigureCounts counts;
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        const TPointFunction& f = doc.PointFunctions[static_cast<std::size_t>(slot)];
        // Slots run from 1 to kFigureCount, so index 0 is never counted.
        if (f.kind == KindEmpty || (slot == kOriginSlot && !OriginShown(f))) continue;
        // Point sequences count with curves; any other non-empty kind counts under points and
        // spheres.
        if (f.kind == KindSurface)
            ++counts.surfaces;
        else if (f.kind == KindCurve || f.kind == KindPointSequence)
            ++counts.curves;
        else
            ++counts.points;
    }
    return counts;
}

std::string Summary(const TProject& project, const TDocument& doc) {
    const FigureCounts figures = CountFigures(doc);
    int functions = 0;
    // A user function counts as defined when its text is not empty.
    for (int i = 1; i <= kUserFunctionCount; ++i)
        if (!doc.UserFunctions[static_cast<std::size_t>(i)].TextType.empty()) ++functions;
    return project.file.string() + ": 曲面 " + std::to_string(figures.surfaces) + ", 曲線 " +
           std::to_string(figures.curves) + ", 点・球 " + std::to_string(figures.points) + ", 関数定義 " +
           std::to_string(functions) + ", 連結図形 " + std::to_string(doc.Segments.LastNo);
}

std::string JoinedArguments(const std::vector<std::string>& args) {
    std::string name;
    // Arguments are joined with single spaces so a file name split by the shell still names one
    // file, e.g. {"my", "graph"} gives "my graph".
    for (const auto& a : args) name += (name.empty() ? "" : " ") + a;
    return name;
}

}  // namespace

int RunOpenCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    StreamMessages messages(err);
    TDocument doc;
    TProject project;
    if (!OpenProject(project, doc, JoinedArguments(args), messages)) return 1;
    out << Summary(project, doc) << '\n';
    return 0;
}

int RunResaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    // The flag may stand anywhere; exactly two other arguments must remain, the input first, then
    // the output.
    for (const auto& a : args)
        if (a != "--resave") files.push_back(a);
    if (files.size() != 2) {
        err << "--resave には読み込むファイルと書き出すファイルを指定してください\n";
        return 2;
    }
    StreamMessages messages(err);
    TDocument doc;
    TProject project;
    if (!OpenProject(project, doc, files[0], messages)) return 1;
    if (!SaveProjectAs(project, doc, files[1], messages)) return 1;
    out << project.file.string() << '\n';
    return 0;
}

}  // namespace vortan
