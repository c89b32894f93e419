/*
 * Turns the session's current figures into a millimetre mesh model. SceneBuilder first walks the
 * figure slots and then the connected figures. Each one either adds a MeshFigure to model_ or
 * records, through LeaveOut, why it has no triangles. Positions come from the session's sampler
 * and are multiplied by scale_, which is the scale given in the options or else the default taken
 * from the view width. The first message written to error_ stops both loops and skips
 * CheckFigures. CheckFigures tests every vertex range and the soundness of each closed figure, and
 * keeps only the later of two figures with the same shape. When error_ is set, Build returns only
 * the message, with an empty model.
 */
#include "output/SceneMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "output/GridSheet.h"
#include "output/MeshSoundness.h"
#include "output/RoundSolids.h"
#include "output/SegmentMeshes.h"
#include "output/ShellThickening.h"
#include "session/Session.h"

namespace vortan {

namespace {

// Why a shown figure has no triangles (the connected figures' own reasons are beside their shapes).
constexpr char16_t kPoint[] = u"点";
constexpr char16_t kSequence[] = u"点列";
constexpr char16_t kLabel[] = u"ラベル";
constexpr char16_t kUndefined[] = u"定義されている所がない";
constexpr char16_t kSameShape[] = u" と同じ形";
constexpr char16_t kFolded[] = u" は折り返して自分自身に重なる所があるため，厚みを付けられません（厚み 0 なら面のまま保存できます）";

// Each byte is widened to one char16_t, so the result is right only for ASCII text such as
// snprintf output and digits.
std::u16string Ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

// %g keeps the text short: 0.5 gives "0.5 mm" and 2 gives "2 mm".
std::u16string Millimetres(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return Ascii(text) + u" mm";
}

// For example, n = 12 gives "L12".
std::u16string SegmentName(int n) { return u"L" + Ascii(std::to_string(n).c_str()); }

// A figure's front and back colours; white means "no colour", so the other one stands in.
void SetColours(MeshFigure& figure, std::int32_t front, std::int32_t back) {
    // With front kNoColour and back 3, both sides become 3; with both kNoColour, both stay
    // kNoColour.
    figure.frontColour = front != kNoColour ? front : back;
    figure.backColour = back != kNoColour ? back : figure.frontColour;
}

class SceneBuilder {
public:
    // A millimetresPerUnit that is not positive, including the default 0, falls back to the view's
    // default scale.
    SceneBuilder(const Session& session, const MeshOptions& options)
        : session_(session),
          doc_(session.doc),
          options_(options),
          scale_(options.millimetresPerUnit > 0 ? options.millimetresPerUnit : DefaultMillimetresPerUnit(doc_.view)) {}

    SceneMeshResult Build() {
        // Slots run from 1 to kFigureCount, and segments from 1 to the smaller of LastNo and
        // kMaxSegments; each loop stops as soon as error_ is set, so the first message is the one
        // reported.
        for (int slot = 1; slot <= kFigureCount && error_.empty(); ++slot) AddFigure(slot);
        for (int n = 1; n <= doc_.Segments.LastNo && n <= kMaxSegments && error_.empty(); ++n) AddSegment(n);
        if (error_.empty()) CheckFigures();
        if (!error_.empty()) return {{}, error_};
        return {std::move(model_), {}};
    }

private:
    // ---- figures P ... O ----

    void AddFigure(int slot) {
        const TPointFunction& figure = doc_.PointFunctions[static_cast<std::size_t>(slot)];
        // Empty or hidden figures get neither triangles nor an omission entry.
        if (figure.kind == KindEmpty || !figure.visible) return;
        const std::u16string name(1, TDocument::LetterOfFigure(slot));
        const TPointValue& state = session_.sampler.Pntvalue[static_cast<std::size_t>(slot)];
        const Tlocus& locus = session_.sampler.LocusValue[static_cast<std::size_t>(slot)];
        switch (figure.kind) {
        case KindPoint: AddPoint(name, figure, state); break;
        case KindSphere: AddSphereFigure(name, figure, state); break;
        case KindPointSequence:
            // Point sequences never get triangles; they are listed as left out only when they have
            // samples.
            if (locus.SampleCount() > 0) LeaveOut(name, kSequence);
            break;
        case KindCurve: AddCurve(name, figure, locus); break;
        case KindSurface: AddSurface(name, figure, locus); break;
        default: break;
        }
        // A shown caption becomes no triangles, so it is recorded as left out, but only for
        // effective figures other than point sequences.
        if (figure.kind != KindPointSequence && figure.LabelPos > 0 && !figure.Caption.empty() && state.effective)
            LeaveOut(name, kLabel);
    }

