/*
 * Stores afterimages: snapshots of the figures' point states and sampled loci, kept for redrawing
 * earlier positions. TBpnt keeps rows of per-slot heap copies, with null where a slot is not kept,
 * and a set of segment flags per row. AfterimageKeepFlags chooses the slots, and AddItem appends a
 * row unless nothing is kept or the states equal the last ones. Locus sets are stored separately
 * in packed form and restored with ExpandLocus. Readers call SetfirstItem, then readItem until
 * EndOfData.
 */
#include "view/Afterimages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "formula/Compiler.h"
#include "view/DrawLine.h"
#include "view/FigureSampler.h"

namespace vortan {

namespace {

// The number of samples a sampled figure holds, within what its array provides.
int LocusSampleCount(const Tlocus& locus) {
    // Pdata's index 0 is unused, so samples occupy 1 to size - 1. Example: size 101, dimension 2,
    // 20 × 10 points gives count 200, clamped to 100.
    const long long available = locus.Pdata.empty() ? 0 : static_cast<long long>(locus.Pdata.size()) - 1;
    long long count = locus.lastPointNo;
    if (locus.dimension == 2) count *= locus.lastpointNo2;
    if (count < 0) return 0;
    return static_cast<int>(count > available ? available : count);
}

// Only x, y, z and the effective flag of each sample are kept; samples[k - 1] holds Pdata[k].
TStoredLocus StoredCopy(const Tlocus& locus) {
    TStoredLocus stored;
    stored.dimension = locus.dimension;
    stored.lastPointNo = locus.lastPointNo;
    stored.lastpointNo2 = locus.lastpointNo2;
    const int count = LocusSampleCount(locus);
    stored.samples.reserve(static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k) {
        const TLocusPoint& s = locus.Pdata[static_cast<std::size_t>(k)];
        stored.samples.push_back({TPackedReal(s.pxv), TPackedReal(s.pyv), TPackedReal(s.pzv), s.effective});
    }
    return stored;
}

bool VertexOfAfterimageSegment(const TDocument& document, int slot) {
    const TSegmentData& segments = document.Segments;
    // Bounded by both LastNo and kMaxSegments, so a LastNo that is too large cannot step past the
    // segment array.
    for (int n = 1; n <= segments.LastNo && n <= kMaxSegments; ++n) {
        const Tsegment& seg = segments.Data[static_cast<std::size_t>(n)];
        if (seg.AImage && CountOccurrences(slot, seg.vertex) > 0) return true;
    }
    return false;
}

bool NeededByLineAfterimage(const TDocument& document, const FormulaEnvironment& env, int slot) {
    for (int j = 1; j <= kFigureCount; ++j) {
        const TPointFunction& figure = document.PointFunctions[static_cast<std::size_t>(j)];
        if (figure.kind == KindEmpty || !figure.RAImage) continue;
        // A figure whose line afterimage uses this slot's point keeps the slot, even when the slot
        // leaves no afterimage itself.
        if (FigureDependsOn(FigureSampler::PointNameCode(slot), figure, env)) return true;
    }
    return false;
}

}  // namespace

// With kExtended the raw bytes of the Real are copied; otherwise the value is stored as a double.
void TPackedReal::Set(Real value) {
    if constexpr (kExtended) {
        std::memcpy(bytes_.data(), &value, kBytes);
    } else {
        const double narrow = static_cast<double>(value);
        std::memcpy(bytes_.data(), &narrow, sizeof narrow);
    }
}

Real TPackedReal::Get() const {
    if constexpr (kExtended) {
        Real value = 0;
        std::memcpy(&value, bytes_.data(), kBytes);
        return value;
    } else {
        double narrow = 0;
        std::memcpy(&narrow, bytes_.data(), sizeof narrow);
        return narrow;
    }
}

// Two ineffective states always match whatever their other fields hold. Otherwise every listed
// field must be equal.
bool SameAfterimageState(const TPointValue& a, const TPointValue& b) {
    if (!a.effective && !b.effective) return true;
    return a.effective == b.effective && a.pxv == b.pxv && a.Pyv == b.Pyv && a.Pzv == b.Pzv && a.prv == b.prv &&
           a.PColorNo == b.PColorNo && a.RcolorNo == b.RcolorNo && a.PWidth == b.PWidth && a.pstyle == b.pstyle &&
           a.PAImage == b.PAImage && a.RAimage == b.RAimage;
}

// Checks nine formulas: the four coordinate formulas, pr, and the low and high bounds of both
// parameters.
bool FigureDependsOn(int code, const TPointFunction& figure, const FormulaEnvironment& env) {
    const std::vector<const TVortanfunction*> formulas = {
        &figure.pV,        &figure.px,         &figure.Py,         &figure.pz,         &figure.pr,
        &figure.prmLowStr, &figure.PrmHighStr, &figure.prm2LowStr, &figure.Prm2HighStr};
    return FormulasDependOn(code, formulas, env);
}

TKeepFlags AfterimageKeepFlags(const TPntValue& states, const TDocument& document, const FormulaEnvironment& env) {
    TKeepFlags keep{};
    for (int k = 1; k <= kFigureCount; ++k) {
        const TPointValue& s = states[static_cast<std::size_t>(k)];
        // A slot leaves an afterimage when it is effective and has either afterimage flag set or
        // is a vertex of an afterimage segment.
        const bool leaves = s.effective && (s.PAImage || s.RAimage || VertexOfAfterimageSegment(document, k));
        keep[static_cast<std::size_t>(k)] = leaves || NeededByLineAfterimage(document, env, k);
    }
    return keep;
}

// Pdata is sized Count() + 1 so that index 0 stays unused as in sampling; every other point field
// is reset to its default.
void ExpandLocus(const TStoredLocus& stored, Tlocus& locus) {
    locus.dimension = stored.dimension;
    locus.lastPointNo = stored.lastPointNo;
    locus.lastpointNo2 = stored.lastpointNo2;
    locus.Pdata.resize(static_cast<std::size_t>(stored.Count()) + 1);
    for (int k = 1; k <= stored.Count(); ++k) {
        const TStoredSample& s = stored.samples[static_cast<std::size_t>(k - 1)];
        TLocusPoint& p = locus.Pdata[static_cast<std::size_t>(k)];
        p = TLocusPoint{};
        p.pxv = s.x.Get();
        p.pyv = s.y.Get();
        p.pzv = s.z.Get();
        p.effective = s.effective;
    }
}

TBpnt::TBpnt() { Init(); }

// FirstPoint and LastPoint both start at 1, so the first stored row is 2, and row 1 reads back as
// all ineffective.
void TBpnt::Init() {
    Pntvalue_.clear();
    Pntvalue_.resize(kAfterimageRows + 1);
    SegLists_.assign(kAfterimageRows + 1, TSegmentFlags{});
    LocusValues_.clear();
    // Releases the locus memory instead of only emptying the list.
    LocusValues_.shrink_to_fit();
    FirstPoint = 1;
    LastPoint = 1;
    NowPoint = 1;
    EndOfData = false;
    LocusPOints = 0;
    LastPntvalue = TPntValue{};
}

bool TBpnt::SameAsLast(const TPntValue& states) const {
    for (int k = 1; k <= kFigureCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (!SameAfterimageState(states[i], LastPntvalue[i])) return false;
    }
    return true;
}

bool TBpnt::AddItem(const TPntValue& states, const TKeepFlags& keep, const TSegmentFlags& segFlags) {
    bool anyKept = false;
    for (int k = 1; k <= kFigureCount; ++k) anyKept = anyKept || keep[static_cast<std::size_t>(k)];
    if (!anyKept) return false;
    // Duplicates are skipped only once a row has been stored. LastPntvalue is updated even when
    // the table is full, so later comparisons use the newest states.
    if (LastPoint > FirstPoint && SameAsLast(states)) return false;
    LastPntvalue = states;
    // The table does not wrap: once kAfterimageRows is reached, new rows are dropped.
    if (LastPoint >= kAfterimageRows) return false;
    ++LastPoint;
    TRow& row = Pntvalue_[static_cast<std::size_t>(LastPoint)];
    for (int k = 1; k <= kFigureCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        row[i] = keep[i] ? std::make_unique<TPointValue>(states[i]) : nullptr;
    }
    SegLists_[static_cast<std::size_t>(LastPoint)] = segFlags;
    return true;
}

// Marks every slot PAImage, keeps only the effective ones, and sets every segment flag except
// index 0.
bool TBpnt::AddItemAi(const TPntValue& states) {
    TPntValue flagged = states;
    TKeepFlags keep{};
    for (int k = 1; k <= kFigureCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        flagged[i].PAImage = true;
        keep[i] = flagged[i].effective;
    }
    TSegmentFlags all{};
    all.fill(true);
    all[0] = false;
    return AddItem(flagged, keep, all);
}

bool TBpnt::AddLocusSet(const TLocuses& loci, const TKeepFlags& slots) {
    // LocusPOints totals the samples across all stored sets; it is the number that DeletePnt
    // subtracts from.
    if (LocusSetCount() >= kMaxStoredLocusSets) return false;
    TStoredLocuses set;
    for (int k = 1; k <= kFigureCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (!slots[i]) continue;
        set[i] = StoredCopy(loci[i]);
        LocusPOints += set[i].Count();
    }
    LocusValues_.push_back(std::move(set));
    return true;
}

// Row entries are kept but marked ineffective, so the row layout is unchanged. The slot's stored
// loci are emptied.
void TBpnt::DeletePnt(int slot) {
    if (slot < 1 || slot > kFigureCount) return;
    const auto i = static_cast<std::size_t>(slot);
    for (TRow& row : Pntvalue_) {
        if (!row[i]) continue;
        row[i]->effective = false;
        row[i]->qeffective = false;
    }
    for (TStoredLocuses& set : LocusValues_) {
        LocusPOints -= set[i].Count();
        set[i] = TStoredLocus{};
    }
}

// Removes the afterimages of every non-empty figure whose formulas depend on code.
void TBpnt::DeleteFnc(int code, const TDocument& document, const FormulaEnvironment& env) {
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        const TPointFunction& figure = document.PointFunctions[static_cast<std::size_t>(slot)];
        if (figure.kind != KindEmpty && FigureDependsOn(code, figure, env)) DeletePnt(slot);
    }
}

