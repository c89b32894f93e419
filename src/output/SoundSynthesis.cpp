/*
 * Fills the TSound with one frame per sample of a formula evaluated from a start value to an end
 * value, stepping by one over the sample rate. The sound is then played, or left open for the next
 * statement. Sample first evaluates the range, then either feeds the sample times through the
 * batch evaluator under a BatchPlan or evaluates each sample on its own. Both paths stop when the
 * sound is full, a frame fails, or the Deadline passes. After PlayAfter, append_ makes the next
 * Sample add to the same image.
 */
#include "output/SoundSynthesis.h"

#include <algorithm>
#include <utility>

#include "formula/Compiler.h"
#include "formula/NumberFormat.h"
#include "formula/TokenTable.h"
#include "script/ScriptModel.h"

namespace vortan {

namespace {

// Followed by the largest level, divided back by kSampleScale, when ConfirmLevel asks before
// playing.
constexpr char16_t kDistortionWarning[] = u"振幅が10を超えると音が歪みます。今の最大値：";

// Variables 1 to 14 are parameter slots; Sample refuses any other variable except kVariableX.
bool IsParameter(int variable) { return variable >= 1 && variable <= 14; }

bool IsScalarZero(const TValue& v) { return IsDefinedScalar(v) && v.value == 0; }

// The sample times feed the batch through the y slot, so x and y trade places.
TVortanfunction WithXAndYSwapped(const TVortanfunction& function) {
    TVortanfunction swapped = function;
    // Each code is swapped with else-if in one pass, so an x turned into y is not turned back: x+y
    // becomes y+x.
    auto swap = [](std::u16string& codes) {
        for (char16_t& c : codes) {
            if (c == tok::X) c = tok::Y;
            else if (c == tok::Y) c = tok::X;
            else if (c == tok::PointX) c = tok::PointY;
            else if (c == tok::PointY) c = tok::PointX;
        }
    };
    swap(swapped.ExecType);
    swap(swapped.DispType);
    return swapped;
}

// Puts a parameter slot back to its value when sampling ends, however it ends.
class ParameterKeeper {
public:
    // Reads the slot on construction and writes it back in the destructor, so every early return
    // still restores it.
    ParameterKeeper(FormulaEnvironment& env, int slot) : env_(env), slot_(slot), value_(env.ParameterValue(slot)) {}
    ~ParameterKeeper() { env_.SetParameterValue(slot_, value_); }
    ParameterKeeper(const ParameterKeeper&) = delete;
    ParameterKeeper& operator=(const ParameterKeeper&) = delete;

private:
    FormulaEnvironment& env_;
    int slot_;
    Real value_;
};

}  // namespace

class SoundSynthesis::Deadline {
public:
    // The time limit counts from construction, that is from the start of sampling. stopRequested_
    // is held by reference and must outlive the deadline; an empty function never asks to stop.
    explicit Deadline(const std::function<bool()>& stopRequested)
        : stopRequested_(stopRequested), end_(std::chrono::steady_clock::now() + kTimeLimit) {}

