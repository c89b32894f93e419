/*
 * Checks SplitScript, which cuts a note's lines into named script blocks, translates them and
 * reports through a MessageSink and two hooks. Only lines starting with '#' are script. A blank
 * line, a '#---' separator or a plain text line ends the current block. A block is named by the
 * text after '//' on its first line, or otherwise by that line's own text. The tests fix the caps
 * of twenty blocks and 255-character names, the rule that a bad first line stops the split, and
 * the lookups FindBlockByName and ScriptWatchesName that run on the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptTranslationSupport.h"
#include "formula/TokenTable.h"
#include "script/ScriptSplit.h"

namespace vortan {
namespace {

// Output of SplitScript calls; ASecondSplitReplacesTheScript reuses one instance, so the counters
// add up while the script itself is replaced.
struct SplitResult {
    Tmacrocommand script;
    RecordedMessages messages;
    int buttonRebuilds = 0;
    int rowRefreshes = 0;
    bool ok = false;
};

void Split(SplitResult& r, const std::vector<std::u16string>& note) {
    // Each hook only counts its calls: the button rebuild is expected after a successful split,
    // the row refresh after every split.
    ScriptSplitHooks hooks{[&r] { ++r.buttonRebuilds; }, [&r] { ++r.rowRefreshes; }};
    r.ok = SplitScript(r.script, note, r.messages, hooks);
}

std::vector<std::u16string> Names(const Tmacrocommand& script) {
    std::vector<std::u16string> names;
    // count() is an int while block is indexed by size_t, hence the cast.
    for (int i = 0; i < script.count(); ++i) names.push_back(script.block[static_cast<std::size_t>(i)].name);
    return names;
}

struct SplitRow {
    const char* name;
    std::vector<std::u16string> note;
    std::vector<std::u16string> blockNames;
};

class SplitBlocksTest : public testing::TestWithParam<SplitRow> {};

TEST_P(SplitBlocksTest, MakesTheBlocks) {
    SplitResult r;
    Split(r, GetParam().note);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.messages.texts.empty());
    EXPECT_EQ(Names(r.script), GetParam().blockNames);
    EXPECT_EQ(r.buttonRebuilds, 1);
    EXPECT_EQ(r.rowRefreshes, 1);
}

// U+3000 full-width spaces are trimmed around a name like ordinary blanks, and a name of 300
// characters after '//' is cut to 255.
const SplitRow kSplits[] = {
    {"NoScriptLines", {u"Some text", u"", u"more"}, {}},
    {"BlankLineSeparates", {u"#// A", u"#Draw", u"", u"#// B", u"#Draw"}, {u"A", u"B"}},
    {"SeparatorLineSeparates", {u"#// A", u"#Draw", u"#---", u"#// B", u"#Draw"}, {u"A", u"B"}},
    {"TextLineSeparates", {u"intro", u"#// A", u"#Draw", u"text", u"#// B"}, {u"A", u"B"}},
    {"StatementNamesTheBlock", {u"#Draw", u"#Calc"}, {u"Draw"}},
    {"NameAfterTheComment", {u"#HideScript // Sub1"}, {u"Sub1"}},
    {"FullWidthSpacesAreBlanks", {u"#\u3000//\u3000Demo\u3000", u"#Draw"}, {u"Demo"}},
    {"LeadingSeparatorIsSkipped", {u"#---", u"#// A"}, {u"A"}},
    {"NameIsCutAfterTheComment", {u"#//" + std::u16string(300, u'n')}, {std::u16string(255, u'n')}},
};

INSTANTIATE_TEST_SUITE_P(Rows, SplitBlocksTest, testing::ValuesIn(kSplits),
                         [](const testing::TestParamInfo<SplitRow>& info) { return std::string(info.param.name); });

// Twenty-five blocks are offered but only kMaxScriptBlocks are kept; block 19, the twentieth, is
// named 'B' followed by 'a'+19, which is 't'.
TEST(SplitScript, KeepsTwentyBlocks) {
    std::vector<std::u16string> note;
    for (int i = 0; i < 25; ++i) {
        note.push_back(u"#// B" + std::u16string(1, char16_t(u'a' + i)));
        note.push_back(u"");
    }
    SplitResult r;
    Split(r, note);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.script.count(), kMaxScriptBlocks);
    EXPECT_EQ(r.script.block[19].name, u"Bt");
}

TEST(SplitScript, BadFirstLineStopsEverything) {
    SplitResult r;
    // The second block's first line 'Abc' is no statement, so the split stops there. It keeps only
    // block A, uncompiled, never reaches C and skips the button rebuild.
    Split(r, {u"#// A", u"#Draw", u"", u"#Abc", u"#Draw", u"", u"#// C"});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.messages.texts, std::vector<std::u16string>{u"文法エラー：Abc"});
    EXPECT_EQ(Names(r.script), std::vector<std::u16string>{u"A"});
    EXPECT_FALSE(r.script.block[0].compiled);
    EXPECT_EQ(r.buttonRebuilds, 0);
    EXPECT_EQ(r.rowRefreshes, 1);
}

// Errors inside blocks do not stop the split: each failing block reports in order and B still
// compiles. A fails on Next without For, C on an unknown Call target.
TEST(SplitScript, EveryFailingBlockReportsAndTheOthersCompile) {
    SplitResult r;
    Split(r, {u"#// A", u"#Next", u"", u"#// B", u"#Draw", u"", u"#// C", u"#Call(D)"});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.messages.texts,
              (std::vector<std::u16string>{u"For と Next が対応していない", u"無効なスクリプト名です : Call(D)"}));
    EXPECT_FALSE(r.script.block[0].compiled);
    EXPECT_TRUE(r.script.block[1].compiled);
    EXPECT_FALSE(r.script.block[2].compiled);
    EXPECT_EQ(r.buttonRebuilds, 0);
    EXPECT_EQ(r.rowRefreshes, 1);
}

TEST(SplitScript, CallsFindLaterBlocksByExactName) {
    SplitResult r;
    Split(r, {u"#// Main", u"#Call(Sub)", u"#_Sub(1)", u"", u"#HideScript // Sub", u"#Draw"});
    ASSERT_TRUE(r.ok);
    // Both Call(Sub) and _Sub(1) resolve to block index 1 although Sub is defined after Main.
    EXPECT_EQ(r.script.block[0].lines[1].parameter, 1);
    EXPECT_EQ(r.script.block[0].lines[2].parameter, 1);
    EXPECT_TRUE(r.script.block[0].visible);
    EXPECT_FALSE(r.script.block[1].visible);
    EXPECT_EQ(FindBlockByName(r.script, u"Sub"), 1);
    // Lookups are case-sensitive, and an empty name finds nothing (-1).
    EXPECT_EQ(FindBlockByName(r.script, u"sub"), -1);
    EXPECT_EQ(FindBlockByName(r.script, u""), -1);
}

// Watched names are gathered from every block, including an On line that opens the first block.
TEST(SplitScript, WatchedNamesOfAnyBlock) {
    SplitResult r;
    Split(r, {u"#On a Change", u"#Draw", u"", u"#// B", u"#On viewH, t Change"});
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(ScriptWatchesName(r.script, tok::ParamA));
    EXPECT_TRUE(ScriptWatchesName(r.script, tok::ParamT));
    EXPECT_TRUE(ScriptWatchesName(r.script, tok::ViewH));
    EXPECT_FALSE(ScriptWatchesName(r.script, tok::ParamB));
}

TEST(SplitScript, ASecondSplitReplacesTheScript) {
    SplitResult r;
    Split(r, {u"#// A", u"#On a Change"});
    // The second split starts over: block A and its watch on a are gone.
    Split(r, {u"#// B"});
    EXPECT_EQ(Names(r.script), std::vector<std::u16string>{u"B"});
    EXPECT_FALSE(ScriptWatchesName(r.script, tok::ParamA));
}

// An empty hooks object must be accepted and the split still succeed.
TEST(SplitScript, NullHooksAreAllowed) {
    Tmacrocommand script;
    RecordedMessages messages;
    EXPECT_TRUE(SplitScript(script, {u"#// A"}, messages, {}));
}

// The first 10001 lines form one block, over the 401-line cap. The blank line then opens a second
// block whose control characters are expected unchanged in its message.
TEST(SplitScript, HugeNoteTextIsHandled) {
    std::vector<std::u16string> note;
    for (int i = 0; i < 10000; ++i) note.push_back(i % 2 == 0 ? u"#Draw" : u"#// comment");
    note.push_back(u"#" + std::u16string(1 << 20, u'('));
    note.push_back(u"");
    const std::u16string controls{u'\0', u'\u0001'};
    note.push_back(u"#" + controls + u" := )))");
    SplitResult r;
    Split(r, note);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.texts.size(), 2u);
    EXPECT_EQ(r.messages.texts[0], u"スクリプトの行数が多すぎます（401行まで）");
    EXPECT_EQ(r.messages.texts[1], u"無効な変数名です : " + controls + u" := )))");
    EXPECT_EQ(r.script.count(), 2);
    // The stored text of the 2^20-character line is cut to 1000 characters.
    EXPECT_EQ(r.script.block[0].texttype[10000].size(), 1000u);
}

}  // namespace
}  // namespace vortan
