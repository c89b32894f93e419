/*
 * Checks what SetAxes and the arrow routines paint, by recording every call on a RecordingCanvas
 * and sorting the calls by kind and colour. AxesFixture builds a fresh draw context from its
 * colour state, screen scale and document on each draw, so settings changed beforehand take
 * effect. Mesh lines are recognised by their pen colour; every other polyline counts as an axis
 * line and every polygon as an arrow head. AxisCallsOf splits one colour's polylines into arrow
 * shafts, which come directly before a polygon, and plain half-axes. Tables of rows drive most
 * tests, with the row name streamed into each failure.
 */
#include "view/Axes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "RecordingCanvas.h"
#include "ViewTestSupport.h"
#include "view/Arrows.h"
#include "view/DrawContext.h"
#include "view/ScaleLabels.h"

namespace vortan {
namespace {

using test::CallKind;
using test::RecordedCall;
using test::RecordingCanvas;

const Colour kMeshColour = MakeColour(128, 128, 160);
const Colour kBlue = MakeColour(0, 0, 255);
const Colour kGreen = MakeColour(0, 207, 0);
const Colour kRed = MakeColour(255, 0, 0);
const Colour kSilver = MakeColour(192, 192, 192);

// Axis names are the only texts these; every other text is taken as a scale number.
bool IsName(const std::u16string& text) { return text == u"x" || text == u"y" || text == u"z" || text == u"O"; }

struct AxesFixture : ViewFixture {
    TColourState colours;
    Real screenScale = 1;
    RecordingCanvas canvas{400, 300};

    // Built anew on each call, so later changes to colours, screenScale or the view reach the next
    // draw.
    TDrawContext Context() { return TDrawContext{view, colours, screenScale, doc}; }
    TViewSettings& Settings() { return doc.view; }

    void SetModes(int axisMode, int meshmode, int letterMode) {
        Settings().AxisMode = axisMode;
        Settings().meshmode = meshmode;
        Settings().LetterMode = letterMode;
    }

    // Returns a reference to canvas.calls; the next Draw clears that vector, so pointers taken
    // from an earlier result must not be used after it.
    const std::vector<RecordedCall>& Draw() {
        canvas.calls.clear();
        SetAxes(Context(), canvas);
        return canvas.calls;
    }
};

template <typename Pred>
int Count(const std::vector<RecordedCall>& calls, Pred pred) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), pred));
}

bool IsMeshLine(const RecordedCall& c) { return c.kind == CallKind::Polyline && c.pen.colour == kMeshColour; }
// Any polyline not in the plain mesh colour counts, so a mesh coloured by an overlay would be
// counted here as an axis line.
bool IsAxisLine(const RecordedCall& c) { return c.kind == CallKind::Polyline && c.pen.colour != kMeshColour; }
bool IsHead(const RecordedCall& c) { return c.kind == CallKind::Polygon; }

std::vector<std::u16string> Texts(const std::vector<RecordedCall>& calls, bool names) {
    std::vector<std::u16string> texts;
    for (const RecordedCall& c : calls) {
        if (c.kind == CallKind::TextOut && IsName(c.text) == names) texts.push_back(c.text);
    }
    return texts;
}

const RecordedCall* FindText(const std::vector<RecordedCall>& calls, const std::u16string& text) {
    for (const RecordedCall& c : calls) {
        if (c.kind == CallKind::TextOut && c.text == text) return &c;
    }
    return nullptr;
}

// Axis lines of one colour: arrow shafts (followed by their head) and plain half-axes.
struct AxisCalls {
    std::vector<const RecordedCall*> shafts;
    std::vector<const RecordedCall*> heads;
    std::vector<const RecordedCall*> plain;
};

// A polyline counts as a shaft when the very next call is any polygon, which matches DrawArrow
// drawing the shaft before the head. Heads are matched by brush colour, lines by pen colour.
AxisCalls AxisCallsOf(const std::vector<RecordedCall>& calls, Colour colour) {
    AxisCalls result;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const RecordedCall& c = calls[i];
        if (c.kind == CallKind::Polygon && c.brush.colour == colour) result.heads.push_back(&c);
        if (c.kind != CallKind::Polyline || c.pen.colour != colour) continue;
        const bool arrow = i + 1 < calls.size() && calls[i + 1].kind == CallKind::Polygon;
        (arrow ? result.shafts : result.plain).push_back(&c);
    }
    return result;
}

// Checks every point of every recorded call against limit in both coordinates; calls without
// points pass.
bool WithinLimit(const std::vector<RecordedCall>& calls, int limit) {
    for (const RecordedCall& c : calls) {
        for (const PixelPoint& p : c.points) {
            if (std::abs(p.x) > limit || std::abs(p.y) > limit) return false;
        }
    }
    return true;
}

