#include <gtest/gtest.h>

#include "formula/BasicEnvironment.h"
#include "notes/LabelMarkup.h"

namespace vortan {
namespace {

TEST(LabelMarkup, PlainTextStaysAsItIs) {
    BasicEnvironment env;
    EXPECT_EQ(ChangeMemoLetter(u"abc", -1, env), u"abc");
}

}  // namespace
}  // namespace vortan
