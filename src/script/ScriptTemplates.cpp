/*
 * Builds the script page's pop-up menu as a fixed list of titled groups of captions, and turns a
 * chosen caption into the statement text it inserts. ScriptMenuGroups builds that list once and
 * hands out the same list afterwards. ScriptTemplate runs a caption through a fixed pipeline: it
 * drops the first "&", turns each "<...>" placeholder into one blank and collapses double blanks,
 * turns each lone "/" into a blank line, and then pads after the first For, If and then.
 */
#include "script/ScriptTemplates.h"

namespace vortan {

namespace {

using Action = ScriptMenuEntry::Action;

// Every caption in the list becomes an InsertTemplate entry, kept in list order.
ScriptMenuGroup Group(const std::u16string& title, std::initializer_list<const char16_t*> captions) {
    ScriptMenuGroup group{title, {}};
    for (const char16_t* caption : captions) group.entries.push_back({caption, Action::InsertTemplate});
    return group;
}

// Unlike the other groups, this one mixes actions: the calculator entry, two templates, and three
// Reference entries that insert nothing.
ScriptMenuGroup FunctionGroup() {
    ScriptMenuGroup group{u"関数", {}};
    group.entries.push_back({u"[関数電卓]", Action::Calculator});
    group.entries.push_back({u"rgb(<赤>,<緑>,<青>)", Action::InsertTemplate});
    group.entries.push_back({u"hsl(<色相>,<彩度>,<明度>)", Action::InsertTemplate});
    for (const char16_t* caption : {u"stepsize(<パラメータ>)", u"pressed(<virual keyc ode>)", u"rnd(<整数>)"})
        group.entries.push_back({caption, Action::Reference});
    return group;
}

// Menu order is the order of this list, so the function group always comes last.
std::vector<ScriptMenuGroup> BuildGroups() {
    return {
        Group(u"代入文", {u"<パラメータ> := <式>", u"<点> := <式>", u"<点の座標成分> := <式>",
                          u"Inc( <パラメータ>, <式> )", u"Dec( <パラメータ>, <式> )",
                          u"SetStepSize( <パラメータ>, <式> )"}),
        Group(u"条件文", {u"If then", u"If then / endif", u"If then else", u"If then / else / endif"}),
        Group(u"繰り返し", {u"For / next", u"While / wend"}),
        Group(u"計算と描画", {u"Draw", u"Calc", u"Refresh", u"RefreshSticker"}),
        Group(u"残像", {u"ClrAImg", u"ClrAImgData", u"ClrAImg( <図形名> )", u"ClrAImgData(<図形名>)", u"SetAImg",
                        u"AImgOn", u"AImgOff"}),
        Group(u"表示と色", {u"ShowObj( <図形名> )", u"HideObj( <図形名> )", u"ShowToggleObj( <図形名> )",
                            u"SetViewPoint(<水平角>,<鉛直角>,<距離>,<視野角>)", u"viewH := <水平角>",
                            u"viewV := <鉛直角>", u"viewD := <距離>", u"viewA := <視野角>", u"SetBasePoint(<座標>)",
                            u"SetColor(<図形名>,<色>)", u"SetLineColor(<図形名>,<色>)",
                            u"SetBackLineColor(<図形名>,<色>)"}),
        Group(u"実行", {u"on <要素> change", u"Call( <スクリプト名> )", u"SetTime(<ミリ秒>) / Wait",
                        u"Wait( <ミリ秒> )", u"Pause", u"Pause( <メッセージ> )", u"End"}),
        Group(u"音", {u"Play(<Parameter>,<StartTime>,<EndTime>,<Function>)", u"Play",
                      u"PlayAfter(<Parameter>,<StartTime>,<EndTime>,<Function>)",
                      u"PlaySync(<Parameter>,<StartTime>,<EndTime>,<Function>)", u"SetSampleRate(<Sampling Rate>)"}),
        Group(u"テーブル", {u"ClrAllCells", u"Cells(<行> , <列> ) := ", u"CellsP(<行> , <列> ) := ",
                            u"ClrColumn(<列>) ", u"SortColumn(<列>) ", u"SortDesColumn(<列>) ", u"TrimColumn(<列>) ",
                            u"TrimColumns(<列1>,<列2>) "}),
        Group(u"その他", {u"// <notes>", u"HideScript"}),
        FunctionGroup(),
    };
}

// Each "<" up to the next ">" becomes one blank, and the search resumes just past that blank. A
// "<" with no ">" after it stops the scan and leaves the rest unchanged. Example: "Inc( <パラメータ>,
// <式> )" becomes "Inc(  ,   )" here and "Inc( , )" after the collapse below.
void ReplacePlaceholders(std::u16string& text) {
    for (std::size_t open = text.find(u'<'); open != std::u16string::npos; open = text.find(u'<', open + 1)) {
        const std::size_t close = text.find(u'>', open);
        if (close == std::u16string::npos) break;
        text.replace(open, close - open + 1, u" ");
    }
    // Erases one blank of the first double blank and searches again from the start, so every run
    // of blanks shrinks to a single blank.
    for (std::size_t pair = text.find(u"  "); pair != std::u16string::npos; pair = text.find(u"  "))
        text.erase(pair, 1);
}

// A "/" next to another "/" is part of "//", so "// <notes>" keeps its comment marker.
bool IsLoneSlash(const std::u16string& text, std::size_t i) {
    if (text[i] != u'/') return false;
    const bool before = i > 0 && text[i - 1] == u'/';
    const bool after = i + 1 < text.size() && text[i + 1] == u'/';
    return !before && !after;
}

// A following blank is replaced together with the slash. For example, "If then / endif" becomes
// "If then \r\n\r\nendif". The i += 3, plus the loop's own step, moves past all four inserted
// characters.
void BreakAtSlashes(std::u16string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsLoneSlash(text, i)) continue;
        const std::size_t length = i + 1 < text.size() && text[i + 1] == u' ' ? 2 : 1;
        text.replace(i, length, u"\r\n\r\n");
        i += 3;
    }
}

// Only the first occurrence is padded. The match is case-sensitive and does not check word
// boundaries.
void InsertAfter(std::u16string& text, const std::u16string& word, const std::u16string& insertion) {
    const std::size_t at = text.find(word);
    if (at != std::u16string::npos) text.insert(at + word.size(), insertion);
}

}  // namespace

// The static local is built on the first call, so every caller shares one list and the reference
// stays valid.
const std::vector<ScriptMenuGroup>& ScriptMenuGroups() {
    static const std::vector<ScriptMenuGroup> groups = BuildGroups();
    return groups;
}

std::u16string ScriptTemplate(const std::u16string& caption) {
    std::u16string text = caption;
    // Only the first ampersand is removed.
    const std::size_t ampersand = text.find(u'&');
    if (ampersand != std::u16string::npos) text.erase(ampersand, 1);
    // Placeholders are replaced and blanks collapsed before the padding below is added, so the
    // padding's runs of blanks survive.
    ReplacePlaceholders(text);
    BreakAtSlashes(text);
    // Example: "For / next" reaches this step as "For \r\n\r\nnext" and leaves it as "For   :=
    // to    step \r\n\r\nnext".
    InsertAfter(text, u"For", u"   :=   to    step");
    InsertAfter(text, u"If", u"   ");
    InsertAfter(text, u"then", u"   ");
    return text + u"\r\n";
}

}  // namespace vortan