// One drawing mode and the counts expected from it; meshLines of -1 only asks for at least one
// mesh line.
struct ModeRow {
    const char* name;
    int axisMode;
    int meshmode;
    int letterMode;
    int axisLines;
    int heads;
    int meshLines;
    bool names;
    int numbers;
};

// Three axes in two halves give 6 axis lines and 3 heads; the positive-half mode 3 gives 3 lines.
// names means all four of x, y, z and O are written.
TEST(AxesTest, WhatEachModeDraws) {
    const ModeRow rows[] = {
        {"nothing", 0, 0, 0, 0, 0, 0, false, 0},
        {"axes and ticks", 1, 1, 0, 6, 3, 33, false, 0},
        {"lightened halves, grid, all numbers", 2, 2, 1, 6, 3, 22 + 11, true, 30},
        {"positive halves, ticks from 0, numbers at 2 and 4", 3, 1, 2, 3, 3, 12 + 6, true, 6},
        {"positive halves on a grid write negative numbers on x and y", 3, 2, 1, 3, 3, 22 + 6, true, 25},
        {"no axes: grid numbers at 2 and 4 without names", 0, 2, 2, 0, 0, 22, false, 8},
        {"no axes: ticks and their numbers vanish", 0, 1, 2, 0, 0, 0, false, 0},
        {"no mesh, numbers at 5", 1, 0, 3, 6, 3, 0, true, 6},
        {"no axes, horizon only: positive numbers on x and y", 0, 4, 1, 0, 0, -1, false, 10},
    };
    for (const ModeRow& row : rows) {
        AxesFixture f;
        f.SetModes(row.axisMode, row.meshmode, row.letterMode);
        const std::vector<RecordedCall>& calls = f.Draw();
        EXPECT_EQ(Count(calls, IsAxisLine), row.axisLines) << row.name;
        EXPECT_EQ(Count(calls, IsHead), row.heads) << row.name;
        if (row.meshLines >= 0) {
            EXPECT_EQ(Count(calls, IsMeshLine), row.meshLines) << row.name;
        } else {
            EXPECT_GT(Count(calls, IsMeshLine), 0) << row.name;
        }
        EXPECT_EQ(Texts(calls, true).size(), row.names ? 4u : 0u) << row.name;
        EXPECT_EQ(static_cast<int>(Texts(calls, false).size()), row.numbers) << row.name;
    }
}

// Text calls are skipped, so only lines and polygons are held to the Mask pen mode.
TEST(AxesTest, EverythingIsDrawnWithTheMaskPen) {
    AxesFixture f;
    f.SetModes(1, 3, 1);
    for (const RecordedCall& c : f.Draw()) {
        if (c.kind != CallKind::TextOut) {
            EXPECT_EQ(c.pen.mode, PenMode::Mask);
        }
    }
}

// With width 2 the 5.6-unit reach becomes 11.2 world units; a head's first point is the tip, and
// each plain negative half runs from the origin out to -11.2.
TEST(AxesTest, AxesReachFivePointSixUnitsAndHeadsSitAtThePositiveEnds) {
    AxesFixture f;
    f.Settings().width = 2;
    f.SetModes(1, 0, 0);
    const std::vector<RecordedCall>& calls = f.Draw();
    const Colour colours[3] = {kBlue, kGreen, kRed};
    for (int i = 0; i < 3; ++i) {
        const Real e[3] = {Real(i == 0), Real(i == 1), Real(i == 2)};
        const AxisCalls axis = AxisCallsOf(calls, colours[i]);
        ASSERT_EQ(axis.heads.size(), 1u) << i;
        ASSERT_EQ(axis.plain.size(), 1u) << i;
        // e is the unit vector of axis i, so 11.2 times e is that axis's positive end.
        EXPECT_EQ(axis.heads[0]->points[0], f.view.ProjectToPixel(11.2L * e[0], 11.2L * e[1], 11.2L * e[2])) << i;
        EXPECT_EQ(axis.plain[0]->points[0], f.view.ProjectToPixel(0, 0, 0)) << i;
        EXPECT_EQ(axis.plain[0]->points[1], f.view.ProjectToPixel(-11.2L * e[0], -11.2L * e[1], -11.2L * e[2])) << i;
    }
}

