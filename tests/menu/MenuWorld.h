#pragma once

#include "engine/core/World.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/headless/ScriptedNativeActivity.h"

#include <string>
#include <vector>

namespace menu_tests {

/// A world on the menu fixture content (tests/menu/fixtures/content), with settings kept in memory, a
/// scripted native side, recorded audio and a receiver of native answers. The log is kept quiet.
class MenuWorld {
public:
    explicit MenuWorld(std::uint64_t seed = 1);

    /// Loads the fixture's menu scene; its creation steps have run, its first-frame steps have not.
    void loadMenu();
    void frame(float dt = 1.0f / 60.0f) { world->frame(dt); }

    /// The object of that name (active first), or a path below it: "rewardWindow2/b_nothx".
    engine::GameObject& object(const std::string& name) const;
    template <class T> T& component(const std::string& name) const {
        T* c = object(name).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + name);
        return *c;
    }
    /// A list of `count` prototypes named base0, base1, ... as the template lists hold them.
    std::vector<engine::Ref<engine::GameObject>> templates(const std::string& base, int count);

    int getInt(const std::string& key) const { return world->settings().getInt(key); }
    void setInt(const std::string& key, int value) const { world->settings().setInt(key, value); }
    /// The native calls as "method(argument)", since the last take.
    std::vector<std::string> takeCalls() const;
    /// The sound objects played, since the last take.
    std::vector<std::string> takeSounds() const;
    /// Whether any log line contains the text.
    bool logged(const std::string& text) const;

    platform::ScriptedNativeActivity* native = nullptr;
    platform::RecordingAudio* audio = nullptr;
    std::unique_ptr<engine::World> world;
};

} // namespace menu_tests
