#pragma once

#include "engine/core/World.h"
#include "engine/services/MemorySettingsStore.h"
#include "fighter/Controll.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/headless/ScriptedInput.h"

#include <cstdint>
#include <string>
#include <vector>

class GameManager;
class CameraMovement;

namespace testing_support {

/// A small arena on Bullet physics for fighter tests: a floor, every sound object, a fighter template with
/// every child a fighter has, and short ways to add walls, waypoints, items, a manager and a camera.
/// One physics step of 0.02 s per frame; the random generator has a fixed seed.
class FighterScene {
public:
    static constexpr float kStep = 0.02f;
    static constexpr float kPlayerSpeed = 10.0f;
    static constexpr float kAttackDelay = 2.0f;
    static constexpr float kAttackMoveMax = 0.3f;
    /// Height of a fighter's root standing on the floor.
    static constexpr float kStandHeight = 1.5f;

    explicit FighterScene(std::uint64_t seed = 7);

    engine::World& world() { return world_; }
    void run(int frames);
    void runFor(float seconds) { run(static_cast<int>(seconds / kStep + 0.5f)); }

    /// "GameManager" holding the hats, the gun models and the effects. Its own match steps are kept off, so
    /// that it only answers the fighters.
    GameManager* addManager(bool inMenu = true);
    /// A copy of the fighter template, set up on the next frame. Bots have `Bot` set as the manager sets it.
    Controll* spawnFighter(const engine::Vec3& groundPosition, bool bot);
    /// What the manager does when play begins.
    static void startPlay(Controll& fighter);

    engine::GameObject* wall(const engine::Vec3& position, const engine::Vec3& size);
    engine::GameObject* pivot(const engine::Vec3& groundPosition);
    engine::GameObject* item(const std::string& name, const engine::Vec3& groundPosition);
    CameraMovement* addCamera(float viewSize);
    /// The pick-up message label "t_itemUp" on its panel.
    engine::GameObject* addPickUpLabel();
    /// The kill-streak label "t_doubleKill".
    engine::GameObject* addStreakLabel();
    /// The object's child (or path of children) with that name.
    static engine::GameObject* child(engine::GameObject& root, const std::string& path);
    /// The sound objects played and stopped since the last call, as "play s_x" / "stop s_x".
    std::vector<std::string> sounds();

    engine::GameObject* fighterTemplate() { return fighterTemplate_; }
    std::vector<engine::GameObject*> hats;
    std::vector<engine::GameObject*> guns;
    std::vector<engine::GameObject*> effects;

    platform::ScriptedInput* input = nullptr;
    platform::RecordingAudio* audio = nullptr;
    engine::MemorySettingsStore* settings = nullptr;

private:
    /// Fills the double pointers above, which are declared, and so set, before the world.
    engine::Services services();
    engine::GameObject* makeFighterTemplate();
    engine::GameObject* prototype(const std::string& name, engine::GameObject* parent = nullptr);

    engine::World world_;
    engine::GameObject* fighterTemplate_ = nullptr;
};

} // namespace testing_support
