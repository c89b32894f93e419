/*
 * Two formula builtins over polynomials. Path evaluates, at a scalar position, the Lagrange
 * polynomial through up to 15 points given as vectors. Solut4 passes five coefficients, highest
 * power first, to SolveQuartic to get one real root.
 */
#include <array>

#include "formula/BuiltinsInternal.h"
#include "formula/Lagrange.h"
#include "formula/PolynomialSolver.h"

namespace vortan::builtins {

namespace {
constexpr int kMaxPathPoints = 15;  // the nodes an interpolation polynomial holds
}  // namespace

TValue Path(const TValue* args, int count, FormulaEnvironment&) {
    const int points = count - 1;
    if (points < 2 || !IsScalar(args[0])) return NoVector();
    for (int i = 1; i < count; ++i)
        if (!IsVector(args[i])) return NoVector();
    // Argument kinds are checked before definedness, so a wrong kind reports NoVector even when
    // some argument is undefined. More than 15 points gives Undefined.
    if (!AllDefined(args, count) || points > kMaxPathPoints) return Undefined();
    std::array<TValue, kMaxPathPoints> xs, ys;
    for (int i = 0; i < points; ++i) {
        // Each point's value becomes a node, and its Ivalue becomes the polynomial's value there.
        xs[static_cast<std::size_t>(i)] = Scalar(args[i + 1].value);
        ys[static_cast<std::size_t>(i)] = Scalar(args[i + 1].Ivalue);
    }
    TLgrComp lagrange;
    lagrange.SetConfficientFree(xs.data(), points - 1, ys.data());
    return lagrange.value(args[0].value);
}

TValue Solut4(const TValue* args, int count, FormulaEnvironment&) {
    if (!Matches(args, count, "SSSSS") && !Matches(args, count, "SSSSSS")) return NoVector();
    if (!AllDefined(args, count)) return Undefined();
    // Without a sixth argument the smallest real root is returned. A sixth argument that does not
    // round to an integer gives Undefined.
    long long n = 1;
    if (count == 6 && !RoundedInteger(args[5].value, n)) return Undefined();
    return SolveQuartic(args[0].value, args[1].value, args[2].value, args[3].value, args[4].value, n);
}

}  // namespace vortan::builtins
