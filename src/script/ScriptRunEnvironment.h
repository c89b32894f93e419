#pragma once

#include <array>
#include <optional>

#include "document/Document.h"
#include "formula/ForwardingEnvironment.h"

namespace vortan {

// The formula environment of a running script: the document's, except that point
// positions are not taken from the last redraw. A script may just have rewritten a
// point, so each evaluation computes the points it uses afresh from their formulas;
// within one evaluation a point is computed once.
class ScriptEnvironment final : public ForwardingEnvironment {
public:
    explicit ScriptEnvironment(FormulaEnvironment& document) : ForwardingEnvironment(document) {}

    // Called before every evaluation of a script expression.
    void ForgetPoints() { points_.fill(std::nullopt); }
    // Off: no point is remembered even within one evaluation, for callers that change
    // parameters between evaluations without telling (sound sampling).
    void SetRemembering(bool on) {
        remembering_ = on;
        ForgetPoints();
    }

    bool CachedPointPosition(int number, TValue& position) const override;
    void StorePointPosition(int number, const TValue& position) override;

private:
    std::array<std::optional<TValue>, kFigureCount + 1> points_;
    bool remembering_ = true;
};

}  // namespace vortan
