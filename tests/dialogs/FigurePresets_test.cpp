/*
 * Tests the pure helpers behind the figure dialog's presets: stepping a parameter increment up and
 * down a fixed ladder, converting step text to and from numbers, and the lists of caption and
 * bound presets with their label positions. None of them touch a document, so each check is a
 * direct call on literal values.
 */
#include "dialogs/FigurePresets.h"

#include <gtest/gtest.h>

#include "document/FigureRecord.h"

namespace vortan {
namespace {

// StepUp and StepDown move to the next rung above or below. At the ends they stop: 1000 goes up to
// itself, and 5000 goes down to 1000. A negative step goes up to the bottom rung and down to
// itself. Both sides are converted to double before comparison.
TEST(FigurePresets, StepLadder) {
    struct Row {
        const char* name;
        Real step, up, down;
    } rows[] = {
        {"between rungs", 0.3L, 0.5L, 0.2L},
        {"on a rung", 0.1L, 0.2L, 0.05L},
        {"top", 1000.0L, 1000.0L, 500.0L},
        {"above the top", 5000.0L, 5000.0L, 1000.0L},
        {"bottom", 0.001L, 0.002L, 0.001L},
        {"below the bottom", 0.0001L, 0.001L, 0.0001L},
        {"negative", -1.0L, 0.001L, -1.0L},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<double>(StepUp(row.step)), static_cast<double>(row.up));
        EXPECT_EQ(static_cast<double>(StepDown(row.step)), static_cast<double>(row.down));
    }
}

TEST(FigurePresets, StepTextReadsBack) {
    Real step = 0;
    for (const char16_t* text : {u"0.1", u"0.05", u"1000", u"1e-3", u" 2 ", u"-0.5"}) {
        // The trace narrows each char16_t to a char, which is enough for these ASCII samples.
        SCOPED_TRACE(std::string(text, text + std::char_traits<char16_t>::length(text)));
        ASSERT_TRUE(ParseStep(text, step));
        Real again = 0;
        ASSERT_TRUE(ParseStep(StepText(step), again));
        // A step must survive StepText and ParseStep unchanged; surrounding blanks, exponents and
        // negatives are all accepted.
        EXPECT_EQ(again, step);
    }
    EXPECT_TRUE(StepText(0.1L) == u"0.1");
    EXPECT_TRUE(StepText(1000.0L) == u"1000");
    EXPECT_TRUE(StepText(0.002L) == u"0.002");
    // Expressions, names, nan, inf, trailing letters and a full-width digit are all refused.
    for (const char16_t* text : {u"", u"x", u"0.1a", u"1/2", u"Pi", u"nan", u"inf", u"１"})
        EXPECT_FALSE(ParseStep(text, step));
}

TEST(FigurePresets, CaptionPresetsByKind) {
    // Points get five presets built from the letter. Curves and point sequences also get five,
    // while surfaces and spheres get only one.
    const auto point = CaptionPresets(u'P', KindPoint);
    ASSERT_EQ(point.size(), 5u);
    EXPECT_TRUE(point[0] == u"P");
    EXPECT_TRUE(point[1] == u"!{P}//座標");
    EXPECT_TRUE(point[2] == u"P!{P}//座標");
    EXPECT_TRUE(point[3] == u"!{([P],argHP,argVP)|3}//極座標");
    EXPECT_TRUE(point[4] == u"P!{([P],argHP,argVP)|3}//極座標");
    EXPECT_EQ(CaptionPresets(u'A', KindCurve).size(), 5u);
    EXPECT_EQ(CaptionPresets(u'A', KindPointSequence).size(), 5u);
    EXPECT_EQ(CaptionPresets(u'A', KindSurface).size(), 1u);
    EXPECT_EQ(CaptionPresets(u'A', KindSphere).size(), 1u);
}

TEST(FigurePresets, BoundPresetsAndLabelPositions) {
    EXPECT_EQ(UpperBoundPresets().size(), 8u);
    EXPECT_TRUE(UpperBoundPresets()[4] == u"2Pi");
    EXPECT_EQ(LowerBoundPresets().size(), 7u);
    EXPECT_TRUE(LowerBoundPresets()[3] == u"-Pi/2");
    // Preset 0 moves the label to position 1, while 5 stays 5. Toggling to the position already
    // held clears it to 0; any other position is taken as given.
    EXPECT_EQ(LabelPositionAfterPreset(0), 1);
    EXPECT_EQ(LabelPositionAfterPreset(5), 5);
    EXPECT_EQ(ToggleLabelPosition(3, 3), 0);
    EXPECT_EQ(ToggleLabelPosition(3, 7), 7);
}

}  // namespace
}  // namespace vortan
