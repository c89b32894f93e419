/*
 * Gives every builtin code, both fixed-arity and variadic, a pool of zero, extreme and undefined
 * arguments. It checks only that each result is well formed and never checks its value.
 * Fixed-arity codes try every argument combination, while variadic codes get randomly drawn lists
 * of many lengths.
 */
#include <cmath>
#include <random>
#include <vector>

#include "BuiltinsTestSupport.h"

namespace vortan {
namespace {

using namespace testsupport;

// The pool is built once. It holds huge, tiny and negative values, INT_MAX, negative zero and
// undefined values of several dimensions.
const std::vector<TValue>& Awkward() {
    static const std::vector<TValue> values = {
        S(0), S(-1), S(0.5L), S(3), S(1e300L), S(-1e300L), S(2147483647), S(1e-300L), S(-1751),
        V(0, 0, 0), V(1, 2, 3), V(1e300L, -1e300L, 1), V(-0.0L, 0, 1),
        Undefined(), Undefined(DimVector), NoValue(), UniversalZero(), Undefined(DimMarker),
    };
    return values;
}

// Defined results are finite and within the guard; undefined ones carry zero components.
::testing::AssertionResult WellFormed(const TValue& v) {
    const Real c[3] = {v.value, v.Ivalue, v.JValue};
    for (Real x : c) {
        // A NaN component fails here too, because every comparison with NaN is false.
        if (v.effective && !(std::fabs(x) < 1e2000L)) return ::testing::AssertionFailure() << "component out of range";
        if (!v.effective && x != 0) return ::testing::AssertionFailure() << "undefined with a component";
    }
    return ::testing::AssertionSuccess();
}

TEST(BuiltinsRobustness, FixedArityFunctionsOnAwkwardArguments) {
    BasicEnvironment env;
    // The 3×3 table with one filled cell gives the table-reading builtins real data.
    env.ResizeTable(3, 3);
    env.SetCell(1, 1, 5);
    const auto& values = Awkward();
    // The range runs one code past each end of the token table, so invalid codes are exercised
    // too.
    for (int code = -1; code <= kTokenCount + 1; ++code) {
        for (const TValue& a : values) {
            ASSERT_TRUE(WellFormed(CallUnary(code, a, env))) << code;
            for (const TValue& b : values) {
                ASSERT_TRUE(WellFormed(CallBinary(code, a, b, env))) << code;
                // Only codes of class 't' are also called with three arguments.
                if (TokenClass(code) != 't') continue;
                for (const TValue& c : values) ASSERT_TRUE(WellFormed(CallTernary(code, a, b, c, env))) << code;
            }
        }
    }
}

TEST(BuiltinsRobustness, VariadicFunctionsOnAwkwardArgumentLists) {
    BasicEnvironment env;
    const auto& values = Awkward();
    // The fixed seed makes each run draw the same lists, so a failure can be repeated.
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
    std::vector<TValue> args;
    // The loop treats every code from Case to Invmap as variadic and tries list lengths 0 to 23.
    for (int code = tok::Case; code <= tok::Invmap; ++code) {
        for (int count = 0; count <= 23; ++count) {
            for (int trial = 0; trial < 60; ++trial) {
                args.clear();
                for (int i = 0; i < count; ++i) args.push_back(values[pick(random)]);
                ASSERT_TRUE(WellFormed(CallVariadic(code, args.data(), count, env))) << code << " " << count;
            }
        }
    }
}

}  // namespace
}  // namespace vortan
