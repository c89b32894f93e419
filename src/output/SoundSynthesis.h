#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "formula/BatchEvaluator.h"
#include "formula/Environment.h"
#include "formula/Evaluator.h"
#include "formula/Messages.h"
#include "output/Sound.h"
#include "script/ScriptSound.h"

namespace vortan {

// Turns a function into sound for the script statements Play(…), PlaySync(…) and
// PlayAfter(…): the variable runs from start to end in steps of one sample period,
// and every value becomes one stereo frame of the sound.
class SoundSynthesis : public ScriptSound {
public:
    static constexpr int kVariableX = 15;
    static constexpr Real kSampleScale = 3272;     // a function value of 1 in 16-bit units
    static constexpr Real kDistortionLevel = 32726;
    static constexpr int kBatchValues = 2001;
    // Sampling gives up after this long, keeping what it has, so that a costly
    // function cannot hold the program for hours.
    static constexpr std::chrono::seconds kTimeLimit{30};

    using Slots = std::array<TValue, 4>;

    SoundSynthesis(FormulaEnvironment& env, MessageSink& messages, TSound& sound);

    void Sample(int statement, int variable, const TVortanfunction& start, const TVortanfunction& end,
                const TVortanfunction& function, const Slots& slots) override;
    void PlayCurrent() override;
    void PlayRepeat() override;
    void SetSampleRate(int rate) override;
    void ClearAppend() override { append_ = false; }

    // True after PlayAfter(…): the next sampled sound continues this one.
    bool Appending() const { return append_; }
    // Asked now and then while sampling; true stops it, keeping the samples so far.
    void SetStopRequest(std::function<bool()> stopRequested) { stopRequested_ = std::move(stopRequested); }

private:
    struct Range {
        Real start;
        Real end;
    };
    // How a function is evaluated over a batch: the formula (possibly rewritten so that
    // the sample times can be fed through the y slot), the parameter slot that takes the
    // sample times, the formula's x, and a value the y slot holds meanwhile.
    struct BatchPlan {
        TVortanfunction formula;
        int parameter;
        TValue x;
        std::optional<Real> y;
    };
    class Deadline;

    std::optional<Range> EvaluateRange(const TVortanfunction& start, const TVortanfunction& end, const Slots& slots);
    bool Uses(const TVortanfunction& function, std::initializer_list<int> codes) const;
    bool ReachesPointUsingY(const TVortanfunction& function) const;
    std::optional<BatchPlan> PlanBatches(int variable, const TVortanfunction& function, const Slots& slots) const;
    std::optional<BatchPlan> PlanOverX(const TVortanfunction& function, const Slots& slots) const;
    std::optional<BatchPlan> PlanOverParameter(int variable, const TVortanfunction& function,
                                               const Slots& slots) const;
    void SampleInBatches(const BatchPlan& plan, Range range, Deadline& deadline);
    void SampleOneAtATime(int variable, Range range, const TVortanfunction& function, const Slots& slots,
                          Deadline& deadline);
    bool WriteFrame(const TValue& v);
    bool ConfirmLevel();

    FormulaEnvironment& env_;
    MessageSink& messages_;
    TSound& sound_;
    Evaluator evaluator_;
    BatchEvaluator batch_;
    std::vector<Real> times_;
    std::vector<TValue> results_;
    std::function<bool()> stopRequested_;
    bool append_ = false;
};

}  // namespace vortan
