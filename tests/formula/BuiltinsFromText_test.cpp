/*
 * Evaluates library calls written as formula text in a testing Machine, with x bound to each row's
 * value, and compares the result with the expected value. The rows use arguments whose order
 * matters, such as the root index of solut4 or the base of log, so swapped arguments show up as
 * mismatches.
 */
#include <cmath>
#include <string>

#include "EvaluatorTestSupport.h"

namespace vortan {
namespace {

// Library calls written as formulas: the arguments must reach each function in source order.
struct TextRow {
    const char* name;
    std::u16string text;
    Real x;
    TValue want;
};

TEST(BuiltinsFromText, ArgumentsArriveInSourceOrder) {
    // solut4 of x^4 - 5x^2 + 4 has roots -2, -1, 1, 2; index 3 picks 1 and the default is -2. The
    // polygon parameter 1.5 lies halfway between the second and third vertices.
    const TextRow rows[] = {
        {"solut4 third root", u"solut4(1,0,-5,0,4,3)", 0, Scalar(1)},
        {"solut4 default root", u"solut4(1,0,-5,0,4)", 0, Scalar(-2)},
        {"case default at 0", u"case(x>0,1,x<0,-1,0)", 0, Scalar(0)},
        {"case second branch", u"case(x>0,1,x<0,-1,0)", -2, Scalar(-1)},
        {"polygon", u"polygon(1.5,(0,0,0),(1,0,0),(1,1,0))", 0, Vector(1, 0.5L, 0)},
        {"path", u"path(x,(0,1,0),(1,3,0),(2,7,0))", 3, Scalar(13)},
        {"mid with a ratio", u"mid((0,0,0),(3,0,0),1,2)", 0, Vector(1, 0, 0)},
        {"log to a base", u"log(2,8)", 0, Scalar(3)},
        {"nCr", u"nCr(5,2)", 0, Scalar(10)},
        {"VEC from P to Q", u"VEC((1,2,3),(4,4,4))", 0, Vector(3, 2, 1)},
        {"clip", u"clip((5,0,0),(0,0,0),(1,1,1))", 0, Vector(1, 0, 0)},
        {"rgb", u"rgb(0,0,1)", 0, Scalar(16711680)},
        {"intr of skew lines", u"intr((0,0,0),(1,0,0),(0,1,0),(1,1,1))", 0, Undefined(DimVector)},
        {"symmetry", u"symmetry((1,2,3),(0,0,0))", 0, Vector(-1, -2, -3)},
        {"perpFoot on a line", u"perpFoot((1,1,0),(0,0,0),(2,0,0))", 0, Vector(1, 0, 0)},
        {"Invmap", u"Invmap((1,0,0),(0,2,0),(0,0,4),(1,1,1))", 0, Vector(1, 0.5L, 0.25L)},
        {"max", u"max(1,x,3)", 5, Scalar(5)},
    };
    testing::Machine m;
    for (const TextRow& row : rows)
        EXPECT_TRUE(testing::SameValue(m.EvalText(row.text, Scalar(row.x)), row.want, 1e-15L)) << row.name;
}

}  // namespace
}  // namespace vortan
