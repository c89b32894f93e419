/*
 * Tests the variadic builtins Case, Max, Min, Path and Solut4, plus Ptan, through tables of call
 * results and expected values. Each table is checked by Matches with a tolerance of 1e-15, scaled
 * by the largest expected magnitude.
 */
#include <cmath>

#include "BuiltinsTestSupport.h"

namespace vortan {
namespace {

using namespace testsupport;

struct Row {
    const char* name;
    TValue result;
    Expected want;
};

// A failing row is reported under its name, and the rows after it are still checked.
void CheckRows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) EXPECT_TRUE(Matches(row.result, row.want, 1e-15L)) << row.name;
}

// Case takes condition/value pairs and an optional trailing default. An undefined condition is
// skipped and any defined one is taken, even the zero vector, so {no,1, 1,-1, 0} gives -1. A
// vector among Max's arguments makes the result undefined with no dimension.
TEST(BuiltinsLists, CaseMaxMin) {
    BasicEnvironment env;
    const TValue no = Undefined();
    CheckRows({
        {"case takes the first defined condition", Variadic(env, tok::Case, {no, S(1), S(1), S(-1), S(0)}), Is(-1)},
        {"case falls back to the default", Variadic(env, tok::Case, {no, S(1), no, S(-1), S(0)}), Is(0)},
        {"case without default", Variadic(env, tok::Case, {no, S(1), no, S(-1)}), UndefinedOf(DimScalar)},
        {"case without default keeps the value dimension", Variadic(env, tok::Case, {no, V(1, 0, 0)}),
         UndefinedOf(DimVector)},
        {"case returns vectors", Variadic(env, tok::Case, {S(1), V(1, 2, 3)}), Is(1, 2, 3)},
        {"case with a vector condition", Variadic(env, tok::Case, {V(0, 0, 0), S(7), S(0)}), Is(7)},
        {"max skips undefined", Variadic(env, tok::Max, {S(1), no, S(3), S(2)}), Is(3)},
        {"min skips undefined", Variadic(env, tok::Min, {no, S(1), S(-3), S(2)}), Is(-3)},
        {"max of nothing defined", Variadic(env, tok::Max, {no, no}), UndefinedOf(DimScalar)},
        {"max of a single value", Variadic(env, tok::Max, {S(4)}), Is(4)},
        {"max with a vector", Variadic(env, tok::Max, {S(1), V(1, 0, 0)}), UndefinedOf(DimNone)},
        {"Ptan is the undefined marker", Variadic(env, tok::Ptan, {V(1, 0, 0), V(0, 1, 0)}), UndefinedOf(DimMarker)},
    });
}

// Points are (x, y) pairs and z is ignored. (0,1), (1,3) and (2,7) fit y = x²+x+1, giving 13 at x
// = 3, and (0,0), (2,4) give y = 2x, so 1 at 0.5. Two points sharing an x leave the interpolation
// undefined.
TEST(BuiltinsLists, PathInterpolatesThroughPlanePoints) {
    BasicEnvironment env;
    CheckRows({
        {"through (0,1),(1,3),(2,7) at 3", Variadic(env, tok::Path, {S(3), V(0, 1, 5), V(1, 3, 0), V(2, 7, 0)}),
         Is(13)},
        {"a line through two points", Variadic(env, tok::Path, {S(0.5L), V(0, 0, 0), V(2, 4, 0)}), Is(1)},
        {"shared x", Variadic(env, tok::Path, {S(1), V(0, 0, 0), V(0, 4, 0)}), UndefinedOf(DimScalar)},
        {"one point is too few", Variadic(env, tok::Path, {S(1), V(0, 0, 0)}), UndefinedOf(DimVector)},
        {"undefined point", Variadic(env, tok::Path, {S(1), V(0, 0, 0), Undefined(DimVector)}),
         UndefinedOf(DimScalar)},
        {"scalar as a point", Variadic(env, tok::Path, {S(1), V(0, 0, 0), S(2)}), UndefinedOf(DimVector)},
    });
}

// Fifteen points on y = x², for x = 0 to 14, give back x² itself, so 2.5 yields 6.25. The
// tolerance is looser for this high degree. A sixteenth point makes the result undefined, so
// fifteen is the largest count accepted.
TEST(BuiltinsLists, PathWithTheLargestAndTooManyPoints) {
    BasicEnvironment env;
    std::vector<TValue> args{S(2.5L)};
    for (int i = 0; i < 15; ++i) args.push_back(V(i, i * i, 0));
    EXPECT_TRUE(Matches(CallVariadic(tok::Path, args.data(), static_cast<int>(args.size()), env), Is(6.25L), 1e-9L));
    args.push_back(V(15, 225, 0));
    EXPECT_TRUE(Matches(CallVariadic(tok::Path, args.data(), static_cast<int>(args.size()), env),
                        UndefinedOf(DimScalar)));
}

// Arguments are the coefficients a to e of ax⁴+bx³+cx²+dx+e, then an optional root number.
// x⁴-5x²+4 has roots -2, -1, 1 and 2, so root 3 is 1 and the default is -2. x⁴+x² counts 0 twice
// and has no third real root. x²-4 with root number 2.4 rounds to 2 and gives 2.
TEST(BuiltinsLists, Solut4Forms) {
    BasicEnvironment env;
    CheckRows({
        {"third root of x^4-5x^2+4", Variadic(env, tok::Solut4, {S(1), S(0), S(-5), S(0), S(4), S(3)}), Is(1)},
        {"default is the first root", Variadic(env, tok::Solut4, {S(1), S(0), S(-5), S(0), S(4)}), Is(-2)},
        {"double root counts twice", Variadic(env, tok::Solut4, {S(1), S(0), S(1), S(0), S(0), S(2)}), Is(0)},
        {"no third real root", Variadic(env, tok::Solut4, {S(1), S(0), S(1), S(0), S(0), S(3)}),
         UndefinedOf(DimScalar)},
        {"root number rounded", Variadic(env, tok::Solut4, {S(0), S(0), S(1), S(0), S(-4), S(2.4L)}), Is(2)},
        {"vector coefficient", Variadic(env, tok::Solut4, {V(1, 0, 0), S(0), S(1), S(0), S(0)}),
         UndefinedOf(DimVector)},
        {"four arguments", Variadic(env, tok::Solut4, {S(1), S(0), S(1), S(0)}), UndefinedOf(DimVector)},
        {"undefined coefficient", Variadic(env, tok::Solut4, {S(1), Undefined(), S(1), S(0), S(0)}),
         UndefinedOf(DimScalar)},
    });
}

}  // namespace
}  // namespace vortan
