/*
 * Draws pyramids and prisms as solids, taking each face's front flag from FacingFront against the
 * eye. Each solid fills its side faces, fills its base or caps unless option1 leaves them open,
 * and draws its edges, all with the pen and brush SetCanvas picks for front or back. An edge
 * counts as front when a face beside it does, and the ring edges go last through
 * DrawEdgesBackFirst.
 */
#include <array>

#include "view/ConnectedFigureGeometry.h"
#include "view/ConnectedFigures.h"
#include "view/Facing.h"

namespace vortan {

namespace {

// Wrap round a ring: Next(3, 4) = 0, Previous(0, 4) = 3.
std::size_t Next(std::size_t j, std::size_t count) { return (j + 1) % count; }
std::size_t Previous(std::size_t j, std::size_t count) { return (j + count - 1) % count; }

}  // namespace

// Side faces decide which lateral and base edges are in front; a base with option1
// set is open and counts as a back face.
void TSegments::DrawPyramid(Canvas& canvas, const Tsegment& seg, bool nowOn) {
    const std::vector<Vec3> v = Positions(Vertices(seg));
    const Vec3& apex = v[0];
    const std::vector<Vec3> base(v.begin() + 1, v.end());
    const std::size_t c = base.size();
    const Vec3 eye = EyePoint();
    std::vector<std::array<Vec3, 3>> faces;
    std::vector<bool> F;
    for (std::size_t j = 0; j < c; ++j) {
        faces.push_back({apex, base[j], base[Next(j, c)]});
        F.push_back(FacingFront(faces.back(), eye));
    }
    // Seen from outside, the base runs against the side faces' order along their shared edges, so
    // its front flag is the negation.
    const bool B = !seg.option1 && !FacingFront(base, eye);
    for (std::size_t j = 0; j < c; ++j) {
        // Edge apex-base[j] lies between faces j and j - 1.
        SetCanvas(canvas, seg, nowOn, F[j] || F[Previous(j, c)]);
        DrawWorldLine(canvas, std::array<Vec3, 2>{apex, base[j]});
    }
    for (std::size_t j = 0; j < c; ++j) {
        SetCanvas(canvas, seg, nowOn, F[j]);
        FillWorldPolygon(canvas, faces[j]);
    }
    if (!seg.option1) {
        SetCanvas(canvas, seg, nowOn, B);
        FillWorldPolygon(canvas, base);
    }
    std::vector<TSolidEdge> edges;
    // With option1 set B is false, so an open base's edges follow their side face alone.
    for (std::size_t j = 0; j < c; ++j) edges.push_back({base[j], base[Next(j, c)], F[j] || B});
    DrawEdgesBackFirst(canvas, seg, nowOn, edges);
}

// The vertices pair up as (bottom, top); an odd last vertex is left out.
void TSegments::DrawPrism(Canvas& canvas, const Tsegment& seg, bool nowOn) {
    const std::vector<Vec3> v = Positions(Vertices(seg));
    // Vertices alternate bottom, top: six vertices give three pairs, and seven still give three.
    const std::size_t m = v.size() / 2;
    std::vector<Vec3> bottom;
    std::vector<Vec3> top;
    for (std::size_t k = 0; k < m; ++k) {
        bottom.push_back(v[2 * k]);
        top.push_back(v[2 * k + 1]);
    }
    const Vec3 eye = EyePoint();
    std::vector<std::array<Vec3, 4>> sides;
    std::vector<bool> F;
    for (std::size_t k = 0; k < m; ++k) {
        const std::size_t k1 = Next(k, m);
        // The test quad is the fill quad started one corner later, so it has the same winding.
        F.push_back(FacingFront(std::array<Vec3, 4>{bottom[k1], bottom[k], top[k], top[k1]}, eye));
        sides.push_back({bottom[k], top[k], top[k1], bottom[k1]});
    }
    // As with the pyramid base, only the top runs against the side faces seen from outside, so
    // only its flag is negated.
    const bool Bb = !seg.option1 && FacingFront(bottom, eye);
    const bool Bt = !seg.option1 && !FacingFront(top, eye);
    for (std::size_t k = 0; k < m; ++k) {
        SetCanvas(canvas, seg, nowOn, F[k]);
        FillWorldPolygon(canvas, sides[k]);
    }
    if (!seg.option1) {
        SetCanvas(canvas, seg, nowOn, Bb);
        FillWorldPolygon(canvas, bottom);
        SetCanvas(canvas, seg, nowOn, Bt);
        FillWorldPolygon(canvas, top);
    }
    for (std::size_t k = 0; k < m; ++k) {
        // Rail k lies between side faces k and k - 1.
        SetCanvas(canvas, seg, nowOn, F[k] || F[Previous(k, m)]);
        DrawWorldLine(canvas, std::array<Vec3, 2>{bottom[k], top[k]});
    }
    std::vector<TSolidEdge> edges;
    for (std::size_t k = 0; k < m; ++k) {
        edges.push_back({bottom[k], bottom[Next(k, m)], F[k] || Bb});
        edges.push_back({top[k], top[Next(k, m)], F[k] || Bt});
    }
    DrawEdgesBackFirst(canvas, seg, nowOn, edges);
}

// Back edges first, so that front edges are drawn over them.
void TSegments::DrawEdgesBackFirst(Canvas& canvas, const Tsegment& seg, bool nowOn,
                                   const std::vector<TSolidEdge>& edges) {
    for (const bool pass : {false, true}) {
        SetCanvas(canvas, seg, nowOn, pass);
        for (const TSolidEdge& edge : edges)
            if (edge.front == pass) DrawWorldLine(canvas, std::array<Vec3, 2>{edge.from, edge.to});
    }
}

}  // namespace vortan
