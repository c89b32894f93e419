#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/Document.h"
#include "formula/Environment.h"
#include "formula/Messages.h"

namespace vortan {

// The refusals and notices of the figure property dialog.
inline constexpr char16_t kIncompleteInput[] = u"入力が完了していません";
inline constexpr char16_t kInvalidParameters[] = u"パラメータの設定が無効です";
inline constexpr char16_t kParameterNotUsed[] = u"指定したパラメータが使われていません";
inline constexpr char16_t kNoAfterimageWithParameterBounds[] =
    u"曲線のパラメータが変域式の中に使われている場合，\n曲線に残像を設定することはできません";

// What the dialog's controls hold that is taken over into the record only on acceptance.
struct FigureChoices {
    std::u16string parameterLetter;   // first range
    std::u16string stepText;
    std::u16string parameter2Letter;  // second range (surfaces)
    std::u16string step2Text;
    bool frontBack = false;           // "表裏の区別"
    bool outlineOnly = false;         // "輪郭だけ表示する"
    bool lineAfterimage = false;      // the line "残像"
    bool synchronise = false;         // "ﾊﾟﾗﾒｰﾀの同期"
};

// An accepted figure: the record to store and the parameter steps that follow it.
struct AcceptedFigure {
    TPointFunction figure;
    std::vector<std::pair<int, Real>> parameterSteps;  // parameter slot, new Delta
};

// Parameter slot (1-14) of a letter, 0 when it names no parameter.
int ParameterSlotOfLetter(const std::u16string& letter);

// Whether the "ﾄﾞﾗｯｸﾞ" box may be ticked: never for the origin or a point sequence,
// always for a curve, otherwise only when the three coordinates are constants.
bool DragAllowed(TDocument& doc, int slot, const TPointFunction& figure);

// Runs every check of acceptance on a copy of `working`, showing each refusal or notice
// through `messages`. The document is left as it was; nothing is stored.
std::optional<AcceptedFigure> AcceptFigure(TDocument& doc, const FormulaEnvironment& env, int slot,
                                           const TPointFunction& working, const FigureChoices& choices,
                                           MessageSink& messages);

// Stores an accepted figure (undo snapshot, redraw and row refresh come with SetFigure),
// makes it the template of the next new figure and applies the synchronised steps.
void CommitFigure(TDocument& doc, int slot, const AcceptedFigure& accepted);

}  // namespace vortan
