#include "formula/ExtendedMath.h"

#include <array>
#include <cmath>
#include <limits>

namespace vortan::xmath {

namespace {

static_assert(std::numeric_limits<Real>::digits == 64, "the splitting constants assume the 64-bit mantissa");

// Adding and subtracting 1.5·2^63 rounds to an integer.
constexpr Real kShift = 13835058055282163712.0L;
// Adding and subtracting 1.5·2^25 rounds a value below 2^-7 to a multiple of
// 2^-38, at most 32 significant bits, whose products with 32-bit values are exact.
constexpr Real kSplit = 50331648.0L;
constexpr Real kVeltkamp = 4294967297.0L;  // 2^32 + 1 splits a mantissa into two 32-bit halves

// Only picks the nearest multiple of pi/2, so double precision will do.
constexpr double kTwoOverPi = 0.63661977236758134308;
// pi/2 in four pieces; the products of the first three with an integer below 2^24
// are exact, so the reduced argument keeps its precision next to multiples of pi/2.
constexpr Real kPiOver2Part1 = 0xc90fdaa221p-39L;
constexpr Real kPiOver2Part2 = 0xd18469898dp-80L;
constexpr Real kPiOver2Part3 = -0xeba3f91f19p-122L;
constexpr double kPiOver2Part4 = -0xed6fdb1f77598p-175;
constexpr Real kFastReductionLimit = 16777216.0L;
// Below it sin x rounds to x and cos x to 1.
constexpr Real kTinyArgument = 0x1p-33L;

constexpr int kTablePoints = 64;  // table points j/64
constexpr int kLastPoint = 51;    // |j| <= 51 covers a reduced argument up to pi/4 and a hair
constexpr int kTableSize = 2 * kLastPoint + 1;  // negative points too, so that signs need no handling

// Taylor coefficients of sin d - d and cos d - 1; |d| <= 1/128 needs no more.
// The higher ones scale terms far below the last bit, so doubles are exact enough.
constexpr Real kS3 = -1.0L / 6;
constexpr double kS5 = 1.0 / 120;
constexpr double kS7 = -1.0 / 5040;
constexpr double kC2 = -0.5;
constexpr double kC4 = 1.0 / 24;
constexpr double kC6 = -1.0 / 720;
constexpr double kC8 = 1.0 / 40320;

// A small integral value as an int: through double, since converting an 80-bit
// value to an integer directly switches the x87 rounding mode.
inline int SmallInteger(Real whole) { return static_cast<int>(static_cast<double>(whole)); }

// A value carried as an unevaluated sum hi + lo with |lo| below half an ulp of hi.
struct Pair {
    Real hi;
    Real lo;
};

Pair FastTwoSum(Real a, Real b) {
    const Real s = a + b;
    return {s, b - (s - a)};
}

Pair TwoSum(Real a, Real b) {
    const Real s = a + b;
    const Real bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

Pair Veltkamp(Real a) {
    const Real c = kVeltkamp * a;
    const Real hi = c - (c - a);
    return {hi, a - hi};
}

Pair TwoProduct(Real a, Real b) {
    const Real p = a * b;
    const Pair x = Veltkamp(a);
    const Pair y = Veltkamp(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

Pair Add(Pair a, Pair b) {
    const Pair s = TwoSum(a.hi, b.hi);
    return FastTwoSum(s.hi, s.lo + a.lo + b.lo);
}

Pair Multiply(Pair a, Pair b) {
    const Pair p = TwoProduct(a.hi, b.hi);
    return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

Pair Reciprocal(Real m) {
    const Real hi = 1 / m;
    const Pair p = TwoProduct(hi, m);
    return {hi, ((1 - p.hi) - p.lo) / m};
}

// sin a and cos a for the table, by their Taylor series in pair arithmetic (about 120 bits).
Pair TaylorSeries(Real a, bool cosine) {
    const Pair square{a * a, 0};  // exact for a = j/64
    Pair term{cosine ? 1 : a, 0};
    Pair sum = term;
    for (int n = 1; n <= 24; ++n) {
        const Real m = cosine ? (2 * n - 1) * (2 * n) : (2 * n) * (2 * n + 1);
        term = Multiply(Multiply(term, square), Reciprocal(m));
        sum = Add(sum, n % 2 == 1 ? Pair{-term.hi, -term.lo} : term);
    }
    return sum;
}

// One table point: the value in full precision, its low part, and the value
// split into a 32-bit head and the rest. Only the full value needs 80 bits; the
// other parts enter products with small numbers, where double precision is plenty
// and loads of doubles are several times cheaper than 80-bit ones.
struct Tabulated {
    Real hi;
    double lo;
    double head;  // hi rounded to 32 bits
    double rest;  // (hi - head) + lo
};

Tabulated Tabulate(Pair v) {
    const Real head = Veltkamp(v.hi).hi;
    return {v.hi, static_cast<double>(v.lo), static_cast<double>(head), static_cast<double>((v.hi - head) + v.lo)};
}

// The table holds sin, cos, -sin and -cos (in this order, each the derivative of
// the one before) at the points j/64, so that the quadrant of the argument only
// picks a function and its derivative and no result needs its sign changed.
using Table = std::array<std::array<Tabulated, kTableSize>, 4>;

Table MakeTable() {
    Table table{};
    for (int j = -kLastPoint; j <= kLastPoint; ++j) {
        const Real a = static_cast<Real>(j) / kTablePoints;
        const Pair sine = TaylorSeries(a, false);
        const Pair cosine = TaylorSeries(a, true);
        const auto i = static_cast<std::size_t>(j + kLastPoint);
        table[0][i] = Tabulate(sine);
        table[1][i] = Tabulate(cosine);
        table[2][i] = Tabulate({-sine.hi, -sine.lo});
        table[3][i] = Tabulate({-cosine.hi, -cosine.lo});
    }
    return table;
}

const Table kTable = MakeTable();

// x - k·pi/2 as hi + lo, and k mod 4.
struct Reduced {
    Real hi;
    Real lo;
    unsigned quadrant;
};

inline Reduced Reduce(Real x) {
    const Real k = (x * kTwoOverPi + kShift) - kShift;
    const auto quadrant = static_cast<unsigned>(SmallInteger(k)) & 3U;
    const Real t = x - k * kPiOver2Part1;
    const Pair s = TwoSum(t, -(k * kPiOver2Part2));
    const Real lo = (s.lo - k * kPiOver2Part3) - k * kPiOver2Part4;
    const Pair r = FastTwoSum(s.hi, lo);
    return {r.hi, r.lo, quadrant};
}

// The reduced argument split around the nearest table point j/64:
// hi + lo = j/64 + d + lo, d = d1 + d2.
struct Offset {
    std::size_t point;
    Real d;
    Real d1;
    Real d2;
    Real lo;
    Real sd;  // sin d - d
    Real cd;  // cos d - 1
};

inline Offset Locate(const Reduced& r) {
    const Real j = (r.hi * kTablePoints + kShift) - kShift;
    const Real d = r.hi - j / kTablePoints;
    const Real d1 = (d + kSplit) - kSplit;
    const Real z = d * d;
    return {static_cast<std::size_t>(SmallInteger(j) + kLastPoint),
            d,
            d1,
            d - d1,
            r.lo,
            d * z * (kS3 + z * (kS5 + z * static_cast<Real>(kS7))),
            z * (kC2 + z * (kC4 + z * (kC6 + z * static_cast<Real>(kC8))))};
}

// Function number f of the table (0 sin, 1 cos, 2 -sin, 3 -cos) at a + δ, with
// δ = d + lo: F(a) + F'(a)·(δ + sd) + F(a)·cd, since F'' = -F. The head
// F(a) + F'(a)·d1 is summed exactly, so that only the small tail is rounded
// before the last addition.
inline Real Evaluate(unsigned f, const Offset& o) {
    const Tabulated& v = kTable[f & 3U][o.point];
    const Tabulated& slope = kTable[(f + 1) & 3U][o.point];
    const Real product = static_cast<Real>(slope.head) * o.d1;
    const Real head = v.hi + product;
    const Real headError = product - (head - v.hi);
    const Real tail = headError + v.lo + slope.head * o.d2 + slope.rest * o.d + slope.hi * (o.lo + o.sd) + v.hi * o.cd;
    return head + tail;
}

inline bool InFastRange(Real x) { return std::fabs(x) < kFastReductionLimit; }

// sin x is function k mod 4 of the table at x - k·pi/2; cos x is the next one.
inline Real SinOf(Real x) {
    if (!InFastRange(x)) return std::sin(x);
    if (std::fabs(x) < kTinyArgument) return x;
    const Reduced r = Reduce(x);
    return Evaluate(r.quadrant, Locate(r));
}

inline Real CosOf(Real x) {
    if (!InFastRange(x)) return std::cos(x);
    if (std::fabs(x) < kTinyArgument) return 1;
    const Reduced r = Reduce(x);
    return Evaluate(r.quadrant + 1, Locate(r));
}

inline void SinCosOf(Real x, Real& sine, Real& cosine) {
    if (!InFastRange(x) || std::fabs(x) < kTinyArgument) {
        sine = SinOf(x);
        cosine = CosOf(x);
        return;
    }
    const Reduced r = Reduce(x);
    const Offset o = Locate(r);
    sine = Evaluate(r.quadrant, o);
    cosine = Evaluate(r.quadrant + 1, o);
}

}  // namespace

Real Sin(Real x) { return SinOf(x); }

Real Cos(Real x) { return CosOf(x); }

void SinCos(Real x, Real& sine, Real& cosine) { SinCosOf(x, sine, cosine); }

void SinArray(const Real* x, Real* out, int n) {
    for (int i = 0; i < n; ++i) out[i] = SinOf(x[i]);
}

void CosArray(const Real* x, Real* out, int n) {
    for (int i = 0; i < n; ++i) out[i] = CosOf(x[i]);
}

void SinCosArray(const Real* x, Real* sine, Real* cosine, int n) {
    for (int i = 0; i < n; ++i) {
        Real s;
        Real c;
        SinCosOf(x[i], s, c);
        sine[i] = s;
        cosine[i] = c;
    }
}

}  // namespace vortan::xmath
