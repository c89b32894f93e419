#include "view/FigureSampler.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "formula/Compiler.h"
#include "formula/TokenTable.h"

namespace vortan {

namespace {

constexpr Real kEndTolerance = 1e-17L;   // a value this close below the upper end counts as the end
constexpr Real kSnapToEnd = 1e-9L;       // a next value this close below the upper end is replaced by the end
constexpr int kParameterSlots = 16;      // slots -1 ... 14

// The slot of a parameter letter (1-14); -1 when the letter names none.
int ParameterOfLetter(char16_t letter) {
    for (int i = 0; kParameterLetters[i] != 0; ++i)
        if (kParameterLetters[i] == letter) return i + 1;
    return -1;
}

bool UsesPointwiseNames(const TVortanfunction& F) {
    for (const char16_t c : F.ExecType)
        if (c == tok::Path || c == tok::Intgr || c == tok::Sol || c == tok::Sum || c == tok::Product) return true;
    return false;
}

// Zero bits written as such: the x87 unit would store a zero and reload it for
// each field in turn.
void ClearProjection(TLocusPoint& p) {
    static_assert(offsetof(TLocusPoint, qzv) - offsetof(TLocusPoint, qxv) == 2 * sizeof(Real));
    std::memset(&p.qxv, 0, 3 * sizeof(Real));
}

bool IsSampled(std::uint8_t kind) {
    return kind == KindPointSequence || kind == KindCurve || kind == KindSurface;
}

// The whole parameter table, saved while sampling moves parameters.
class SavedParameters {
public:
    explicit SavedParameters(TDocument& doc) : doc_(doc) {
        for (int slot = -1; slot <= kParameterCount; ++slot) saved_[Index(slot)] = doc.Params(slot);
    }
    ~SavedParameters() {
        for (int slot = -1; slot <= kParameterCount; ++slot) doc_.Params(slot) = saved_[Index(slot)];
    }
    SavedParameters(const SavedParameters&) = delete;
    SavedParameters& operator=(const SavedParameters&) = delete;

private:
    static std::size_t Index(int slot) { return static_cast<std::size_t>(slot + 1); }

    TDocument& doc_;
    std::array<Tparam, kParameterSlots> saved_;
};

}  // namespace

FigureSampler::FigureSampler(ScaleT& view, DocumentEnvironment& env)
    : view_(view), env_(env), evaluator_(env), batch_(env) {
    env_.SetPointMemo(this);
}

FigureSampler::~FigureSampler() { env_.SetPointMemo(nullptr); }

int FigureSampler::PointNameCode(int slot) { return Tokens().pointCodes[static_cast<std::size_t>(slot)]; }

// An entry that is not effective holds no position for formulas to use.
bool FigureSampler::Cached(int number, TValue& position) const {
    if (number < 1 || number > kFigureCount) return false;
    const TPointValue& p = Pntvalue[static_cast<std::size_t>(number)];
    if (!p.calced) return false;
    position = p.effective ? Vector(p.pxv, p.Pyv, p.Pzv) : Undefined(DimVector);
    return true;
}

void FigureSampler::Store(int number, const TValue& position) {
    if (number < 1 || number > kFigureCount) return;
    TPointValue& p = Pntvalue[static_cast<std::size_t>(number)];
    p.effective = IsDefinedVector(position);
    p.pxv = p.effective ? position.value : 0;
    p.Pyv = p.effective ? position.Ivalue : 0;
    p.Pzv = p.effective ? position.JValue : 1;
    p.calced = true;
}

TValue FigureSampler::EvaluateScalar(const TVortanfunction& F) {
    const TValue v = evaluator_.EvaluateAt(F, Undefined(DimVector));
    return IsDefinedScalar(v) ? v : Undefined();
}

FigureSampler::Range FigureSampler::EvaluateRange(const TVortanfunction& low, const TVortanfunction& high) {
    const TValue l = EvaluateScalar(low);
    return {l, EvaluateScalar(high)};
}

void FigureSampler::GetPntValue() {
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        if (!ChangedNames.InSet(PointNameCode(slot))) continue;
        Pntvalue[static_cast<std::size_t>(slot)].calced = false;
        Pntvalue[static_cast<std::size_t>(slot)].effective = false;
    }
    Doc().InitOrigin(false);
    TPointValue& origin = Pntvalue[kOriginSlot];
    origin.pxv = origin.Pyv = origin.Pzv = 0;
    origin.effective = true;
    origin.calced = true;
    EvaluateFigureStates();
}