    void AddPoint(const std::u16string& name, const TPointFunction& figure, const TPointValue& state) {
        // Points that are not effective, or have no colour, are skipped silently; a pointRadius
        // that is zero, negative or NaN fails the > test and records the point as left out.
        if (!state.effective || figure.PColorNo == kNoColour) return;
        if (!(options_.pointRadius > 0)) {
            LeaveOut(name, kPoint);
            return;
        }
        MeshPoint centre;
        if (!Position(name, state, centre)) return;
        MeshFigure& out = NewFigure(name, figure.PColorNo, figure.PColorNo, true);
        out.mesh = SphereMesh(centre, options_.pointRadius);
    }

    void AddSphereFigure(const std::u16string& name, const TPointFunction& figure, const TPointValue& state) {
        if (!state.effective || (figure.RcolorNo == kNoColour && figure.R2Colorno == kNoColour)) return;
        MeshPoint centre;
        if (!Position(name, state, centre)) return;
        // The radius is |prv| in picture units times scale_; the back takes the second colour only
        // when front and back colouring is on.
        AddSphere(name, centre, std::fabs(static_cast<double>(state.prv * scale_)), figure.RcolorNo,
                  figure.FrontBackOn ? figure.R2Colorno : figure.RcolorNo);
    }

    void AddSphere(const std::u16string& name, const MeshPoint& centre, double radius, std::int32_t front,
                   std::int32_t back) {
        // Written as a negated > test so that NaN also counts as no size.
        if (!(radius > 0)) {
            LeaveOut(name, kNoSizeReason);
            return;
        }
        // A radius at or beyond kCoordinateLimit fails the whole build through TooLarge instead of
        // being left out.
        if (!(radius < kCoordinateLimit)) {
            TooLarge(name);
            return;
        }
        MeshFigure& out = NewFigure(name, front, back, true);
        out.mesh = SphereMesh(centre, radius);
    }

    // Each defined stretch of the curve becomes a tube of its own.
    void AddCurve(const std::u16string& name, const TPointFunction& figure, const Tlocus& locus) {
        if (figure.RcolorNo == kNoColour || locus.dimension != 1) return;
        // Pdata is used from index 1, so a vector of size N holds N-1 points; count clamps
        // lastPointNo into that range, e.g. lastPointNo 200 with 101 entries gives 100.
        const int available = locus.Pdata.empty() ? 0 : static_cast<int>(locus.Pdata.size()) - 1;
        const int count = std::clamp(locus.lastPointNo, 0, available);
        MeshPart tubes;
        std::vector<MeshPoint> run;
        // The extra pass k = count+1 counts as undefined and flushes the last run. Each undefined
        // point ends a run: points 1–3 defined, 4 undefined and 5–6 defined give two tubes.
        for (int k = 1; k <= count + 1; ++k) {
            const bool defined = k <= count && locus.Pdata[static_cast<std::size_t>(k)].effective;
            if (defined) {
                const TLocusPoint& s = locus.Pdata[static_cast<std::size_t>(k)];
                MeshPoint p;
                if (!ToMillimetres(s.pxv, s.pyv, s.pzv, scale_, p)) {
                    TooLarge(name);
                    return;
                }
                run.push_back(p);
                continue;
            }
            // A run without length, such as an empty or one-point run, adds no triangles, since
            // TubeMesh returns nothing for it.
            tubes.Append(TubeMesh(run, options_.tubeRadius));
            run.clear();
        }
        // Samples with no triangles mean that no defined stretch had length; a curve with count 0
        // is skipped without an entry.
        if (tubes.triangles.empty()) {
            if (count > 0) LeaveOut(name, kUndefined);
            return;
        }
        MeshFigure& out = NewFigure(name, figure.RcolorNo, figure.RcolorNo, true);
        out.mesh = std::move(tubes);
    }

