/*
 * Shorthands for the builtin tests. S and V build scalar and vector values, and Variadic passes an
 * initializer list to CallVariadic. Expected, built by Is or UndefinedOf, describes the wanted
 * result, and Matches compares an actual TValue with it.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

#include "formula/BasicEnvironment.h"
#include "formula/Builtins.h"
#include "formula/TokenTable.h"
#include "formula/Value.h"

namespace vortan::testsupport {

inline TValue S(Real v) { return Scalar(v); }
inline TValue V(Real x, Real y, Real z) { return Vector(x, y, z); }

// The list is copied into a vector so that data() gives the array CallVariadic takes.
inline TValue Variadic(FormulaEnvironment& env, int code, std::initializer_list<TValue> args) {
    const std::vector<TValue> list(args);
    return CallVariadic(code, list.data(), static_cast<int>(list.size()), env);
}

// An expected result: a defined scalar, a defined vector or an undefined value of a dimension.
struct Expected {
    // Only a defined Expected compares x, y and z. For a scalar, only x is used and y and z stay
    // 0.
    std::uint8_t dimension = DimScalar;
    bool defined = true;
    Real x = 0, y = 0, z = 0;
};

inline Expected Is(Real v) { return Expected{DimScalar, true, v, 0, 0}; }
inline Expected Is(Real x, Real y, Real z) { return Expected{DimVector, true, x, y, z}; }
inline Expected UndefinedOf(std::uint8_t dimension) { return Expected{dimension, false, 0, 0, 0}; }

// Dimension and definedness must match first. An undefined result then needs all three components
// zero. A defined one must be within tolerance × max(1, largest |wanted component|) on each axis,
// so wanting 24 at 1e-11 allows 2.4e-10.
inline ::testing::AssertionResult Matches(const TValue& got, const Expected& want, Real tolerance = 1e-12L) {
    if (got.dimension != want.dimension || got.effective != want.defined)
        return ::testing::AssertionFailure() << "dimension " << int(got.dimension) << " effective " << got.effective
                                             << ", wanted " << int(want.dimension) << " " << want.defined;
    if (!got.effective) {
        if (got.value == 0 && got.Ivalue == 0 && got.JValue == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "undefined value with non-zero components";
    }
    const Real dx = std::fabs(got.value - want.x), dy = std::fabs(got.Ivalue - want.y),
               dz = std::fabs(got.JValue - want.z);
    const Real scale = std::fmax(1, std::fmax(std::fabs(want.x), std::fmax(std::fabs(want.y), std::fabs(want.z))));
    if (dx <= tolerance * scale && dy <= tolerance * scale && dz <= tolerance * scale)
        return ::testing::AssertionSuccess();
    // Components are cast to double to print them, since the stream output for the Real type is
    // not relied on.
    return ::testing::AssertionFailure() << "got (" << static_cast<double>(got.value) << ", "
                                         << static_cast<double>(got.Ivalue) << ", " << static_cast<double>(got.JValue)
                                         << "), wanted (" << static_cast<double>(want.x) << ", "
                                         << static_cast<double>(want.y) << ", " << static_cast<double>(want.z) << ")";
}

}  // namespace vortan::testsupport