// Steps 3-5 of GetPntValue: the figures' looks, the positions not yet
// calculated and every sphere's radius.
void FigureSampler::EvaluateFigureStates() {
    env_.SetHorizontalPixels(view_.x.VHigh);
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        const TPointFunction& figure = Doc().PointFunctions[static_cast<std::size_t>(slot)];
        TPointValue& p = Pntvalue[static_cast<std::size_t>(slot)];
        p.PColorNo = figure.PColorNo;
        p.RcolorNo = figure.RcolorNo;
        p.PWidth = figure.PWidth;
        p.pstyle = figure.PStyle;
        p.PAImage = figure.PAImage;
        p.RAimage = figure.kind == KindSphere && figure.RAImage;
    }
    for (int slot = 1; slot < kOriginSlot; ++slot)
        if (!Pntvalue[static_cast<std::size_t>(slot)].calced) EvaluateFigureState(slot);
    for (int slot = 1; slot <= kFigureCount; ++slot)
        if (Doc().PointFunctions[static_cast<std::size_t>(slot)].kind == KindSphere) EvaluateRadius(slot);
}

void FigureSampler::EvaluateFigureState(int slot) {
    const TPointFunction& figure = Doc().PointFunctions[static_cast<std::size_t>(slot)];
    TValue r = Undefined(DimVector);
    if (figure.kind != KindEmpty) r = evaluator_.EvaluateAt(figure.pV, Undefined(DimVector));
    TPointValue& p = Pntvalue[static_cast<std::size_t>(slot)];
    p.effective = IsDefinedVector(r);
    p.pxv = p.effective ? r.value : 0;
    p.Pyv = p.effective ? r.Ivalue : 0;
    p.Pzv = p.effective ? r.JValue : 1;
    p.calced = true;
}

void FigureSampler::EvaluateRadius(int slot) {
    const TValue r = EvaluateScalar(Doc().PointFunctions[static_cast<std::size_t>(slot)].pr);
    TPointValue& p = Pntvalue[static_cast<std::size_t>(slot)];
    p.prv = r.effective ? r.value : 1;
    if (!r.effective) p.effective = false;
}

void FigureSampler::getLocusValue(bool& pointonly) {
    pointonly = true;
    datachanged[0] = false;
    env_.SetHorizontalPixels(view_.x.VHigh);
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        const TPointFunction& figure = Doc().PointFunctions[static_cast<std::size_t>(slot)];
        Tlocus& locus = LocusValue[static_cast<std::size_t>(slot)];
        datachanged[static_cast<std::size_t>(slot)] = false;
        if (!IsSampled(figure.kind)) {
            locus.Pdata.clear();
            locus.lastPointNo = 0;
            continue;
        }
        if (!ChangedNames.InSet(SamplingCode(slot))) continue;
        pointonly = false;
        if (figure.kind != KindSurface && UsesPointwiseNames(figure.pV))
            SampleCurvePointwise(slot);
        else
            SampleLocus(slot);
        datachanged[0] = datachanged[0] || datachanged[static_cast<std::size_t>(slot)];
    }
}

void FigureSampler::SampleLocus(int slot) {
    datachanged[static_cast<std::size_t>(slot)] = true;
    abort_ = false;
    if (Doc().PointFunctions[static_cast<std::size_t>(slot)].kind == KindSurface)
        SampleSurface(slot);
    else
        SampleCurve(slot);
}

// Evaluates a one-parameter figure's range and empties its samples.
Tlocus& FigureSampler::StartCurve(int slot) {
    const TPointFunction& figure = Doc().PointFunctions[static_cast<std::size_t>(slot)];
    Tlocus& locus = LocusValue[static_cast<std::size_t>(slot)];
    const Range range = EvaluateRange(figure.prmLowStr, figure.PrmHighStr);
    locus.prmLow = range.low;
    locus.prmHigh = range.high;
    locus.dimension = 1;
    locus.lastpointNo2 = 0;
    locus.Pdata.clear();
    locus.lastPointNo = 0;
    return locus;
}

