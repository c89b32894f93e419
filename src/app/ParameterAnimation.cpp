/*
 * Moves one parameter through an AnimationRange frame by frame. The endpoints are clamped once, at
 * construction, and SetFirstValue writes frame 0 directly without notification. Each Step clamps
 * the frame's value, adds a step for every other synchronised variable parameter, stores the
 * changed values with notification and asks the picture for new scales.
 */
#include "app/ParameterAnimation.h"

#include <cmath>

#include "panel/ParameterStepping.h"

namespace vortan {

void StoreParameterValues(Session& session, const std::vector<std::pair<int, Real>>& values) {
    for (const auto& [id, value] : values) {
        Tparam& parameter = session.doc.Params(id);
        // Non-finite and unchanged values are skipped, so no name is marked for them; DataChanged
        // is set regardless.
        if (!std::isfinite(value) || value == parameter.value) continue;
        parameter.value = value;
        session.doc.Observer().NameChanged(ParameterCode(id));
    }
    session.picture.DataChanged = true;
}

ParameterAnimation::ParameterAnimation(Session& session, const AnimationRange& range)
    : session_(session), range_(range) {
    first_ = Clamped(range_.parameter, range_.from);
    last_ = Clamped(range_.parameter, range_.to);
}

Real ParameterAnimation::Clamped(int id, Real x) {
    return ClampToBounds(x, DrivenBounds(session_.doc, id, session_.sampler.SingleEvaluator()));
}

void ParameterAnimation::SetFirstValue() { session_.doc.Params(range_.parameter).value = first_; }

void ParameterAnimation::Step(int frame) {
    const int id = range_.parameter;
    std::vector<std::pair<int, Real>> values{{id, Clamped(id, range_.ValueAt(frame))}};
    const TDocument& doc = session_.doc;
    // The others follow only when the moving parameter is itself synchronised, and their direction
    // is up when TO is at or above FROM.
    if (doc.Params(id).xsync) {
        const bool up = range_.to >= range_.from;
        for (int j = 1; j <= kParameterCount; ++j) {
            const Tparam& other = doc.Params(j);
            if (j == id || !other.xsync || !other.variable) continue;
            const Real stepped = SteppedValue(other, up, {});
            if (std::isfinite(stepped)) values.emplace_back(j, Clamped(j, stepped));
        }
    }
    StoreParameterValues(session_, values);
    session_.picture.SetScales(true);
}

}  // namespace vortan