// With AxisWidth 2 at scale 1.4375 the numbers fit thinning before scaling: 2 x 1.4375 rounds to 3
// near, 1 x 1.4375 rounds to 1 far.
TEST(AxesTest, FarHalvesAreThinnerOrLightenedAndDrawnFirst) {
    struct Row {
        const char* name;
        int axisMode;
        Real screenScale;
        int axisWidth;
        int nearWidth;
        int farWidth;
        bool lightened;
    };
    const Row rows[] = {
        {"mode 1 one unit thinner", 1, 1, 3, 3, 2, false},
        {"mode 1 width 1 gives the thinnest far halves", 1, 1, 1, 1, 0, false},
        {"mode 1 width 0 never goes negative", 1, 1, 0, 0, 0, false},
        {"mode 1 at screen scale 1.4375", 1, 1.4375L, 2, 3, 1, false},
        {"mode 2 lightened, same width", 2, 1, 3, 3, 3, true},
    };
    for (const Row& row : rows) {
        AxesFixture f;
        f.screenScale = row.screenScale;
        f.Settings().AxisWidth = static_cast<std::uint8_t>(row.axisWidth);
        f.SetModes(row.axisMode, 0, 0);
        const std::vector<RecordedCall>& calls = f.Draw();
        // In the default view every positive end lies towards the eye and every negative one away.
        for (const Colour colour : {kBlue, kGreen, kRed}) {
            const AxisCalls near = AxisCallsOf(calls, colour);
            ASSERT_EQ(near.shafts.size(), 1u) << row.name;
            EXPECT_EQ(near.shafts[0]->pen.width, row.nearWidth) << row.name;
            // Lightened far halves are drawn in the axis colour ORed with silver.
            const Colour far = row.lightened ? colour | kSilver : colour;
            const AxisCalls farCalls = AxisCallsOf(calls, far);
            ASSERT_EQ(farCalls.plain.size(), 1u) << row.name;
            EXPECT_EQ(farCalls.plain[0]->pen.width, row.farWidth) << row.name;
            // Both pointers point into one vector, so less-than means the far half was recorded
            // earlier.
            EXPECT_LT(farCalls.plain[0], near.shafts[0]) << row.name;
        }
    }
}

// From this view the positive x and y ends point away from the eye and lose one unit of width,
// while z keeps 3; mode 3 draws no negative halves.
TEST(AxesTest, PositiveHalvesOnlyThinTheOnesPointingAway) {
    AxesFixture f;
    f.SetView(-150, 20, 25, 30);
    f.Settings().AxisWidth = 3;
    f.SetModes(3, 0, 0);
    const std::vector<RecordedCall>& calls = f.Draw();
    const AxisCalls x = AxisCallsOf(calls, kBlue);
    const AxisCalls y = AxisCallsOf(calls, kGreen);
    const AxisCalls z = AxisCallsOf(calls, kRed);
    ASSERT_EQ(x.shafts.size() + y.shafts.size() + z.shafts.size(), 3u);
    EXPECT_EQ(x.shafts[0]->pen.width, 2);
    EXPECT_EQ(y.shafts[0]->pen.width, 2);
    EXPECT_EQ(z.shafts[0]->pen.width, 3);
    EXPECT_TRUE(x.plain.empty() && y.plain.empty() && z.plain.empty());
}

// Heads are checked in draw order, x then y then z; with colour off they are black, and texts stay
// black either way while no overlay is set.
TEST(AxesTest, AxisColoursFollowTheOptionAndTextsTheOverlay) {
    for (const bool colourOn : {true, false}) {
        AxesFixture f;
        f.Settings().AxisColorOn = colourOn;
        f.SetModes(1, 1, 1);
        const std::vector<RecordedCall>& calls = f.Draw();
        std::vector<Colour> heads;
        for (const RecordedCall& c : calls) {
            if (IsHead(c)) heads.push_back(c.brush.colour);
        }
        const std::vector<Colour> expected =
            colourOn ? std::vector<Colour>{kBlue, kGreen, kRed} : std::vector<Colour>{kBlack, kBlack, kBlack};
        EXPECT_EQ(heads, expected) << colourOn;
        for (const RecordedCall& c : calls) {
            if (c.kind == CallKind::TextOut) {
                EXPECT_EQ(c.pen.colour, kBlack) << colourOn;
            }
        }
    }
}

// The overlay is ORed into the mesh colour and into head brushes, while texts take the overlay
// colour alone; 33 matches the line count of these modes in the table above.
TEST(AxesTest, TheOverlayColoursMeshAxesAndTexts) {
    AxesFixture f;
    f.colours.SetColourOverlay(kStereoCyan);
    f.SetModes(1, 2, 1);
    const std::vector<RecordedCall>& calls = f.Draw();
    const Colour mesh = kMeshColour | kStereoCyan;
    EXPECT_EQ(Count(calls, [&](const RecordedCall& c) { return c.kind == CallKind::Polyline && c.pen.colour == mesh; }),
              33);
    for (const RecordedCall& c : calls) {
        if (c.kind == CallKind::TextOut) {
            EXPECT_EQ(c.pen.colour, kStereoCyan);
        }
        if (IsHead(c)) {
            EXPECT_EQ(c.brush.colour & kStereoCyan, kStereoCyan);
        }
    }
}

