/*
 * Tests TranslateBlock, which compiles one script block into Tlineset lines holding a statement
 * code, a parameter, a message and formula texts. It also tests RewriteBlock, the earlier step
 * that turns For/Next, one-line If and underscore calls into plain work lines. Each test builds a
 * two-block script, Main then Other, so a Call can resolve a real block, and translates only block
 * 0. Table-driven suites cover accepted statements, refused lines with their warning text, and
 * block-wide errors that leave nothing compiled. The remaining tests cover On Change placement,
 * jump targets of flow statements, the line and nesting caps, and hostile input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptTranslationSupport.h"
#include "formula/TokenTable.h"
#include "script/ScriptRewrite.h"
#include "script/ScriptTranslation.h"

namespace vortan {
namespace {

// A script of the blocks "Main" (the lines given, after "#// Main") and "Other".
Tmacrocommand ScriptWith(const std::vector<std::u16string>& body, bool withHeader = true) {
    Tmacrocommand script;
    script.init();
    std::vector<std::u16string> lines;
    if (withHeader) lines.push_back(u"#// Main");
    for (const std::u16string& line : body) lines.push_back(u"#" + line);
    script.add(u"Main", lines);
    // Other is only added, never translated, so Call(Other) has a block to find.
    script.add(u"Other", {u"#// Other", u"#Draw"});
    return script;
}

struct Translated {
    Tmacrocommand script;
    RecordedMessages messages;
    // Main is always block 0.
    const TMacroCommandsub& block() const { return script.block[0]; }
};

void Translate(Translated& t, const std::vector<std::u16string>& body, bool withHeader = true) {
    t.script = ScriptWith(body, withHeader);
    TranslateBlock(t.script, 0, t.messages);
}

// code is the expected Stype, parameter the target or jump value, msg the stored message and
// formulas the normalised texts in order.
struct ExpectedLine {
    int code;
    int parameter;
    std::u16string msg;
    std::vector<std::u16string> formulas;
};

struct StatementRow {
    const char* name;
    std::u16string line;
    ExpectedLine expected;
};

class StatementTest : public testing::TestWithParam<StatementRow> {};

// The line is translated as line 1 of a block (after its "// Main" line).
TEST_P(StatementTest, CompilesTheLine) {
    Translated t;
    Translate(t, {GetParam().line});
    // The streamed text is only evaluated when the assertion fails, so texts[0] is never read
    // while empty.
    ASSERT_TRUE(t.messages.texts.empty()) << std::string(t.messages.texts[0].begin(), t.messages.texts[0].end());
    ASSERT_TRUE(t.block().compiled);
    // Only the header and the statement, so rows never rely on a one-line rewrite.
    ASSERT_EQ(t.block().count(), 2);
    const Tlineset& line = t.block().lines[1];
    const ExpectedLine& e = GetParam().expected;
    EXPECT_EQ(line.Stype, e.code);
    EXPECT_EQ(line.parameter, e.parameter);
    EXPECT_EQ(line.msg, e.msg);
    // The main expression comes first; indexed forms add index and column or coordinate, and Call
    // always carries four argument slots padded with empty texts.
    EXPECT_EQ(FormulaTexts(line), e.formulas);
    EXPECT_EQ(line.sourceLine, 1);
}

// A lower-case parameter is one letter (a gives 1, v 14), and Px and P.x give the same code.
// Figure assignments go by first letter only, so Car and CellsP share 410. For P(2).y the third
// formula is 2, for a whole P(i) it is 4, and Cells defaults its column to 1. Wait(100) keeps its
// brackets, while 'Wait (100)' with a space is a bare Wait. Missing defaults are filled in: -1 for
// SetColor, 1 for Inc and SetStepSize.
const StatementRow kStatements[] = {
    {"AssignParameter", u"a := b + 1", {stmt::Assign, 1, u"", {u"b + 1"}}},
    {"AssignLastParameter", u"v:=2", {stmt::Assign, 14, u"", {u"2"}}},
    {"AssignSlot", u"w := 1", {stmt::Assign, 54, u"", {u"1"}}},
    {"AssignVectorSlotIgnoresSuffix", u"Y.z := 1", {stmt::Assign, 462, u"", {u"1"}}},
    {"AssignCoordinateDirect", u"Px := 2", {stmt::Assign, 101, u"", {u"2"}}},
    {"AssignCoordinateDotted", u"P.x := 2", {stmt::Assign, 101, u"", {u"2"}}},
    {"AssignCoordinateZ", u"O.z := 2", {stmt::Assign, 322, u"", {u"2"}}},
    {"AssignWholeFigure", u"Q := [1,2,3]", {stmt::Assign, 402, u"", {u"[1,2,3]"}}},
    {"FirstLetterRuleIgnoresTheRest", u"Car := 1", {stmt::Assign, 410, u"", {u"1"}}},
    {"CellsPIsFigureC", u"CellsP(1,2) := 1", {stmt::Assign, 410, u"", {u"1"}}},
    {"IndexedPointWithSuffix", u"P(2).y := 0", {stmt::Assign, 1000, u"", {u"0", u"2", u"2"}}},
    {"IndexedPointWhole", u"P(a+1) := Q", {stmt::Assign, 1000, u"", {u"Q", u"a+1", u"4"}}},
    {"IndexedPointCoordinate", u"P(3, 1) := 5", {stmt::Assign, 1000, u"", {u"5", u"3", u"1"}}},
    {"CellsWithColumn", u"Cells(2, 3) := a", {stmt::Assign, 1001, u"", {u"a", u"2", u"3"}}},
    {"CellsWithoutColumn", u"Cells(4) := a", {stmt::Assign, 1001, u"", {u"a", u"4", u"1"}}},
    {"ViewName", u"viewV := 30", {stmt::Assign, 1012, u"", {u"30"}}},
    {"EmptyExpressionCompiles", u"a :=", {stmt::Assign, 1, u"", {}}},
    {"IncWithStep", u"Inc(a, 2)", {stmt::Inc, 1, u"", {u"2"}}},
    {"IncWithoutStep", u"Inc(x)", {stmt::Inc, 51, u"", {u"1"}}},
    {"DecIndexedPoint", u"Dec(P(1,2), 0.5)", {stmt::Dec, 1000, u"", {u"0.5", u"1", u"2"}}},
    {"IncOnViewIsAccepted", u"Inc(viewH, 5)", {stmt::Inc, 1011, u"", {u"5"}}},
    {"WaitOperandKeepsBrackets", u"Wait(100)", {stmt::WaitFor, 0, u"", {u"(100)"}}},
    {"BareWait", u"Wait (100)", {stmt::Wait, 0, u"", {}}},
    {"SetTime", u"SetTime(500)", {stmt::SetTime, 0, u"", {u"(500)"}}},
    {"ClrAImgList", u"ClrAImg(P, L3)", {stmt::ClrAImgList, 0, u"P,L3", {}}},
    {"ShowObjListIgnoresTail", u"ShowObj(P, L60) rest", {stmt::ShowObj, 0, u"P,L60", {}}},
    {"SetViewPoint", u"SetViewPoint(30, 20, 10, 5)", {stmt::SetViewPoint, 0, u"", {u"30", u"20", u"10", u"5"}}},
    {"SetViewPointMissingArguments", u"SetViewPoint(30)", {stmt::SetViewPoint, 0, u"", {u"30", u"", u"", u""}}},
    {"SetBasePoint", u"SetbasePoint([1,2,3])", {stmt::SetBasePoint, 0, u"", {u"([1,2,3])"}}},
    {"PlayOnX", u"Play(x, 0, 1, sin(x))", {stmt::PlayWith, 15, u"", {u"0", u"1", u"sin(x)"}}},
    {"PlayAfterOnParameter", u"PlayAfter( t , 0, 1, t)", {stmt::PlayAfter, 12, u"", {u"0", u"1", u"t"}}},
    {"SetColorWithoutColour", u"SetColor(P)", {stmt::SetColor, 0, u"P", {u"-1"}}},
    {"SetBackLineColor", u"SetBackLineColor(L2, rgb(1,2,3))", {stmt::SetBackLineColor, 0, u"L2", {u"rgb(1,2,3)"}}},
    {"SetStepSize", u"SetStepSize(k, 0.1)", {stmt::SetStepSize, 5, u"", {u"0.1"}}},
    {"SetStepSizeDefault", u"SetStepSize(k)", {stmt::SetStepSize, 5, u"", {u"1"}}},
    {"TrimColumns", u"TrimColumns(1, 2)", {stmt::TrimColumns, 0, u"", {u"1", u"2"}}},
    {"SortDesColumn", u"SortDesColumn(2)", {stmt::SortDesColumn, 0, u"", {u"(2)"}}},
    {"CallWithArguments", u"Call(Other, 1, 2)", {stmt::Call, 1, u"", {u"1", u"2", u"", u""}}},
    {"CallSupplyingTheBracket", u"Call(Other", {stmt::Call, 1, u"", {u"", u"", u"", u""}}},
    {"UnderscoreCall", u"_Other(a, b, c, d)", {stmt::Call, 1, u"", {u"a", u"b", u"c", u"d"}}},
    {"UnderscoreCallWithoutArguments", u"_Other", {stmt::Call, 1, u"", {u"", u"", u"", u""}}},
    {"Sub", u"Sub(Main)", {stmt::Sub, 0, u"", {u"", u"", u"", u""}}},
    {"BarePause", u"Pause", {stmt::Pause, 0, u"続けますか", {}}},
    {"PauseWithMessage", u"Pause(Look)", {stmt::Pause, 0, u"Look\r    続けますか", {}}},
    {"PauseMessageIsNoExpression", u"Pause(a (b) c)", {stmt::Pause, 0, u"a (b) c\r    続けますか", {}}},
    {"CommentAfterStatement", u"Draw // now", {stmt::Draw, 0, u"", {}}},
    {"Comment", u"// only a note", {stmt::Comment, 0, u"", {}}},
    {"End", u"End", {stmt::End, 0, u"", {}}},
    {"HideMesh", u"HideMesh", {stmt::HideMesh, 0, u"", {}}},
    {"OnChangeAsSecondLine", u"On a, b Change", {stmt::OnChange, 0, u"", {}}},
};

INSTANTIATE_TEST_SUITE_P(Rows, StatementTest, testing::ValuesIn(kStatements),
                         [](const testing::TestParamInfo<StatementRow>& info) { return std::string(info.param.name); });

// message is the warning reason without the ' : line' suffix that the translator adds.
struct RefusalRow {
    const char* name;
    std::u16string line;
    std::u16string message;
};

class RefusalTest : public testing::TestWithParam<RefusalRow> {};

// The refused line comes after "// Main" and "Draw"; the message names the source line.
TEST_P(RefusalTest, ShowsTheMessageWithTheLine) {
    Translated t;
    // The trailing Draw shows translation stops at the refusal, since the block keeps only its
    // first two lines.
    Translate(t, {u"Draw", GetParam().line, u"Draw"});
    EXPECT_FALSE(t.block().compiled);
    ASSERT_EQ(t.messages.texts.size(), 1u);
    // For example 'a := 1 +' must give the reason, ' : ' and the source line without its '#'.
    EXPECT_EQ(t.messages.texts[0], GetParam().message + u" : " + GetParam().line);
    EXPECT_EQ(t.messages.kinds[0], MessageKind::Warning);
    EXPECT_EQ(t.block().count(), 2) << "lines before the refused one are kept";
}

// a.x fails because a lower-case name takes no suffix, and e and ab are not accepted names. L61 is
// above the highest connected figure accepted (L60 passes), and Play on y and SetStepSize on x are
// refused targets. Call names are case-sensitive, and On Change and HideScript are refused past
// the second line. Text after Pause(...) or a Pause without brackets is an invalid command.
const RefusalRow kRefusals[] = {
    {"UnknownLine", u"Abc", u"文法エラー："},
    {"LowerCaseWithSuffix", u"a.x := 1", u"無効な変数名です"},
    {"UnusedLetter", u"e := 1", u"無効な変数名です"},
    {"LongLowerCaseName", u"ab := 1", u"無効な変数名です"},
    {"IndexedPointTwoIndexes", u"P(1,2).x := 1", u"無効な変数名です"},
    {"IndexedPointUnclosed", u"P(1 := 1", u"無効な変数名です"},
    {"BadExpression", u"a := 1 +", u"無効な式です"},
    {"BadIndexExpression", u"Cells(1+, 2) := 1", u"無効な式です"},
    {"IncWithoutBracket", u"Inc(a, 1", u"無効なパラメータです"},
    {"IncOnUnknownTarget", u"Inc(f, 1)", u"無効な変数名です"},
    {"FigureListUnclosed", u"ShowObj(P, Q", u"\")\"がない"},
    {"FigureListTooShort", u"HideObj()", u"\")\"がない"},
    {"ConnectedFigureTooHigh", u"ShowObj(P, L61)", u"無効な図形名です"},
    {"LetterWIsNoFigure", u"ShowObj(W)", u"無効な図形名です"},
    {"EmptyFigureItem", u"ClrAImgData(P,,Q)", u"無効な図形名です"},
    {"ViewPointUnclosed", u"SetViewPoint(1,2,3,4", u"\")\"がない"},
    {"PlayTooManyArguments", u"Play(x, 0, 1, x, 2)", u"引数が多すぎます"},
    {"PlayOnSlotY", u"Play(y, 0, 1, y)", u"無効な変数名です"},
    {"PlayBadExpression", u"PlaySync(x, 0, 1, sin()", u"無効な式です"},
    {"TrimColumnsThirdArgument", u"TrimColumns(1, 2, 3)", u"引数が多すぎます"},
    {"SetColorUnclosed", u"SetColor(P, 3", u"無効なパラメータです"},
    {"SetColorBadFigure", u"SetLineColor(Z, 3)", u"無効な図形名です"},
    {"SetStepSizeOnSlot", u"SetStepSize(x, 1)", u"無効なパラメータです"},
    {"WaitBadOperand", u"Wait(1) 2", u"無効な式です"},
    {"CallUnknownBlock", u"Call(B)", u"無効なスクリプト名です"},
    {"CallNameIsCaseSensitive", u"Call(other)", u"無効なスクリプト名です"},
    {"CallBadArgument", u"Call(Other, 1 +)", u"無効な式です"},
    {"OnChangeAsThirdLine", u"On a Change", u"不正な位置にあります"},
    {"HideScriptLater", u"HideScript", u"不正な位置にあります"},
    {"PauseTrailingText", u"Pause(Look) now", u"無効な命令です"},
    {"PauseWord", u"Pause please", u"無効な命令です"},
    {"PauseUnclosed", u"Pause(Look", u"無効な命令です"},
    {"WhileBadCondition", u"While a <", u"無効な式です"},
};

INSTANTIATE_TEST_SUITE_P(Rows, RefusalTest, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

TEST(TranslateBlock, OnChangeIsAcceptedAsFirstOrSecondLineOnly) {
    Translated first;
    Translate(first, {u"On a, Q, viewH, nothing Change", u"Draw"}, false);
    EXPECT_TRUE(first.block().compiled);
    EXPECT_EQ(first.block().onparamtable, (std::u16string{char16_t(tok::ParamA), char16_t(tok::PointP + 1),
                                                          char16_t(tok::ViewH)}));
    Translated textAfter;
    // Any text after Change makes the whole line an invalid command.
    Translate(textAfter, {u"On a Change now"});
    ASSERT_EQ(textAfter.messages.texts.size(), 1u);
    EXPECT_EQ(textAfter.messages.texts[0], u"無効な命令です : On a Change now");
}

TEST(TranslateBlock, PointPIsWatchedAsThePoint) {
    Translated t;
    Translate(t, {u"On P Change"});
    EXPECT_EQ(t.block().onparamtable, std::u16string(1, char16_t(tok::PointP)));
}

TEST(TranslateBlock, HideScriptFirstHidesTheBlock) {
    Translated t;
    Translate(t, {u"HideScript // Sub1", u"Draw"}, false);
    EXPECT_TRUE(t.block().compiled);
    EXPECT_FALSE(t.block().visible);
    EXPECT_EQ(t.block().lines[0].Stype, stmt::HideScript);
}

std::vector<int> Codes(const TMacroCommandsub& block) {
    std::vector<int> codes;
    for (const Tlineset& line : block.lines) codes.push_back(line.Stype);
    return codes;
}

std::vector<int> Parameters(const TMacroCommandsub& block) {
    std::vector<int> parameters;
    for (const Tlineset& line : block.lines) parameters.push_back(line.parameter);
    return parameters;
}

TEST(TranslateBlock, OneLineIfBecomesFiveLines) {
    Translated t;
    Translate(t, {u"If a>1 Then b:=1 Else b:=2"});
    ASSERT_TRUE(t.block().compiled);
    EXPECT_EQ(Codes(t.block()),
              (std::vector<int>{stmt::Comment, stmt::If, stmt::Assign, stmt::Else, stmt::Assign, stmt::Endif}));
    EXPECT_EQ(Parameters(t.block()), (std::vector<int>{0, 3, 2, 5, 2, 0}));
    EXPECT_EQ(FormulaTexts(t.block().lines[1]), std::vector<std::u16string>{u"a>1"});
    for (const Tlineset& line : t.block().lines) EXPECT_EQ(line.sourceLine, line.Stype == stmt::Comment ? 0 : 1);
}

// An unknown then-part like 'beep' is stored as a None line instead of being refused.
TEST(TranslateBlock, OneLineIfWithUnknownStatementStoresItAsNothing) {
    Translated t;
    Translate(t, {u"If a>1 Then beep"});
    ASSERT_TRUE(t.block().compiled);
    EXPECT_EQ(Codes(t.block()), (std::vector<int>{stmt::Comment, stmt::If, stmt::None, stmt::Endif}));
}

// While at 1 holds 10, its Wend, and Wend at 10 holds 1. If at 2 holds 5, its Else, and Else at 5
// holds 9, the Endif. The one-line If at 6 holds 8, its generated Endif, while the unmatched If at
// 11 holds its own index and Endif lines hold 0.
TEST(TranslateBlock, FlowStatementsJumpToTheirPartners) {
    Translated t;
    Translate(t, {u"While a < 3", u"If a > 1 Then", u"While b < 1", u"Wend", u"Else", u"If b Then c:=1",
                  u"Endif", u"Wend", u"If a Then", u"Draw"});
    ASSERT_TRUE(t.block().compiled) << std::string(t.messages.texts[0].begin(), t.messages.texts[0].end());
    // 0 // Main, 1 While, 2 If, 3 While, 4 Wend, 5 Else, 6 If, 7 c:=1, 8 Endif, 9 Endif, 10 Wend,
    // 11 If (unmatched), 12 Draw
    EXPECT_EQ(Parameters(t.block()), (std::vector<int>{0, 10, 5, 4, 3, 9, 8, 3, 0, 0, 1, 11, 0}));
}

// The stray Wend at 1 holds 2, the next line, and the open While at 2 holds 3, one past the last
// line of this three-line block.
TEST(TranslateBlock, UnmatchedWhileAndWendJumpPastTheEnd) {
    Translated t;
    Translate(t, {u"Wend", u"While a"});
    ASSERT_TRUE(t.block().compiled);
    EXPECT_EQ(Parameters(t.block()), (std::vector<int>{0, 2, 3}));
}

// Runs RewriteBlock alone on '#'-prefixed lines and returns the work-line texts, expecting it to
// succeed.
std::vector<std::u16string> WorkTexts(const std::vector<std::u16string>& body) {
    std::vector<std::u16string> source;
    for (const std::u16string& line : body) source.push_back(u"#" + line);
    std::vector<ScriptWorkLine> work;
    std::u16string error;
    EXPECT_TRUE(RewriteBlock(source, work, error));
    std::vector<std::u16string> texts;
    for (const ScriptWorkLine& line : work) texts.push_back(line.text);
    return texts;
}

// 'For v := s to e Step d' becomes v := s, a While on (v - (e)) * sign(d) <= 10^-17, then Inc(v,d)
// before Wend and Dec(v,d) after it. With 1 to 10 Step 2, i runs 1, 3 ... 9, exits at 11, and the
// Dec leaves 9. Step defaults to 1, keywords ignore case, and 'next k' is accepted.
TEST(RewriteBlock, ForBecomesAWhileLoop) {
    EXPECT_EQ(WorkTexts({u"For i := 1 to 10 Step 2", u"Draw", u"Next"}),
              (std::vector<std::u16string>{u"i := 1", u"while (i - (10  )) * (sign(2)) <= 10^(-17) ", u"Draw",
                                           u"Inc(i,2)", u"Wend ", u"Dec(i,2)"}));
    EXPECT_EQ(WorkTexts({u"for k := 3 TO 1 step -1", u"next k"}),
              (std::vector<std::u16string>{u"k := 3", u"while (k - (1  )) * (sign(-1)) <= 10^(-17) ", u"Inc(k,-1)",
                                           u"Wend ", u"Dec(k,-1)"}));
    EXPECT_EQ(WorkTexts({u"For a := 0 to b+1", u"Next"}),
              (std::vector<std::u16string>{u"a := 0", u"while (a - (b+1 )) * (sign(1)) <= 10^(-17) ", u"Inc(a,1)",
                                           u"Wend ", u"Dec(a,1)"}));
}

// Work lines are: a := 1, while a, b := 1, while b, Inc(b,1), Wend, Dec(b,1), Inc(a,1), Wend,
// Dec(a,1). So the first Next closes the inner loop.
TEST(RewriteBlock, NestedForClosesTheInnermostLoop) {
    const std::vector<std::u16string> texts =
        WorkTexts({u"For a := 1 to 2", u"For b := 1 to 3", u"Next", u"Next"});
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[4], u"Inc(b,1)");
    EXPECT_EQ(texts[7], u"Inc(a,1)");
}

// _Name(args) becomes Call(Name,args), and a one-line If is split here into If, then-part and
// 'Endif ' lines.
TEST(RewriteBlock, UnderscoreBecomesCall) {
    EXPECT_EQ(WorkTexts({u"_Demo(1, 2)", u"_Demo", u"If a Then _Demo"}),
              (std::vector<std::u16string>{u"Call(Demo,1, 2)", u"Call(Demo)", u"If a", u"Call(Demo)", u"Endif "}));
}

struct BlockErrorRow {
    const char* name;
    std::vector<std::u16string> body;
    std::u16string message;
};

class BlockErrorTest : public testing::TestWithParam<BlockErrorRow> {};

// Block-wide errors are reported once, without the ' : line' suffix, and leave no lines at all.
TEST_P(BlockErrorTest, ShowsTheMessageAloneAndCompilesNothing) {
    Translated t;
    Translate(t, GetParam().body);
    EXPECT_FALSE(t.block().compiled);
    EXPECT_EQ(t.block().count(), 0);
    EXPECT_EQ(t.messages.texts, std::vector<std::u16string>{GetParam().message});
}

std::vector<std::u16string> Repeated(const std::u16string& line, int count) {
    return std::vector<std::u16string>(static_cast<std::size_t>(count), line);
}

// depth For lines followed by depth Next lines, the nesting that the depth cap measures.
std::vector<std::u16string> NestedFor(int depth) {
    std::vector<std::u16string> body = Repeated(u"For a := 1 to 2", depth);
    for (int i = 0; i < depth; ++i) body.push_back(u"Next");
    return body;
}

// The For/Next check runs before any line is translated, so 'Abc' is never reported. 81 one-line
// If/Else lines rewrite to 405 work lines plus the header, past the cap although the source has
// only 82 lines.
const BlockErrorRow kBlockErrors[] = {
    {"NextWithoutFor", {u"Draw", u"Next"}, u"For と Next が対応していない"},
    {"ForWithoutNext", {u"For i := 1 to 3", u"Draw"}, u"For と Next が対応していない"},
    {"ErrorBeforeABadLine", {u"Next", u"Abc"}, u"For と Next が対応していない"},
    {"ForNestedTooDeep", NestedFor(11), u"For の入れ子が深すぎます（10段まで）"},
    {"TooManyLines", Repeated(u"Draw", 401), u"スクリプトの行数が多すぎます（401行まで）"},
    {"TooManyLinesByRewriting", Repeated(u"If a Then b:=1 Else b:=2", 81),
     u"スクリプトの行数が多すぎます（401行まで）"},
};

INSTANTIATE_TEST_SUITE_P(Rows, BlockErrorTest, testing::ValuesIn(kBlockErrors),
                         [](const testing::TestParamInfo<BlockErrorRow>& info) {
                             return std::string(info.param.name);
                         });

// 400 Draws plus the header give exactly kMaxScriptLines lines, and ten nested Fors are the
// deepest accepted.
TEST(TranslateBlock, AcceptsTheLimits) {
    Translated lines;
    Translate(lines, Repeated(u"Draw", 400));
    EXPECT_TRUE(lines.block().compiled);
    EXPECT_EQ(lines.block().count(), kMaxScriptLines);
    Translated nesting;
    Translate(nesting, NestedFor(10));
    EXPECT_TRUE(nesting.block().compiled);
}

// Each hostile line may give at most one message of at most 1100 characters; the message echoes
// the line, so a 2^20-character line must appear cut.
TEST(TranslateBlock, HostileTextIsRefusedWithoutHarm) {
    const std::u16string brackets(5000, u'(');
    const std::u16string longLine = u"a := " + std::u16string(1 << 20, u'1');
    const std::vector<std::u16string> lines = {u"a := " + brackets, u"Wait(" + brackets,
                                               u"ShowObj(" + brackets, u"Pause(" + brackets,
                                               u"Call(" + brackets, u"P(" + brackets + u" := 1",
                                               u"x := \u0001\u0002\u001f", longLine,
                                               u"For" , u"If Then Else", u"Inc()", u"SetColor()",
                                               u"Play()", u"On Change", u"_", u"_("};
    for (const std::u16string& line : lines) {
        Translated t;
        Translate(t, {line});
        EXPECT_LE(t.messages.texts.size(), 1u);
        for (const std::u16string& text : t.messages.texts) EXPECT_LE(text.size(), 1100u);
    }
}

}  // namespace
}  // namespace vortan
