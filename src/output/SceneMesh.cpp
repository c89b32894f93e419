#include "output/SceneMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "output/GridSheet.h"
#include "output/MeshSoundness.h"
#include "output/Polyhedra.h"
#include "output/RoundSolids.h"
#include "output/ShellThickening.h"
#include "session/Session.h"
#include "view/ConnectedFigureGeometry.h"

namespace vortan {

namespace {

// Why a shown figure has no triangles.
constexpr char16_t kPoint[] = u"点";
constexpr char16_t kSequence[] = u"点列";
constexpr char16_t kLabel[] = u"ラベル";
constexpr char16_t kMark[] = u"角の印";
constexpr char16_t kUndefined[] = u"定義されている所がない";
constexpr char16_t kNoSize[] = u"長さも面積も体積もない";
constexpr char16_t kOutside[] = u"表示範囲の外";
constexpr char16_t kNotSolid[] = u"閉じた立体にできない";
constexpr char16_t kPlateTooThin[] = u"厚みより小さい";
constexpr char16_t kSameShape[] = u" と同じ形";

std::u16string Ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

std::u16string Millimetres(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return Ascii(text) + u" mm";
}

std::u16string SegmentName(int n) { return u"L" + Ascii(std::to_string(n).c_str()); }

// A figure's front and back colours; white means "no colour", so the other one stands in.
void SetColours(MeshFigure& figure, std::int32_t front, std::int32_t back) {
    figure.frontColour = front != kNoColour ? front : back;
    figure.backColour = back != kNoColour ? back : figure.frontColour;
}

class SceneBuilder {
public:
    SceneBuilder(const Session& session, const MeshOptions& options)
        : session_(session),
          doc_(session.doc),
          options_(options),
          scale_(options.millimetresPerUnit > 0 ? options.millimetresPerUnit : DefaultMillimetresPerUnit(doc_.view)) {}

    SceneMeshResult Build() {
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
        if (figure.kind == KindEmpty || !figure.visible) return;
        const std::u16string name(1, TDocument::LetterOfFigure(slot));
        const TPointValue& state = session_.sampler.Pntvalue[static_cast<std::size_t>(slot)];
        const Tlocus& locus = session_.sampler.LocusValue[static_cast<std::size_t>(slot)];
        switch (figure.kind) {
        case KindPoint: AddPoint(name, figure, state); break;
        case KindSphere: AddSphereFigure(name, figure, state); break;
        case KindPointSequence:
            if (locus.SampleCount() > 0) LeaveOut(name, kSequence);
            break;
        case KindCurve: AddCurve(name, figure, locus); break;
        case KindSurface: AddSurface(name, figure, locus); break;
        default: break;
        }
        if (figure.kind != KindPointSequence && figure.LabelPos > 0 && !figure.Caption.empty() && state.effective)
            LeaveOut(name, kLabel);
    }

    void AddPoint(const std::u16string& name, const TPointFunction& figure, const TPointValue& state) {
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
        AddSphere(name, centre, std::fabs(static_cast<double>(state.prv * scale_)), figure.RcolorNo,
                  figure.FrontBackOn ? figure.R2Colorno : figure.RcolorNo);
    }

    void AddSphere(const std::u16string& name, const MeshPoint& centre, double radius, std::int32_t front,
                   std::int32_t back) {
        if (!(radius > 0)) {
            LeaveOut(name, kNoSize);
            return;
        }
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
        const int available = locus.Pdata.empty() ? 0 : static_cast<int>(locus.Pdata.size()) - 1;
        const int count = std::clamp(locus.lastPointNo, 0, available);
        MeshPart tubes;
        std::vector<MeshPoint> run;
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
            tubes.Append(TubeMesh(run, options_.tubeRadius));
            run.clear();
        }
        if (tubes.triangles.empty()) {
            if (count > 0) LeaveOut(name, kUndefined);
            return;
        }
        MeshFigure& out = NewFigure(name, figure.RcolorNo, figure.RcolorNo, true);
        out.mesh = std::move(tubes);
    }

