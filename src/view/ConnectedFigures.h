#pragma once

#include <optional>
#include <span>
#include <vector>

#include "document/Document.h"
#include "document/SegmentRecord.h"
#include "formula/Vec3.h"
#include "view/Canvas.h"
#include "view/ConnectedFigureSeam.h"
#include "view/DrawContext.h"
#include "view/DrawLine.h"
#include "view/PointValue.h"
#include "view/PolyLine.h"

namespace vortan {

// Whether the pointer S = (sx, sy) lies on the screen piece from A to B of a
// connected figure of the given shape: within r of the piece's line (measured
// across, relative to the piece's extent in both axes); a straight line anywhere
// along it, a ray not more than r behind its start A, any other piece within its
// bounding rectangle widened by r.
bool SegmentPieceHit(int shape, PixelPoint A, PixelPoint B, int sx, int sy, int r);

// The connected figures of the document's table, drawn from a copy of the evaluated
// figure states (the current ones, or those of an afterimage row), and the figure
// under the pointer.
class TSegments : public ConnectedFigureRenderer {
public:
    explicit TSegments(const TDrawContext& ctx);
    TSegments(const TSegments&) = delete;
    TSegments& operator=(const TSegments&) = delete;

    // The figure states the figures are drawn from (slots 1-22).
    TPntValue SPvalue{};

    // Empties the table.
    void Init();
    void SetPvalue(const TPntValue& states) override;
    // Draws figures 1...LastNo and records which of them leave afterimages.
    void ShowAll(Canvas& canvas) override;
    TSegmentFlags AImageFlags() const override { return aimageFlags_; }
    // Draws the flagged figures from an afterimage row's states in the afterimage style.
    void BShowAll(Canvas& canvas, const TPntValue& states, const TSegmentFlags& flags) override;
    // Figure n: nowOn draws the current picture (colours, fills, caption), otherwise an
    // afterimage (lightened colours, no fill, no caption). The canvas's pen mode is put back afterwards.
    void Show(Canvas& canvas, int n, bool nowOn);

    // Replaces figure n's record and asks for a redraw.
    void SetItem(int n, const Tsegment& seg);
    // A copy of figure n's record; the default record when n is not in use.
    Tsegment SItem(int n) const;
    int lastSegmentNo() const;
    // The projected u, v and depth of figure slot n's state.
    Vec3 getPos(int n) const;
    // Whether a polyline or polygon turns its front towards the eye (vertices in order).
    bool GetFrontBack(int n) const;
    // Whether figure n can be drawn at all: its vertices defined, shown when points and
    // connected figures are kept in sync, and of a point-like kind where the shape needs it.
    bool GetEndPointPosEffect(int n) const;
    // The clipped pixel ends of figure n's edges, two per edge; false (and no ends) when
    // the figure cannot be drawn or an edge lies wholly behind the eye.
    bool GetEndPointPos(int n, std::vector<PixelPoint>& ends) const;
    // Whether the pointer at pixel (sx, sy) lies within r pixels of shown figure n.
    bool ExistOn(int n, int sx, int sy, int r);
    // The highest-numbered figure under the pointer; 0 when none.
    int ExistOnNo(int sx, int sy, int r);

    // Spheres are drawn as flat circles in the program's two-dimensional mode.
    void SetTwoDimensionalMode(bool on) override { twoDimensional_ = on; }

private:
    struct TSolidEdge {
        Vec3 from;
        Vec3 to;
        bool front = true;
    };

    TSegmentData& PItem() { return ctx_.document.Segments; }
    const TSegmentData& PItem() const { return ctx_.document.Segments; }
    int LastNo() const;
    const Tsegment* Record(int n) const;
    std::vector<int> Vertices(const Tsegment& seg) const;
    std::vector<Vec3> Positions(const std::vector<int>& slots) const;
    Vec3 Position(int slot) const;
    TValue ProjectedState(int slot) const;
    Vec3 EyePoint() const { return ToVec3(ctx_.view.EyePoint); }
    bool Drawable(const Tsegment& seg) const;
    bool VertexDrawable(const Tsegment& seg, int slot) const;
    bool EdgeEnds(int shape, int from, int to, PixelPoint& P1, PixelPoint& P2) const;
    Real MarkSize() const;

    void SetCanvas(Canvas& canvas, const Tsegment& seg, bool nowOn, bool front);
    void DrawWorldLine(Canvas& canvas, std::span<const Vec3> points);
    void FillWorldPolygon(Canvas& canvas, std::span<const Vec3> polygon);
    std::optional<PixelPoint> WorldPixel(const Vec3& p);
    std::optional<PixelPoint> StatePixel(int slot);

    std::optional<PixelPoint> DrawShape(Canvas& canvas, int n, const Tsegment& seg, bool nowOn);
    std::optional<PixelPoint> DrawPolyShape(Canvas& canvas, int n, const Tsegment& seg, bool nowOn,
                                            const std::vector<PixelPoint>& ends);
    std::optional<PixelPoint> DrawSphere(Canvas& canvas, const Tsegment& seg, bool nowOn);
    void DrawBox(Canvas& canvas, const Tsegment& seg);
    void DrawBoxEdges(Canvas& canvas, const Tsegment& seg, const Vec3& lo, const Vec3& hi);
    std::optional<PixelPoint> DrawArc(Canvas& canvas, const Tsegment& seg, bool nowOn);
    std::optional<PixelPoint> DrawRightAngle(Canvas& canvas, const Tsegment& seg, bool nowOn);
    void DrawPlane(Canvas& canvas, const Tsegment& seg, bool nowOn);
    void DrawPyramid(Canvas& canvas, const Tsegment& seg, bool nowOn);
    void DrawPrism(Canvas& canvas, const Tsegment& seg, bool nowOn);
    void DrawEdgesBackFirst(Canvas& canvas, const Tsegment& seg, bool nowOn, const std::vector<TSolidEdge>& edges);
    void DrawSides(Canvas& canvas, const std::vector<Vec3>& v);

    std::vector<PixelPoint> HitPoints(const Tsegment& seg, const std::vector<PixelPoint>& ends);
    std::vector<PixelPoint> BoxHitPoints(const Tsegment& seg);
    std::vector<PixelPoint> ArcHitPoints(const Tsegment& seg);
    std::vector<PixelPoint> SphereHitPoints(const Tsegment& seg);
    std::vector<PixelPoint> MarkHitPoints(const Tsegment& seg);
    std::vector<PixelPoint> WorldPixels(std::span<const Vec3> points);

    TDrawContext ctx_;
    TSegmentFlags aimageFlags_{};
    TVPolyLine polyline_;
    TLineDrawer lines_;
    bool twoDimensional_ = false;
};

}  // namespace vortan
