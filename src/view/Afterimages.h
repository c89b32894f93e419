#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "document/Document.h"
#include "formula/Environment.h"
#include "formula/Vec3.h"
#include "view/PointValue.h"
#include "view/ScaleT.h"

namespace vortan {

inline constexpr int kAfterimageRows = 1000;       // rows 2-1000 hold snapshots; row 1 is never written
inline constexpr int kMaxStoredLocusSets = 1000;

// An extended real packed into the bytes that carry its value (10 for the 80-bit
// format), so that stored samples stay small.
class TPackedReal {
public:
    TPackedReal() = default;
    explicit TPackedReal(Real value) { Set(value); }
    void Set(Real value);
    Real Get() const;

private:
    static constexpr bool kExtended = sizeof(Real) >= 10 && std::numeric_limits<Real>::digits == 64;
    static constexpr std::size_t kBytes = kExtended ? 10 : sizeof(double);
    std::array<unsigned char, kBytes> bytes_{};
};

// One stored sample of an afterimage: its world position and whether it was
// defined; the projection is recomputed for every view.
struct TStoredSample {
    TPackedReal x;
    TPackedReal y;
    TPackedReal z;
    bool effective = false;
};
static_assert(sizeof(TStoredSample) <= 32, "an afterimage sample must fit in 32 bytes");

// A sampled figure as stored: the grid shape and the samples in row order.
struct TStoredLocus {
    int dimension = 0;
    int lastPointNo = 0;
    int lastpointNo2 = 0;
    std::vector<TStoredSample> samples;

    int Count() const { return static_cast<int>(samples.size()); }
};

using TStoredLocuses = std::array<TStoredLocus, kFigureCount + 1>;

// Per snapshot, which connected figures leave an afterimage (1-60).
using TSegmentFlags = std::array<bool, kMaxSegments + 1>;
// Per figure slot, whether its state is kept in a snapshot (1-22).
using TKeepFlags = std::array<bool, kFigureCount + 1>;

// Two figure states draw the same afterimage: both undefined, or equal in position,
// radius, colours, width, style and afterimage flags.
bool SameAfterimageState(const TPointValue& a, const TPointValue& b);

// The afterimage store: snapshots of figure states (rows 2-1000) with their
// connected-figure flags, and up to 1000 stored sets of sampled figures.
class TBpnt {
public:
    TBpnt();

    int FirstPoint = 1;
    int LastPoint = 1;
    int NowPoint = 1;
    bool EndOfData = false;
    int LocusPOints = 0;  // samples held in all stored sets
    TPntValue LastPntvalue{};

    // Frees everything: no snapshots, no stored sets.
    void Init();
    bool empty() const { return LastPoint == FirstPoint && LocusValues_.empty(); }

    // Adds a snapshot of the kept states with the connected-figure flags, unless no
    // state is kept, the states equal the last ones stored, or the rows are full.
    // True when a row was written.
    bool AddItem(const TPntValue& states, const TKeepFlags& keep, const TSegmentFlags& segFlags);
    // The afterimage button: every defined state leaves its point, every connected figure its shape.
    bool AddItemAi(const TPntValue& states);
    // Adds a stored set of the sampled figures whose slot is selected; false when
    // 1000 sets are stored already.
    bool AddLocusSet(const TLocuses& loci, const TKeepFlags& slots);
    int LocusSetCount() const { return static_cast<int>(LocusValues_.size()); }
    const TStoredLocuses& LocusSet(int index) const { return LocusValues_[static_cast<std::size_t>(index)]; }

    // A slot's entries in all rows become undefined and its stored samples are dropped.
    void DeletePnt(int slot);
    // DeletePnt for every figure that depends on the name with the given token code.
    void DeleteFnc(int code, const TDocument& document, const FormulaEnvironment& env);
    // Connected figure n leaves no afterimage in any row.
    void deleteSeg(int n);
    // Connected figure n was deleted: the flags of the figures after it move down one place.
    void ClearSeg(int n);

    // The read cursor over the rows.
    void SetfirstItem();
    void Incpt();
    TPntValue readItemsub(int row) const;
    TPntValue readItem();
    TPntValue ReadLastItem() const { return readItemsub(LastPoint); }
    const TSegmentFlags& SegList(int row) const;

    // The stored entry of a slot in a row; null when the point was not kept there.
    TPointValue* Entry(int row, int slot);
    const TPointValue* Entry(int row, int slot) const;

    // The slot of a stored point of a visible figure whose stored pixel position lies
    // within `pick` pixels of (X, Y) in both directions, scanning from the first row;
    // 0 when none. position receives its world coordinates.
    int ExistOnNo(ScaleT& view, const TDocument& document, int X, int Y, int pick, Vec3& position) const;

private:
    using TRow = std::array<std::unique_ptr<TPointValue>, kFigureCount + 1>;

    static bool ValidRow(int row) { return row >= 1 && row <= kAfterimageRows; }
    bool SameAsLast(const TPntValue& states) const;

    std::vector<TRow> Pntvalue_;            // rows 0-1000, row 0 unused
    std::vector<TSegmentFlags> SegLists_;   // rows 0-1000
    std::vector<TStoredLocuses> LocusValues_;
};

// The slots whose states a snapshot keeps: a defined state whose figure leaves a
// point or sphere afterimage or is a vertex of a connected figure that leaves
// afterimages, and every point that a figure with line afterimages depends on.
TKeepFlags AfterimageKeepFlags(const TPntValue& states, const TDocument& document, const FormulaEnvironment& env);

// The stored samples of a set expanded into sampled figures with fresh projections.
void ExpandLocus(const TStoredLocus& stored, Tlocus& locus);

// Whether a figure's formulas (position, radius and ranges) depend on the token code.
bool FigureDependsOn(int code, const TPointFunction& figure, const FormulaEnvironment& env);

}  // namespace vortan