    void AddSurface(const std::u16string& name, const TPointFunction& figure, const Tlocus& locus) {
        const bool shown = figure.FrontBackOn ? figure.RcolorNo != kNoColour || figure.R2Colorno != kNoColour
                                              : figure.RcolorNo != kNoColour;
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
        if (!(options_.thickness > 0)) {
            MeshFigure& out = NewFigure(name, figure.RcolorNo, back, false);
            out.mesh = std::move(grid.sheet);
            return;
        }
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
            return what + u" は折り返して自分自身に重なる所があるため，厚みを付けられません（厚み 0 なら面のまま保存できます）";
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
        if (!seg.visible || !session_.segments.GetEndPointPosEffect(n)) return;
        if (seg.colorno == kNoColour && seg.DcolorNO == kNoColour) return;
        const std::u16string name = SegmentName(n);
        std::vector<MeshPoint> v;
        for (int i = 1; i <= kMaxVertices && seg.vertex[static_cast<std::size_t>(i)] != 0; ++i) {
            MeshPoint p;
            if (!Position(name, session_.sampler.Pntvalue[seg.vertex[static_cast<std::size_t>(i)]], p)) return;
            v.push_back(p);
        }
        const std::int32_t front = seg.DcolorNO != kNoColour ? seg.DcolorNO : seg.colorno;
        const std::int32_t second = seg.Dcolor2no != kNoColour ? seg.Dcolor2no : seg.color2no;
        MeshFigure figure;
        figure.name = name;
        SetColours(figure, front, seg.frontBackOn ? second : front);
        figure.closed = true;
        std::u16string reason = BuildSegment(name, seg, v, figure.mesh);
        if (!error_.empty()) return;
        if (reason.empty() && figure.mesh.triangles.empty()) reason = kNoSize;
        if (!reason.empty()) {
            LeaveOut(name, reason);
        } else {
            model_.figures.push_back(std::move(figure));
        }
        if (seg.labelpos >= 1 && !seg.caption.empty() && seg.SegType != ShapePlane) LeaveOut(name, kLabel);
    }

    // The triangles of one connected figure; a reason when it has none.
    std::u16string BuildSegment(const std::u16string& name, const Tsegment& seg, const std::vector<MeshPoint>& v,
                                MeshPart& mesh) {
        const double R = options_.tubeRadius;
        switch (seg.SegType) {
        case ShapeSegment: mesh = RodMesh(v[0], v[1], R, false); return {};
        case ShapeArrow: mesh = RodMesh(v[0], v[1], R, true); return {};
        case ShapeLine:
        case ShapeRay: return BuildLine(seg.SegType == ShapeRay, v[0], v[1], mesh);
        case ShapeRectangle: return BuildBox(v[0], v[1], mesh);
        case ShapePolyline:
            for (std::size_t i = 0; i + 1 < v.size(); ++i) mesh.Append(RodMesh(v[i], v[i + 1], R, false));
            for (std::size_t i = 1; i + 1 < v.size(); ++i) mesh.Append(SphereMesh(v[i], R));
            return {};
        case ShapePolygon: return BuildPlate(v, mesh);
        case ShapeArc:
        case ShapeCircle: return BuildArc(seg, v, mesh);
        case ShapePyramid: {
            const std::vector<MeshPoint> base(v.begin() + 1, v.end());
            mesh = PyramidMesh(v[0], base);
            return mesh.triangles.empty() ? kNoSize : std::u16string{};
        }
        case ShapePrism: {
            std::vector<MeshPoint> bottom, top;
            for (std::size_t k = 0; k + 1 < v.size(); k += 2) {
                bottom.push_back(v[k]);
                top.push_back(v[k + 1]);
            }
            mesh = PrismMesh(bottom, top);
            return mesh.triangles.empty() ? kNoSize : std::u16string{};
        }
        case ShapeSphere: {
            const double radius = Length(v[1] - v[0]);
            if (!(radius < kCoordinateLimit)) {
                TooLarge(name);
                return {};
            }
            mesh = radius > 0 ? SphereMesh(v[0], radius) : MeshPart{};
            return {};
        }
        case ShapePlane: return BuildPlane(seg, v, mesh);
        case ShapeAngle:
        case ShapeRightAngle: return kMark;
        default: return kNoSize;
        }
    }

