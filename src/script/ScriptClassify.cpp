/*
 * Turns one script line into a statement code by trying the rows of kRules in order and returning
 * the code of the first row that holds; all letter matching ignores case. A line opening with "#"
 * is tested on its body with leading blanks trimmed, and any other text only on its first
 * kScriptLineLength characters. When no row holds, any ":=" on the line makes it an assignment.
 * Otherwise a "#" line is a syntax error and other text gets None, which is what the rewriter gets
 * for the Then and Else parts of a one-line If.
 */
#include "script/ScriptClassify.h"

#include <initializer_list>

#include "script/ScriptModel.h"
#include "script/ScriptText.h"

namespace vortan {

namespace {

// Prefix compares only the start of the line. Keyword adds the word-end test of KeywordHolds when
// the keyword ends in a blank. StartsAndContains also needs its second text somewhere on the line.
enum class Test { Keyword, Prefix, StartsAndContains };

// One row of the classification, tried in order. A Keyword ending in a blank needs a blank, the end of
// the line or "//" after its letters; any other Keyword is a plain prefix.
struct Rule {
    Test test;
    const char16_t* keyword;
    // Read only by StartsAndContains rows; null in all others.
    const char16_t* contained;
    int code;
};

// Rows that share a start are kept apart by the trailing-blank test rather than by order:
// "ClrAImgData x" fails "ClrAImg " because "D" follows the letters. Order still decides between a
// row and the ":=" fallback, so "For i:=1 to 5" is a For line, while "For i:=1" without " to "
// fails its row and becomes an assignment.
const Rule kRules[] = {
    {Test::Prefix, u"HideScript", nullptr, stmt::HideScript},
    {Test::Prefix, u"//", nullptr, stmt::Comment},
    {Test::StartsAndContains, u"For ", u" to ", stmt::For},
    {Test::Keyword, u"While ", nullptr, stmt::While},
    {Test::StartsAndContains, u"If ", u"Then", stmt::If},
    {Test::Keyword, u"Endif ", nullptr, stmt::Endif},
    {Test::Keyword, u"Else ", nullptr, stmt::Else},
    {Test::Prefix, u"---", nullptr, stmt::BlockSeparator},
    {Test::Keyword, u"End ", nullptr, stmt::End},
    {Test::Keyword, u"Inc(", nullptr, stmt::Inc},
    {Test::Keyword, u"Dec(", nullptr, stmt::Dec},
    {Test::Keyword, u"Wait(", nullptr, stmt::WaitFor},
    {Test::Keyword, u"Wait ", nullptr, stmt::Wait},
    {Test::Keyword, u"SetTime(", nullptr, stmt::SetTime},
    {Test::Keyword, u"ClrAImg(", nullptr, stmt::ClrAImgList},
    {Test::Keyword, u"ClrAImg ", nullptr, stmt::ClrAImg},
    {Test::Keyword, u"SetAImg ", nullptr, stmt::SetAImg},
    {Test::Keyword, u"ClrAImgData(", nullptr, stmt::ClrAImgDataList},
    {Test::Keyword, u"ClrAImgData ", nullptr, stmt::ClrAImgData},
    {Test::Keyword, u"AimgOn ", nullptr, stmt::AImgOn},
    {Test::Keyword, u"AimgOff ", nullptr, stmt::AImgOff},
    {Test::Keyword, u"Draw ", nullptr, stmt::Draw},
    {Test::Keyword, u"Calc ", nullptr, stmt::Calc},
    {Test::Keyword, u"Draw: ", nullptr, stmt::Draw},
    {Test::Keyword, u"Calc: ", nullptr, stmt::Calc},
    {Test::Keyword, u"RefreshSticker ", nullptr, stmt::RefreshSticker},
    {Test::Keyword, u"RefreshMemo ", nullptr, stmt::RefreshSticker},
    {Test::Keyword, u"ShowMemo ", nullptr, stmt::RefreshSticker},
    {Test::Keyword, u"ShowAImg ", nullptr, stmt::Refresh},
    {Test::Keyword, u"Refresh ", nullptr, stmt::Refresh},
    {Test::Keyword, u"SetColor(", nullptr, stmt::SetColor},
    {Test::Keyword, u"SetLineColor(", nullptr, stmt::SetLineColor},
    {Test::Keyword, u"SetBackLineColor(", nullptr, stmt::SetBackLineColor},
    {Test::StartsAndContains, u"On ", u" Change", stmt::OnChange},
    {Test::Keyword, u"Wend ", nullptr, stmt::Wend},
    {Test::Keyword, u"Next ", nullptr, stmt::Next},
    {Test::Keyword, u"SetViewPoint(", nullptr, stmt::SetViewPoint},
    {Test::Keyword, u"SetTargetPoint(", nullptr, stmt::SetTargetPoint},
    {Test::Keyword, u"SetbasePoint(", nullptr, stmt::SetBasePoint},
    {Test::Keyword, u"Pause ", nullptr, stmt::Pause},
    {Test::Keyword, u"Pause(", nullptr, stmt::Pause},
    {Test::Keyword, u"ShowObj(", nullptr, stmt::ShowObj},
    {Test::Keyword, u"HideObj(", nullptr, stmt::HideObj},
    {Test::Keyword, u"InvShowObj(", nullptr, stmt::InvShowObj},
    {Test::Keyword, u"ShowToggleObj(", nullptr, stmt::ShowToggleObj},
    {Test::Prefix, u"ShowAxes", nullptr, stmt::ShowAxes},
    {Test::Prefix, u"HideAxes", nullptr, stmt::HideAxes},
    {Test::Prefix, u"ShowToggleAxes", nullptr, stmt::ShowToggleAxes},
    {Test::Prefix, u"ShowMesh", nullptr, stmt::ShowMesh},
    {Test::Prefix, u"HideMesh", nullptr, stmt::HideMesh},
    {Test::Prefix, u"ShowToggleMesh", nullptr, stmt::ShowToggleMesh},
    {Test::Keyword, u"Sub(", nullptr, stmt::Sub},
    {Test::Keyword, u"Call(", nullptr, stmt::Call},
    {Test::Prefix, u"_", nullptr, stmt::Call},
    {Test::Keyword, u"PlayRepeat ", nullptr, stmt::PlayRepeat},
    {Test::Keyword, u"PlaySync(", nullptr, stmt::PlaySync},
    {Test::Keyword, u"PlayAfter(", nullptr, stmt::PlayAfter},
    {Test::Keyword, u"Play(", nullptr, stmt::PlayWith},
    {Test::Keyword, u"Play ", nullptr, stmt::Play},
    {Test::Keyword, u"SetSampleRate(", nullptr, stmt::SetSampleRate},
    {Test::Keyword, u"SetStepSize(", nullptr, stmt::SetStepSize},
    {Test::Prefix, u"ClrAllCells", nullptr, stmt::ClrAllCells},
    {Test::Keyword, u"ClrColumn(", nullptr, stmt::ClrColumn},
    {Test::Keyword, u"TrimColumns(", nullptr, stmt::TrimColumns},
    {Test::Keyword, u"TrimColumn(", nullptr, stmt::TrimColumn},
    {Test::Keyword, u"SortColumn(", nullptr, stmt::SortColumn},
    {Test::Keyword, u"SortDesColumn(", nullptr, stmt::SortDesColumn},
};

bool KeywordHolds(const std::u16string& line, const std::u16string& keyword) {
    // The blank is not matched literally: "Next" alone, "Next i" and "Next//c" all fit "Next ",
    // but "Nexti" does not.
    if (keyword.empty() || keyword.back() != u' ') return StartsWithNoCase(line, keyword);
    const std::u16string letters = keyword.substr(0, keyword.size() - 1);
    if (!StartsWithNoCase(line, letters)) return false;
    const std::size_t after = letters.size();
    if (after == line.size() || IsScriptBlank(line[after])) return true;
    // Any other character right after the letters means a longer word, so the row fails.
    return line.compare(after, 2, u"//") == 0;
}

bool RuleHolds(const Rule& rule, const std::u16string& line) {
    switch (rule.test) {
    case Test::Prefix:
        return StartsWithNoCase(line, rule.keyword);
    case Test::Keyword:
        return KeywordHolds(line, rule.keyword);
    case Test::StartsAndContains:
        // The contained text may appear anywhere on the line: "If a Then" holds, but "If a"
        // without Then does not.
        return KeywordHolds(line, rule.keyword) && FindNoCase(line, rule.contained) != std::u16string::npos;
    }
    // Reached only if test holds a value outside the three enumerators.
    return false;
}

}  // namespace

int ClassifyLine(const std::u16string& line) {
    const bool scriptLine = !line.empty() && line.front() == u'#';
    const std::u16string text =
        scriptLine ? TrimScriptLeft(ScriptLineBody(line)) : line.substr(0, kScriptLineLength);
    for (const Rule& rule : kRules)
        if (RuleHolds(rule, text)) return rule.code;
    // Checked only after every row fails, so a keyword line that also holds ":=" keeps its keyword
    // code.
    if (FindNoCase(text, u":=") != std::u16string::npos) return stmt::Assign;
    return scriptLine ? stmt::SyntaxError : stmt::None;
}

}  // namespace vortan