void TBpnt::deleteSeg(int n) {
    if (n < 1 || n > kMaxSegments) return;
    for (TSegmentFlags& flags : SegLists_) flags[static_cast<std::size_t>(n)] = false;
}

// Shifts the flags above n down by one and clears the top flag. Example: for n = 3, flag 4 moves
// to 3.
void TBpnt::ClearSeg(int n) {
    if (n < 1 || n > kMaxSegments) return;
    for (TSegmentFlags& flags : SegLists_) {
        std::copy(flags.begin() + n + 1, flags.end(), flags.begin() + n);
        flags[kMaxSegments] = false;
    }
}

void TBpnt::SetfirstItem() {
    NowPoint = FirstPoint;
    EndOfData = false;
}

// Wraps to row 1 after kAfterimageRows.
void TBpnt::Incpt() { NowPoint = NowPoint >= kAfterimageRows ? 1 : NowPoint + 1; }

TPntValue TBpnt::readItemsub(int row) const {
    TPntValue states{};
    for (int k = 1; k <= kFigureCount; ++k) {
        const TPointValue* entry = Entry(row, k);
        TPointValue& s = states[static_cast<std::size_t>(k)];
        if (entry != nullptr) {
            s = *entry;
        } else {
            s.effective = false;
            s.qeffective = false;
        }
    }
    return states;
}

