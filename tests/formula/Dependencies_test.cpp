/*
 * Tests the dependency queries DependsOn, FormulasDependOn and CheckCircularReference over a
 * BasicEnvironment. The fixture links a chain f → g, P → Q and a base point, each adding one
 * parameter. A query must follow user functions, points and the base point through the environment
 * to find it. Later tests rewire the chain into cycles and into a wide tree with 2^30 paths,
 * checking that walks stop and finish quickly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CompilerTestSupport.h"
#include "formula/BasicEnvironment.h"

namespace vortan {
namespace {

// Compiles without error messages into a silent sink. A failure is flagged through EXPECT but the
// formula is still returned, so the test carries on.
TVortanfunction Formula(const std::u16string& text) {
    TVortanfunction F;
    SilentMessages silent;
    EXPECT_TRUE(SetFormulaText(F, text, kModeCalculator, false, silent)) << "does not compile";
    return F;
}

constexpr int kPointQ = tok::PointP + 1;

class Dependencies : public ::testing::Test {
protected:
    // Each entry refers to the one before and adds one parameter. f uses a, g calls f and adds b,
    // P uses c, Q builds on P and adds d, and the base point uses k.
    void SetUp() override {
        env.SetUserFunction(1, Formula(u"a x"));            // f
        env.SetUserFunction(2, Formula(u"f(x)+b"));         // g
        env.SetPointFormula(1, Formula(u"(c,0,0)"));        // P
        env.SetPointFormula(2, Formula(u"P+(0,d,0)"));      // Q
        env.SetBasePointFormula(Formula(u"(k,0,0)"));
    }
    bool Depends(int code, const std::u16string& text) { return DependsOn(code, Formula(text), env); }

    BasicEnvironment env;
};

// a is reached through g → f, c through Q → P, and d through Q inside [PQ]. k comes only from the
// base point, and G counts as a dependency of its own call. m appears nowhere. P alone lacks d
// because only Q adds it.
TEST_F(Dependencies, FollowsFunctionsPointsAndTheBasePoint) {
    EXPECT_TRUE(Depends(tok::ParamA, u"g(2)"));
    EXPECT_TRUE(Depends(tok::ParamC, u"Q.x"));
    EXPECT_TRUE(Depends(tok::ParamD, u"[PQ]"));
    EXPECT_TRUE(Depends(tok::ParamK, u"baseP"));
    EXPECT_TRUE(Depends(tok::G, u"g(x)"));
    EXPECT_FALSE(Depends(tok::ParamM, u"g(x)+Q+baseP"));
    EXPECT_FALSE(Depends(tok::ParamD, u"P"));
}

// x inside a user function is that function's own argument. g(2) does not depend on x, while g(x)
// does through the argument it passes. A point formula is not a function, so x in R's definition
// does carry through.
TEST_F(Dependencies, VariablesAreLocalToUserFunctions) {
    EXPECT_FALSE(Depends(tok::X, u"g(2)"));
    EXPECT_FALSE(Depends(tok::PointX, u"g(2)"));
    EXPECT_TRUE(Depends(tok::X, u"g(x)"));
    env.SetPointFormula(3, Formula(u"(x,0,0)"));  // R
    EXPECT_TRUE(Depends(tok::X, u"R"));
}

// P(2) chooses a point by number at run time, so it counts as depending on every point, including
// Q with its d.
TEST_F(Dependencies, PointByNumberDependsOnEveryPoint) { EXPECT_TRUE(Depends(tok::ParamD, u"P(2)")); }

TEST_F(Dependencies, ReadsTheDisplayStringUpToUnrecognisedText) {
    TVortanfunction F;
    F.TextType = u"a+";
    TokenizeFormula(F);  // not compiled: only the display string names a
    EXPECT_TRUE(DependsOn(tok::ParamA, F, env));
    // U+00AC after unrecognised text is a character, not the point O (code 172).
    F.TextType = u"x+#\u00AC";
    TokenizeFormula(F);
    EXPECT_FALSE(DependsOn(tok::PointO, F, env));
}

// Null entries are skipped rather than failing the query. One dependent formula is enough, and an
// empty list gives false.
TEST_F(Dependencies, ListOfFormulasSkipsMissingOnes) {
    const TVortanfunction low = Formula(u"-1");
    const TVortanfunction high = Formula(u"Q.y");
    EXPECT_TRUE(FormulasDependOn(tok::ParamD, {nullptr, &low, &high}, env));
    EXPECT_FALSE(FormulasDependOn(tok::ParamD, {&low, nullptr}, env));
    EXPECT_FALSE(FormulasDependOn(tok::ParamD, {}, env));
}

// With f and g calling each other, the walk still ends. a is no longer reachable because f was
// redefined, yet G is still found on the cycle.
TEST_F(Dependencies, CyclesEndTheWalk) {
    env.SetUserFunction(1, Formula(u"g(x)"));
    env.SetUserFunction(2, Formula(u"f(x)"));
    EXPECT_FALSE(Depends(tok::ParamA, u"f(x)"));
    EXPECT_TRUE(Depends(tok::G, u"f(x)"));
}

// An acyclic formula yields false and no message. A cycle yields true with exactly one Error
// message. The point case finds P referring to itself through Q. Undefined points S and T have
// nothing to follow.
TEST_F(Dependencies, CircularReferencesAreFoundAndShown) {
    testing::CapturedMessages messages;
    EXPECT_FALSE(CheckCircularReference(Formula(u"g(x)+Q"), env, messages));
    EXPECT_TRUE(messages.texts.empty());

    env.SetUserFunction(1, Formula(u"g(x)"));  // f = g, g = f + b
    EXPECT_TRUE(CheckCircularReference(Formula(u"2f(x)"), env, messages));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], u"関数の循環参照があります");
    EXPECT_EQ(messages.kinds[0], MessageKind::Error);

    env.SetUserFunction(1, Formula(u"x"));
    env.SetPointFormula(1, Formula(u"P+(1,0,0)"));
    EXPECT_TRUE(CheckCircularReference(Formula(u"Q"), env, messages));
    // A point that is not defined ends the walk.
    EXPECT_FALSE(CheckCircularReference(Formula(u"S+T"), env, messages));
}

// Shared references fan out to 2^30 paths; each formula must be visited once.
TEST(DependenciesFanOut, WideReferenceTreesStayFast) {
    // Function n's body calls function n+1 twice, and function 8 uses P twice. Point n refers
    // twice to the point named kPointNames[n], and point 22 is a constant, so every level doubles
    // the path count. The test expects point O to be reached along this chain.
    BasicEnvironment env;
    const char16_t* functions[] = {u"f", u"g", u"h", u"f1", u"f2", u"f3", u"f4", u"f5"};
    for (int n = 1; n <= 7; ++n)
        env.SetUserFunction(n, Formula(std::u16string(functions[n]) + u"(x)+" + functions[n] + u"(x)"));
    env.SetUserFunction(8, Formula(u"P+P"));
    for (int n = 1; n <= 21; ++n) {
        const std::u16string next(1, kPointNames[n]);
        env.SetPointFormula(n, Formula(next + u"+" + next));
    }
    env.SetPointFormula(22, Formula(u"(1,2,3)"));
    testing::CapturedMessages messages;
    EXPECT_FALSE(CheckCircularReference(Formula(u"f(x)"), env, messages));
    EXPECT_FALSE(DependsOn(tok::ParamA, Formula(u"f(x)"), env));
    EXPECT_TRUE(DependsOn(tok::PointO, Formula(u"f(x)"), env));
}

}  // namespace
}  // namespace vortan
