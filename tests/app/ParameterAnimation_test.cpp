/*
 * Drives ParameterAnimation over a loaded sample: the animated parameter follows the parsed range
 * frame by frame, other free synchronised parameters take their own steps, and the range is
 * clipped to what the figures using the parameter allow.
 */
#include "app/ParameterAnimation.h"

#include <gtest/gtest.h>

#include <set>

#include "formula/TokenTable.h"
#include "panel/ParameterStepping.h"

namespace vortan {
namespace {

class NameLog final : public DocumentObserver {
public:
    // A set, so a parameter reported on several frames counts once.
    void NameChanged(int tokenCode) override { names.insert(tokenCode); }
    std::set<int> names;
};

struct Project {
    SilentMessages messages;
    Session session{messages};
    NameLog log;

    explicit Project(const char* sample) {
        InitTokenTables();
        EXPECT_TRUE(session.Open(std::string(VORTAN_SAMPLE_DIR "/") + sample + ".vt3"));
        session.SetDrawingSize(320, 240);
        // The log is added after opening and sizing, so only changes made by the test are
        // recorded.
        session.observers.Add(&log);
    }
    // Runs before any member is destroyed, so the log leaves the session's observers while both
    // still exist.
    ~Project() { session.observers.Remove(&log); }
    Tparam& Param(char16_t letter) { return session.doc.Params(static_cast<int>(Slot(letter))); }
    // Slots count from 1: the letter's index in kParameterLetters plus one; a letter not in it
    // gives npos + 1, which wraps to 0.
    static std::size_t Slot(char16_t letter) { return std::u16string(kParameterLetters).find(letter) + 1; }
};

AnimationRange Range(const char* text) {
    std::string message;
    // The parsed result is dereferenced unchecked, so callers pass only texts that parse; the
    // message is dropped.
    return *ParseAnimationRange(text, message);
}

// As the held button: every other free synchronised parameter takes a step of its own per frame.
TEST(ParameterAnimationTest, SynchronisedParametersStepWithTheAnimation) {
    Project p("helix");
    p.Param(u'a').xsync = true;
    Tparam& b = p.Param(u'b');
    b = {1, true, 0.5L, true, true};
    Tparam& c = p.Param(u'c');
    c = {1, true, 2, false, true};  // multiplicative
    Tparam& d = p.Param(u'd');
    d = {1, true, 0.5L, true, false};  // fixed
    Tparam& k = p.Param(u'k');
    k = {1, false, 0.5L, true, true};  // not synchronised
    // "a=0:1:5" takes a from 0 to 1 over frames 0 to 4, so after Step(4) a is 1.
    ParameterAnimation animation(p.session, Range("a=0:1:5"));
    animation.SetFirstValue();
    // Four steps: b adds 0.5 each time, 1 + 4 × 0.5 = 3; c doubles, 1 × 2^4 = 16; d is fixed and k
    // is not synchronised, so both stay 1.
    for (int frame = 1; frame < 5; ++frame) animation.Step(frame);
    EXPECT_EQ(p.Param(u'a').value, 1);
    EXPECT_EQ(b.value, 3);
    EXPECT_EQ(c.value, 16);
    EXPECT_EQ(d.value, 1);
    EXPECT_EQ(k.value, 1);
    // Only a, b and c changed, so the codes of slots 1 to 3 are the only names reported.
    EXPECT_EQ(p.log.names, (std::set<int>{ParameterCode(1), ParameterCode(2), ParameterCode(3)}));
}

TEST(ParameterAnimationTest, ValuesStayWithinTheFiguresTheParameterDrives) {
    Project p("helix");  // t runs the helix from 0 to 4 pi and the saddle from -2 to 2
    // Asking for -1 to 10 gives First 0 and Last 2, the overlap of the helix's 0 to 4π and the
    // saddle's -2 to 2; Step(2) of three frames reaches Last.
    ParameterAnimation animation(p.session, Range("t=-1:10:3"));
    EXPECT_EQ(animation.First(), 0);
    EXPECT_EQ(animation.Last(), 2);
    animation.SetFirstValue();
    EXPECT_EQ(p.Param(u't').value, 0);
    animation.Step(2);
    EXPECT_EQ(p.Param(u't').value, 2);
}

}  // namespace
}  // namespace vortan
