#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formula/Evaluator.h"
#include "script/ScriptModel.h"
#include "script/ScriptRunEnvironment.h"
#include "script/ScriptRunHost.h"
#include "session/Session.h"

namespace vortan {

// The four local slots of a block invocation: x/X, y/Y, z/Z, w/W.
using ScriptSlots = std::array<TValue, 4>;

// Runs the translated blocks of the session's script on the calling thread. After
// every line it lets the host handle pending messages, so the program stays alive,
// and stops when the user confirms an interruption with Esc or F1.
class ScriptRunner {
public:
    static constexpr int kMaxDepth = 21;  // active block invocations

    ScriptRunner(Session& session, ScriptHost& host);
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Starts a block at top level; does nothing while a run is in progress.
    void RunScript(int block);
    // Runs one block with its local slots (by value: nothing flows back).
    void RunBlock(int block, const ScriptSlots& slots);
    // Starts, in slot order, the blocks whose On ... Change list names a changed name.
    void CheckMacro();

    bool Running() const { return running_; }
    int Depth() const { return depth_; }
    bool Aborted() const { return abort_; }
    // Ends a run at every level after the current line, as a confirmed interruption does
    // (the program is closing).
    void Stop() { abort_ = running_; }
    // Whether some block waits for a change of a view name (viewH ... viewP, baseP).
    bool WatchesViewNames() const;
    // The parameter table as CheckMacro last saw it.
    const std::array<Tparam, kParameterCount + 2>& Bparameter() const { return Bparameter_; }

private:
    using BlockSnapshot = std::shared_ptr<const TMacroCommandsub>;
    struct Step {
        int next = 0;
        bool leave = false;  // end the block at once, without the checks after a line
    };
    struct ChangeMarks {
        TTokenSet names;
        bool view = false;
        bool data = false;
    };
    struct FigureRef {
        int figure = 0;   // point figure 1-22
        int segment = 0;  // connected figure 1-60
    };

    void TakeSnapshots(int block);
    BlockSnapshot Snapshot(int block) const;
    bool MayEnter(int block);
    void RunLines(const TMacroCommandsub& block, ScriptSlots& slots);
    bool AfterLine();
    Step Execute(const Tlineset& line, int index, int count, ScriptSlots& slots);
    Step ExecuteFlow(const Tlineset& line, int index, int count, const ScriptSlots& slots);
    void ExecuteStatement(const Tlineset& line, ScriptSlots& slots);
    bool ExecuteDisplayStatement(const Tlineset& line, const ScriptSlots& slots);
    bool ExecuteDataStatement(const Tlineset& line, ScriptSlots& slots);
    bool Pause(const Tlineset& line);
    void Call(const Tlineset& line, const ScriptSlots& slots);

    TValue Evaluate(const Tlineset& line, std::size_t formula, const ScriptSlots& slots);
    TValue EvaluateFigureFormula(const TVortanfunction& formula);
    void MarkName(int tokenCode);
    void ShowError(const std::u16string& text);

    // Assignments, Inc and Dec.
    void Assign(const Tlineset& line, ScriptSlots& slots);
    void IncDec(const Tlineset& line, ScriptSlots& slots, bool increment);
    TValue CurrentValue(int target, const ScriptSlots& slots);
    void AssignValue(int target, const TValue& value, ScriptSlots& slots);
    void AssignIndexedPoint(const Tlineset& line, const ScriptSlots& slots);
    void AssignCell(const Tlineset& line, const ScriptSlots& slots);
    void AssignView(int target, const TValue& value);
    void RewritePoint(int figure, int coordinate, const TValue& value);

    // Redraws and afterimages.
    void Draw();
    void Calc();
    void FullRedraw();
    void RedrawKeepingMarks();
    ChangeMarks KeepMarks() const;
    void RestoreMarks(const ChangeMarks& marks);
    void ClearAfterimagesNow(bool redraw);
    void ClearListedAfterimages(const std::u16string& list, bool redraw);
    void SetAfterimagesOn(bool on);
    void ChangeVisibility(int statement, const std::u16string& list);

    // Figures, colours, view.
    static std::vector<FigureRef> ParseFigureList(const std::u16string& list);
    bool FigureVisible(const FigureRef& ref) const;
    void ToggleVisibility(const FigureRef& ref);
    void SetColour(const Tlineset& line, const ScriptSlots& slots);
    void SetStepSize(const Tlineset& line, const ScriptSlots& slots);
    void SetViewPoint(const Tlineset& line, const ScriptSlots& slots);
    void SetBasePoint(const Tlineset& line, const ScriptSlots& slots);

    // Timing, sound and the table.
    void WaitResponsive(const Tlineset& line, const ScriptSlots& slots);
    void SetTime(const Tlineset& line, const ScriptSlots& slots);
    void WaitForDeadline();
    void Sample(const Tlineset& line, const ScriptSlots& slots);
    void SetSampleRate(const Tlineset& line, const ScriptSlots& slots);
    void ClearAllCells();
    void ColumnCommand(const Tlineset& line, const ScriptSlots& slots);
    void TableChanged();

    Session& session_;
    ScriptHost& host_;
    ScriptEnvironment env_;
    Evaluator evaluator_;
    bool running_ = false;
    bool abort_ = false;
    int depth_ = 0;
    std::uint32_t deadline_ = 0;
    std::array<bool, kFigureCount + 1> rewritten_{};
    std::u16string savedCaption_;
    std::array<BlockSnapshot, kMaxScriptBlocks> snapshots_;
    std::array<Tparam, kParameterCount + 2> Bparameter_{};
};

}  // namespace vortan
