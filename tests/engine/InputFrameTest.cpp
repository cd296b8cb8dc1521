// Input is read once a frame: its physics steps and its frame update see the same pointer edges.
#include "StepRecorder.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

using engine::InputState;
using testing_support::StepRecorder;

/// Hands out one prepared state per poll.
class QueuedInput : public engine::InputSource {
public:
    // Must be filled before the source is moved into the services; each poll then uses up one
    // entry.
    std::vector<InputState> states;
    InputState poll() override {
        // After the last entry each poll gives a default state, so extra frames do not read past
        // the end.
        if (next_ >= states.size()) return {};
        return states[next_++];
    }

private:
    std::size_t next_ = 0;
};

// Writes the edges as three places for down, held and up, with "-" for one that is not set: a
// fresh press reads "DH-".
std::string edges(const engine::Input& input) {
    return std::string(input.pointerDown() ? "D" : "-") + (input.pointerHeld() ? "H" : "-") +
           (input.pointerUp() ? "U" : "-");
}

TEST(InputFrame, PhysicsStepsAndUpdateOfAFrameSeeTheSameEdgesAndAxes) {
    auto input = std::make_unique<QueuedInput>();
    // The flags stand in the order held, down, up, so {true, false, false} reads "-H-".
    input->states = {
        {true, true, false, {}, 0.5f, -2.0f},  // pressed this frame; an axis past its end
        {true, false, false, {}, 0.5f, -2.0f}, // held
        {false, false, true, {}, 0.0f, 0.0f},  // released
    };
    engine::Services services;
    services.input = std::move(input);
    engine::World world(std::move(services));
    std::vector<std::string> seen;
    auto* o = world.createObject("reader");
    // Kept inactive until both callbacks are set, so no step can run without them.
    o->setActive(false);
    auto* r = o->addComponent<StepRecorder>();
    r->onFixed = [&](StepRecorder&) { seen.push_back("fixed " + edges(world.input())); };
    r->onUpdate = [&](StepRecorder&) {
        seen.push_back("update " + edges(world.input()) + " " + std::to_string(world.input().axis("Horizontal")) + " " +
                       std::to_string(world.input().axis("Vertical")) + " " +
                       std::to_string(world.input().axis("Other")));
    };
    o->setActive(true);
    for (int i = 0; i < 3; ++i) world.frame(0.04f); // two physics steps a frame
    // Three entries a frame. If input were polled for each physics step, the second "fixed" entry
    // would already read "-H-". The axis value -2 is limited to -1, and an unknown axis name gives
    // 0.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "fixed DH-",
                        "fixed DH-",
                        "update DH- 0.500000 -1.000000 0.000000",
                        "fixed -H-",
                        "fixed -H-",
                        "update -H- 0.500000 -1.000000 0.000000",
                        "fixed --U",
                        "fixed --U",
                        "update --U 0.000000 0.000000 0.000000",
                    }));
}

} // namespace
