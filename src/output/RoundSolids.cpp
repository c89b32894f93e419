/*
 * Builds round meshes (spheres, rods with an optional arrowhead, and tubes along a path) as
 * sequences of rings. Each solid lays out MeshRing records giving a centre, two axes, a radius and
 * a start turn. SweepRings adds each ring's vertices, stitches neighbouring rings with two
 * triangles per side, caps or joins the ends and flips the part outwards. RoundSides picks the
 * side count from the radius so that each chord strays about kRoundness from the true circle. Tube
 * rings take their axes from frames carried along the path, so the tube does not twist.
 */
#include "output/RoundSolids.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vortan {

namespace {

constexpr double kPi = std::numbers::pi;
// Turns of the rings of rods (start, end), tubes and spheres: fractions unlikely to line up.
constexpr double kStartTurn = 0.13;
constexpr double kEndTurn = 0.29;
constexpr double kSphereTurn = 0.37;

// A unit vector at right angles to the unit vector d.
MeshPoint Across(const MeshPoint& d) {
    // The coordinate axis least aligned with d keeps the cross product far from zero; ties favour
    // x, then y. For d = (0,0,1) the axis is x and the result is (0,1,0).
    const MeshPoint axis = std::fabs(d.x) <= std::fabs(d.y) && std::fabs(d.x) <= std::fabs(d.z) ? MeshPoint{1, 0, 0}
                           : std::fabs(d.y) <= std::fabs(d.z)                                   ? MeshPoint{0, 1, 0}
                                                                                                : MeshPoint{0, 0, 1};
    return Unit(Cross(d, axis));
}

MeshRing RingAcross(const MeshPoint& centre, const MeshPoint& direction, double radius, double turn) {
    const MeshPoint u = Across(direction);
    // v = direction × u completes a right-handed frame; direction must be a unit vector.
    return {centre, u, Cross(direction, u), radius, turn};
}

// The ring's vertices; a pole has one.
std::vector<std::uint32_t> AddRing(MeshPart& part, const MeshRing& ring, int sides) {
    std::vector<std::uint32_t> ids;
    if (ring.radius <= 0) {
        // Every side shares the pole's single vertex, so triangles that reach it collapse and
        // AddTriangle drops the degenerate ones.
        ids.assign(static_cast<std::size_t>(sides), static_cast<std::uint32_t>(part.vertices.size()));
        part.vertices.push_back(ring.centre);
        return ids;
    }
    // turn is a fraction of one side's angle: 0.37 starts the first vertex 0.37 · 2π / sides round
    // the ring.
    const double start = 2 * kPi * ring.turn / sides;
    for (int j = 0; j < sides; ++j) {
        const double a = start + 2 * kPi * j / sides;
        ids.push_back(static_cast<std::uint32_t>(part.vertices.size()));
        part.vertices.push_back(ring.centre + ring.radius * (std::cos(a) * ring.u + std::sin(a) * ring.v));
    }
    return ids;
}

void AddTriangle(MeshPart& part, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Triangles with a repeated corner, as at poles, are skipped.
    if (a != b && b != c && a != c) part.triangles.push_back({{a, b, c}, false});
}

// Both rings must have the same count; each side quad r[j], r[k], s[k], s[j] becomes two
// triangles.
void JoinRings(MeshPart& part, const std::vector<std::uint32_t>& r, const std::vector<std::uint32_t>& s) {
    const std::size_t n = r.size();
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t k = (j + 1) % n;
        AddTriangle(part, r[j], r[k], s[k]);
        AddTriangle(part, r[j], s[k], s[j]);
    }
}

// A flat cap fanned from the ring's first point; last caps face the other way.
void Cap(MeshPart& part, const std::vector<std::uint32_t>& r, bool last) {
    // A fan of n - 2 triangles. The two branches wind oppositely so that the first and last caps
    // face away from each other.
    for (std::size_t j = 1; j + 1 < r.size(); ++j) {
        if (last) {
            AddTriangle(part, r[j], r[j + 1], r[0]);
        } else {
            AddTriangle(part, r[0], r[j + 1], r[j]);
        }
    }
}

