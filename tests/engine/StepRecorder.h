/*
 * Gives tests a behaviour that leaves a trace of the calls it receives. The step overrides go
 * through one helper, which writes the entry and then runs the action set for that step; contacts
 * do the same with an entry that also names the other object. All instances write to the same
 * journal, so its order is the order of calls across objects.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/ClassBuilder.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

/// A behaviour that writes "label:step" into one shared journal for every step it gets, and can run an
/// action in any step, so tests can check the order of a frame.
class StepRecorder : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "StepRecorder";
    static void describe(engine::ClassBuilder<StepRecorder>& b) {
        // Only the data fields and the two ops are described; the actions are C++ functions that
        // tests set directly.
        b.field("label", &StepRecorder::label)
            .field("target", &StepRecorder::target)
            .field("others", &StepRecorder::others)
            .op("Ping", &StepRecorder::ping)
            .op("Echo", &StepRecorder::echo);
    }

    // Lives until the program ends, so entries outlast a world and carry over into the next test
    // unless it is cleared.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> entries;
        return entries;
    }

    // Read when an entry is written, so it must be set before the object wakes, or the entry is
    // just ":awake".
    std::string label;
    engine::Ref<engine::GameObject> target;
    std::vector<engine::Ref<engine::GameObject>> others;
    using Action = std::function<void(StepRecorder&)>;
    Action onAwake, onStart, onFixed, onUpdate, onLate, onDestroyed, onContact;

    void awake() override { step("awake", onAwake); }
    void start() override { step("start", onStart); }
    void fixedUpdate() override { step("fixed", onFixed); }
    void update() override { step("update", onUpdate); }
    void lateUpdate() override { step("late", onLate); }
    void onDestroy() override { step("destroy", onDestroyed); }
    void onCollisionStay(const engine::Collision& c) override {
        journal().push_back(label + ":contact:" + (c.gameObject ? c.gameObject->name() : "?"));
        if (onContact) onContact(*this);
    }
    void ping() { journal().push_back(label + ":ping"); }
    void echo(const std::string& text) { journal().push_back(label + ":echo:" + text); }

private:
    // The entry comes first, so whatever the action causes is listed after it, and the entry stays
    // even if the action throws.
    void step(const char* name, const Action& action) {
        journal().push_back(label + ":" + name);
        if (action) action(*this);
    }
};

} // namespace testing_support
