#pragma once

#include <cstddef>
#include <vector>

#include "view/Canvas.h"
#include "view/PointValue.h"
#include "view/PolyLine.h"
#include "view/ScaleT.h"

namespace vortan {

// One line through samples: every stride-th sample from `first` on, count of them
// (a surface's row has stride 1, its column the row length).
struct TSampleRun {
    const TLocusPoint* first = nullptr;
    int stride = 1;
    int count = 0;

    const TLocusPoint& operator[](int k) const { return first[static_cast<std::ptrdiff_t>(k) * stride]; }
};

// Segment flags of one line: element k belongs to the segment from sample k to
// sample k + 1 (front or back of a surface or a sphere's great circle).
using TLineFlags = std::vector<char>;

// Whether a sample's position is defined but lies at or behind the eye, with a
// finite mirrored projection that the far-end construction can use.
bool BehindEye(const TLocusPoint& sample, Real viewD);

// Projects a sample's world position for the current view, like the samples of figures.
void ProjectSample(const ScaleT& view, TLocusPoint& sample);

// Turns samples into lines on a canvas in the canvas's current pen, through the
// shared polyline accumulator.
class TLineDrawer {
public:
    TLineDrawer(ScaleT& view, TVPolyLine& polyline) : view_(view), polyline_(polyline) {}

    // Draws the segments between samples whose flag equals a (every segment when
    // flags is null). A sample whose position is undefined breaks the line; a
    // segment to a sample behind the eye runs out to the far end of its visible
    // part; a segment with an end beyond the coordinate limit is clipped to the
    // drawing area. A white or empty pen draws nothing.
    void DrawALine(Canvas& canvas, TSampleRun samples, const TLineFlags* flags, bool a);

private:
    struct TPixelSample {
        PixelPoint pixel;
        bool outOfRange = false;
    };

    TPixelSample Pixel(const TLocusPoint& sample);
    void Finish(Canvas& canvas);
    void StartAt(Canvas& canvas, PixelPoint p);
    void DrawVisiblePart(Canvas& canvas, const TLocusPoint& visible, const TLocusPoint& behind);
    void DrawClipped(Canvas& canvas, const TLocusPoint& from, const TLocusPoint& to);

    ScaleT& view_;
    TVPolyLine& polyline_;
};

}  // namespace vortan
