#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>

namespace app_tests {

/// A behaviour for the driver's tests: an operation of every argument kind, each leaving its trace in a
/// reflected field, plus the lifecycle steps and the input it saw.
class Probe : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "Probe";
    static void describe(engine::ClassBuilder<Probe>& b);

    int count = 0;
    std::string note;
    float speed = 0.0f;
    bool flag = false;
    engine::Vec2 aim{0.0f};
    engine::Ref<engine::GameObject> target;
    bool awoken = false;
    bool started = false;
    int updates = 0;
    int downs = 0;
    bool held = false;
    float h = 0.0f;
    float v = 0.0f;

    void awake() override { awoken = true; }
    void start() override { started = true; }
    void update() override;

    void addOne() { ++count; }
    void add(int n) { count += n; }
    void setNote(const std::string& text) { note = text; }
    void setSpeed(float s) { speed = s; }
    void setFlag(bool f) { flag = f; }
    void setAim(engine::Vec2 a) { aim = a; }
    void setTarget(engine::GameObject* o) { target = o; }
    /// Asks the native side for a video; a failure is logged.
    void ask();
    void say(const std::string& text);
    void travel(const std::string& scene);
    void callMsg(const std::string& text) { note = "callMsg:" + text; }
};

} // namespace app_tests
