#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vortan {

// Shapes of connected figures.
enum SegmentShape : std::uint8_t {
    ShapeNone = 0,
    ShapeSegment = 1,
    ShapeLine = 2,
    ShapeArrow = 3,
    ShapeRectangle = 5,
    ShapePolyline = 6,
    ShapePolygon = 7,
    ShapeAngle = 8,
    ShapeRay = 9,
    ShapeArc = 10,
    ShapePyramid = 11,
    ShapePrism = 12,
    ShapeSphere = 13,
    ShapeOldSphere = 14,  // read from old files only: stored as 13 with option1
    ShapeCircle = 15,
    ShapePlane = 16,
    ShapeRightAngle = 17,
};

// Figure slot numbers of the vertices in bytes 1-25, ending at the first 0; byte 26 is always 0.
using Tvertex = std::array<std::uint8_t, 27>;

struct Tsegment {
    std::uint8_t SegType = ShapeSegment;
    Tvertex vertex{};
    std::uint8_t LWidth = 1;
    std::uint8_t Lwidth2 = 1;
    std::uint8_t Lstyle = 1;
    std::uint8_t Lstyle2 = 1;
    bool AImage = false;
    std::int32_t colorno = 0;
    std::int32_t color2no = 0;
    std::int32_t DcolorNO = 16777215;
    std::int32_t Dcolor2no = 16777215;
    std::uint8_t PtnNo = 1;
    std::uint8_t ptn2No = 1;
    int labelpos = -1;
    bool visible = true;
    bool frontBackOn = false;
    std::u16string caption;
    bool option1 = false;
};

inline constexpr int kMaxVertices = 25;
inline constexpr int kMaxSegments = 60;

int CountVertices(const Tvertex& vertex);
int CountOccurrences(int point, const Tvertex& vertex);

}  // namespace vortan