    bool Passed() const {
        return (stopRequested_ && stopRequested_()) || std::chrono::steady_clock::now() >= end_;
    }

private:
    const std::function<bool()>& stopRequested_;
    std::chrono::steady_clock::time_point end_;
};

SoundSynthesis::SoundSynthesis(FormulaEnvironment& env, MessageSink& messages, TSound& sound)
    : env_(env),
      messages_(messages),
      sound_(sound),
      evaluator_(env),
      batch_(env),
      times_(kBatchValues),
      results_(kBatchArraySize) {}

void SoundSynthesis::Sample(int statement, int variable, const TVortanfunction& start, const TVortanfunction& end,
                            const TVortanfunction& function, const Slots& slots) {
    if (statement != stmt::PlayWith && statement != stmt::PlaySync && statement != stmt::PlayAfter) return;
    if (variable != kVariableX && !IsParameter(variable)) return;
    std::optional<ParameterKeeper> keeper;
    // Made before the range is evaluated, so the slot is back to its old value once Sample
    // returns.
    if (IsParameter(variable)) keeper.emplace(env_, variable);
    const std::optional<Range> range = EvaluateRange(start, end, slots);
    // A failed range returns before OpenData, leaving the current image untouched.
    if (!range) return;
    if (!append_) sound_.OpenData();
    Deadline deadline(stopRequested_);
    if (const std::optional<BatchPlan> plan = PlanBatches(variable, function, slots))
        SampleInBatches(*plan, *range, deadline);
    else
        SampleOneAtATime(variable, *range, function, slots, deadline);
    // A declined warning drops the samples, so an empty image is played.
    if (!ConfirmLevel()) sound_.StopWave();
    if (statement != stmt::PlayAfter) sound_.PlayWave(statement == stmt::PlaySync);
    // Only after PlayAfter does the next Sample append to this image instead of calling OpenData.
    append_ = statement == stmt::PlayAfter;
}

void SoundSynthesis::PlayCurrent() {
    sound_.PlayWave(false);
    append_ = false;
}

void SoundSynthesis::PlayRepeat() { sound_.PlayRepeat(); }

void SoundSynthesis::SetSampleRate(int rate) {
    // Rates outside 200 to 200000 are ignored silently; the header bytes change only when the
    // sound is next played or saved.
    if (rate < TSound::kMinSampleRate || rate > TSound::kMaxSampleRate) return;
    sound_.RIFFData.SampleRate = static_cast<std::uint32_t>(rate);
    sound_.Reset();
}

std::optional<SoundSynthesis::Range> SoundSynthesis::EvaluateRange(const TVortanfunction& start,
                                                                   const TVortanfunction& end, const Slots& slots) {
    const TValue from = evaluator_.EvaluateFormula(start, slots[0], slots[1], slots[2], slots[3]);
    const TValue to = evaluator_.EvaluateFormula(end, slots[0], slots[1], slots[2], slots[3]);
    // An end equal to the start is accepted and yields no samples; an end below the start is
    // refused.
    if (!IsDefinedScalar(from) || !IsDefinedScalar(to) || to.value < from.value) return std::nullopt;
    return Range{from.value, to.value};
}

bool SoundSynthesis::Uses(const TVortanfunction& function, std::initializer_list<int> codes) const {
    return std::any_of(codes.begin(), codes.end(), [&](int code) { return DependsOn(code, function, env_); });
}

bool SoundSynthesis::ReachesPointUsingY(const TVortanfunction& function) const {
    // Checks point numbers 1 to 22: true when the function names a point whose position formula
    // reads y.
    for (int number = 1; number <= 22; ++number) {
        const TVortanfunction* position = env_.PointFormula(number);
        if (position != nullptr && Uses(*position, {tok::Y, tok::PointY}) &&
            Uses(function, {Tokens().pointCodes[static_cast<std::size_t>(number)]}))
            return true;
    }
    return false;
}

// Batches give the same values as one evaluation per sample only where the batch
// evaluator can supply every variable the function reads; elsewhere the samples are
// taken one at a time.
std::optional<SoundSynthesis::BatchPlan> SoundSynthesis::PlanBatches(int variable, const TVortanfunction& function,
                                                                      const Slots& slots) const {
    if (Uses(function, {tok::Path, tok::Intgr})) return std::nullopt;
    // The batch evaluator takes loops one value at a time anyway; sampled singly here,
    // a costly loop can be stopped between two samples.
    if (Uses(function, {tok::Sum, tok::Product, tok::Cof, tok::Sol})) return std::nullopt;
    // z and w are batched only when their slots are scalar zero or the function does not read
    // them.
    if (!IsScalarZero(slots[2]) && Uses(function, {tok::Z, tok::PointZ})) return std::nullopt;
    if (!IsScalarZero(slots[3]) && Uses(function, {tok::W, tok::PointW})) return std::nullopt;
    return variable == kVariableX ? PlanOverX(function, slots) : PlanOverParameter(variable, function, slots);
}

std::optional<SoundSynthesis::BatchPlan> SoundSynthesis::PlanOverX(const TVortanfunction& function,
                                                                    const Slots& slots) const {
    if (ReachesPointUsingY(function)) return std::nullopt;
    // After the swap the sample time stands in y's place, so the caller's y value is passed as the
    // fixed x.
    return BatchPlan{WithXAndYSwapped(function), 0, slots[1], std::nullopt};
}

std::optional<SoundSynthesis::BatchPlan> SoundSynthesis::PlanOverParameter(int variable,
                                                                            const TVortanfunction& function,
                                                                            const Slots& slots) const {
    if (Uses(function, {tok::X, tok::PointX})) return std::nullopt;
    // A function that never reads y is batched over the parameter with the x slot as given.
    if (!Uses(function, {tok::Y, tok::PointY})) return BatchPlan{function, variable, slots[0], std::nullopt};
    // The y slot is set for the batch, and a point would read it too.
    if (!IsDefinedScalar(slots[1]) || ReachesPointUsingY(function)) return std::nullopt;
    // SampleInBatches writes this y value into parameter slot 0 for the batch and restores it
    // afterwards.
    return BatchPlan{function, variable, slots[0], slots[1].value};
}

void SoundSynthesis::SampleInBatches(const BatchPlan& plan, Range range, Deadline& deadline) {
    std::optional<ParameterKeeper> keeper;
    if (plan.y) {
        keeper.emplace(env_, 0);
        env_.SetParameterValue(0, *plan.y);
    }
    const Real dt = Real(1) / sound_.RIFFData.SampleRate;
    Real t = range.start;
    while (t < range.end) {
        // Each batch is capped by the frames the sound still has room for; a full sound gives 0
        // and ends sampling.
        const int room = static_cast<int>(std::min<std::uint32_t>(kBatchValues, sound_.FramesLeft()));
        int count = 0;
        for (; count < room && t < range.end; ++count, t += dt) times_[static_cast<std::size_t>(count)] = t;
        if (count == 0) return;
        // Passes one less than the number of times filled: three times t, t + 1/22050 and t +
        // 2/22050 pass 2.
        batch_.EvaluateOverArray(plan.formula, times_.data(), count - 1, plan.parameter, results_.data(), plan.x);
        for (int k = 0; k < count; ++k)
            if (!WriteFrame(results_[static_cast<std::size_t>(k)])) return;
        // The deadline is checked only between batches, so a batch that has started is always
        // written out.
        if (deadline.Passed()) return;
    }
}

void SoundSynthesis::SampleOneAtATime(int variable, Range range, const TVortanfunction& function,
                                      const Slots& slots, Deadline& deadline) {
    const Real dt = Real(1) / sound_.RIFFData.SampleRate;
    for (Real t = range.start; t < range.end; t += dt) {
        TValue v;
        if (variable == kVariableX) {
            v = evaluator_.EvaluateFormula(function, Scalar(t), slots[1], slots[2], slots[3]);
        } else {
            // The slot is written directly; the keeper made in Sample restores it.
            env_.SetParameterValue(variable, t);
            v = evaluator_.EvaluateFormula(function, slots[0], slots[1], slots[2], slots[3]);
        }
        // Checked after every sample, so a stop request ends sampling within one evaluation.
        if (!WriteFrame(v) || deadline.Passed()) return;
    }
}

// A scalar sounds on both channels, a vector gives left and right; undefined is silence.
bool SoundSynthesis::WriteFrame(const TValue& v) {
    // An undefined value still writes a silent frame, so the sound keeps its length.
    if (!v.effective) return sound_.WriteAData(0, 0);
    const Real left = v.value;
    const Real right = IsVector(v) ? v.Ivalue : v.value;
    return sound_.WriteAData(left * kSampleScale, right * kSampleScale);
}

bool SoundSynthesis::ConfirmLevel() {
    // MaxLevel is in scaled units and is compared with kDistortionLevel directly. When Confirm
    // returns false, Sample drops the samples.
    if (!(sound_.MaxLevel > kDistortionLevel)) return true;
    return messages_.Confirm(kDistortionWarning + FormatGeneral(sound_.MaxLevel / kSampleScale, 4),
                             MessageKind::Warning);
}

}  // namespace vortan
