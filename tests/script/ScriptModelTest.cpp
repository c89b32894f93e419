/*
 * Checks the script container: it holds at most kMaxScriptBlocks blocks, a new block is visible
 * and untranslated, init empties it again, and Setline extends a block's lines.
 */
#include <gtest/gtest.h>

#include "script/ScriptModel.h"

namespace vortan {
namespace {

TEST(ScriptModel, KeepsTwentyBlocksAndDropsTheRest) {
    Tmacrocommand script;
    script.init();
    EXPECT_EQ(script.count(), 0);
    // Names run Ba, Bb and so on. Index 19 is 'a'+19 = 't', so the last kept block is Bt and the
    // last five adds are dropped.
    for (int i = 0; i < 25; ++i) script.add(u"B" + std::u16string(1, char16_t(u'a' + i)), {u"#Draw"});
    EXPECT_EQ(script.count(), kMaxScriptBlocks);
    EXPECT_EQ(script.block[19].name, u"Bt");
    EXPECT_TRUE(script.block[19].visible);
    EXPECT_FALSE(script.block[19].compiled);
    script.init();
    EXPECT_EQ(script.count(), 0);
    EXPECT_TRUE(script.block[0].name.empty());
}

TEST(ScriptModel, SetlineGrowsTheLines) {
    TMacroCommandsub block;
    block.Setline(3, 1, {}, u"m", 7, stmt::Draw);
    ASSERT_EQ(block.count(), 4);
    EXPECT_EQ(block.lines[3].Stype, stmt::Draw);
    EXPECT_EQ(block.lines[3].parameter, 7);
    EXPECT_EQ(block.lines[0].Stype, stmt::None);
}

}  // namespace
}  // namespace vortan