TEST(AxesTest, NamesAndNumbersUseTheirFonts) {
    struct Row {
        int labelSize;
        Real screenScale;
        int F;
        int numberSize;
    };
    // F rounds halves to even: 12.5 -> 12, 0.75 * 14 = 10.5 -> 10.
    const Row rows[] = {{12, 1, 12, 9}, {12, 1.1875L, 14, 10}, {10, 1.25L, 12, 9}, {12, 1.4375L, 17, 13}};
    for (const Row& row : rows) {
        AxesFixture f;
        f.screenScale = row.screenScale;
        f.Settings().LabelFontSize = row.labelSize;
        f.SetModes(1, 1, 1);
        const std::vector<RecordedCall>& calls = f.Draw();
        EXPECT_EQ(f.Context().BaseFontSize(), row.F);
        for (const RecordedCall& c : calls) {
            if (c.kind != CallKind::TextOut) continue;
            if (IsName(c.text)) {
                EXPECT_EQ(c.font.family, u"Times New Roman");
                EXPECT_EQ(c.font.pixelSize, row.F);
                // Only O is upright; x, y and z are italic.
                EXPECT_EQ(c.font.italic, c.text != u"O") << std::string(c.text.begin(), c.text.end());
            } else {
                EXPECT_EQ(c.font.family, u"Symbol");
                EXPECT_EQ(c.font.pixelSize, row.numberSize);
                EXPECT_FALSE(c.font.italic);
            }
        }
    }
}

TEST(AxesTest, NamesStandBeyondTheAxisEndsAndOBesideTheOrigin) {
    AxesFixture f;
    f.SetModes(1, 0, 1);
    const std::vector<RecordedCall>& calls = f.Draw();
    const PixelPoint origin = f.view.ProjectToPixel(0, 0, 0);
    // Guesses a text's centre from its top-left point, taking half the pixel size as the width of
    // each character.
    const auto centre = [&](const std::u16string& name) {
        const RecordedCall* c = FindText(calls, name);
        EXPECT_NE(c, nullptr) << std::string(name.begin(), name.end());
        if (c == nullptr) return PixelPoint{};
        const int w = static_cast<int>(c->text.size()) * c->font.pixelSize / 2;
        return PixelPoint{c->points[0].x + w / 2, c->points[0].y + c->font.pixelSize / 2};
    };
    const auto dist2 = [](PixelPoint a, PixelPoint b) {
        return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
    };
    for (const bool isX : {true, false}) {
        const PixelPoint tip = isX ? f.view.ProjectToPixel(5.6L, 0, 0) : f.view.ProjectToPixel(0, 5.6L, 0);
        const PixelPoint at = centre(isX ? u"x" : u"y");
        EXPECT_GT(dist2(at, origin), dist2(tip, origin)) << isX;
        // Names must lie beyond their tips as seen from the origin yet within 30 pixels of them.
        EXPECT_LT(dist2(at, tip), 30 * 30) << isX;
    }
    // "z" stands to the right of its tip, at the tip's height
    const PixelPoint zTip = f.view.ProjectToPixel(0, 0, 5.6L);
    const PixelPoint z = centre(u"z");
    EXPECT_GT(z.x, zTip.x);
    EXPECT_LT(z.x - zTip.x, 15);
    EXPECT_LE(std::abs(z.y - zTip.y), 2);
    // "O" stands below the origin
    const PixelPoint o = centre(u"O");
    EXPECT_LT(dist2(o, origin), 20 * 20);
    EXPECT_GT(o.y, origin.y);
}

// With width 0.25 the scale numbers fall on quarter steps; any text longer than four characters,
// such as -0.25, is left out.
TEST(AxesTest, NumbersLongerThanFourCharactersAreSkipped) {
    AxesFixture f;
    f.Settings().width = 0.25L;
    f.SetModes(1, 1, 1);
    const std::vector<std::u16string> numbers = Texts(f.Draw(), false);
    const auto has = [&](const std::u16string& t) {
        return std::find(numbers.begin(), numbers.end(), t) != numbers.end();
    };
    EXPECT_TRUE(has(u"0.25"));
    EXPECT_TRUE(has(u"1.25"));
    EXPECT_TRUE(has(u"-0.5"));
    EXPECT_FALSE(has(u"-0.25"));
    EXPECT_FALSE(has(u"-1.25"));
    // 0.1 x 3 is not exactly 0.3 in floating point, yet the text is rounded to 0.3; a number too
    // long to fit gives an empty text.
    EXPECT_EQ(ScaleNumberText(0.1L * 3), u"0.3");
    EXPECT_EQ(ScaleNumberText(-12345), u"");
}