    void AddSurface(const std::u16string& name, const TPointFunction& figure, const Tlocus& locus) {
        // With front and back colouring on, either colour shows the surface; otherwise only the
        // first colour does.
        const bool shown = figure.FrontBackOn ? figure.RcolorNo != kNoColour || figure.R2Colorno != kNoColour
                                              : figure.RcolorNo != kNoColour;
        // A surface with both LineOff1 and Lineoff2 set is skipped like an uncoloured one.
        if (!shown || (figure.LineOff1 && figure.Lineoff2)) return;
        GridSheet grid = BuildGridSheet(locus, scale_);
        if (grid.tooLarge) {
            TooLarge(name);
            return;
        }
        if (grid.sheet.triangles.empty()) {
            LeaveOut(name, kUndefined);
            return;
        }
        const std::int32_t back = figure.FrontBackOn ? figure.R2Colorno : figure.RcolorNo;
        // With no positive thickness, the surface stays an open sheet and is marked not closed, so
        // CheckFigures skips its solid test.
        if (!(options_.thickness > 0)) {
            MeshFigure& out = NewFigure(name, figure.RcolorNo, back, false);
            out.mesh = std::move(grid.sheet);
            return;
        }
        // A twisted grid has no separate back side to offset, so this fails the whole build rather
        // than leaving the surface out.
        if (grid.twisted) {
            error_ = u"曲面 " + name + u" は表と裏がつながっている（メビウスの帯のような）ため，厚みを付けられません";
            return;
        }
        ThickenedShell shell = ThickenSheet(grid.sheet, options_.thickness);
        if (shell.problem != ThickeningProblem::None) {
            error_ = ThickeningMessage(u"曲面 " + name, shell.problem);
            return;
        }
        MeshFigure& out = NewFigure(name, figure.RcolorNo, back, true);
        out.mesh = std::move(shell.shell);
    }

    std::u16string ThickeningMessage(const std::u16string& what, ThickeningProblem problem) const {
        const std::u16string thickness = Millimetres(options_.thickness);
        switch (problem) {
        case ThickeningProblem::Folded:
            return what + kFolded;
        case ThickeningProblem::TooThick:
            return u"厚み " + thickness + u" は" + what + u" の曲がり方に対して大きすぎます（内側が裏返ります）";
        case ThickeningProblem::LargerThanSheet:
            return u"厚み " + thickness + u" は" + what + u" の大きさを超えています";
        default: return what + u" に厚みを付けられません";
        }
    }

    // ---- connected figures L1 ... L60 ----

    void AddSegment(int n) {
        const Tsegment& seg = doc_.Segments.Data[static_cast<std::size_t>(n)];
        // Hidden segments, segments whose end points are not effective and segments with neither
        // colour are skipped without an entry.
        if (!seg.visible || !session_.segments.GetEndPointPosEffect(n)) return;
        if (seg.colorno == kNoColour && seg.DcolorNO == kNoColour) return;
        const std::u16string name = SegmentName(n);
        std::vector<MeshPoint> v;
        // seg.vertex is read from index 1 up to the first 0 or kMaxVertices; each entry is a
        // figure slot whose sampled position is used.
        for (int i = 1; i <= kMaxVertices && seg.vertex[static_cast<std::size_t>(i)] != 0; ++i) {
            MeshPoint p;
            if (!Position(name, session_.sampler.Pntvalue[seg.vertex[static_cast<std::size_t>(i)]], p)) return;
            v.push_back(p);
        }
        // A D colour, when set, takes precedence over the plain colour of the same side.
        const std::int32_t front = seg.DcolorNO != kNoColour ? seg.DcolorNO : seg.colorno;
        const std::int32_t second = seg.Dcolor2no != kNoColour ? seg.Dcolor2no : seg.color2no;
        MeshFigure figure;
        figure.name = name;
        SetColours(figure, front, seg.frontBackOn ? second : front);
        figure.closed = true;
        SegmentMesh built = BuildSegmentMesh(seg, v, options_, BoxHalf());
        if (built.tooLarge) {
            TooLarge(name);
            return;
        }
        std::u16string reason = built.reason;
        figure.mesh = std::move(built.mesh);
        // Shape builders can return no reason and still no triangles (a sphere of radius 0), so
        // that case is recorded as having no size here.
        if (reason.empty() && figure.mesh.triangles.empty()) reason = kNoSizeReason;
        if (!reason.empty()) {
            LeaveOut(name, reason);
        } else {
            model_.figures.push_back(std::move(figure));
        }
        // Captions on planes are not reported as left out; those on every other segment type are.
        if (seg.labelpos >= 1 && !seg.caption.empty() && seg.SegType != ShapePlane) LeaveOut(name, kLabel);
    }

    // ---- common ----

    double BoxHalf() const { return 5 * std::fabs(static_cast<double>(doc_.view.width)) * scale_; }

    bool Position(const std::u16string& name, const TPointValue& state, MeshPoint& p) {
        // On failure the error is already recorded, so callers only need to return.
        if (ToMillimetres(state.pxv, state.Pyv, state.Pzv, scale_, p)) return true;
        TooLarge(name);
        return false;
    }

    void TooLarge(const std::u16string& name) {
        // Only the first error is kept; later calls change nothing.
        if (error_.empty())
            error_ = u"図形 " + name + u" の座標が大きすぎます（±" +
                     Ascii(std::to_string(std::lround(kCoordinateLimit)).c_str()) +
                     u" mm を超えます）。縮尺を小さくしてください";
    }

