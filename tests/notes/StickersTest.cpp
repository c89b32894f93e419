/*
 * Checks the sticker layer: PlaceStickers keeps each sticker's place across edits by matching
 * first lines, FitSticker keeps a picture inside an 800 by 600 graph, MarkStickers flags stickers
 * whose inserted values may have changed, and TStickers measures, renders and draws stickers from
 * a TDocument's note. ParseNoteText or TStickers::Parse must run first, since placement, marking
 * and drawing all read the parsed TMemoStr. Drawing goes to RecordingCanvas so that frames, fills
 * and text positions can be compared call by call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../view/RecordingCanvas.h"
#include "document/FigureRecord.h"
#include "formula/BasicEnvironment.h"
#include "formula/TokenTable.h"
#include "notes/Stickers.h"

namespace vortan {
namespace {

using test::CallKind;
using test::RecordedCall;
using test::RecordingCanvas;
using Lines = std::vector<std::u16string>;

template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

std::vector<RecordedCall> CallsOf(const RecordingCanvas& canvas, CallKind kind) {
    std::vector<RecordedCall> out;
    for (const RecordedCall& call : canvas.calls)
        if (call.kind == kind) out.push_back(call);
    return out;
}

// A spot is a left and top plus whether the sticker sits on the graph or on the panel.
constexpr StickerSpot Graph(int left, int top) { return {left, top, StickerParent::Graph}; }
constexpr StickerSpot Panel(int left, int top) { return {left, top, StickerParent::Panel}; }
constexpr StickerSpot kNowhere{};

struct PlacementRow {
    const char* name;
    Lines before;
    Lines after;
    std::vector<StickerSpot> current;  // slots 1, 2, ...; the rest nowhere
    std::vector<StickerSpot> placed;   // stickers 1..count
};

void PrintTo(const PlacementRow& row, std::ostream* os) { *os << row.name; }

class StickerPlacing : public ::testing::TestWithParam<PlacementRow> {};

// The note is parsed twice so the memo holds the old first lines beside the new ones; current
// fills slots from 1 and leaves the rest value-initialized. Used stickers must be visible at the
// expected spot, unused slots not visible and left at their current spot.
TEST_P(StickerPlacing, KeepsPlacesByFirstLine) {
    const PlacementRow& row = GetParam();
    TMemoStr memo;
    ParseNoteText(row.before, memo);
    ParseNoteText(row.after, memo);
    StickerSpots current{};
    for (std::size_t i = 0; i < row.current.size(); ++i) current[i + 1] = row.current[i];
    const StickerPlacement placement = PlaceStickers(memo, current, 3);
    ASSERT_EQ(memo.count, static_cast<int>(row.placed.size()));
    for (std::size_t k = 1; k <= kStickerCount; ++k) {
        const bool used = k <= row.placed.size();
        EXPECT_EQ(placement.visible[k], used) << k;
        const StickerSpot want = used ? row.placed[k - 1] : current[k];
        EXPECT_EQ(placement.spots[k], want) << "sticker " << k << " at " << placement.spots[k].left << ","
                                            << placement.spots[k].top;
    }
}

// A sticker whose first line matches a previous sticker takes that sticker's spot, each previous
// sticker matched once in order; an edited or new first line keeps the spot stored for its own
// slot, and with none there it docks at Panel(0, 0).
INSTANTIATE_TEST_SUITE_P(Rows, StickerPlacing, ::testing::ValuesIn(std::vector<PlacementRow>{
    {"EditedFirstLineKeepsItsSlot", {u"A", u"", u"", u"B"}, {u"A", u"", u"", u"B2"},
     {Graph(10, 20), Graph(30, 40)}, {Graph(10, 20), Graph(30, 40)}},
    {"InsertedInFrontOthersFollowTheirLines", {u"A", u"", u"", u"B"}, {u"N", u"", u"", u"A", u"", u"", u"B"},
     {Graph(10, 20), Panel(30, 40)}, {Graph(10, 20), Graph(10, 20), Panel(30, 40)}},
    {"NewStickerWithoutPlaceDocks", {u"A"}, {u"A", u"", u"", u"N"}, {Graph(10, 20)},
     {Graph(10, 20), Panel(0, 0)}},
    {"SwappedStickersSwapPlaces", {u"A", u"", u"", u"B"}, {u"B", u"", u"", u"A"},
     {Graph(10, 20), Graph(30, 40)}, {Graph(30, 40), Graph(10, 20)}},
    {"SameFirstLineTwiceMatchesEachOnce", {u"A", u"x", u"", u"", u"A", u"y"}, {u"A", u"z", u"", u"", u"A", u"w"},
     {Graph(10, 20), Panel(30, 40)}, {Graph(10, 20), Panel(30, 40)}},
    {"RemovedStickerLeavesItsSlotAlone", {u"A", u"", u"", u"B"}, {u"B"},
     {Graph(10, 20), Graph(30, 40)}, {Graph(30, 40)}},
    {"FirstPlacementTakesTheStoredSlots", {}, {u"A", u"", u"", u"B"}, {Graph(10, 20), Panel(5, 6)},
     {Graph(10, 20), Panel(5, 6)}},
}), RowName<PlacementRow>);

TEST(StickerPlacing, HiddenStyleOrNoStickersMoveNothing) {
    TMemoStr memo;
    ParseNoteText({u"A", u"", u"", u"!{viewV}"}, memo);
    StickerSpots current{};
    current[1] = Graph(10, 20);
    // Style 0 returns the current spots unchanged with nothing visible, while style 3 reports that
    // "!{viewV}" uses view values.
    const StickerPlacement hidden = PlaceStickers(memo, current, 0);
    EXPECT_EQ(hidden.spots, current);
    EXPECT_EQ(hidden.visible, (std::array<bool, kStickerCount + 1>{}));
    EXPECT_TRUE(PlaceStickers(memo, current, 3).usesView);

    ParseNoteText({u"#script"}, memo);
    // A note of script lines alone forms no sticker and moves nothing.
    EXPECT_EQ(PlaceStickers(memo, current, 3).spots, current);
}

struct FitRow {
    const char* name;
    StickerSpot spot;
    int width;
    int height;
    StickerRect want;
};

void PrintTo(const FitRow& row, std::ostream* os) { *os << row.name; }

class StickerFitting : public ::testing::TestWithParam<FitRow> {};

TEST_P(StickerFitting, KeepsThePictureInsideTheGraph) {
    const FitRow& row = GetParam();
    // The graph is 800 wide and 600 high in every row.
    const StickerRect got = FitSticker(row.spot, row.width, row.height, 800, 600);
    EXPECT_EQ(got, row.want) << got.left << "," << got.top;
}

// A graph sticker stays 7 inside each edge: left 700 with width 200 passes 800, so left becomes
// 800 - 200 - 7 = 593, and top 580 with height 60 becomes 600 - 60 - 7 = 533; wider than the graph
// starts at 7. A panel sticker is pulled left by the same rule, keeps its top and is only held at
// 0.
INSTANTIATE_TEST_SUITE_P(Rows, StickerFitting, ::testing::ValuesIn(std::vector<FitRow>{
    {"Inside", Graph(100, 50), 200, 60, {100, 50, 200, 60}},
    {"NegativeBecomesTheGap", Graph(-30, -40), 200, 60, {7, 7, 200, 60}},
    {"PassingTheRightEndsSevenBefore", Graph(700, 50), 200, 60, {593, 50, 200, 60}},
    {"WiderThanTheGraphStartsAtTheGap", Graph(0, 50), 1000, 60, {7, 50, 1000, 60}},
    {"PassingTheBottomRisesSevenAbove", Graph(10, 580), 200, 60, {10, 533, 200, 60}},
    {"FarOutside", Graph(INT_MAX, INT_MAX), 200, 60, {593, 533, 200, 60}},
    {"FarOutsideNegative", Graph(INT_MIN, INT_MIN), 200, 60, {7, 7, 200, 60}},
    {"PanelOnlyMovedLeft", Panel(700, 580), 200, 60, {593, 580, 200, 60}},
    {"PanelNeverNegative", Panel(-5, -5), 1000, 60, {0, 0, 1000, 60}},
}), RowName<FitRow>);

struct MarkRow {
    const char* name;
    std::u16string line;
    std::vector<int> changed;
    // The kind stored in doc.PointFunctions[1] before marking, which the rows vary.
    std::uint8_t kindOfP;
    bool marked;
};

void PrintTo(const MarkRow& row, std::ostream* os) { *os << row.name; }

class StickerMarking : public ::testing::TestWithParam<MarkRow> {
protected:
    void SetUp() override { InitTokenTables(); }
};

TEST_P(StickerMarking, MarksStickersWhoseValuesMayChange) {
    const MarkRow& row = GetParam();
    TDocument doc;
    doc.PointFunctions[1].kind = row.kindOfP;
    TMemoStr memo;
    // Sticker 1 is plain text and must stay unmarked; sticker 2 holds the row's line.
    ParseNoteText({u"plain", u"", u"", row.line}, memo);
    TTokenSet changed;
    for (int code : row.changed) changed.Include(code);
    MarkStickers(memo, changed, doc);
    EXPECT_FALSE(memo.ReWriteon[1]);
    EXPECT_EQ(memo.ReWriteon[2], row.marked);
}

// Only names inside insertions count. When PointFunctions[1] is a curve or surface, "!{P.x}" is
// marked once anything changed; as a point, only when P changed. "P(3)" follows any point code,
// and curve changes when that function is a curve.
INSTANTIATE_TEST_SUITE_P(Rows, StickerMarking, ::testing::ValuesIn(std::vector<MarkRow>{
    {"ChangedParameter", u"a=!{a}", {tok::ParamA}, KindEmpty, true},
    {"OtherParameter", u"a=!{a}", {tok::ParamB}, KindEmpty, false},
    {"NothingChanged", u"!{P.x}", {}, KindSurface, false},
    {"PolynomialNamesCount", u"?{b x^2}", {tok::ParamB}, KindEmpty, true},
    {"PlainFormulaGroupNamesDoNot", u"{a}", {tok::ParamA}, KindEmpty, false},
    {"CurveAlwaysRedrawn", u"!{P.x}", {tok::ParamK}, KindCurve, true},
    {"PointByNumberFollowsAnyPoint", u"!{P(3).x}", {tok::PointP + 2}, KindEmpty, true},
    {"PointByNumberFollowsCurves", u"!{P(3).x}", {tok::ParamK}, KindCurve, true},
    {"PointByNumberIgnoresOtherNames", u"!{P(3).x}", {tok::ParamK}, KindPoint, false},
    {"SurfaceAlwaysRedrawn", u"!{P.x}", {tok::ParamK}, KindSurface, true},
    {"PointOnlyWhenChanged", u"!{P.x}", {tok::ParamK}, KindPoint, false},
    {"ChangedPoint", u"!{P.x}", {tok::PointP}, KindPoint, true},
    {"ViewValue", u"!{viewH}", {tok::ViewH}, KindEmpty, true},
}), RowName<MarkRow>);

class StickerDrawingTest : public ::testing::Test {
protected:
    // Two stickers: the first has "First line", a blank and "Third", the second is "Second
    // sticker"; slot 3 stays empty.
    void SetUp() override {
        InitTokenTables();
        doc.note.lines = {u"First line", u"", u"Third", u"", u"", u"Second sticker"};
        doc.note.textColour = MakeColour(10, 20, 30);
        stickers.Parse();
    }

    // Each measurement uses a new recording canvas, so nothing from an earlier call is carried
    // over.
    StickerSize Measure(int k, Real screenScale = 1) {
        RecordingCanvas canvas;
        return stickers.Measure(canvas, k, screenScale);
    }

    // On the heap: a document is too large for the sanitizer's type checks of a fixture
    // that also carries a test parameter.
    struct Scene {
        TDocument doc;
        BasicEnvironment env;
        TColourState colours;
        // Declared after doc, env and colours, so those are constructed before the TStickers that
        // takes them.
        TStickers stickers{doc, env, colours};
    };
    // scene_ is declared before the references below, so it is built before they bind to its
    // members.
    std::unique_ptr<Scene> scene_ = std::make_unique<Scene>();
    TDocument& doc = scene_->doc;
    BasicEnvironment& env = scene_->env;
    TColourState& colours = scene_->colours;
    TStickers& stickers = scene_->stickers;
};

TEST_F(StickerDrawingTest, RefreshRendersMarkedOrAllAndClearsTheMarks) {
    doc.note.lines = {u"!{a}", u"", u"", u"!{b}", u"", u"", u"text"};
    stickers.Parse();
    TTokenSet changed;
    changed.Include(tok::ParamB);
    std::vector<int> rendered;
    // With only b changed, Refresh(false, ...) renders sticker 2 alone and clears its mark.
    stickers.Refresh(false, changed, [&](int k) { rendered.push_back(k); });
    EXPECT_EQ(rendered, std::vector<int>{2});
    EXPECT_FALSE(stickers.Memo().ReWriteon[2]);
    rendered.clear();
    // Refresh(true, ...) renders every slot, kStickerCount of them, including empty ones.
    stickers.Refresh(true, TTokenSet{}, [&](int k) { rendered.push_back(k); });
    EXPECT_EQ(rendered.size(), static_cast<std::size_t>(kStickerCount));
}

TEST_F(StickerDrawingTest, SizeFollowsTheLinesAndTheScale) {
    // Sticker 1 has three lines and is taller than sticker 2, and the empty slot 3 measures as a
    // zero size.
    const StickerSize two = Measure(1);
    const StickerSize one = Measure(2);
    EXPECT_GT(two.height, one.height);
    EXPECT_GT(two.width, 0);
    EXPECT_EQ(Measure(3), StickerSize{});

    // Keeping only "First line" leaves the width unchanged, and scale 2 must make both sides more
    // than 1.5 times as large.
    doc.note.lines = {u"First line"};
    stickers.Parse();
    EXPECT_EQ(Measure(1).width, two.width) << "the widest line sets the width";
    const StickerSize doubled = Measure(1, 2);
    EXPECT_GT(doubled.width, Measure(1).width * 3 / 2);
    EXPECT_GT(doubled.height, Measure(1).height * 3 / 2);
}

TEST_F(StickerDrawingTest, PictureIsKeyColouredThenFramedThenWritten) {
    const StickerSize size = Measure(1);
    RecordingCanvas picture(size.width, size.height);
    // Order: the whole picture is filled with kStickerKeyColour, then framed at full size, then
    // written in the note's text colour from x 7 on, line by line downwards; the blank line draws
    // no text, so the text is "First lineThird".
    stickers.Render(picture, 1, size, 1);
    ASSERT_GE(picture.calls.size(), 3u);
    EXPECT_EQ(picture.calls[0].kind, CallKind::FillRect);
    EXPECT_EQ(picture.calls[0].colour, kStickerKeyColour);
    EXPECT_EQ(picture.calls[0].points[1], (PixelPoint{size.width, size.height}));
    EXPECT_EQ(picture.calls[1].kind, CallKind::RoundRect);
    EXPECT_EQ(picture.calls[1].points[1], (PixelPoint{size.width, size.height}));
    std::u16string text;
    int lastTop = -1;
    for (const RecordedCall& call : CallsOf(picture, CallKind::TextOut)) {
        text += call.text;
        EXPECT_EQ(call.pen.colour, MakeColour(10, 20, 30));
        EXPECT_GE(call.points[0].x, 7);
        EXPECT_LT(call.points[0].x, size.width);
        EXPECT_GE(call.points[0].y, lastTop);
        EXPECT_LT(call.points[0].y, size.height);
        lastTop = call.points[0].y;
    }
    EXPECT_EQ(text, u"First lineThird");
}

// A style and background index, whether a black overlay is set, whether frames appear, and the
// expected frame pen, brush and fill.
struct StyleRow {
    const char* name;
    int style;
    int background;
    bool blackAndWhite;
    bool framed;
    Colour pen;
    BrushStyle brush;
    Colour fill;
};

void PrintTo(const StyleRow& row, std::ostream* os) { *os << row.name; }

class StickerStyles : public StickerDrawingTest, public ::testing::WithParamInterface<StyleRow> {};

TEST_P(StickerStyles, DrawTheFrameOfTheStyle) {
    const StyleRow& row = GetParam();
    doc.note.style = static_cast<std::uint8_t>(row.style);
    doc.note.background = row.background;
    if (row.blackAndWhite) colours.SetColourOverlay(kBlack);
    RecordingCanvas canvas;
    // Both stickers are drawn, so a framed style gives two round frames.
    stickers.DrawOnto(canvas, 1, 1);
    const std::vector<RecordedCall> frames = CallsOf(canvas, CallKind::RoundRect);
    ASSERT_EQ(frames.size(), row.framed ? 2u : 0u);
    EXPECT_FALSE(CallsOf(canvas, CallKind::TextOut).empty());
    if (!row.framed) return;
    EXPECT_EQ(frames[0].pen.colour, row.pen);
    EXPECT_EQ(frames[0].brush.style, row.brush);
    if (row.brush == BrushStyle::Solid) {
        EXPECT_EQ(frames[0].brush.colour, row.fill);
    }
}

// Style 1 and the unknown style 7 draw text only; style 2 frames in (0, 128, 0) with no fill;
// style 3 with background 1 gives a black frame on (255, 255, 232); style 4 frames and fills in
// one colour; background 9 gives a white fill; the black overlay gives a black frame on white.
INSTANTIATE_TEST_SUITE_P(Rows, StickerStyles, ::testing::ValuesIn(std::vector<StyleRow>{
    {"TextOnly", 1, 0, false, false, 0, BrushStyle::Clear, 0},
    {"FrameOnly", 2, 0, false, true, MakeColour(0, 128, 0), BrushStyle::Clear, 0},
    {"FrameAndBackground", 3, 1, false, true, kBlack, BrushStyle::Solid, MakeColour(255, 255, 232)},
    {"BackgroundOnly", 4, 2, false, true, MakeColour(240, 255, 255), BrushStyle::Solid, MakeColour(240, 255, 255)},
    {"BackgroundOutOfRange", 3, 9, false, true, MakeColour(0, 128, 0), BrushStyle::Solid, kWhite},
    {"BlackAndWhite", 3, 3, true, true, kBlack, BrushStyle::Solid, kWhite},
    {"UnknownStyleIsTextOnly", 7, 0, false, false, 0, BrushStyle::Clear, 0},
}), RowName<StyleRow>);

TEST_F(StickerDrawingTest, DrawOntoScalesPositionsAndSkipsPanelStickers) {
    // Sticker 2 is set on the panel, so only sticker 1 is drawn and no text of "Second sticker"
    // reaches the canvas.
    doc.stickers[1] = {30, 40, false, true};
    doc.stickers[2] = {5, 5, true, true};
    RecordingCanvas canvas;
    stickers.DrawOnto(canvas, 2, 1);
    const std::vector<RecordedCall> frames = CallsOf(canvas, CallKind::RoundRect);
    ASSERT_EQ(frames.size(), 1u);
    // At scale 2 the spot (30, 40) becomes (60, 80) and the frame spans the size LayOutSticker
    // gives at scale 2, while the pen width stays 1 and no key-colour fill reaches the canvas.
    EXPECT_EQ(frames[0].points[0], (PixelPoint{60, 80}));
    EXPECT_EQ(frames[0].pen.width, 1);
    RecordingCanvas measuring;
    const StickerSize atTwo =
        LayOutSticker(measuring, stickers.Memo().block[1], LookOf(doc.note, colours, 1, 2), {0, 0}, false, env);
    EXPECT_EQ(frames[0].points[1], (PixelPoint{60 + atTwo.width, 80 + atTwo.height}));
    EXPECT_GT(atTwo.width, Measure(1).width * 3 / 2);
    for (const RecordedCall& call : CallsOf(canvas, CallKind::TextOut)) EXPECT_NE(call.text, u"S");
    EXPECT_TRUE(CallsOf(canvas, CallKind::FillRect).empty());

    // Style 0 hides stickers, so DrawOnto records no call.
    doc.note.style = 0;
    RecordingCanvas hidden;
    stickers.DrawOnto(hidden, 1, 1);
    EXPECT_TRUE(hidden.calls.empty());
}

TEST_F(StickerDrawingTest, DrawOntoLeavesTheCanvasStateAsItWas) {
    RecordingCanvas canvas;
    Font font;
    font.family = u"Other";
    font.pixelSize = 33;
    canvas.SetFont(font);
    Pen pen;
    pen.colour = MakeColour(1, 1, 1);
    canvas.SetPen(pen);
    // The font and pen set before DrawOnto must be the current ones after it.
    stickers.DrawOnto(canvas, 1, 1);
    EXPECT_EQ(canvas.CurrentFont().family, u"Other");
    EXPECT_EQ(canvas.CurrentFont().pixelSize, 33);
    EXPECT_EQ(canvas.CurrentPen().colour, MakeColour(1, 1, 1));
}

// Huge notes, one 2^20-character line, 2000 nested markup groups and broken groups, with text
// sizes 0 and 255 and an extreme spot, must still measure to a positive size and draw fewer texts
// than kMaxStickerLines times kMaxStickerLineLength.
TEST_F(StickerDrawingTest, HostileNotesStayBounded) {
    std::u16string markup;
    for (int i = 0; i < 2000; ++i) markup += u"<L><frac>~f{!{a|}?{";
    const std::vector<Lines> notes = {
        Lines(10000, u"line"),
        {std::u16string(1 << 20, u'W')},
        {markup},
        {u"<color=#", u"v{v{v{", u"}}}}", u"<sup><sup><sub>x", u"!{1/0} ?{x^99}"},
    };
    for (const std::uint8_t size : {std::uint8_t{0}, std::uint8_t{255}}) {
        doc.note.textSize = size;
        for (const Lines& note : notes) {
            doc.note.lines = note;
            doc.stickers[1] = {INT_MAX, INT_MIN, false, true};
            stickers.Parse();
            const StickerSize s = Measure(1, 3);
            EXPECT_GT(s.width, 0);
            EXPECT_GT(s.height, 0);
            RecordingCanvas canvas;
            stickers.DrawOnto(canvas, 4, 3);
            EXPECT_LT(CallsOf(canvas, CallKind::TextOut).size(), kMaxStickerLines * kMaxStickerLineLength);
        }
    }
}

}  // namespace
}  // namespace vortan
