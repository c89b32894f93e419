/*
 * Runs script blocks line by line: RunScript starts a run, RunBlock enters a block and RunLines
 * steps through its lines with Execute. Flow statements return the next line through ExecuteFlow;
 * all other statements are dispatched to the data or display handlers. running_, depth_, abort_,
 * deadline_, the saved caption and the block snapshots are shared by every level of nested calls.
 * After every line AfterLine handles messages and the stop key, and abort_ lets one level end the
 * whole run. CheckMacro starts the blocks whose watch lists contain a changed name.
 */
#include "script/ScriptRunner.h"

#include <algorithm>
#include <vector>

#include "formula/TokenTable.h"

namespace vortan {

namespace {

// Shown by MayEnter when a block is missing or not compiled.
constexpr char16_t kInvalidScript[] = u"無効なスクリプト";
// Shown by MayEnter when calls nest kMaxDepth deep.
constexpr char16_t kNestedTooDeeply[] = u"スクリプトのネストが深すぎます";
// The question AfterLine asks when the stop key is held.
constexpr char16_t kInterruptQuestion[] = u"実行を中断しますよ";
// Appended to the block name in the caption while a run lasts.
constexpr char16_t kCaptionSuffix[] = u" : F1キーで中断";

// A jump target outside the block ends it.
int JumpTarget(const Tlineset& line, int count) {
    // Returning count makes RunLines leave the block.
    return line.parameter >= 0 && line.parameter <= count ? line.parameter : count;
}

// Sets a flag for as long as it lives, however the scope is left.
class FlagScope {
public:
    // The destructor clears the flag also when the scope is left by an exception.
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

ScriptRunner::ScriptRunner(Session& session, ScriptHost& host)
    : session_(session), host_(host), env_(session.env), evaluator_(env_) {}

void ScriptRunner::RunScript(int block) {
    // A run started during a run, for example by a message handled between lines, is ignored.
    if (running_) return;
    FlagScope running(running_);
    host_.Sound().ClearAppend();
    depth_ = 0;
    abort_ = false;
    ScriptSlots slots;
    // The top-level block starts with every slot undefined.
    slots.fill(Undefined());
    RunBlock(block, slots);
}

// A run works on copies of the blocks it can reach, taken before its first line: a
// message handled between two lines may translate the script again (and renumber its
// blocks), and the running lines and their calls must stay as they were.
void ScriptRunner::TakeSnapshots(int block) {
    snapshots_.fill(nullptr);
    // Blocks beyond kMaxScriptBlocks are never copied, so calling them fails in MayEnter.
    const int count = std::min(session_.script.count(), kMaxScriptBlocks);
    std::vector<int> pending{block};
    while (!pending.empty()) {
        const int b = pending.back();
        pending.pop_back();
        // A block already copied is skipped, so recursive or repeated calls neither loop nor copy
        // twice.
        if (b < 0 || b >= count || snapshots_[static_cast<std::size_t>(b)]) continue;
        const TMacroCommandsub& source = session_.script.block[static_cast<std::size_t>(b)];
        snapshots_[static_cast<std::size_t>(b)] = std::make_shared<const TMacroCommandsub>(source);
        for (const Tlineset& line : source.lines)
            if (line.Stype == stmt::Call || line.Stype == stmt::Sub) pending.push_back(line.parameter);
    }
}

ScriptRunner::BlockSnapshot ScriptRunner::Snapshot(int block) const {
    if (block < 0 || block >= kMaxScriptBlocks) return nullptr;
    return snapshots_[static_cast<std::size_t>(block)];
}

bool ScriptRunner::MayEnter(int block) {
    const BlockSnapshot lines = Snapshot(block);
    // A missing snapshot, from an out-of-range number or a block not reachable from the start,
    // counts as an invalid script.
    if (!lines || !lines->compiled) {
        abort_ = true;
        ShowError(kInvalidScript);
    } else if (depth_ >= kMaxDepth) {
        abort_ = true;
        ShowError(kNestedTooDeeply);
    }
    // A run that was already abandoned also refuses entry, without another message.
    return !abort_;
}

void ScriptRunner::RunBlock(int block, const ScriptSlots& slots) {
    // Nested calls reuse the snapshots taken when the outermost block started.
    if (depth_ == 0) TakeSnapshots(block);
    if (!MayEnter(block)) {
        // A failed start releases the snapshots, as a finished run does.
        if (depth_ == 0) snapshots_.fill(nullptr);
        return;
    }
    const BlockSnapshot lines = Snapshot(block);
    if (depth_ == 0) {
        savedCaption_ = host_.Caption();
        host_.SetCaption(lines->name + kCaptionSuffix);
        // Starting with the deadline at the current tick makes a bare Wait before any SetTime
        // return at once.
        deadline_ = host_.TickCount();
    }
    ++depth_;
    // rewritten_ is cleared on every block entry, nested calls included.
    rewritten_.fill(false);
    // The block works on a copy of the slots, so its changes never reach the caller's slots.
    ScriptSlots local = slots;
    RunLines(*lines, local);
    host_.ShowParameter();
    // Only the outermost block restores the caption and releases the snapshots.
    if (--depth_ > 0) return;
    host_.SetCaption(savedCaption_);
    snapshots_.fill(nullptr);
}

void ScriptRunner::RunLines(const TMacroCommandsub& block, ScriptSlots& slots) {
    const int count = block.count();
    int a = 0;
    // An index outside the block ends it, as End and jump targets set it to count.
    while (a >= 0 && a < count) {
        const Step step = Execute(block.lines[static_cast<std::size_t>(a)], a, count, slots);
        if (step.leave) return;
        a = step.next;
        // AfterLine runs after every line, jumps included, so a While loop can still be
        // interrupted.
        if (!AfterLine()) return;
    }
}

// False when the block must end: the user confirmed the interruption, or a called
// block or a declined Pause abandoned the run.
bool ScriptRunner::AfterLine() {
    host_.ProcessEvents();
    if (host_.StopKeyHeld()) {
        // The picture is brought up to date before the user is asked whether to stop.
        FullRedraw();
        if (session_.messages.Confirm(kInterruptQuestion, MessageKind::Warning)) {
            abort_ = true;
            return false;
        }
    }
    if (!abort_) return true;
    // abort_ set by a called block or a declined Pause ends every level in turn, each redrawing
    // once.
    FullRedraw();
    return false;
}

ScriptRunner::Step ScriptRunner::Execute(const Tlineset& line, int index, int count, ScriptSlots& slots) {
    switch (line.Stype) {
        case stmt::None:
        case stmt::HideScript:
        case stmt::Comment:
            return {index + 1};
        case stmt::While:
        case stmt::Wend:
        case stmt::If:
        case stmt::Else:
        case stmt::End:
            return ExecuteFlow(line, index, count, slots);
        case stmt::Pause:
            // A declined Pause leaves the block at once; AfterLine is not reached.
            return Pause(line) ? Step{index + 1} : Step{index, true};
        default:
            ExecuteStatement(line, slots);
            return {index + 1};
    }
}

// A condition holds when its value is defined, whatever the number.
ScriptRunner::Step ScriptRunner::ExecuteFlow(const Tlineset& line, int index, int count, const ScriptSlots& slots) {
    switch (line.Stype) {
        case stmt::While:
        case stmt::If:
            return {Evaluate(line, 0, slots).effective ? index + 1 : JumpTarget(line, count) + 1};
        case stmt::Wend:
            // Wend goes to its target itself, not past it, so that line is executed again.
            return {JumpTarget(line, count)};
        case stmt::Else:
            return {JumpTarget(line, count) + 1};
        default:
            // End leaves the block.
            return {count};
    }
}

void ScriptRunner::ExecuteStatement(const Tlineset& line, ScriptSlots& slots) {
    // A statement type neither handler knows does nothing.
    if (!ExecuteDataStatement(line, slots)) ExecuteDisplayStatement(line, slots);
}

bool ScriptRunner::ExecuteDataStatement(const Tlineset& line, ScriptSlots& slots) {
    switch (line.Stype) {
        case stmt::Assign: Assign(line, slots); return true;
        case stmt::Inc: IncDec(line, slots, true); return true;
        case stmt::Dec: IncDec(line, slots, false); return true;
        case stmt::WaitFor: WaitResponsive(line, slots); return true;
        // The bare Wait takes no operand; it waits for the deadline that SetTime set.
        case stmt::Wait: WaitForDeadline(); return true;
        case stmt::SetTime: SetTime(line, slots); return true;
        case stmt::PlayWith:
        case stmt::PlaySync:
        case stmt::PlayAfter: Sample(line, slots); return true;
        case stmt::PlayRepeat: host_.Sound().PlayRepeat(); return true;
        case stmt::Play: host_.Sound().PlayCurrent(); return true;
        case stmt::SetSampleRate: SetSampleRate(line, slots); return true;
        case stmt::ClrAllCells: ClearAllCells(); return true;
        case stmt::ClrColumn:
        case stmt::TrimColumn:
        case stmt::TrimColumns:
        case stmt::SortColumn:
        case stmt::SortDesColumn: ColumnCommand(line, slots); return true;
        case stmt::Call:
        case stmt::Sub: Call(line, slots); return true;
        case stmt::SetStepSize: SetStepSize(line, slots); return true;
        default: return false;
    }
}

bool ScriptRunner::ExecuteDisplayStatement(const Tlineset& line, const ScriptSlots& slots) {
    switch (line.Stype) {
        case stmt::ClrAImg: ClearAfterimagesNow(true); return true;
        case stmt::ClrAImgData: ClearAfterimagesNow(false); return true;
        case stmt::ClrAImgList: ClearListedAfterimages(line.msg, true); return true;
        case stmt::ClrAImgDataList: ClearListedAfterimages(line.msg, false); return true;
        case stmt::Draw: Draw(); return true;
        case stmt::Calc: Calc(); return true;
        case stmt::SetAImg: session_.picture.ToAImage(); return true;
        case stmt::Refresh:
            FullRedraw();
            host_.SavebmpMovie();
            return true;
        case stmt::RefreshSticker:
            host_.RedrawStickers(true);
            host_.RepaintDataPanel();
            host_.UpdateGraphNow();
            host_.SavebmpMovie();
            return true;
        case stmt::SetViewPoint: SetViewPoint(line, slots); return true;
        case stmt::SetBasePoint:
        // A target point is set in the same way as a base point.
        case stmt::SetTargetPoint: SetBasePoint(line, slots); return true;
        case stmt::AImgOn: SetAfterimagesOn(true); return true;
        case stmt::AImgOff: SetAfterimagesOn(false); return true;
        case stmt::ShowObj:
        case stmt::HideObj:
        case stmt::InvShowObj:
        // Only ShowObj and HideObj skip figures already in the wanted state; the other two toggle
        // every listed figure.
        case stmt::ShowToggleObj: ChangeVisibility(line.Stype, line.msg); return true;
        case stmt::SetColor:
        case stmt::SetLineColor:
        case stmt::SetBackLineColor: SetColour(line, slots); return true;
        // The axis mode is only stored here; it shows at the next redraw.
        case stmt::ShowAxes: session_.doc.view.AxisMode = 1; return true;
        case stmt::HideAxes: session_.doc.view.AxisMode = 0; return true;
        case stmt::ShowToggleAxes: session_.doc.view.AxisMode = 2; return true;
        default: return false;
    }
}

// Declined (the window closed without OK): the run is abandoned.
bool ScriptRunner::Pause(const Tlineset& line) {
    // The picture is brought up to date before the message waits for the user.
    FullRedraw();
    if (session_.messages.Acknowledge(line.msg, MessageKind::Notice)) return true;
    abort_ = true;
    return false;
}

void ScriptRunner::Call(const Tlineset& line, const ScriptSlots& slots) {
    ScriptSlots arguments;
    // Every slot receives the argument at its index; a missing argument formula gives an undefined
    // value.
    for (std::size_t i = 0; i < arguments.size(); ++i) arguments[i] = Evaluate(line, i, slots);
    RunBlock(line.parameter, arguments);
}

TValue ScriptRunner::Evaluate(const Tlineset& line, std::size_t formula, const ScriptSlots& slots) {
    // A missing or uncompiled formula yields an undefined value.
    if (formula >= line.gfunc.size() || line.gfunc[formula].ExecType.empty()) return Undefined();
    // Points are forgotten before each evaluation, since an earlier line may have rewritten them.
    env_.ForgetPoints();
    return evaluator_.EvaluateFormula(line.gfunc[formula], slots[0], slots[1], slots[2], slots[3]);
}

// Figure formulas are evaluated as the picture evaluates them: x undefined.
TValue ScriptRunner::EvaluateFigureFormula(const TVortanfunction& formula) {
    if (formula.ExecType.empty()) return Undefined();
    env_.ForgetPoints();
    // The figure formula is evaluated at an undefined vector x.
    return evaluator_.EvaluateAt(formula, Undefined(DimVector));
}

void ScriptRunner::MarkName(int tokenCode) { session_.doc.Observer().NameChanged(tokenCode); }

void ScriptRunner::ShowError(const std::u16string& text) { session_.messages.ShowMessage(text, MessageKind::Warning); }

void ScriptRunner::CheckMacro() {
    // No watch list is checked inside a run or while the whole document is refreshed.
    if (depth_ > 0 || running_ || host_.DocumentRefreshing()) return;
    // The parameters from -1 to kParameterCount are copied, shifted by one so that parameter -1
    // lands at index 0.
    for (int slot = -1; slot <= kParameterCount; ++slot)
        Bparameter_[static_cast<std::size_t>(slot + 1)] = session_.doc.Params(slot);
    // The changed names are copied first, because a block run here may change them.
    const TTokenSet changed = session_.sampler.ChangedNames;
    for (int block = 0; block < std::min(session_.script.count(), kMaxScriptBlocks); ++block) {
        const std::u16string names = session_.script.block[static_cast<std::size_t>(block)].onparamtable;
        // Blocks run one after another, in block order, each after the previous one has ended.
        if (std::any_of(names.begin(), names.end(), [&changed](char16_t c) { return changed.InSet(c); }))
            RunScript(block);
    }
}

bool ScriptRunner::WatchesViewNames() const {
    for (int block = 0; block < std::min(session_.script.count(), kMaxScriptBlocks); ++block) {
        for (const char16_t c : session_.script.block[static_cast<std::size_t>(block)].onparamtable)
            if (c >= tok::ViewH && c <= tok::ViewP) return true;
    }
    return false;
}

}  // namespace vortan
