/*
 * Tests AcceptFigure, which validates a working figure against the document before anything is
 * stored. On success it returns an AcceptedFigure, and CommitFigure later writes that into a slot.
 * Each refusal posts exactly one message to the sink, and acceptance itself leaves the figure
 * table untouched. The tests also check how acceptance drops settings that a figure's kind does
 * not use, refuses circular references, and decides whether dragging is allowed.
 */
#include "dialogs/FigureAcceptance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/DocumentEnvironment.h"

namespace vortan {
namespace {

class RecordingSink final : public MessageSink {
public:
    void ShowMessage(const std::u16string& text, MessageKind kind) override { shown.push_back({text, kind}); }
    struct Shown {
        std::u16string text;
        MessageKind kind;
    };
    std::vector<Shown> shown;
};

// Default bounds of −1 and 1 for both parameters let a row name only its kind and position. An
// explicitly empty bound is then a deliberate fault.
struct Figure {
    int kind = KindPoint;
    std::u16string position = {};
    std::u16string radius = {};
    std::u16string low = u"-1", high = u"1", low2 = u"-1", high2 = u"1";
};

// Starts from the document's empty figure so that every field the spec leaves out has a blank
// value.
TPointFunction Make(const TDocument& doc, const Figure& spec) {
    TPointFunction f = doc.EmptyFigure;
    f.kind = static_cast<std::uint8_t>(spec.kind);
    f.pV.TextType = spec.position;
    f.pr.TextType = spec.radius;
    f.prmLowStr.TextType = spec.low;
    f.PrmHighStr.TextType = spec.high;
    f.prm2LowStr.TextType = spec.low2;
    f.Prm2HighStr.TextType = spec.high2;
    return f;
}

class FigureAcceptanceTest : public ::testing::Test {
protected:
    // Slot 1 is the default target, and it is also the slot the circular-reference test compares
    // against.
    std::optional<AcceptedFigure> Accept(const Figure& spec, const FigureChoices& choices, int slot = 1) {
        return AcceptFigure(doc, env, slot, Make(doc, spec), choices, sink);
    }
    TDocument doc;
    DocumentEnvironment env{doc};
    RecordingSink sink;
};

// The defaults t/0.1 and s/0.1 are valid for the curve and surface rows. Rows change only the
// field they want to break.
FigureChoices Choices(std::u16string letter = u"t", std::u16string step = u"0.1", std::u16string letter2 = u"s",
                      std::u16string step2 = u"0.1") {
    FigureChoices c;
    c.parameterLetter = std::move(letter);
    c.stepText = std::move(step);
    c.parameter2Letter = std::move(letter2);
    c.step2Text = std::move(step2);
    return c;
}

struct RefusalRow {
    const char* name;
    Figure figure;
    FigureChoices choices;
    std::u16string message;  // empty: accepted without a message
    MessageKind kind = MessageKind::Warning;
};

// Each refused row must stop at a single message, of Warning kind unless the row says Error.
// Accepted rows, including a deleted (empty) figure, post nothing. 10000 open brackets, a control
// character in a coordinate, and a 5000-digit step are all refused with ordinary messages.
TEST_F(FigureAcceptanceTest, ChecksInOrderWithTheirMessages) {
    const std::vector<RefusalRow> rows = {
        {"point accepted", {KindPoint, u"(1,2,3)"}, Choices(), u""},
        {"empty point", {KindPoint, u""}, Choices(), kIncompleteInput, MessageKind::Error},
        {"broken coordinate", {KindPoint, u"(1,2+,3)"}, Choices(), kIncompleteInput, MessageKind::Error},
        {"sphere without radius", {KindSphere, u"(0,0,0)", u""}, Choices(), kIncompleteInput, MessageKind::Error},
        {"sphere", {KindSphere, u"(0,0,0)", u"2"}, Choices(), u""},
        {"curve accepted", {KindCurve, u"(t,t^2,0)"}, Choices(), u""},
        {"curve empty bound", {KindCurve, u"(t,t^2,0)", u"", u""}, Choices(), kInvalidParameters},
        {"curve step not a number", {KindCurve, u"(t,t^2,0)"}, Choices(u"t", u"x1"), kInvalidParameters},
        {"curve in s using t", {KindCurve, u"(t,t^2,0)"}, Choices(u"s"), kParameterNotUsed},
        {"curve bad letter", {KindCurve, u"(t,t^2,0)"}, Choices(u"x"), kInvalidParameters},
        {"surface same letters", {KindSurface, u"(t,t,t)"}, Choices(u"t", u"0.1", u"t"), kInvalidParameters},
        {"surface second unused", {KindSurface, u"(t,t,t)"}, Choices(u"t", u"0.1", u"s"), kParameterNotUsed},
        {"surface second empty bound", {KindSurface, u"(s,t,0)", u"", u"-1", u"1", u""}, Choices(),
         kInvalidParameters},
        {"surface accepted", {KindSurface, u"(s,t,s*t)"}, Choices(), u""},
        {"deleted figure", {KindEmpty, u""}, Choices(), u""},
        {"deep brackets", {KindPoint, std::u16string(10000, u'(') + u"1"}, Choices(), kIncompleteInput,
         MessageKind::Error},
        {"control characters", {KindPoint, u"(1,\u0001,3)"}, Choices(), kIncompleteInput, MessageKind::Error},
        {"curve huge step text", {KindCurve, u"(t,t,0)"}, Choices(u"t", std::u16string(5000, u'9')),
         kInvalidParameters},
    };
    for (const RefusalRow& row : rows) {
        SCOPED_TRACE(row.name);
        sink.shown.clear();
        const auto accepted = Accept(row.figure, row.choices);
        EXPECT_EQ(accepted.has_value(), row.message.empty());
        if (row.message.empty()) {
            EXPECT_TRUE(sink.shown.empty());
            continue;
        }
        ASSERT_EQ(sink.shown.size(), 1u);
        EXPECT_TRUE(sink.shown[0].text == row.message);
        EXPECT_EQ(sink.shown[0].kind, row.kind);
    }
    // Every row targeted slot 1, yet it is still empty afterwards.
    EXPECT_EQ(doc.PointFunctions[1].kind, KindEmpty) << "acceptance alone stores nothing";
}

// Slot 2 is compiled and stored with a point that uses P.x. The candidate for slot 1 uses Q.x,
// which the test expects to be refused. Slot 1's kind and text must be the same as before the
// attempt.
TEST_F(FigureAcceptanceTest, CircularReferenceIsRefusedAndTheTableRestored) {
    TPointFunction q = Make(doc, {KindPoint, u"(P.x,0,0)"});
    doc.CompileFigure(2, q);
    doc.PointFunctions[2] = q;
    const TPointFunction before = doc.PointFunctions[1];
    EXPECT_FALSE(Accept({KindPoint, u"(Q.x,1,1)"}, Choices()));
    ASSERT_FALSE(sink.shown.empty());
    EXPECT_EQ(doc.PointFunctions[1].kind, before.kind);
    EXPECT_TRUE(doc.PointFunctions[1].pV.TextType == before.pV.TextType);
}

TEST_F(FigureAcceptanceTest, AfterimageIsDroppedWhenABoundUsesTheParameter) {
    FigureChoices choices = Choices();
    choices.lineAfterimage = true;
    // Here the radius is empty, the low bound is "0" and the high bound "t*2" uses the parameter
    // itself. The afterimage is therefore cleared, with one notice, while the figure is still
    // accepted.
    const auto accepted = Accept({KindCurve, u"(t,t^2,0)", u"", u"0", u"t*2"}, choices);
    ASSERT_TRUE(accepted);
    EXPECT_FALSE(accepted->figure.RAImage);
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_TRUE(sink.shown[0].text == kNoAfterimageWithParameterBounds);

    sink.shown.clear();
    const auto kept = Accept({KindCurve, u"(t,t^2,0)", u"", u"0", u"2"}, choices);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->figure.RAImage);
    EXPECT_TRUE(sink.shown.empty());
}

TEST_F(FigureAcceptanceTest, TakeOverDropsWhatTheKindDoesNotUse) {
    FigureChoices choices = Choices();
    choices.frontBack = true;
    choices.outlineOnly = true;
    choices.lineAfterimage = true;
    // A point carrying a radius, bounds, line style 4, line-off flags and front/back settings
    // comes back stripped. Its style is reset to 1 and its second colour copies the first (255),
    // because front/back is off.
    Figure point{KindPoint, u"(1,2,3)", u"5", u"-3", u"3", u"-2", u"2"};
    TPointFunction working = Make(doc, point);
    working.Lstyle = 4;
    working.LineOff1 = working.Lineoff2 = true;
    working.RcolorNo = 255;
    working.R2Colorno = 0;
    const auto accepted = AcceptFigure(doc, env, 1, working, choices, sink);
    ASSERT_TRUE(accepted);
    const TPointFunction& f = accepted->figure;
    EXPECT_TRUE(f.pr.TextType.empty());
    EXPECT_TRUE(f.prmLowStr.TextType.empty() && f.Prm2HighStr.TextType.empty());
    EXPECT_EQ(f.Lstyle, 1);
    EXPECT_FALSE(f.LineOff1 || f.Lineoff2 || f.OutLIneOnly || f.FrontBackOn || f.RAImage);
    EXPECT_EQ(f.R2Colorno, 255) << "without front/back the second colour follows the first";

    // A surface keeps front/back and afterimage but loses outline-only. Its parameter letters are
    // stored as single characters.
    const auto surface = Accept({KindSurface, u"(s,t,s*t)"}, choices);
    ASSERT_TRUE(surface);
    EXPECT_TRUE(surface->figure.FrontBackOn && surface->figure.RAImage);
    EXPECT_FALSE(surface->figure.OutLIneOnly);
    EXPECT_EQ(surface->figure.prmChar, u't');
    EXPECT_EQ(surface->figure.prm2Char, u's');
}

TEST_F(FigureAcceptanceTest, SynchronisedStepsReachTheParametersOnCommit) {
    FigureChoices choices = Choices(u"t", u"0.05", u"s", u"0.2");
    choices.synchronise = true;
    const auto accepted = Accept({KindSurface, u"(s,t,0)"}, choices);
    ASSERT_TRUE(accepted);
    EXPECT_TRUE(accepted->figure.prmsync);
    // The parameter's step still holds its prior value: acceptance writes nothing to the document.
    EXPECT_EQ(doc.Params(12).Delta, 0.1L) << "nothing is written before commit";
    CommitFigure(doc, 3, *accepted);
    EXPECT_EQ(doc.PointFunctions[3].kind, KindSurface);
    EXPECT_DOUBLE_EQ(static_cast<double>(doc.Params(12).Delta), 0.05);  // t
    EXPECT_DOUBLE_EQ(static_cast<double>(doc.Params(11).Delta), 0.2);   // s
    EXPECT_EQ(doc.DefaultFigure.kind, KindSurface);
}

// Only constant points and curves may be dragged. A point using a, a point sequence and the origin
// slot are refused. A figure that arrives with canDrag set but is not allowed to drag has the flag
// cleared on acceptance.
TEST_F(FigureAcceptanceTest, DragIsAllowedOnlyForConstantPointsAndCurves) {
    struct Row {
        const char* name;
        int slot;
        Figure figure;
        bool allowed;
    } rows[] = {
        {"constant point", 1, {KindPoint, u"(1,2,3)"}, true},
        {"point using a", 1, {KindPoint, u"(a,0,0)"}, false},
        {"negative constants", 1, {KindPoint, u"(-1,2,-3)"}, true},
        {"curve", 1, {KindCurve, u"(t,t,0)"}, true},
        {"point sequence", 1, {KindPointSequence, u"(t,t,0)"}, false},
        {"origin", kOriginSlot, {KindPoint, u"(0,0,0)"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DragAllowed(doc, row.slot, Make(doc, row.figure)), row.allowed);
    }
    TPointFunction moving = Make(doc, {KindPoint, u"(a,0,0)"});
    moving.canDrag = true;
    const auto accepted = AcceptFigure(doc, env, 1, moving, Choices(), sink);
    ASSERT_TRUE(accepted);
    EXPECT_FALSE(accepted->figure.canDrag);
}

// Single letters from a to v name slots 1 to 14. Any other text, including x, a two-letter name or
// an empty string, gives 0.
TEST(ParameterSlotOfLetter, NamesTheFourteenParameters) {
    EXPECT_EQ(ParameterSlotOfLetter(u"a"), 1);
    EXPECT_EQ(ParameterSlotOfLetter(u"t"), 12);
    EXPECT_EQ(ParameterSlotOfLetter(u"v"), 14);
    EXPECT_EQ(ParameterSlotOfLetter(u"x"), 0);
    EXPECT_EQ(ParameterSlotOfLetter(u"tt"), 0);
    EXPECT_EQ(ParameterSlotOfLetter(u""), 0);
}

}  // namespace
}  // namespace vortan
