/*
 * Computes table statistics and single-cell lookups over the environment's table for formula
 * builtins. Arguments pass through Index, which rounds a scalar and checks it against the table
 * size. SumColumn then walks rows 1..TableRows once and skips cells that env.Cell reports absent.
 * The builtins read its totals through OnColumn. A non-scalar argument gives NoValue, a bad index
 * gives Undefined, and an empty column leaves most results unset.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "formula/BuiltinsInternal.h"

namespace vortan::builtins {

namespace {
// Running totals over a column's present cells; largest and smallest start at minus and plus
// infinity so the first value replaces both.
struct ColumnSums {
    long long count = 0;
    Real sum = 0;
    Real sumOfSquares = 0;
    Real largest = -std::numeric_limits<Real>::infinity();
    Real smallest = std::numeric_limits<Real>::infinity();

    Real Mean() const { return sum / static_cast<Real>(count); }
    // Population variance as mean of squares minus squared mean: for 1, 2, 3 it is 14/3 - 4 =
    // 0.667. Both methods divide by count, so callers test count first.
    Real Variance() const { return sumOfSquares / static_cast<Real>(count) - Mean() * Mean(); }
};

bool Index(const TValue& a, int limit, int& index) {
    long long n = 0;
    // Accepts only a defined scalar that RoundedInteger makes whole and that lies in 0..limit; on
    // failure index is left untouched.
    if (!IsDefinedScalar(a) || !RoundedInteger(a.value, n) || n < 0 || n > limit) return false;
    index = static_cast<int>(n);
    return true;
}

bool ColumnIndex(const TValue& a, const FormulaEnvironment& env, int& column) {
    return Index(a, env.TableColumns(), column);
}

ColumnSums SumColumn(const FormulaEnvironment& env, int column) {
    ColumnSums s;
    for (int row = 1; row <= env.TableRows(); ++row) {
        Real v = 0;
        // Rows whose cell is absent stay out of every total, so count can be below TableRows.
        if (!env.Cell(row, column, v)) continue;
        ++s.count;
        s.sum += v;
        s.sumOfSquares += v * v;
        s.largest = std::max(s.largest, v);
        s.smallest = std::min(s.smallest, v);
    }
    return s;
}

bool Deviation(const ColumnSums& s, Real& deviation) {
    if (s.count == 0) return false;
    const Real variance = s.Variance();
    if (variance < 0) return false;  // negative only by rounding
    deviation = std::sqrt(variance);
    return true;
}

Real SumOfProducts(const FormulaEnvironment& env, int first, int second) {
    Real sum = 0;
    for (int row = 1; row <= env.TableRows(); ++row) {
        Real x = 0, y = 0;
        if (env.Cell(row, first, x) && env.Cell(row, second, y)) sum += x * y;
    }
    return sum;
}

std::vector<Real> SortedColumn(const FormulaEnvironment& env, int column) {
    std::vector<Real> values;
    for (int row = 1; row <= env.TableRows(); ++row) {
        Real v = 0;
        if (env.Cell(row, column, v)) values.push_back(v);
    }
    std::sort(values.begin(), values.end());
    return values;
}

// Median of the values numbered first..last (from 1); false for an empty run.
bool Median(const std::vector<Real>& v, std::size_t first, std::size_t last, Real& median) {
    if (first < 1 || last > v.size() || first > last) return false;
    const std::size_t n = last - first + 1;
    // Zero-based index of the upper middle value: for first 1 and last 4 it is 2, so the second
    // and third values are averaged.
    const std::size_t middle = first - 1 + n / 2;
    median = n % 2 == 1 ? v[middle] : (v[middle - 1] + v[middle]) / 2;
    return true;
}

// k 0 is the minimum and any k above 3 the maximum. Quartiles 1 and 3 are medians of the halves
// without the middle value: for n = 5, k 1 uses values 1..2 and k 3 uses (5+3)/2 = 4..5. For n = 1
// both halves are empty and fail.
bool Quartile(const std::vector<Real>& v, long long k, Real& q) {
    const std::size_t n = v.size();
    if (n == 0) return false;
    switch (k) {
    case 0: q = v.front(); return true;
    case 1: return Median(v, 1, n / 2, q);
    case 2: return Median(v, 1, n, q);
    case 3: return Median(v, (n + 3) / 2, n, q);
    default: q = v.back(); return true;
    }
}

template <class F>
TValue OnColumn(const TValue& column, const FormulaEnvironment& env, F f) {
    if (!IsScalar(column)) return NoValue();
    int c = 0;
    if (!ColumnIndex(column, env, c)) return Undefined();
    return f(SumColumn(env, c));
}
}  // namespace

TValue CountC(const TValue& column, FormulaEnvironment& env) {
    return OnColumn(column, env, [](const ColumnSums& s) { return Scalar(static_cast<Real>(s.count)); });
}

TValue SumC(const TValue& column, FormulaEnvironment& env) {
    return OnColumn(column, env, [](const ColumnSums& s) { return Scalar(s.sum); });
}

TValue AverageC(const TValue& column, FormulaEnvironment& env) {
    return OnColumn(column, env, [](const ColumnSums& s) { return ScalarIf(s.count > 0, s.Mean()); });
}

TValue StdvC(const TValue& column, FormulaEnvironment& env) {
    return OnColumn(column, env, [](const ColumnSums& s) {
        Real deviation = 0;
        const bool ok = Deviation(s, deviation);
        return ScalarIf(ok, deviation);
    });
}

TValue MaxC(const TValue& column, FormulaEnvironment& env) {
    return OnColumn(column, env, [](const ColumnSums& s) { return ScalarIf(s.count > 0, s.largest); });
}

TValue MinC(const TValue& column, FormulaEnvironment& env) {
    return OnColumn(column, env, [](const ColumnSums& s) { return ScalarIf(s.count > 0, s.smallest); });
}

TValue Cells(const TValue& row, const TValue& column, FormulaEnvironment& env) {
    if (!IsScalar(row) || !IsScalar(column)) return NoValue();
    int r = 0, c = 0;
    Real v = 0;
    const bool ok = Index(row, env.TableRows(), r) && ColumnIndex(column, env, c) && env.Cell(r, c, v);
    return ScalarIf(ok, v);
}

TValue CellsP(const TValue& row, const TValue& column, FormulaEnvironment& env) {
    if (!IsScalar(row) || !IsScalar(column)) return NoValue();
    int r = 0, c = 0;
    // The column limit is TableColumns - 2 so that c + 2 still names a column; cells c, c+1 and
    // c+2 become x, y and z.
    if (!Index(row, env.TableRows(), r) || !Index(column, env.TableColumns() - 2, c)) return NoVector();
    Vec3 p;
    const bool ok = env.Cell(r, c, p.x) && env.Cell(r, c + 1, p.y) && env.Cell(r, c + 2, p.z);
    return VectorIf(ok, p);
}

TValue CorrelC(const TValue& first, const TValue& second, FormulaEnvironment& env) {
    if (!IsScalar(first) || !IsScalar(second)) return NoValue();
    int c1 = 0, c2 = 0;
    if (!ColumnIndex(first, env, c1) || !ColumnIndex(second, env, c2)) return Undefined();
    const ColumnSums x = SumColumn(env, c1), y = SumColumn(env, c2);
    Real sx = 0, sy = 0;
    if (!Deviation(x, sx) || !Deviation(y, sy) || sx * sy == 0) return Undefined();
    // Covariance over both deviations: columns 1,2,3 and 2,4,6 give 28/3 - 8 = 4/3, divided by
    // sqrt(2/3)·sqrt(8/3) = 4/3, so the result is 1.
    const Real covariance = SumOfProducts(env, c1, c2) / static_cast<Real>(x.count) - x.Mean() * y.Mean();
    return Scalar(covariance / (sx * sy));
}

TValue QrtlC(const TValue& column, const TValue& k, FormulaEnvironment& env) {
    if (!IsScalar(column) || !IsScalar(k)) return NoValue();
    int c = 0, which = 0;
    Real q = 0;
    // Short-circuits, so the column is sorted only after both indexes pass; k is limited to 0..4.
    const bool ok = ColumnIndex(column, env, c) && Index(k, 4, which) && Quartile(SortedColumn(env, c), which, q);
    return ScalarIf(ok, q);
}

}  // namespace vortan::builtins
