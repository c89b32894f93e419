#pragma once

#include <array>

#include "formula/Formula.h"
#include "formula/Value.h"

namespace vortan {

// What a running script asks of the sound synthesiser. Does nothing by default,
// so scripts run where no sound is built (tests, the command line).
class ScriptSound {
public:
    virtual ~ScriptSound() = default;
    // Play(…), PlaySync(…) or PlayAfter(…) (statement code): samples `function` while the
    // variable (target code: 15 for x, 1-14 for a parameter) runs from `start` to `end`;
    // y, z, w (and X … W) take the script's local slots.
    virtual void Sample(int /*statement*/, int /*variable*/, const TVortanfunction& /*start*/,
                        const TVortanfunction& /*end*/, const TVortanfunction& /*function*/,
                        const std::array<TValue, 4>& /*slots*/) {}
    // The bare Play: the current sound once more from the start; ends appending.
    virtual void PlayCurrent() {}
    // PlayRepeat: the sound as it was last played.
    virtual void PlayRepeat() {}
    // SetSampleRate with a rate already checked to lie in 200 … 200000 and rounded.
    virtual void SetSampleRate(int /*rate*/) {}
    // A top-level script run starts: the next sampled sound is a new one.
    virtual void ClearAppend() {}
};

}  // namespace vortan