    // Straight lines and rays end where they leave the box of the picture's axes.
    std::u16string BuildLine(bool ray, const MeshPoint& a, const MeshPoint& b, MeshPart& mesh) {
        const MeshPoint d = b - a;
        if (!(Length(d) > 0)) return kNoSize;
        const double A = BoxHalf();
        double low = ray ? 0 : -HUGE_VAL, high = HUGE_VAL;
        const double from[3] = {a.x, a.y, a.z}, along[3] = {d.x, d.y, d.z};
        for (int k = 0; k < 3; ++k) {
            if (along[k] == 0) {
                if (std::fabs(from[k]) > A) return kOutside;
                continue;
            }
            const double s1 = (-A - from[k]) / along[k], s2 = (A - from[k]) / along[k];
            low = std::max(low, std::min(s1, s2));
            high = std::min(high, std::max(s1, s2));
        }
        if (!(low < high)) return kOutside;
        mesh = RodMesh(a + low * d, a + high * d, options_.tubeRadius, false);
        return {};
    }

    // A box; flat in one direction it is a rectangle plate, flatter still it has no size.
    std::u16string BuildBox(const MeshPoint& p, const MeshPoint& q, MeshPart& mesh) {
        const MeshPoint lo{std::min(p.x, q.x), std::min(p.y, q.y), std::min(p.z, q.z)};
        const MeshPoint hi{std::max(p.x, q.x), std::max(p.y, q.y), std::max(p.z, q.z)};
        const MeshPoint size = hi - lo;
        const int flat = (size.x == 0) + (size.y == 0) + (size.z == 0);
        if (flat == 0) {
            mesh = BoxMesh(lo, hi);
            return {};
        }
        if (flat > 1) return kNoSize;
        std::vector<MeshPoint> rectangle;
        if (size.x == 0) {
            rectangle = {{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}};
        } else if (size.y == 0) {
            rectangle = {{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}};
        } else {
            rectangle = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}};
        }
        return BuildPlate(rectangle, mesh);
    }

    // Arcs and circles are tubes; filled, their sector or disc is a plate as well.
    std::u16string BuildArc(const Tsegment& seg, const std::vector<MeshPoint>& v, MeshPart& mesh) {
        const auto world = [](const MeshPoint& p) { return Vec3{p.x, p.y, p.z}; };
        const std::optional<TArcFrame> frame = ArcFrame(world(v[0]), world(v[1]), world(v[2]));
        if (!frame) return kNoSize;
        const bool circle = seg.SegType == ShapeCircle;
        const Real sweep = circle ? 2 * std::numbers::pi_v<Real> : AngleBetween(frame->a, frame->b);
        const int count = circle ? 91 : ArcPointCount(sweep);
        std::vector<MeshPoint> points;
        for (const Vec3& p : ArcPoints(frame->centre, frame->a, frame->axis, sweep, count, count - 1))
            points.push_back({static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z)});
        mesh = TubeMesh(points, options_.tubeRadius);
        if (seg.option1 && !circle) {
            mesh.Append(RodMesh(v[1], v[0], options_.tubeRadius, false));
            mesh.Append(RodMesh(v[0], v[2], options_.tubeRadius, false));
        }
        if (seg.DcolorNO != kNoColour) {
            std::vector<MeshPoint> area = points;
            if (circle) {
                area.pop_back();
            } else {
                area.insert(area.begin(), v[0]);
            }
            MeshPart plate;
            if (BuildPlate(area, plate).empty()) mesh.Append(plate);
        }
        return {};
    }

    std::u16string BuildPlane(const Tsegment& seg, const std::vector<MeshPoint>& v, MeshPart& mesh) {
        const MeshPoint n = Cross(v[1] - v[0], v[2] - v[0]);
        if (!(Length(n) > 0)) return kNoSize;
        const double A = BoxHalf();
        std::vector<MeshPoint> polygon;
        for (const Vec3& p : PlaneInBox({v[0].x, v[0].y, v[0].z}, {n.x, n.y, n.z}, seg.option1 ? 0 : -A, A))
            polygon.push_back({static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z)});
        if (polygon.empty()) return kOutside;
        // The box gives the polygon's corners in some order; the plane's front is where n points.
        const std::vector<std::array<std::uint32_t, 3>> triangles = TriangulatePolygon(polygon);
        if (!triangles.empty()) {
            const auto& t = triangles.front();
            if (Dot(Cross(polygon[t[1]] - polygon[t[0]], polygon[t[2]] - polygon[t[0]]), n) < 0)
                std::reverse(polygon.begin(), polygon.end());
        }
        return BuildPlate(polygon, mesh);
    }

    // A flat figure as a plate of the given thickness (or the default one), its back
    // side facing away from the front of the figure.
    std::u16string BuildPlate(const std::vector<MeshPoint>& polygon, MeshPart& mesh) {
        const MeshPart sheet = PolygonSheet(polygon);
        if (sheet.triangles.empty()) return kNoSize;
        const double thickness = options_.thickness > 0 ? options_.thickness : kDefaultPlateThickness;
        ThickenedShell plate = ThickenSheet(sheet, thickness);
        if (plate.problem == ThickeningProblem::LargerThanSheet) return kPlateTooThin;
        if (plate.problem != ThickeningProblem::None) return kNotSolid;
        mesh = std::move(plate.shell);
        return {};
    }

    // ---- common ----

    double BoxHalf() const { return 5 * std::fabs(static_cast<double>(doc_.view.width)) * scale_; }

    bool Position(const std::u16string& name, const TPointValue& state, MeshPoint& p) {
        if (ToMillimetres(state.pxv, state.Pyv, state.Pzv, scale_, p)) return true;
        TooLarge(name);
        return false;
    }

    void TooLarge(const std::u16string& name) {
        if (error_.empty())
            error_ = u"図形 " + name + u" の座標が大きすぎます（±" + Ascii(std::to_string(std::lround(kCoordinateLimit)).c_str()) +
                     u" mm を超えます）。縮尺を小さくしてください";
    }

    MeshFigure& NewFigure(const std::u16string& name, std::int32_t front, std::int32_t back, bool closed) {
        MeshFigure& figure = model_.figures.emplace_back();
        figure.name = name;
        SetColours(figure, front, back);
        figure.closed = closed;
        return figure;
    }

    // One entry per figure, its reasons joined.
    void LeaveOut(const std::u16string& name, const std::u16string& reason) {
        for (MeshOmission& o : model_.leftOut) {
            if (o.name != name) continue;
            if (o.reason.find(reason) == std::u16string::npos) o.reason += u"，" + reason;
            return;
        }
        model_.leftOut.push_back({name, reason});
    }

    // Coordinates in range, and every closed figure a sound solid as its file will store it.
    void CheckFigures() {
        std::vector<MeshFigure> kept;
        for (MeshFigure& figure : model_.figures) {
            const bool inRange = std::all_of(figure.mesh.vertices.begin(), figure.mesh.vertices.end(), [](const MeshPoint& p) {
                return std::fabs(p.x) <= kCoordinateLimit && std::fabs(p.y) <= kCoordinateLimit &&
                       std::fabs(p.z) <= kCoordinateLimit;
            });
            if (!inRange) {
                TooLarge(figure.name);
                return;
            }
            if (figure.closed && !CheckSoundness(figure.mesh).ClosedSolid()) {
                if (IsSurface(figure.name)) {
                    error_ = u"曲面 " + figure.name + u" を閉じた立体にできませんでした（定義されない所の縁などが原因です）";
                    return;
                }
                LeaveOut(figure.name, kNotSolid);
                continue;
            }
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
            if (key.empty()) {
                key = ToSoup(figure.mesh);
                std::sort(key.begin(), key.end());
            }
            TriangleSoup other = ToSoup(it->mesh);
            std::sort(other.begin(), other.end());
            if (other != key) continue;
            LeaveOut(it->name, figure.name + kSameShape);
            kept.erase(it);
            return;
        }
    }

    bool IsSurface(const std::u16string& name) const {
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
    return unit > 0 && std::isfinite(unit) ? kDefaultAxisLength / (11.2 * unit) : kDefaultAxisLength / 11.2;
}

SceneMeshResult BuildSceneMesh(const Session& session, const MeshOptions& options) {
    return SceneBuilder(session, options).Build();
}

}  // namespace vortan
