/*
 * Checks how view presets are shown as list items, hidden, stored from the view settings and
 * loaded back.
 */
#include "graphwindow/ViewPresets.h"

#include <gtest/gtest.h>

namespace vortan {
namespace {

// Fields are joined by " :" with one decimal. The first and third drop a zero integer part, giving
// .5, while the second and fourth keep it.
TEST(ViewPresetsTest, ItemTexts) {
    struct Case {
        const char* name;
        TViewPreset preset;
        std::u16string expected;
    } const cases[] = {
        {"first built-in", {30, 20, 25, 30}, u"30.0 :20.0 :25.0 :30.0"},
        {"top view", {-90, 90, 25, 30}, u"-90.0 :90.0 :25.0 :30.0"},
        {"'#' drops a zero integer part, '0' keeps it", {0.5L, 0, 0.1L, 0.06L}, u".5 :0.0 :.1 :0.1"},
        {"negative fractions", {-0.5L, -0.26L, 10000, 135}, u"-.5 :-0.3 :10000.0 :135.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(PresetItemText(c.preset), c.expected) << c.name;
}

TEST(ViewPresetsTest, NegativeDistanceHides) {
    EXPECT_TRUE(PresetVisible({30, 20, 25, 30}));
    EXPECT_TRUE(PresetVisible({30, 20, 0, 30}));
    EXPECT_FALSE(PresetVisible({30, 20, -1, 30}));
}

TEST(ViewPresetsTest, StoreAndLoad) {
    TViewSettings v;
    v.presets = BuiltinViewPresets();
    v.ViewD = 40;
    v.ViewA = 20;
    // With the last argument true, only ViewH and ViewV are loaded and ViewD and ViewA stay at 40
    // and 20. With false, preset 1 also supplies 25 and 30.
    ASSERT_TRUE(LoadPreset(v, 4, true));
    EXPECT_EQ(v.ViewH, -90);
    EXPECT_EQ(v.ViewV, 90);
    EXPECT_EQ(v.ViewD, 40);
    EXPECT_EQ(v.ViewA, 20);

    v.ViewH = 12.5L;
    StorePreset(v, 2);
    EXPECT_EQ(v.presets[2].ViewH, 12.5L);
    EXPECT_EQ(v.presets[2].ViewD, 40);
    ASSERT_TRUE(LoadPreset(v, 1, false));
    EXPECT_EQ(v.ViewD, 25);
    EXPECT_EQ(v.ViewA, 30);

    // Indices 0 and 6 for loading, and 0 and -3 for storing, are rejected and leave the settings
    // and presets unchanged.
    const TViewSettings before = v;
    EXPECT_FALSE(LoadPreset(v, 0, false));
    EXPECT_FALSE(LoadPreset(v, 6, false));
    StorePreset(v, 0);
    StorePreset(v, -3);
    EXPECT_EQ(v.ViewH, before.ViewH);
    EXPECT_EQ(v.presets[0].ViewH, before.presets[0].ViewH);
}

}  // namespace
}  // namespace vortan