TEST(AxesTest, NumbersSitBelowTheirAxisPoints) {
    AxesFixture f;
    f.SetModes(1, 0, 3);
    const std::vector<RecordedCall>& calls = f.Draw();
    const RecordedCall* five = nullptr;
    for (const RecordedCall& c : calls) {
        if (c.kind == CallKind::TextOut && c.text == u"5") {
            five = &c;
            break;
        }
    }
    ASSERT_NE(five, nullptr);
    const PixelPoint onAxis = f.view.ProjectToPixel(5, 0, 0);
    // The text's vertical centre must lie below the projected point for 5 on x, by less than 20
    // pixels.
    const int centreY = five->points[0].y + five->font.pixelSize / 2;
    EXPECT_GT(centreY, onAxis.y);
    EXPECT_LT(centreY - onAxis.y, 20);
}

// Drawing at output scale 16 must give the same sequence of calls, with every pen width and font
// size sixteen times the screen one.
TEST(AxesTest, OutputScaleSixteenScalesWidthsTicksAndFonts) {
    AxesFixture screen;
    AxesFixture print;
    print.view.SetOutputScale(16);
    for (AxesFixture* f : {&screen, &print}) {
        f->Settings().AxisWidth = 2;
        f->SetModes(1, 1, 1);
        f->Draw();
    }
    const std::vector<RecordedCall>& a = screen.canvas.calls;
    const std::vector<RecordedCall>& b = print.canvas.calls;
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].kind, b[i].kind) << i;
        EXPECT_EQ(b[i].pen.width, 16 * a[i].pen.width) << i;
        if (a[i].kind == CallKind::TextOut) {
            EXPECT_EQ(b[i].font.pixelSize, 16 * a[i].font.pixelSize) << i;
        }
    }
    // In the default view the first vertical mesh line is taken as a tick mark; its length is 8 on
    // screen and 128 at scale 16.
    const auto tickLength = [](const std::vector<RecordedCall>& calls) {
        for (const RecordedCall& c : calls) {
            if (IsMeshLine(c) && c.points[0].x == c.points[1].x) return c.points[1].y - c.points[0].y;
        }
        return 0;
    };
    EXPECT_EQ(tickLength(a), 8);
    EXPECT_EQ(tickLength(b), 128);
    const AxisCalls x1 = AxisCallsOf(a, kBlue);
    const AxisCalls x16 = AxisCallsOf(b, kBlue);
    ASSERT_EQ(x16.heads.size(), 1u);
    // Rounding on screen can be off by up to half a pixel, which becomes up to 8 at scale 16, so a
    // tolerance of 16 is allowed.
    EXPECT_NEAR(x16.heads[0]->points[0].x, 16 * x1.heads[0]->points[0].x, 16);
    EXPECT_NEAR(x16.heads[0]->points[0].y, 16 * x1.heads[0]->points[0].y, 16);
}

TEST(AxesTest, GridOfModeTwoHasElevenLinesEachWay) {
    AxesFixture f;
    // Viewed from above, mesh lines come out exactly vertical or horizontal, so they can be sorted
    // by their fixed coordinate.
    f.SetView(0, 90, 25, 30);  // straight down: x runs down the screen, y to the right
    f.SetModes(0, 2, 0);
    const std::vector<RecordedCall>& calls = f.Draw();
    std::vector<int> upright;
    std::vector<int> level;
    for (const RecordedCall& c : calls) {
        if (!IsMeshLine(c)) continue;
        if (c.points[0].x == c.points[1].x) upright.push_back(c.points[0].x);
        if (c.points[0].y == c.points[1].y) level.push_back(c.points[0].y);
    }
    std::sort(upright.begin(), upright.end());
    std::sort(level.begin(), level.end());
    // Eleven lines each way, at -5 through 5, with the outermost matching the projected grid ends.
    ASSERT_EQ(upright.size(), 11u);
    ASSERT_EQ(level.size(), 11u);
    EXPECT_EQ(upright.front(), f.view.ProjectToPixel(0, -5, 0).x);
    EXPECT_EQ(upright.back(), f.view.ProjectToPixel(0, 5, 0).x);
    EXPECT_EQ(level.front(), f.view.ProjectToPixel(-5, 0, 0).y);
    EXPECT_EQ(level.back(), f.view.ProjectToPixel(5, 0, 0).y);
}