void FaceOutwards(MeshPart& part) {
    // Only a negative sign flips; a zero-volume part is left as built.
    if (part.SignedVolume() < 0) part.Flip();
}

// Frames along a path by the double reflection method: each turns as little as
// the path does, so the tube does not twist.
std::vector<MeshPoint> TransportedNormals(const std::vector<MeshPoint>& p, const std::vector<MeshPoint>& t, bool loop,
                                          MeshPoint& afterLoop) {
    std::vector<MeshPoint> r(p.size());
    // The first normal is any perpendicular; later ones follow from it.
    r[0] = Across(t[0]);
    const std::size_t steps = loop ? p.size() : p.size() - 1;
    for (std::size_t i = 0; i < steps; ++i) {
        const std::size_t j = (i + 1) % p.size();
        const MeshPoint v1 = p[j] - p[i];
        const double c1 = Dot(v1, v1);
        MeshPoint rL = r[i], tL = t[i];
        if (c1 > 0) {
            // First reflection: r and t mirrored in the plane normal to the chord from p[i] to
            // p[j].
            rL = r[i] - (2 / c1 * Dot(v1, r[i])) * v1;
            tL = t[i] - (2 / c1 * Dot(v1, t[i])) * v1;
        }
        const MeshPoint v2 = t[j] - tL;
        const double c2 = Dot(v2, v2);
        // The second reflection maps the mirrored tangent onto t[j]; when they already agree, it
        // is skipped.
        MeshPoint next = c2 > 1e-30 ? rL - (2 / c2 * Dot(v2, rL)) * v2 : rL;
        // Projecting off t[j] removes drift. If the result vanishes, Across gives a fresh
        // perpendicular.
        next = Unit(next - Dot(next, t[j]) * t[j]);
        if (Length(next) == 0) next = Across(t[j]);
        // In a loop, the step back to ring 0 is stored apart, so r[0] keeps its start and the
        // mismatch can be measured.
        if (j == 0) {
            afterLoop = next;
        } else {
            r[j] = next;
        }
    }
    return r;
}

MeshPoint Rotated(const MeshPoint& v, const MeshPoint& axis, double angle) {
    // Rodrigues' rotation of v about the unit axis by angle.
    return std::cos(angle) * v + std::sin(angle) * Cross(axis, v) + (Dot(axis, v) * (1 - std::cos(angle))) * axis;
}

}  // namespace

int RoundSides(double radius, int least, int most) {
    // A radius at or below kRoundness, or NaN, gets the least count.
    if (!(radius > kRoundness)) return least;
    // step is half the angle of a side whose chord sags by kRoundness. At radius 100 · kRoundness,
    // acos(0.99) ≈ 0.1415 and π / 0.1415 ≈ 22.2, so 23 sides before clamping.
    const double step = std::acos(1 - kRoundness / radius);
    const double sides = std::ceil(kPi / step);
    return static_cast<int>(std::clamp(sides, static_cast<double>(least), static_cast<double>(most)));
}

MeshPart SweepRings(const std::vector<MeshRing>& rings, int sides, bool loop) {
    MeshPart part;
    // Fewer than two rings or three sides give an empty part.
    if (rings.size() < 2 || sides < 3) return part;
    std::vector<std::vector<std::uint32_t>> ids;
    for (std::size_t k = 0; k < rings.size(); ++k) ids.push_back(AddRing(part, rings[k], sides));
    for (std::size_t k = 0; k + 1 < ids.size(); ++k) JoinRings(part, ids[k], ids[k + 1]);
    if (loop) {
        JoinRings(part, ids.back(), ids.front());
    } else {
        // A zero-radius end is a pole already closed by the joined triangles, so only real rings
        // get caps.
        if (rings.front().radius > 0) Cap(part, ids.front(), false);
        if (rings.back().radius > 0) Cap(part, ids.back(), true);
    }
    FaceOutwards(part);
    return part;
}