TPntValue TBpnt::readItem() {
    TPntValue states = readItemsub(NowPoint);
    // EndOfData is set when the row just read is LastPoint; the cursor still advances.
    if (NowPoint == LastPoint) EndOfData = true;
    Incpt();
    return states;
}

const TSegmentFlags& TBpnt::SegList(int row) const {
    static const TSegmentFlags kNone{};
    // A row out of range gives a shared set with every flag false.
    return ValidRow(row) ? SegLists_[static_cast<std::size_t>(row)] : kNone;
}

TPointValue* TBpnt::Entry(int row, int slot) {
    if (!ValidRow(row) || slot < 1 || slot > kFigureCount) return nullptr;
    return Pntvalue_[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)].get();
}

const TPointValue* TBpnt::Entry(int row, int slot) const {
    if (!ValidRow(row) || slot < 1 || slot > kFigureCount) return nullptr;
    return Pntvalue_[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)].get();
}

// Scans rows from first to last and slots from 1 upward. It returns the first visible figure whose
// projected point lies within pick pixels on both axes, and writes that point's world position.
// Example: with pick 3, X 100 matches 103 but not 104. The result is 0 when nothing is hit.
int TBpnt::ExistOnNo(ScaleT& view, const TDocument& document, int X, int Y, int pick, Vec3& position) const {
    for (int row = FirstPoint; row <= LastPoint; ++row) {
        for (int slot = 1; slot <= kFigureCount; ++slot) {
            const TPointValue* s = Entry(row, slot);
            if (s == nullptr || !s->qeffective || !document.PointFunctions[static_cast<std::size_t>(slot)].visible)
                continue;
            const PixelPoint at = view.WtoV(s->qxv, s->qyv);
            if (std::abs(X - at.x) > pick || std::abs(Y - at.y) > pick) continue;
            position = {s->pxv, s->Pyv, s->Pzv};
            return slot;
        }
    }
    return 0;
}

}  // namespace vortan