// Widest horizontal and vertical reach of the mesh lines from the centre of the area.
PixelPoint MeshReach(const std::vector<RecordedCall>& calls) {
    PixelPoint reach;
    for (const RecordedCall& c : calls) {
        if (!IsMeshLine(c)) continue;
        for (const PixelPoint& p : c.points) {
            reach.x = std::max(reach.x, std::abs(p.x - 200));
            reach.y = std::max(reach.y, std::abs(p.y - 150));
        }
    }
    return reach;
}

TEST(AxesTest, LinesParallelToTheViewPlaneReachTenViewingDistances) {
    // Looking along an axis, the lines across the view would run out sideways to
    // 10^6; they end at 10 x ViewD, i.e. about 9000 pixels out instead of being cut
    // near the drawing area like lines that head for the horizon.
    struct Row {
        const char* name;
        Real H;
        Real V;
        int mode;
        bool wideX;
        bool wideY;
    };
    // wideX and wideY say whether lines in that direction reach more than 5000 pixels out; only
    // lines parallel to the view plane do.
    const Row rows[] = {
        {"along y, plane lines", 90, 20, 3, true, false},
        {"along x, plane lines", 0, 20, 3, true, false},
        {"oblique", 60, 20, 3, false, false},
        {"level eye, upright axis", 60, 0, 4, false, true},
    };
    for (const Row& row : rows) {
        AxesFixture f;
        f.SetView(row.H, row.V, 25, 30);
        f.SetModes(0, row.mode, 0);
        const PixelPoint reach = MeshReach(f.Draw());
        EXPECT_EQ(reach.x > 5000, row.wideX) << row.name << " " << reach.x;
        EXPECT_EQ(reach.y > 5000, row.wideY) << row.name << " " << reach.y;
    }
}

TEST(AxesTest, AHalfAxisThroughTheEyeRunsTowardsItsVanishingDirection) {
    AxesFixture f;
    // With eye distance 3 the negative x half passes close to the eye, where projection could flip
    // its far end to the mirrored side.
    f.SetView(170, 10, 3, 30);  // the negative x axis passes just beside the eye
    f.SetModes(1, 0, 0);
    const std::vector<RecordedCall>& calls = f.Draw();
    const AxisCalls x = AxisCallsOf(calls, kBlue);
    ASSERT_EQ(x.plain.size(), 1u);
    const PixelPoint origin = f.view.ProjectToPixel(0, 0, 0);
    const PixelPoint nearEye = f.view.ProjectToPixel(-2.5L, 0, 0);
    const PixelPoint end = x.plain[0]->points[1];
    EXPECT_EQ(x.plain[0]->points[0], origin);
    // the far end lies on the side of the visible part, not on the mirrored side
    EXPECT_GT((end.x - origin.x) * (nearEye.x - origin.x) + (end.y - origin.y) * (nearEye.y - origin.y), 0);
}

TEST(AxesTest, AnOriginBehindTheEyeDrawsOnlyWhatLiesInFront) {
    AxesFixture f;
    f.SetView(3, 0, 25, 30);
    // Moving the base point and using width 10 places the origin behind the eye; -56 is 5.6 units
    // times width 10.
    f.view.SetBasePoint(Vector(-30, 0, 0));  // the eye stands near x = -5, the origin behind it
    f.Settings().width = 10;
    f.SetModes(1, 0, 1);
    const std::vector<RecordedCall>& calls = f.Draw();
    const AxisCalls x = AxisCallsOf(calls, kBlue);
    EXPECT_EQ(x.plain.size(), 1u);  // the part of the negative x axis between the eye and -56
    EXPECT_TRUE(x.shafts.empty() && x.heads.empty());
    EXPECT_EQ(Count(calls, IsAxisLine), 1);
    EXPECT_EQ(FindText(calls, u"O"), nullptr);
    // Texts anchored at points behind the eye, such as O and y here, are not written.
    EXPECT_EQ(FindText(calls, u"y"), nullptr);
}