void FigureSampler::SampleCurve(int slot) {
    StartCurve(slot);
    SampleRow(slot);
}

void FigureSampler::SampleSurface(int slot) {
    const TPointFunction& figure = Doc().PointFunctions[static_cast<std::size_t>(slot)];
    Tlocus& locus = LocusValue[static_cast<std::size_t>(slot)];
    const Range second = EvaluateRange(figure.prm2LowStr, figure.Prm2HighStr);
    const Range first = EvaluateRange(figure.prmLowStr, figure.PrmHighStr);
    locus.prm2Low = second.low;
    locus.prm2High = second.high;
    locus.prmLow = first.low;
    locus.prmHigh = first.high;
    locus.lastPointNo = 0;
    locus.lastpointNo2 = 0;
    locus.dimension = 2;
    const int parameter = ParameterOfLetter(figure.prm2Char);
    locus.prmid2 = parameter;
    const SavedParameters savedParameters(Doc());
    const TPntValue savedStates = Pntvalue;
    SampleRows(slot, parameter, second, figure.prm2D);
    Pntvalue = savedStates;
}

// The rows of a surface, one per value of the second parameter. A row whose
// first range gives no samples takes none of the sample cap, so the rows are
// capped as well, and a step too small to move the value ends them.
void FigureSampler::SampleRows(int slot, int parameter, const Range& range, Real step) {
    Tlocus& locus = LocusValue[static_cast<std::size_t>(slot)];
    int rowLength = 0;
    if (range.low.effective && range.high.effective && range.low.value < range.high.value && step > 0) {
        const Real high = range.high.value;
        Real s = range.low.value - step;
        for (int rows = 0; s < high - kEndTolerance && !abort_ && rows < kMaxSamples; ++rows) {
            const Real next = s + step >= high - kSnapToEnd ? high : s + step;
            if (!(next > s)) break;
            s = next;
            if (parameter > 0) env_.SetParameterValue(parameter, s);
            ForgetPointsFollowing(parameter);
            EvaluateFigureStates();
            SampleRow(slot);
            if (rowLength == 0) rowLength = locus.lastPointNo;
        }
    }
    if (rowLength > 0) {
        locus.lastpointNo2 = locus.lastPointNo / rowLength;
        locus.lastPointNo = rowLength;
        return;
    }
    locus.lastPointNo = 0;
    locus.lastpointNo2 = 0;
    datachanged[static_cast<std::size_t>(slot)] = false;
}

// Figures whose position depends on the row's parameter are evaluated again for
// each row, so that a surface can use points that move with its second parameter.
void FigureSampler::ForgetPointsFollowing(int parameter) {
    if (parameter < 1) return;
    const int code = Tokens().parameterCodes[static_cast<std::size_t>(parameter)];
    for (int slot = 1; slot < kOriginSlot; ++slot) {
        const TPointFunction& figure = Doc().PointFunctions[static_cast<std::size_t>(slot)];
        if (figure.kind != KindEmpty && DependsOn(code, figure.pV, env_))
            Pntvalue[static_cast<std::size_t>(slot)].calced = false;
    }
}

void FigureSampler::SampleRow(int slot) {
    const TPointFunction& figure = Doc().PointFunctions[static_cast<std::size_t>(slot)];
    Tlocus& locus = LocusValue[static_cast<std::size_t>(slot)];
    locus.prmid1 = ParameterOfLetter(figure.prmChar);
    if (!locus.prmLow.effective || !locus.prmHigh.effective || !(locus.prmLow.value < locus.prmHigh.value) ||
        !(figure.prmD > 0))
        return;
    batch_.SetHorizontalRange(view_.x.High - view_.x.Low);
    const Real high = locus.prmHigh.value;
    Real c = locus.prmLow.value;
    while (c < high - kEndTolerance && !abort_) {
        const int last = FillBatch(c, high, figure.prmD);
        batch_.EvaluateOverArray(figure.pV, Xvalue.data(), last, locus.prmid1, XError.data());
        AppendBatch(slot, last);
    }
}