    // The returned reference points into model_.figures and stays valid only until the next
    // emplace_back, so callers fill it at once.
    MeshFigure& NewFigure(const std::u16string& name, std::int32_t front, std::int32_t back, bool closed) {
        MeshFigure& figure = model_.figures.emplace_back();
        figure.name = name;
        SetColours(figure, front, back);
        figure.closed = closed;
        return figure;
    }

    // One entry per figure, its reasons joined.
    void LeaveOut(const std::u16string& name, const std::u16string& reason) {
        // Entries are keyed by name; a reason already contained in the entry is not repeated, and
        // others are appended after a separator, so a figure with a label and no defined points
        // gets one entry with both reasons.
        for (MeshOmission& o : model_.leftOut) {
            if (o.name != name) continue;
            if (o.reason.find(reason) == std::u16string::npos) o.reason += u"，" + reason;
            return;
        }
        model_.leftOut.push_back({name, reason});
    }

    // Coordinates in range, and every closed figure a sound solid as its file will store it.
    void CheckFigures() {
        // Figures that pass are moved into kept, which then replaces model_.figures; figures that
        // are left out are dropped.
        std::vector<MeshFigure> kept;
        for (MeshFigure& figure : model_.figures) {
            const bool inRange =
                std::all_of(figure.mesh.vertices.begin(), figure.mesh.vertices.end(), [](const MeshPoint& p) {
                    return std::fabs(p.x) <= kCoordinateLimit && std::fabs(p.y) <= kCoordinateLimit &&
                           std::fabs(p.z) <= kCoordinateLimit;
                });
            if (!inRange) {
                TooLarge(figure.name);
                // Returning here leaves model_ half moved, but Build then discards it because
                // error_ is set.
                return;
            }
            // A closed surface is a thickened shell, so its failure stops the build; any other
            // closed figure is only left out with kNotSolidReason.
            if (figure.closed && !CheckSoundness(figure.mesh).ClosedSolid()) {
                if (IsSurface(figure.name)) {
                    error_ =
                        u"曲面 " + figure.name + u" を閉じた立体にできませんでした（定義されない所の縁などが原因です）";
                    return;
                }
                LeaveOut(figure.name, kNotSolidReason);
                continue;
            }
            // The comparison runs before the push, so a later figure replaces an earlier one with
            // the same shape.
            DropSameShape(kept, figure);
            kept.push_back(std::move(figure));
        }
        model_.figures = std::move(kept);
    }

    // Two figures of one shape (a polygon drawn on the plane through its corners) would
    // be two solids in one place; the one drawn on top is kept.
    void DropSameShape(std::vector<MeshFigure>& kept, const MeshFigure& figure) {
        TriangleSoup key;
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            if (it->mesh.triangles.size() != figure.mesh.triangles.size()) continue;
            // The sorted key is built lazily, only when some kept figure has the same triangle
            // count; sorting both soups makes the comparison independent of triangle order.
            if (key.empty()) {
                key = ToSoup(figure.mesh);
                std::sort(key.begin(), key.end());
            }
            TriangleSoup other = ToSoup(it->mesh);
            std::sort(other.begin(), other.end());
            if (other != key) continue;
            LeaveOut(it->name, figure.name + kSameShape);
            // erase invalidates it, so the loop returns at once; at most one earlier figure is
            // dropped per call.
            kept.erase(it);
            return;
        }
    }

    bool IsSurface(const std::u16string& name) const {
        // Only single-letter names can name figure slots; segment names like "L3" give slot 0 and
        // so are never surfaces.
        const int slot = name.size() == 1 ? doc_.FigureByLetter(name[0]) : 0;
        return slot > 0 && doc_.PointFunctions[static_cast<std::size_t>(slot)].kind == KindSurface;
    }

    const Session& session_;
    const TDocument& doc_;
    MeshOptions options_;
    double scale_;
    MeshModel model_;
    std::u16string error_;
};

}  // namespace

double DefaultMillimetresPerUnit(const TViewSettings& view) {
    const double unit = std::fabs(static_cast<double>(view.width));
    // A zero or non-finite width is treated as width 1, giving 100/11.2 ≈ 8.93 mm per unit.
    return unit > 0 && std::isfinite(unit) ? kDefaultAxisLength / (11.2 * unit) : kDefaultAxisLength / 11.2;
}

SceneMeshResult BuildSceneMesh(const Session& session, const MeshOptions& options) {
    return SceneBuilder(session, options).Build();
}

}  // namespace vortan
