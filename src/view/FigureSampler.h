#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "document/Document.h"
#include "document/DocumentEnvironment.h"
#include "formula/BatchEvaluator.h"
#include "formula/Evaluator.h"
#include "formula/TokenSet.h"
#include "view/PointValue.h"
#include "view/ScaleT.h"

namespace vortan {

// Turns the document's figures into numbers for drawing: the position (and a
// sphere's radius) of every figure, and the samples of every point sequence,
// curve and surface, re-evaluated only for the figures whose names changed.
// Its figure states are the point memo of the formula engine: a formula that
// refers to a point reads the position kept here.
class FigureSampler final : public PointMemo {
public:
    static constexpr int kMaxSamples = 40401;    // per figure; further samples are dropped
    static constexpr int kBatchValues = 2001;    // values per batch evaluation
    static constexpr int kPdataGrowth = 100;     // Pdata grows in steps of this many samples
    static constexpr int kFirstSamplingCode = 199;  // sampling code of slot 1; slot 22 has 220

    FigureSampler(ScaleT& view, DocumentEnvironment& env);
    ~FigureSampler() override;
    FigureSampler(const FigureSampler&) = delete;
    FigureSampler& operator=(const FigureSampler&) = delete;

    TPntValue Pntvalue;
    TLocuses LocusValue;
    std::array<bool, kFigureCount + 1> datachanged{};  // [i]: figure i was re-sampled in this pass; [0]: any was
    TTokenSet ChangedNames;
    bool RecalcAll = false;  // set while a document is loaded or rebuilt
    // A position formula gave something other than a 3-vector while sampling.
    bool DimensionError = false;
    // The batch's parameter values and results.
    std::array<Real, kBatchArraySize> Xvalue{};
    std::vector<TValue> XError = std::vector<TValue>(kBatchArraySize);

    static int SamplingCode(int slot) { return kFirstSamplingCode + slot - 1; }
    static int PointNameCode(int slot);

    // Adds the token codes of names (one per code unit) to ChangedNames.
    void MarkNamesChanged(const std::u16string& names);
    // Adds every figure and user function that depends on a changed name.
    void ExpandChangedNames();
    // Evaluates every figure state that is not calculated, re-initialising the origin first.
    void GetPntValue();
    // Re-samples every sequence, curve and surface whose sampling code is in ChangedNames.
    void getLocusValue(bool& pointonly);
    void SampleLocus(int slot);
    void SampleRow(int slot);
    void SampleCurvePointwise(int slot);
    // Adds one sample; beyond kMaxSamples the sample is dropped and the figure's sampling stops.
    void AppendLocusPoint(int slot, const TValue& x, const TValue& y, const TValue& z, Real t);
    // Projects every figure state.
    void GetViewData();
    // Projects every sample of every sampled figure of loci (the current ones or an afterimage).
    void ProjectLoci(TLocuses& loci);
    // Moves curve slot's parameter so that its point follows the pointer at pixel
    // (sx, sy): the parameter value goes through applyParameterValue(slot of the
    // parameter, value); unless shift is held, (sx, sy) becomes the chosen
    // position's pixel; point takes its position. With ctrl the point snaps to samples.
    void SetPostoParam(int slot, int& sx, int& sy, TPointValue& point, bool ctrl, bool shift,
                       const std::function<void(int, Real)>& applyParameterValue);

    bool Cached(int number, TValue& position) const override;
    void Store(int number, const TValue& position) override;

    Evaluator& SingleEvaluator() { return evaluator_; }

private:
    struct Range {
        TValue low;
        TValue high;
    };

    TDocument& Doc() { return env_.Document(); }
    TValue EvaluateScalar(const TVortanfunction& F);
    Range EvaluateRange(const TVortanfunction& low, const TVortanfunction& high);
    void EvaluateFigureStates();
    void EvaluateFigureState(int slot);
    void EvaluateRadius(int slot);
    Tlocus& StartCurve(int slot);
    void SampleCurve(int slot);
    void SampleSurface(int slot);
    void SampleRows(int slot, int parameter, const Range& range, Real step);
    void ForgetPointsFollowing(int parameter);
    int FillBatch(Real& c, Real high, Real step);
    void AppendBatch(int slot, int last);
    void AppendResult(int slot, const TValue& r, Real t);
    TLocusPoint* NextSample(int slot);
    void ProjectSample(TLocusPoint& p) const;
    void ExpandNames(const TTokenSet& original);
    void AddSamplingCodes(int code);
    void AddDependents(int code);

    ScaleT& view_;
    DocumentEnvironment& env_;
    Evaluator evaluator_;
    BatchEvaluator batch_;
    bool abort_ = false;
    bool hasExpansion_ = false;
    TTokenSet lastInput_;
    TTokenSet lastOutput_;
};

}  // namespace vortan
