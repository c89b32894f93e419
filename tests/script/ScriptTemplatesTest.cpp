/*
 * Pins ScriptTemplate, which turns a menu caption into the text inserted into a script, and the
 * fixed ScriptMenuGroups layout. In the rows, each <...> placeholder together with neighbouring
 * blanks becomes one space. ' / ' splits the caption into lines with a blank line between, the
 * first '&' is dropped, and If and For captions expand to spaced skeletons. Each row's result ends
 * with CR LF. The last test feeds each statement template's first line to ClassifyLine, so menu
 * and parser stay in step.
 */
#include <gtest/gtest.h>

#include <string>

#include "script/ScriptClassify.h"
#include "script/ScriptModel.h"
#include "script/ScriptTemplates.h"

namespace vortan {
namespace {

struct TemplateRow {
    const char* name;
    std::u16string caption;
    std::u16string expected;
};

class ScriptTemplateTest : public testing::TestWithParam<TemplateRow> {};

TEST_P(ScriptTemplateTest, MakesTheTemplate) { EXPECT_EQ(ScriptTemplate(GetParam().caption), GetParam().expected); }

// '//' is not read as a ' / ' line split, and a '<' with no closing '>' stays as text.
const TemplateRow kTemplates[] = {
    {"PlainStatement", u"Draw", u"Draw\r\n"},
    {"Placeholders", u"<パラメータ> := <式>", u" := \r\n"},
    {"PlaceholdersInBrackets", u"Inc( <パラメータ>, <式> )", u"Inc( , )\r\n"},
    {"AdjacentPlaceholders", u"SetColor(<図形名>,<色>)", u"SetColor( , )\r\n"},
    {"TrailingBlankStays", u"Cells(<行> , <列> ) := ", u"Cells( , ) := \r\n"},
    {"OneLineIf", u"If then", u"If    then   \r\n"},
    {"BlockIf", u"If then / else / endif", u"If    then    \r\n\r\nelse \r\n\r\nendif\r\n"},
    {"ForLoop", u"For / next", u"For   :=   to    step \r\n\r\nnext\r\n"},
    {"SetTimeAndWait", u"SetTime(<ミリ秒>) / Wait", u"SetTime( ) \r\n\r\nWait\r\n"},
    {"CommentKeepsItsSlashes", u"// <notes>", u"// \r\n"},
    {"FirstAmpersandRemoved", u"&A&B", u"A&B\r\n"},
    {"UnclosedPlaceholderStays", u"a <b", u"a <b\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Rows, ScriptTemplateTest, testing::ValuesIn(kTemplates),
                         [](const testing::TestParamInfo<TemplateRow>& info) { return std::string(info.param.name); });

TEST(ScriptMenuGroups, HaveTheSubmenusInOrder) {
    const auto& groups = ScriptMenuGroups();
    // Eleven submenus, assignment statements first and functions last; the functions menu opens
    // with the calculator and ends with the reference entry.
    ASSERT_EQ(groups.size(), 11u);
    EXPECT_EQ(groups.front().title, u"代入文");
    EXPECT_EQ(groups.back().title, u"関数");
    EXPECT_EQ(groups.back().entries.front().action, ScriptMenuEntry::Action::Calculator);
    EXPECT_EQ(groups.back().entries.back().action, ScriptMenuEntry::Action::Reference);
}

// Every statement template, written into a script line, is read as a statement.
TEST(ScriptMenuGroups, StatementTemplatesAreStatements) {
    for (const ScriptMenuGroup& group : ScriptMenuGroups()) {
        // Assignment and function templates are not expected to classify as statements on their
        // own.
        if (group.title == u"関数" || group.title == u"代入文") continue;
        for (const ScriptMenuEntry& entry : group.entries) {
            const std::u16string text = ScriptTemplate(entry.caption);
            // Multi-line templates are checked by their first line only, cut at the first CR.
            const std::u16string firstLine = text.substr(0, text.find(u'\r'));
            EXPECT_NE(ClassifyLine(u"#" + firstLine), stmt::SyntaxError)
                << std::string(firstLine.begin(), firstLine.end());
        }
    }
}

}  // namespace
}  // namespace vortan