// Every row is drawn in all axis modes 0 to 3 and mesh modes 0 to 4, and no point may exceed the
// view's CoordLimit.
TEST(AxesTest, ExtremeViewsStayWithinTheCoordinateLimit) {
    struct Row {
        const char* name;
        Real H;
        Real V;
        Real D;
        Real width;
        int outputScale;
    };
    const Row rows[] = {
        {"closest eye", 30, 20, 0.1L, 1, 1},
        {"eye on the x axis", 0, 0, 25, 10, 1},
        {"eye on the z axis", 0, 90, 25, 10, 1},
        {"huge unit", 30, 20, 25, 1e6L, 1},
        {"enormous unit", 45, 45, 25, 1e300L, 1},
        {"tiny unit", 30, 20, 25, 1e-9L, 1},
        {"parallel view", 90, 0, 10000, 1, 1},
        {"closest eye exported", 30, 20, 0.1L, 1, 16},
        {"eye on the x axis exported", 0, 0, 25, 10, 16},
        {"upside down", 180, 180, 0.1L, 3, 1},
    };
    for (const Row& row : rows) {
        for (int axisMode = 0; axisMode <= 3; ++axisMode) {
            for (int meshmode = 0; meshmode <= 4; ++meshmode) {
                AxesFixture f;
                f.Settings().UpsideDownAllowed = true;
                f.SetView(row.H, row.V, row.D, 30);
                f.view.SetOutputScale(row.outputScale);
                f.Settings().width = row.width;
                f.Settings().AxisWidth = 4;
                f.SetModes(axisMode, meshmode, 1);
                const std::vector<RecordedCall>& calls = f.Draw();
                EXPECT_TRUE(WithinLimit(calls, static_cast<int>(f.view.CoordLimit())))
                    << row.name << " axes " << axisMode << " mesh " << meshmode;
            }
        }
    }
}

struct ArrowFixture : AxesFixture {
    // Starts with a red one-pixel Mask pen, which DrawArrow uses for the head's colour and
    // outline.
    ArrowFixture() { canvas.SetPen(Pen{kRed, 1, PenStyle::Solid, PenMode::Mask}); }
    const std::vector<RecordedCall>& Arrow(PixelPoint P, PixelPoint Q, Real lambda, Real sigma) {
        canvas.calls.clear();
        DrawArrow(Context(), canvas, P, Q, lambda, sigma);
        return canvas.calls;
    }
};

TEST(ArrowTest, ShaftAndHeadGeometry) {
    struct Row {
        const char* name;
        PixelPoint P;
        PixelPoint Q;
        Real lambda;
        Real sigma;
        PixelPoint S;
        PixelPoint H1;
        PixelPoint H2;
    };
    // r = 12 + 2 x 1 = 14 along the shaft; the head's half-width is r / sqrt(2.75^2 + 1) / lambda.
    const Row rows[] = {
        {"side view", {100, 100}, {200, 100}, 1, 1, {189, 100}, {187, 105}, {187, 95}},
        {"end-on: no head length", {100, 100}, {200, 100}, 1, 0, {200, 100}, {200, 105}, {200, 95}},
        {"near the eye: wide head", {100, 100}, {200, 100}, 0.5L, 0, {200, 100}, {200, 110}, {200, 90}},
        {"nearness below 0.01 counts as 0.01", {100, 100}, {200, 100}, 0.001L, 1, {189, 100}, {-1116, 578},
         {-1116, -378}},
        {"short arrow: head three quarters of the shaft", {200, 190}, {200, 200}, 1, 1, {200, 194}, {197, 193},
         {203, 193}},
    };
    for (const Row& row : rows) {
        ArrowFixture f;
        const std::vector<RecordedCall>& calls = f.Arrow(row.P, row.Q, row.lambda, row.sigma);
        ASSERT_EQ(calls.size(), 2u) << row.name;
        EXPECT_EQ(calls[0].kind, CallKind::Polyline) << row.name;
        EXPECT_EQ(calls[0].points, (std::vector<PixelPoint>{row.P, row.S})) << row.name;
        EXPECT_EQ(calls[1].kind, CallKind::Polygon) << row.name;
        // The head outline runs from the tip Q to one corner, back in to S, to the other corner.
        EXPECT_EQ(calls[1].points, (std::vector<PixelPoint>{row.Q, row.H2, row.S, row.H1})) << row.name;
        EXPECT_EQ(calls[1].brush.colour, kRed) << row.name;
        EXPECT_EQ(calls[1].brush.style, BrushStyle::Solid) << row.name;
        EXPECT_EQ(calls[1].pen.width, 1) << row.name;
        // After drawing, the brush is back to Clear and the pen is unchanged.
        EXPECT_EQ(f.canvas.CurrentBrush().style, BrushStyle::Clear) << row.name;
        EXPECT_EQ(f.canvas.CurrentPen().colour, kRed) << row.name;
    }
}