MeshPart SphereMesh(const MeshPoint& centre, double radius) {
    const int sides = RoundSides(radius, 16, 160);
    // Half as many latitude steps as sides: 16 sides give rings every π/8 from pole to pole, each
    // at height radius · sin(phi) with radius radius · cos(phi).
    const int latitudes = sides / 2;
    std::vector<MeshRing> rings;
    for (int k = 0; k <= latitudes; ++k) {
        const double phi = -kPi / 2 + kPi * k / latitudes;
        const bool pole = k == 0 || k == latitudes;
        rings.push_back({centre + MeshPoint{0, 0, radius * std::sin(phi)},
                         {1, 0, 0},
                         {0, 1, 0},
                         pole ? 0 : radius * std::cos(phi),
                         kSphereTurn});
    }
    return SweepRings(rings, sides, false);
}

MeshPart RodMesh(const MeshPoint& a, const MeshPoint& b, double radius, bool arrowHead) {
    const double length = Length(b - a);
    if (!(length > 0) || !(radius > 0)) return {};
    const MeshPoint d = (1 / length) * (b - a);
    // An arrow is sized by its wider head so the cone stays smooth.
    const int sides = RoundSides(arrowHead ? 2.5 * radius : radius, 12, 96);
    std::vector<MeshRing> rings{RingAcross(a, d, radius, kStartTurn)};
    if (arrowHead) {
        // The head is 7 radii long but at most half the rod. Two rings at its base, with the same
        // centre, form the flat shoulder out to 2.5 radii, and a pole forms the tip.
        const double head = std::min(7 * radius, length / 2);
        const MeshPoint base = b - head * d;
        rings.push_back(RingAcross(base, d, radius, kStartTurn));
        rings.push_back(RingAcross(base, d, 2.5 * radius, kStartTurn));
        rings.push_back(RingAcross(b, d, 0, 0));
    } else {
        rings.push_back(RingAcross(b, d, radius, kEndTurn));
    }
    return SweepRings(rings, sides, false);
}

MeshPart TubeMesh(std::vector<MeshPoint> path, double radius) {
    if (!(radius > 0)) return {};
    // Samples closer than a thousandth of the radius add nothing but slivers.
    const double least = 1e-3 * radius;
    std::vector<MeshPoint> p;
    for (const MeshPoint& q : path)
        if (p.empty() || Length(q - p.back()) > least) p.push_back(q);
    // The path is a loop when at least four samples remain and it returns to its start; the
    // repeated end is removed so the ring is not doubled.
    const bool loop = p.size() >= 4 && Length(p.back() - p.front()) <= least;
    if (loop) p.pop_back();
    if (p.size() < 2) return {};
    const std::size_t n = p.size();
    std::vector<MeshPoint> t(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Interior tangents use the central difference; an open path's ends use the one-sided
        // difference.
        const MeshPoint& before = loop || i > 0 ? p[(i + n - 1) % n] : p[i];
        const MeshPoint& after = loop || i + 1 < n ? p[(i + 1) % n] : p[i];
        t[i] = Unit(after - before);
        // When before and after coincide, as where the path doubles back, a one-sided difference
        // is used instead.
        if (Length(t[i]) == 0) t[i] = Unit(after - p[i]);
        if (Length(t[i]) == 0) t[i] = Unit(p[i] - before);
    }
    MeshPoint afterLoop;
    std::vector<MeshPoint> r = TransportedNormals(p, t, loop, afterLoop);
    if (loop) {
        // Spread the frame's turn over the whole loop, so that the last ring meets the first.
        const double turn = std::atan2(Dot(Cross(afterLoop, r[0]), t[0]), Dot(afterLoop, r[0]));
        // Ring i turns by i/n of that angle, so the frame carried on to ring n would meet r[0].
        for (std::size_t i = 1; i < n; ++i) r[i] = Rotated(r[i], t[i], turn * static_cast<double>(i) / n);
    }
    std::vector<MeshRing> rings;
    for (std::size_t i = 0; i < n; ++i)
        rings.push_back({p[i], r[i], Cross(t[i], r[i]), radius, !loop && i + 1 == n ? kEndTurn : kStartTurn});
    // Tubes use between 8 and 48 sides.
    return SweepRings(rings, RoundSides(radius, 8, 48), loop);
}

}  // namespace vortan
