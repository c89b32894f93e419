#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "formula/BasicEnvironment.h"
#include "formula/Compiler.h"
#include "formula/Evaluator.h"
#include "formula/Messages.h"
#include "formula/TokenTable.h"

namespace vortan::testing {

// One element of a hand-assembled postfix program: a token code, or a number
// that becomes a constant reference.
struct Item {
    Item(int tokenCode) : code(tokenCode) {}  // NOLINT: token codes read naturally in program lists
    static Item Number(Real v) {
        Item item(0);
        item.isNumber = true;
        item.number = v;
        return item;
    }
    int code = 0;
    bool isNumber = false;
    Real number = 0;
};

inline Item N(Real v) { return Item::Number(v); }

// A formula whose ExecType is given directly, with the constant table the
// compiler would build: entries 0-23 are -1 ... 22, further numbers follow.
inline TVortanfunction Assemble(const std::vector<Item>& items) {
    TVortanfunction F;
    for (int i = 0; i < 24; ++i) F.constvalueList[static_cast<std::size_t>(i)] = Scalar(i - 1);
    int last = 22;
    for (const Item& item : items) {
        if (!item.isNumber) {
            F.ExecType.push_back(static_cast<char16_t>(item.code));
            continue;
        }
        const bool preset = item.number == std::trunc(item.number) && item.number >= -1 && item.number <= 22;
        const int number = preset ? static_cast<int>(item.number) : ++last;
        if (!preset) F.constvalueList[static_cast<std::size_t>(number + 1)] = Scalar(item.number);
        F.ExecType.push_back(static_cast<char16_t>(ConstCode(number)));
    }
    F.Lastconst = static_cast<std::uint8_t>(last);
    return F;
}

// A formula compiled from text as the calculator does.
inline TVortanfunction Compiled(const std::u16string& text, int mode = kModeCalculator) {
    TVortanfunction F;
    SilentMessages sink;
    EXPECT_TRUE(SetFormulaText(F, text, mode, true, sink)) << "does not compile";
    return F;
}

inline ::testing::AssertionResult SameValue(const TValue& actual, const TValue& expected, Real tolerance = 0) {
    const bool dimensionAndFlag = actual.dimension == expected.dimension && actual.effective == expected.effective;
    const bool close = std::fabs(actual.value - expected.value) <= tolerance &&
                       std::fabs(actual.Ivalue - expected.Ivalue) <= tolerance &&
                       std::fabs(actual.JValue - expected.JValue) <= tolerance;
    if (dimensionAndFlag && close) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got dim " << int(actual.dimension) << (actual.effective ? " defined (" : " undefined (")
           << static_cast<double>(actual.value) << ", " << static_cast<double>(actual.Ivalue) << ", "
           << static_cast<double>(actual.JValue) << "), expected dim " << int(expected.dimension)
           << (expected.effective ? " defined (" : " undefined (") << static_cast<double>(expected.value) << ", "
           << static_cast<double>(expected.Ivalue) << ", " << static_cast<double>(expected.JValue) << ")";
}

// An environment and an evaluator over it; x is 0 unless given.
struct Machine {
    BasicEnvironment env;
    Evaluator evaluator{env};

    TValue Eval(const TVortanfunction& F, const TValue& x = Scalar(0)) { return evaluator.EvaluateAt(F, x); }
    TValue Eval(const std::vector<Item>& program, const TValue& x = Scalar(0)) { return Eval(Assemble(program), x); }
    TValue EvalText(const std::u16string& text, const TValue& x = Scalar(0)) { return Eval(Compiled(text), x); }
};

}  // namespace vortan::testing
