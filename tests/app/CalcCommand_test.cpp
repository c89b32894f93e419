/*
 * Runs RunCalcCommand on argument lists and checks the exit status and both output streams. A
 * computed result prints as one line, and "error" is printed for an undefined value. Bad input
 * returns 2, prints nothing on standard output and writes a message to standard error.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/CalcCommand.h"

namespace vortan {
namespace {

struct CalcCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string out;
};

// The rows show the printed forms. A two-component vector prints a zero third component, and large
// or small magnitudes use E notation. A result near 1e-20 prints as 0. An option such as
// --common-log may come after --calc.
TEST(CalcCommand, PrintsWhatTheCalculatorShows) {
    const CalcCase cases[] = {
        {"scalar", {"--calc", "1+2"}, 0, "3\n"},
        {"fraction", {"--calc", "1/3"}, 0, "0.333333333333333\n"},
        {"exponent", {"--calc", "1.5*10^20"}, 0, "1.5E20\n"},
        {"tiny results snap to integers", {"--calc", "1.5*10^(-20)"}, 0, "0\n"},
        {"small", {"--calc", "10^(-6)"}, 0, "1E-6\n"},
        {"vector", {"--calc", "(1,2)"}, 0, "(1,2,0)\n"},
        {"undefined", {"--calc", "Sqrt(-1)"}, 0, "error\n"},
        {"free variable is undefined", {"--calc", "x+1"}, 0, "error\n"},
        {"degrees", {"--degrees", "--calc", "Asin(1)"}, 0, "90\n"},
        {"common log", {"--calc", "log(1000)", "--common-log"}, 0, "3\n"},
        {"parameter", {"--set", "a=2.5", "--calc", "a*2"}, 0, "5\n"},
        {"parameter formula", {"--set", "k=2^3", "--calc", "k"}, 0, "8\n"},
        {"user function", {"--def", "f=x^3", "--calc", "f(2)+f'(2)"}, 0, "20\n"},
        {"point", {"--def", "P=(3,4,0)", "--calc", "abs(P)"}, 0, "5\n"},
        {"origin", {"--calc", "O"}, 0, "(0,0,0)\n"},
        {"syntax error", {"--calc", "2^-1"}, 2, ""},
        {"no expression", {"--degrees"}, 2, ""},
        {"bad parameter name", {"--set", "z=1", "--calc", "1"}, 2, ""},
        {"bad definition name", {"--def", "O=(1,1,1)", "--calc", "1"}, 2, ""},
        {"circular definition", {"--def", "f=g(x)", "--def", "g=f(x)", "--calc", "1"}, 2, ""},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCalcCommand(c.args, out, err), c.status) << c.name;
        EXPECT_EQ(out.str(), c.out) << c.name;
        // A refused run is only required to write something to err; its exact text is checked in
        // the next test.
        if (c.status != 0) {
            EXPECT_FALSE(err.str().empty()) << c.name;
        }
    }
}

// The exact text shows that the compiler's message reaches err unchanged, followed by a newline.
TEST(CalcCommand, CompilerMessageGoesToStandardError) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCalcCommand({"--calc", "2^-1"}, out, err), 2);
    EXPECT_EQ(err.str(), "二項演算子が不正な位置にあります\n");
}

}  // namespace
}  // namespace vortan
