/*
 * Checks a scripted input whose pointer and axes are set by code and read back one poll at a time.
 * Pointer changes made between two polls are queued, and each poll reports at most one of them, so
 * a quick click is not lost. Axis values are no queue: they hold until they are replaced, and a
 * rejected pair leaves the old one in force.
 */
#include "platform/headless/ScriptedInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::ScriptedInput;

namespace {

/// One poll as a short word: "d+" went down and is held, "u-" was released, "+" held, "-" up.
std::string describe(const engine::InputState& s) {
    // Edges come before the level, so a poll that reported a press and a release together would
    // read "du" and match no expected word.
    std::string word;
    if (s.pointerDown) word += 'd';
    if (s.pointerUp) word += 'u';
    word += s.pointerHeld ? '+' : '-';
    return word;
}

struct PointerScript {
    const char* name;
    /// D presses, U releases, P polls.
    const char* steps;
    // One expected word for each P in the steps.
    std::vector<std::string> polls;
};

void PrintTo(const PointerScript& s, std::ostream* os) { *os << s.name << " (" << s.steps << ")"; }

class ScriptedPointerTest : public ::testing::TestWithParam<PointerScript> {};

TEST_P(ScriptedPointerTest, EveryEdgeIsSeenOncePerPollInOrder) {
    ScriptedInput input;
    std::vector<std::string> seen;
    // Presses and releases return nothing to look at; only a P adds to what was seen, so the
    // result depends purely on how the changes spread over the polls.
    for (const char* step = GetParam().steps; *step != '\0'; ++step) {
        if (*step == 'D') input.setPointer(true);
        if (*step == 'U') input.setPointer(false);
        if (*step == 'P') seen.push_back(describe(input.poll()));
    }
    EXPECT_EQ(seen, GetParam().polls);
}

// In "DUDUPPPPP" four changes wait before the first poll, so the polls give d+, u-, d+, u- and the
// fifth finds the pointer at rest. In "UPDUUP" the first U changes nothing, and the last poll
// shows only the press, because its release is still queued when the script ends.
INSTANTIATE_TEST_SUITE_P(
    Edges, ScriptedPointerTest,
    ::testing::Values(PointerScript{"Untouched", "PP", {"-", "-"}},
                      PointerScript{"PressIsHeldUntilReleased", "DPPP", {"d+", "+", "+"}},
                      PointerScript{"ReleaseOnALaterPoll", "DPUPP", {"d+", "u-", "-"}},
                      PointerScript{"PressAndReleaseBetweenPolls", "DUPPP", {"d+", "u-", "-"}},
                      PointerScript{"ReleaseAndPressBetweenPolls", "DPUDPPP", {"d+", "u-", "d+", "+"}},
                      PointerScript{"TwoClicksBetweenPolls", "DUDUPPPPP", {"d+", "u-", "d+", "u-", "-"}},
                      PointerScript{"PressWhilePressedIsNothing", "DPDPUP", {"d+", "+", "u-"}},
                      PointerScript{"ReleaseWhileUpIsNothing", "UPDUUP", {"-", "d+"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ScriptedInputAxes, HoldUntilChangedAndRejectValuesOutOfRange) {
    ScriptedInput input;
    // Both values are exact in binary, so they can be compared with plain equality.
    input.setAxes(-1.0f, 0.25f);
    for (int i = 0; i < 2; ++i) {
        const auto state = input.poll();
        EXPECT_EQ(state.horizontal, -1.0f);
        EXPECT_EQ(state.vertical, 0.25f);
    }

    struct Bad {
        float h, v;
        const char* axis;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each pair has one bad axis and a valid 0 on the other. The valid half must not be taken over
    // either, which is why both axes are checked for their old values after the throw.
    for (const Bad& bad : {Bad{1.01f, 0.0f, "Horizontal"}, Bad{0.0f, -1.5f, "Vertical"}, Bad{nan, 0.0f, "Horizontal"},
                           Bad{0.0f, std::numeric_limits<float>::infinity(), "Vertical"}}) {
        try {
            input.setAxes(bad.h, bad.v);
            ADD_FAILURE() << "accepted " << bad.h << ", " << bad.v;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(bad.axis), std::string::npos) << error.what();
        }
        const auto state = input.poll();
        EXPECT_EQ(state.horizontal, -1.0f);
        EXPECT_EQ(state.vertical, 0.25f);
    }
}

} // namespace
