/*
 * Table-driven check of ClassifyLine, which maps one note line to its statement code. Each row
 * gives a case name, the raw line and the expected code. The suite is instantiated from the table,
 * so every row runs as its own test.
 */
#include <gtest/gtest.h>

#include <string>

#include "script/ScriptClassify.h"
#include "script/ScriptModel.h"

namespace vortan {
namespace {

struct ClassifyRow {
    const char* name;
    std::u16string line;
    int code;
};

class ClassifyLineTest : public testing::TestWithParam<ClassifyRow> {};

TEST_P(ClassifyLineTest, GivesTheStatementCode) { EXPECT_EQ(ClassifyLine(GetParam().line), GetParam().code); }

// Script lines carry a leading '#'. A line without it is still classified and gives None when
// unknown. Several rows pair a keyword with a longer one that begins with it (RefreshSticker and
// Refresh, ShowToggleObj and ShowToggleAxes, TrimColumns and TrimColumn, ClrAImgData and ClrAImg),
// and they require the longer keyword to win. Wait counts as WaitFor only when the bracket follows
// directly. Draw placed after '#' and 999 blanks is no longer recognised.
const ClassifyRow kRows[] = {
    {"HideScriptIsAPlainPrefix", u"#HideScriptX", stmt::HideScript},
    {"Comment", u"#// note", stmt::Comment},
    {"LeadingBlanksAreSkipped", u"#    Draw", stmt::Draw},
    {"KeywordsIgnoreCase", u"#dRaW", stmt::Draw},
    {"ForNeedsTo", u"#For i := 1 to 3", stmt::For},
    {"ForWithoutToIsAnAssignment", u"#For i := 1", stmt::Assign},
    {"While", u"#While a < 3", stmt::While},
    {"IfNeedsThen", u"#If a>1 Then", stmt::If},
    {"IfWithoutThenIsASyntaxError", u"#If a>1", stmt::SyntaxError},
    {"EndifAtTheEnd", u"#Endif", stmt::Endif},
    {"EndifBeforeAComment", u"#Endif// done", stmt::Endif},
    {"EndifFollowedByLettersIsNoEndif", u"#Endifx", stmt::SyntaxError},
    {"EndAloneIsEnd", u"#End", stmt::End},
    {"BlockSeparator", u"#---", stmt::BlockSeparator},
    {"WaitWithBracket", u"#Wait(100)", stmt::WaitFor},
    {"WaitBlankBracketIsBareWait", u"#Wait (100)", stmt::Wait},
    {"ClrAImgList", u"#ClrAImg(P)", stmt::ClrAImgList},
    {"ClrAImgBare", u"#ClrAImg", stmt::ClrAImg},
    {"ClrAImgDataList", u"#ClrAImgData(P)", stmt::ClrAImgDataList},
    {"ClrAImgDataBare", u"#ClrAImgData", stmt::ClrAImgData},
    {"DrawColon", u"#Draw:", stmt::Draw},
    {"CalcColon", u"#Calc: ", stmt::Calc},
    {"RefreshStickerBeforeRefresh", u"#RefreshSticker", stmt::RefreshSticker},
    {"ShowMemo", u"#ShowMemo", stmt::RefreshSticker},
    {"ShowAImg", u"#ShowAImg", stmt::Refresh},
    {"OnChange", u"#On a, b Change", stmt::OnChange},
    {"NextIgnoresTheRest", u"#Next i", stmt::Next},
    {"PauseBare", u"#Pause", stmt::Pause},
    {"PauseMessage", u"#Pause(Look)", stmt::Pause},
    {"ShowToggleObjBeforeShowToggleAxes", u"#ShowToggleObj(P)", stmt::ShowToggleObj},
    {"ShowToggleAxes", u"#ShowToggleAxes", stmt::ShowToggleAxes},
    {"Underscore", u"#_Demo(1)", stmt::Call},
    {"PlayRepeat", u"#PlayRepeat", stmt::PlayRepeat},
    {"PlaySync", u"#PlaySync(x,0,1,sin(x))", stmt::PlaySync},
    {"PlayWithArguments", u"#Play(x,0,1,sin(x))", stmt::PlayWith},
    {"PlayBare", u"#Play", stmt::Play},
    {"TrimColumnsBeforeTrimColumn", u"#TrimColumns(1,2)", stmt::TrimColumns},
    {"TrimColumn", u"#TrimColumn(1)", stmt::TrimColumn},
    {"Assignment", u"#a := 1", stmt::Assign},
    {"KeywordBeatsAssignment", u"#Inc(a, 1) := 3", stmt::Inc},
    {"UnknownScriptLine", u"#Abc", stmt::SyntaxError},
    {"EmptyScriptLine", u"#", stmt::SyntaxError},
    {"UnknownPlainText", u"Abc", stmt::None},
    {"PlainTextIsClassifiedToo", u"b:=1", stmt::Assign},
    {"KeywordAfterTheThousandthCharacterIsNotSeen", u"#" + std::u16string(999, u' ') + u"Draw", stmt::SyntaxError},
    {"ControlCharacters", u"#\u0001\u0002Draw\u0007", stmt::Draw},
};

// Test names come from the rows' name fields, so these must stay unique and be valid test
// identifiers.
INSTANTIATE_TEST_SUITE_P(Rows, ClassifyLineTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<ClassifyRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortan
