#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "document/Document.h"
#include "formula/Value.h"

namespace vortan {

// The evaluated state of one figure slot: its position (and a sphere's radius)
// for the current values of every name, and where it lands on the screen.
// Rebuilt on every redraw, never saved.
struct TPointValue {
    Real pxv = 0;  // evaluated position; (0, 0, 1) when undefined
    Real Pyv = 0;
    Real Pzv = 0;
    Real qxv = 0;  // projected u, v and depth
    Real qyv = 0;
    Real qzv = 0;
    Real prv = 1;  // sphere radius; 1 when undefined
    bool effective = false;   // the position (and a sphere's radius) evaluated to a value of the right dimension
    bool qeffective = false;  // the projected point lies in front of the eye
    std::int32_t PColorNo = 0;  // copies of the figure's look, taken at evaluation time
    std::int32_t RcolorNo = 0;
    bool PAImage = false;
    bool RAimage = false;  // a sphere whose RAImage is set
    std::uint8_t PWidth = 3;
    std::uint8_t pstyle = 0;
    bool calced = false;  // evaluated since the figure or a name it depends on last changed
};

// Slots 1-22; entry 0 is unused.
using TPntValue = std::array<TPointValue, kFigureCount + 1>;

// One sample of a point sequence, curve or surface.
struct TLocusPoint {
    Real pxv = 0;  // world position
    Real pyv = 0;
    Real pzv = 0;
    Real qxv = 0;  // projected u, v and depth; zero when not projected
    Real qyv = 0;
    Real qzv = 0;
    bool effective = false;   // the position formula gave a defined vector here
    bool qeffective = false;  // effective and in front of the eye
    Real Pvalue = 0;          // the first parameter's value at this sample
};

using TArrayPdata = std::vector<TLocusPoint>;

// The samples of one figure. A surface's samples go row after row: row r,
// column c (both from 0) is Pdata[r * lastPointNo + c + 1].
struct Tlocus {
    TArrayPdata Pdata;  // from index 1; index 0 holds no sample
    int prmid1 = 0;     // the first parameter's slot
    int prmid2 = 0;     // reserved for the second parameter
    int dimension = 1;  // 1 for one parameter, 2 for a surface
    int lastPointNo = 0;   // samples of a one-parameter figure; samples per row of a surface
    int lastpointNo2 = 0;  // rows of a surface; 0 otherwise
    TValue prmLow = Undefined();
    TValue prmHigh = Undefined();
    TValue prm2Low = Undefined();
    TValue prm2High = Undefined();

    // Samples that hold data: lastPointNo, times lastpointNo2 for a surface.
    int SampleCount() const { return dimension == 2 ? lastPointNo * lastpointNo2 : lastPointNo; }
};

// The sampled figures by slot 1-22; entry 0 is unused.
using TLocuses = std::array<Tlocus, kFigureCount + 1>;

}  // namespace vortan