TEST(ArrowTest, HeadGrowsWithPenWidthOutputScaleAndNothingForAPoint) {
    ArrowFixture f;
    // An arrow whose two ends are the same pixel draws no call at all.
    EXPECT_TRUE(f.Arrow({50, 50}, {50, 50}, 1, 1).empty());

    f.canvas.SetPen(Pen{kRed, 5, PenStyle::Solid, PenMode::Mask});
    // r = 12 + 2 x 5 = 22: S = Q + [22 x 10/13] along the shaft
    EXPECT_EQ(f.Arrow({0, 100}, {200, 100}, 1, 1)[0].points[1], (PixelPoint{183, 100}));

    f.view.SetOutputScale(16);
    f.canvas.SetPen(Pen{kRed, 16, PenStyle::Solid, PenMode::Mask});
    // r = 16 x 12 + 2 x 16 = 224: S = Q + [224 x 10/13]; the head's outline is 16 wide
    const std::vector<RecordedCall>& calls = f.Arrow({0, 1000}, {3200, 1000}, 1, 1);
    // 224 x 10/13 = 172.3, so the shaft stops 172 pixels short of Q.
    EXPECT_EQ(calls[0].points[1], (PixelPoint{3200 - 172, 1000}));
    EXPECT_EQ(calls[1].pen.width, 16);
}

TEST(ArrowTest, ClampsAHugeHeadToTheCoordinateLimit) {
    ArrowFixture f;
    f.canvas.SetPen(Pen{kRed, 200, PenStyle::Solid, PenMode::Mask});
    // Lambda 0 is raised to 0.01 and the pen is 200 wide, so the head would be far too large
    // unless it is clamped.
    const std::vector<RecordedCall>& calls = f.Arrow({-10000, 9990}, {10000, 9990}, 0, 0);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(WithinLimit(calls, 10000));
}

TEST(ArrowSubTest, KindsAndVisibility) {
    // View-plane points (u, v, depth) with ViewD 25; the pixel of (u, v) is (200 + 40u, 150 - 40v).
    struct Row {
        const char* name;
        int kind;
        TValue tip;
        TValue tail;
        int lines;
        int heads;
    };
    // Depth 30 exceeds the viewing distance of 25, so this point lies behind the eye and is marked
    // undefined.
    TValue behind = Vector(1, 1, 30);
    behind.effective = false;
    const Row rows[] = {
        {"plain segment", ShapeSegment, Vector(1, 0, 0), Vector(-1, 0, 0), 1, 0},
        {"arrow", ShapeArrow, Vector(1, 0, 0), Vector(-1, 0, 0), 1, 1},
        {"other kinds draw nothing", ShapeLine, Vector(1, 0, 0), Vector(-1, 0, 0), 0, 0},
        {"both behind the eye", ShapeSegment, behind, behind, 0, 0},
        {"undefined end", ShapeSegment, Undefined(DimVector), Vector(-1, 0, 0), 0, 0},
        {"one end behind the eye", ShapeArrow, behind, Vector(-1, 0, 0), 1, 1},
        {"missing the drawing area", ShapeSegment, Vector(500, 400, 0), Vector(400, 500, 0), 0, 0},
    };
    for (const Row& row : rows) {
        ArrowFixture f;
        f.canvas.calls.clear();
        DrawArrowSub(f.Context(), f.canvas, row.kind, row.tip, row.tail);
        EXPECT_EQ(Count(f.canvas.calls, [](const RecordedCall& c) { return c.kind == CallKind::Polyline; }),
                  row.lines)
            << row.name;
        EXPECT_EQ(Count(f.canvas.calls, IsHead), row.heads) << row.name;
    }
}

TEST(ArrowSubTest, TheTipGetsTheHeadAndSightAlongTheShaftRemovesItsLength) {
    ArrowFixture f;
    // tail and tip on one line with the eye: seen end-on, so the shaft reaches the tip
    DrawArrowSub(f.Context(), f.canvas, ShapeArrow, Vector(1, 0, 12.5L), Vector(2, 0, 0));
    ASSERT_EQ(f.canvas.calls.size(), 2u);
    EXPECT_EQ(f.canvas.calls[0].points, (std::vector<PixelPoint>{{280, 150}, {240, 150}}));
    // lambda = (25 - 12.5) / 25 = 0.5: half-width 14 / 2.926 / 0.5 = 9.57
    EXPECT_EQ(f.canvas.calls[1].points, (std::vector<PixelPoint>{{240, 150}, {240, 160}, {240, 150}, {240, 140}}));

    f.canvas.calls.clear();
    DrawArrowSub(f.Context(), f.canvas, ShapeArrow, Vector(1, 0, 0), Vector(-1, 0, 0));
    ASSERT_EQ(f.canvas.calls.size(), 2u);
    // The head starts at the tip's pixel, (240, 150), so the head goes to the tip and not to the
    // tail.
    EXPECT_EQ(f.canvas.calls[1].points[0], (PixelPoint{240, 150}));
    // seen from the side the shaft stops short of the tip
    EXPECT_LT(f.canvas.calls[0].points[1].x, 240);
}

}  // namespace
}  // namespace vortan