// Puts c, c + step, ... below the end into Xvalue, at most kBatchValues of them,
// and the end itself when the next value would reach it; returns the last index.
// Once the end is in, c is moved past it, so the row is complete.
int FigureSampler::FillBatch(Real& c, Real high, Real step) {
    int count = 0;
    while (c < high - kEndTolerance && count < kBatchValues) {
        Xvalue[static_cast<std::size_t>(count++)] = c;
        const Real next = c + step;
        c = next > c ? next : high;  // a step too small to move c ends the row
    }
    if (c >= high - kSnapToEnd) {
        Xvalue[static_cast<std::size_t>(count++)] = high;
        c = high;
    }
    return count - 1;
}

void FigureSampler::AppendBatch(int slot, int last) {
    for (int k = 0; k <= last && !abort_; ++k)
        AppendResult(slot, XError[static_cast<std::size_t>(k)], Xvalue[static_cast<std::size_t>(k)]);
}

// An undefined scalar is what the vector brackets give for an undefined
// component, so only other values that are not 3-vectors are dimension errors.
void FigureSampler::AppendResult(int slot, const TValue& r, Real t) {
    const bool vector = IsVector(r);
    if (!vector && (r.effective || r.dimension != DimScalar)) DimensionError = true;
    TLocusPoint* p = NextSample(slot);
    if (p == nullptr) return;
    p->pxv = vector ? r.value : 0;
    p->pyv = vector ? r.Ivalue : 0;
    p->pzv = vector ? r.JValue : 0;
    ClearProjection(*p);
    p->effective = vector && r.effective;
    p->qeffective = false;
    p->Pvalue = t;
}

// One value at a time, for formulas that carry their own loops or searches.
// Unlike the batch path there is no end tolerance: a value a hair below the end
// is sampled, and the end after it.
void FigureSampler::SampleCurvePointwise(int slot) {
    const TPointFunction& figure = Doc().PointFunctions[static_cast<std::size_t>(slot)];
    Tlocus& locus = StartCurve(slot);
    const Range range{locus.prmLow, locus.prmHigh};
    locus.prmid1 = ParameterOfLetter(figure.prmChar);
    abort_ = false;
    if (!range.low.effective || !range.high.effective || !(range.low.value < range.high.value) ||
        !(figure.prmD > 0))
        return;
    datachanged[static_cast<std::size_t>(slot)] = true;
    const SavedParameters savedParameters(Doc());
    auto sampleAt = [&](Real s) {
        if (locus.prmid1 > 0) env_.SetParameterValue(locus.prmid1, s);
        AppendResult(slot, evaluator_.EvaluateAt(figure.pV, Undefined(DimMarker)), s);
    };
    Real s = range.low.value;
    while (s < range.high.value && !abort_) {
        sampleAt(s);
        const Real next = s + figure.prmD;
        if (!(next > s)) break;
        s = next;
    }
    if (!abort_) sampleAt(range.high.value);
}

void FigureSampler::AppendLocusPoint(int slot, const TValue& x, const TValue& y, const TValue& z, Real t) {
    TLocusPoint* p = NextSample(slot);
    if (p == nullptr) return;
    p->pxv = x.value;
    p->pyv = y.value;
    p->pzv = z.value;
    ClearProjection(*p);
    p->effective = x.effective && y.effective && z.effective;
    p->qeffective = false;
    p->Pvalue = t;
}

// The slot for the next sample, growing Pdata when it is full; nullptr (and the
// figure's sampling stopped) once the figure has all the samples it may have.
TLocusPoint* FigureSampler::NextSample(int slot) {
    Tlocus& locus = LocusValue[static_cast<std::size_t>(slot)];
    if (locus.lastPointNo >= kMaxSamples) {
        abort_ = true;
        return nullptr;
    }
    ++locus.lastPointNo;
    if (locus.lastPointNo >= static_cast<int>(locus.Pdata.size()) - 1)
        locus.Pdata.resize(static_cast<std::size_t>(locus.lastPointNo + kPdataGrowth));
    return &locus.Pdata[static_cast<std::size_t>(locus.lastPointNo)];
}

}  // namespace vortan
