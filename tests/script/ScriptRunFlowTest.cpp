/*
 * Tests the runner's control flow: loops, conditions, block calls, the nesting limit, the caption,
 * the stop key, Pause, re-entry, and lines that no translation produces. Table cases check the
 * final parameter values and expect no messages. The other tests use the fake host's line counter,
 * stop key and event hook to interrupt or re-enter a running script.
 */
#include "ScriptRunTestSupport.h"

namespace vortan {
namespace {

struct FlowCase {
    const char* name;
    std::vector<std::u16string> lines;
    std::vector<std::pair<char16_t, Real>> expected;
};

class ScriptRunFlow : public ::testing::WithParamInterface<FlowCase>, public ScriptRunFixture {};

TEST_P(ScriptRunFlow, LeavesTheParameters) {
    // Every case zeroes a and b first, so the expected values depend only on the case's own lines.
    std::vector<std::u16string> lines{u"// Flow", u"a := 0", u"b := 0"};
    for (const std::u16string& line : GetParam().lines) lines.push_back(line);
    Run(lines);
    EXPECT_TRUE(messages.texts.empty()) << Shown();
    for (const auto& [letter, value] : GetParam().expected)
        EXPECT_EQ(Param(letter), value) << static_cast<char>(letter);
}

// A For leaves its variable at the last value, and an empty range skips the body. A While without
// Wend runs its body once. A plain 0 condition holds, while an undefined one fails. x keeps only a
// vector's first component, while X refuses a scalar. An undefined value leaves a parameter as it
// was.
INSTANTIATE_TEST_SUITE_P(
    Statements, ScriptRunFlow,
    ::testing::Values(
        FlowCase{"ForUpLeavesTheLastValue", {u"For a := 1 to 3", u"b := b * 10 + a", u"Next"},
                 {{u'a', 3}, {u'b', 123}}},
        FlowCase{"ForDown", {u"For a := 3 to 1 Step -1", u"b := b * 10 + a", u"Next"}, {{u'a', 1}, {u'b', 321}}},
        FlowCase{"ForWithoutARound", {u"For a := 1 to 0", u"b := 1", u"Next"}, {{u'a', 0}, {u'b', 0}}},
        FlowCase{"NestedFor", {u"For a := 1 to 3", u"For c := 1 to 2", u"Inc(b)", u"Next", u"Next"}, {{u'b', 6}}},
        FlowCase{"While", {u"While a < 5", u"Inc(a)", u"Wend"}, {{u'a', 5}}},
        FlowCase{"WhileWithoutWendEnds", {u"While 1", u"Inc(a)"}, {{u'a', 1}}},
        FlowCase{"IfZeroHolds", {u"If 0 Then b := 1"}, {{u'b', 1}}},
        FlowCase{"IfUndefinedFails", {u"If 1/0 Then b := 1"}, {{u'b', 0}}},
        FlowCase{"ElseBranch", {u"If a > 1 Then b := 1 Else b := 2"}, {{u'b', 2}}},
        FlowCase{"BlockIf", {u"If a = 0 Then", u"b := 3", u"Else", u"b := 4", u"Endif", u"Inc(a)"},
                 {{u'a', 1}, {u'b', 3}}},
        FlowCase{"EndStopsTheBlock", {u"a := 1", u"End", u"a := 2"}, {{u'a', 1}}},
        FlowCase{"IncAndDec", {u"Inc(a, 2.5)", u"Dec(b)", u"Dec(b, -4)"}, {{u'a', 2.5L}, {u'b', 3}}},
        FlowCase{"ScalarSlotKeepsTheFirstComponent", {u"x := (1,2,3)", u"a := x", u"Inc(x, 2)", u"b := x"},
                 {{u'a', 1}, {u'b', 3}}},
        FlowCase{"VectorSlotRefusesAScalar", {u"X := 5", u"b := 1", u"If X Then b := 2"}, {{u'b', 1}}},
        FlowCase{"VectorSlotTakesAVector", {u"X := (1,2,3)", u"If X Then b := 2"}, {{u'b', 2}}},
        FlowCase{"UndefinedLeavesAParameter", {u"a := 7", u"a := 1/0"}, {{u'a', 7}}}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

// Add gets copies of x and y, so the caller's x stays 5. b adds 5+10 and then 5+20, 40 in all.
// Call(Add, ...) and _Add(...) reach the same block.
TEST_F(ScriptRunFixture, CalledBlocksWorkOnCopiesOfTheirSlots) {
    Run({u"// Main", u"x := 5", u"Call(Add, x, 10)", u"_Add(x, 20)", u"a := x", u"", u"// Add", u"x := x + y",
         u"Inc(b, x)"});
    EXPECT_EQ(Param(u'a'), 5);
    EXPECT_EQ(Param(u'b'), 15 + 25);
    EXPECT_FALSE(runner.Aborted());
    EXPECT_EQ(runner.Depth(), 0);
}

// Deep calls itself, so a counts the levels up to kMaxDepth. The next call ends the whole run with
// one message, skips every Inc(b) on the way back, and restores the caption.
TEST_F(ScriptRunFixture, TheTwentySecondLevelEndsTheRunWithOneMessage) {
    host.SetCaption(u"Graph");
    Run({u"// Deep", u"Inc(a)", u"Call(Deep)", u"Inc(b)"});
    EXPECT_EQ(Param(u'a'), ScriptRunner::kMaxDepth);
    EXPECT_EQ(Param(u'b'), 0);
    EXPECT_EQ(messages.Count(u"スクリプトのネストが深すぎます"), 1);
    EXPECT_EQ(messages.texts.size(), 1u);
    EXPECT_TRUE(runner.Aborted());
    EXPECT_EQ(runner.Depth(), 0);
    EXPECT_FALSE(runner.Running());
    EXPECT_EQ(host.Caption(), u"Graph");
}

// add leaves the block untranslated, so index 0 is refused, and 5 and -1 name no block. Each of
// the three attempts gives the same message, and no line is handled.
TEST_F(ScriptRunFixture, ABlockThatFailedTranslationRefusesToRun) {
    session.script.init();
    session.script.add(u"Broken", {u"#Draw"});
    runner.RunScript(0);
    runner.RunScript(5);
    runner.RunScript(-1);
    EXPECT_EQ(messages.Count(u"無効なスクリプト"), 3);
    EXPECT_EQ(host.lines, 0);
}

TEST_F(ScriptRunFixture, TheCaptionNamesTheRunningBlock) {
    host.SetCaption(u"Graph");
    std::u16string during;
    host.onEvents = [&](int) { during = host.Caption(); };
    Run({u"// Demo", u"a := 1"});
    EXPECT_EQ(during, u"Demo : F1キーで中断");
    EXPECT_EQ(host.Caption(), u"Graph");
}

// Answering OK aborts the called loop and its caller alike, so a := 99 never runs. The question is
// shown as a warning.
TEST_F(ScriptRunFixture, TheStopKeyWithOkEndsEveryLevel) {
    host.stopAfterLines = {50};
    messages.answers = {true};
    Run({u"// Main", u"Call(Loop)", u"a := 99", u"", u"// Loop", u"While 1", u"Inc(b)", u"Wend"});
    EXPECT_EQ(messages.Count(u"実行を中断しますよ"), 1);
    EXPECT_EQ(messages.kinds.back(), MessageKind::Warning);
    EXPECT_TRUE(runner.Aborted());
    EXPECT_NE(Param(u'a'), 99);
    EXPECT_GT(Param(u'b'), 0);
    EXPECT_EQ(host.lines, 51);  // the interrupted line, then the caller's Call line
    EXPECT_FALSE(runner.Running());
}

TEST_F(ScriptRunFixture, TheStopKeyWithCancelCarriesOn) {
    host.stopAfterLines = {10, 400};
    messages.answers = {false, true};
    Run({u"// Loop", u"While 1", u"Inc(b)", u"Wend"});
    EXPECT_EQ(messages.Count(u"実行を中断しますよ"), 2);
    EXPECT_EQ(host.lines, 400);
}

// Pause uses the OK-only window with the message, a carriage return, four blanks and the fixed
// question. Closing it without OK ends all levels with no further message.
TEST_F(ScriptRunFixture, ADeclinedPauseEndsEveryLevelSilently) {
    messages.answers = {false};
    Run({u"// Main", u"Call(Ask)", u"a := 5", u"", u"// Ask", u"Pause(Look)", u"b := 1"});
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], u"Look\r    続けますか");
    EXPECT_EQ(messages.kinds[0], MessageKind::Notice);
    EXPECT_EQ(messages.acknowledgements, 1);
    EXPECT_EQ(messages.questions, 0);
    EXPECT_EQ(Param(u'a'), 0);
    EXPECT_EQ(Param(u'b'), 0);
    EXPECT_TRUE(runner.Aborted());
}

TEST_F(ScriptRunFixture, AnAcceptedPauseContinues) {
    messages.answers = {true};
    Run({u"// Ask", u"Pause", u"b := 1"});
    EXPECT_EQ(messages.texts, std::vector<std::u16string>{u"続けますか"});
    EXPECT_EQ(Param(u'b'), 1);
    EXPECT_FALSE(runner.Aborted());
}

TEST_F(ScriptRunFixture, ASecondStartWhileRunningIsRefused) {
    // The hook tries to start block 1 during each line of A. Those starts are refused, so b
    // changes only on the call made after A has ended.
    host.onEvents = [&](int) { runner.RunScript(1); };
    Run({u"// A", u"a := 1", u"a := 2", u"", u"// B", u"Inc(b)"});
    EXPECT_EQ(Param(u'a'), 2);
    EXPECT_EQ(Param(u'b'), 0);
    runner.RunScript(1);
    EXPECT_EQ(Param(u'b'), 1);
}

// The note editor may translate the script again while a block waits between lines.
TEST_F(ScriptRunFixture, ARunKeepsItsLinesWhenTheScriptIsTranslatedAgain) {
    host.onEvents = [&](int line) {
        if (line == 1) SplitScript(session.script, NoteLines({u"// A", u"b := 7"}), messages, {});
    };
    Run({u"// A", u"a := 1", u"Call(B)", u"a := a + 1", u"Call(B)", u"", u"// B", u"Inc(c)"});
    EXPECT_EQ(Param(u'a'), 2);
    EXPECT_EQ(Param(u'b'), 0);
    EXPECT_EQ(Param(u'c'), 2);
    runner.RunScript(0);
    EXPECT_EQ(Param(u'b'), 7);
}

// Lines that no translation produces: every index is checked, nothing may crash or hang.
TEST_F(ScriptRunFixture, MalformedLinesAreHarmless) {
    session.script.init();
    session.script.add(u"Odd", {u"#// Odd"});
    TMacroCommandsub& block = session.script.block[0];
    const std::vector<std::pair<int, int>> lines{
        {stmt::While, -7},       {stmt::Wend, 5000},     {stmt::If, -1},          {stmt::Else, 401},
        {stmt::Call, 99},        {stmt::Call, -1},       {stmt::Assign, 9999},    {stmt::Assign, target::IndexedPoint},
        {stmt::Assign, target::Cell}, {stmt::Inc, 1000}, {stmt::Dec, 464},        {stmt::SetStepSize, 15},
        {stmt::SetColor, 0},     {stmt::ShowObj, 0},     {stmt::ClrColumn, 0},    {stmt::TrimColumns, 0},
        {stmt::SetViewPoint, 0}, {stmt::PlayWith, 15},   {stmt::SetSampleRate, 0}, {stmt::WaitFor, 0},
        {stmt::Wait, 0},         {stmt::SetTime, 0},     {77, 0},                 {stmt::Assign, 499}};
    // Each row sets a statement code and parameter directly, with a text of unknown and
    // out-of-range names. The block is then marked compiled so that the runner accepts it.
    for (std::size_t i = 0; i < lines.size(); ++i)
        block.Setline(static_cast<int>(i), 0, {}, u"Z, L99, ,P", lines[i].second, lines[i].first);
    block.compiled = true;
    runner.RunScript(0);
    EXPECT_FALSE(runner.Running());
    EXPECT_EQ(runner.Depth(), 0);
}

}  // namespace
}  // namespace vortan
