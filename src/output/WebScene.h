#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "output/LabelPictures.h"
#include "view/Canvas.h"

namespace vortan {

class Session;

using WebPoint = std::array<float, 3>;

// A pen of the page: a colour as the picture shows it and a width in pixels.
struct WebPen {
    Colour colour = 0;
    int width = 1;
};

// Line segments, two points each, in one pen.
struct WebLines {
    WebPen pen;
    std::vector<float> points;  // x, y, z of each end
};

// Triangles filled in one colour.
struct WebFill {
    Colour colour = 0;
    std::vector<float> points;  // x, y, z of each corner
};

// A sampled surface: its grid (NaN where undefined) and the pens of its front and
// back lines; which lines are front depends on the eye, so the page decides.
struct WebSurface {
    int rows = 0;
    int columns = 0;
    std::vector<float> points;
    WebPen front;
    WebPen back;
    bool frontBack = false;
    bool rowLines = true;
    bool columnLines = true;
};

// A point marker or the dots of a point sequence, sized in pixels.
struct WebMarkers {
    Colour colour = 0;
    int radius = 3;
    int penWidth = 1;
    bool filled = true;
    std::vector<float> points;
};

struct WebSphere {
    WebPoint centre{};
    float radius = 0;
    WebPen front;
    WebPen back;
    bool frontBack = false;
    bool outlineOnly = false;
    Colour fill = -1;  // -1: not filled
};

// An arrow's head, drawn at a size in pixels at its tip (its shaft is among the lines).
struct WebArrowHead {
    WebPoint tail{};
    WebPoint tip{};
    Colour colour = 0;
    int penWidth = 1;
    int size = 12;  // the label size setting that scales the head
};

// Tick strokes of the axes, 4 pixels either side of their points.
struct WebTicks {
    Colour colour = 0;
    std::vector<float> points;  // x, y, z, upright (1) or level (0)
};

// A caption, axis name or scale number: a picture placed with its top-left pixel
// (dx, dy) from its point's pixel.
struct WebLabel {
    WebPoint at{};
    int dx = 0;
    int dy = 0;
    std::string png;
};

// Everything the picture shows for one set of values, in space coordinates.
struct WebFrame {
    WebPoint base{};
    std::vector<WebLines> lines;
    std::vector<WebFill> fills;
    std::vector<WebSurface> surfaces;
    std::vector<WebMarkers> markers;
    std::vector<WebMarkers> dots;
    std::vector<WebSphere> spheres;
    std::vector<WebArrowHead> arrows;
    std::vector<WebTicks> ticks;
    std::vector<WebLabel> labels;
};

// Axis names and scale numbers of one look (text, font face, size, italic, bold,
// colour) are drawn once for all the frames of a page.
using WebTextKey = std::tuple<std::u16string, std::u16string, int, bool, bool, Colour>;
struct WebTextPictures {
    std::map<WebTextKey, LabelPicture> pictures;
};

// The picture of the session as it is now, for a page: the figures' states and
// samples must be up to date (TPicture::EvaluateFigures), and the view set to the
// size of the picture whose labels are drawn. Afterimages are not part of it.
WebFrame BuildWebFrame(Session& session, LabelPainter& painter, WebTextPictures& texts);

}  // namespace vortan
