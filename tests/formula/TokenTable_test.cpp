#include <gtest/gtest.h>

#include "formula/TokenTable.h"

namespace vortan {
namespace {

TEST(TokenTable, ClassesAndLongerNamesFirst) {
    const TokenTables& t = Tokens();
    EXPECT_EQ(TokenClass(tok::Sum), 'z');
    EXPECT_EQ(TokenClass(tok::Send), 'Z');
    EXPECT_EQ(TokenClass(tok::PointO), 'p');
    EXPECT_EQ(TokenClass(tok::PointW), 'p');
    EXPECT_TRUE(t.prefixFunctions.InSet(tok::F5));
    EXPECT_TRUE(t.prefixFunctions.InSet(tok::Log2));
    EXPECT_FALSE(t.prefixFunctions.InSet(tok::Sum));
    // Every name comes after every longer name that begins with it; P(n) is taken
    // only before "(" and the error marker is never matched by its name.
    for (int a = 1; a <= kTokenCount; ++a) {
        if (a == tok::PointFn || a == tok::E) continue;
        for (int b = a + 1; b <= kTokenCount; ++b) {
            const auto& shorter = TokenName(a);
            const auto& longer = TokenName(b);
            if (longer.size() > shorter.size() && longer.compare(0, shorter.size(), shorter) == 0)
                ADD_FAILURE() << "code " << b << " is shadowed by code " << a;
        }
    }
}

TEST(TokenTable, CodeLists) {
    EXPECT_EQ(ParameterNumber(tok::ParamK), 5);
    EXPECT_EQ(PointNumber(tok::PointO), 22);
    EXPECT_EQ(UserFunctionNumber(tok::F1), 4);
    EXPECT_EQ(Tokens().pointCodes[23], tok::PointX);
    EXPECT_EQ(ConstCode(-1), tok::DecimalPoint);
    EXPECT_EQ(ConstCode(9), tok::Digit9);
}

}  // namespace
}  // namespace vortan
