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
constexpr int kTableSize = 52;    // j = 0 ... 51 covers a reduced argument up to pi/4 and a hair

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

struct TableEntry {
    Tabulated sine;
    Tabulated cosine;
};

std::array<TableEntry, kTableSize> MakeTable() {
    std::array<TableEntry, kTableSize> table{};
    for (int j = 0; j < kTableSize; ++j) {
        const Real a = static_cast<Real>(j) / kTablePoints;
        table[static_cast<std::size_t>(j)] = {Tabulate(TaylorSeries(a, false)), Tabulate(TaylorSeries(a, true))};
    }
    return table;
}

const std::array<TableEntry, kTableSize> kTable = MakeTable();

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

// |r| = a + al split around the nearest table point j/64: a = j/64 + d, d = d1 + d2.
struct Offset {
    const TableEntry* entry;
    Real d;
    Real d1;
    Real d2;
    Real al;
    Real sd;  // sin d - d
    Real cd;  // cos d - 1
    bool negative;
};

inline Offset Locate(const Reduced& r) {
    const Real a = std::fabs(r.hi);
    const Real j = (a * kTablePoints + kShift) - kShift;
    const Real d = a - j / kTablePoints;
    const Real d1 = (d + kSplit) - kSplit;
    const Real z = d * d;
    return {&kTable[static_cast<std::size_t>(SmallInteger(j))],
            d,
            d1,
            d - d1,
            r.hi < 0 ? -r.lo : r.lo,
            d * z * (kS3 + z * (kS5 + z * static_cast<Real>(kS7))),
            z * (kC2 + z * (kC4 + z * (kC6 + z * static_cast<Real>(kC8)))),
            r.hi < 0};
}

// sin(a + d) = sin a + cos a·(d + sd) + sin a·cd, with the head sin a + cos a·d1
// summed exactly so that only the small tail is rounded before the last addition.
inline Real SineOfAbs(const Offset& o) {
    const TableEntry& t = *o.entry;
    const Real product = static_cast<Real>(t.cosine.head) * o.d1;
    const Real head = t.sine.hi + product;
    const Real headError = product - (head - t.sine.hi);
    const Real tail = headError + t.sine.lo + t.cosine.head * o.d2 + t.cosine.rest * o.d +
                      t.cosine.hi * (o.al + o.sd) + t.sine.hi * o.cd;
    return head + tail;
}

// cos(a + d) = cos a - sin a·(d + sd) + cos a·cd, summed the same way.
inline Real CosineOfAbs(const Offset& o) {
    const TableEntry& t = *o.entry;
    const Real product = static_cast<Real>(t.sine.head) * o.d1;
    const Real head = t.cosine.hi - product;
    const Real headError = (t.cosine.hi - head) - product;
    const Real tail = headError + t.cosine.lo - t.sine.head * o.d2 - t.sine.rest * o.d -
                      t.sine.hi * (o.al + o.sd) + t.cosine.hi * o.cd;
    return head + tail;
}

inline Real SineOf(const Offset& o) {
    const Real s = SineOfAbs(o);
    return o.negative ? -s : s;
}

inline bool InFastRange(Real x) { return std::fabs(x) < kFastReductionLimit; }

inline Real SinOf(Real x) {
    if (!InFastRange(x)) return std::sin(x);
    if (std::fabs(x) < kTinyArgument) return x;
    const Reduced r = Reduce(x);
    const Offset o = Locate(r);
    const Real v = (r.quadrant & 1U) != 0 ? CosineOfAbs(o) : SineOf(o);
    return (r.quadrant & 2U) != 0 ? -v : v;
}

inline Real CosOf(Real x) {
    if (!InFastRange(x)) return std::cos(x);
    if (std::fabs(x) < kTinyArgument) return 1;
    const Reduced r = Reduce(x);
    const Offset o = Locate(r);
    const Real v = (r.quadrant & 1U) != 0 ? SineOf(o) : CosineOfAbs(o);
    return ((r.quadrant + 1) & 2U) != 0 ? -v : v;
}

inline void SinCosOf(Real x, Real& sine, Real& cosine) {
    if (!InFastRange(x) || std::fabs(x) < kTinyArgument) {
        sine = SinOf(x);
        cosine = CosOf(x);
        return;
    }
    const Reduced r = Reduce(x);
    const Offset o = Locate(r);
    const Real s = SineOf(o);
    const Real c = CosineOfAbs(o);
    switch (r.quadrant) {
        case 0: sine = s; cosine = c; return;
        case 1: sine = c; cosine = -s; return;
        case 2: sine = -s; cosine = -c; return;
        default: sine = -c; cosine = s; return;
    }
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
