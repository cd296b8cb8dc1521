#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

/// What an arena scene needs to play, checked when its files are loaded, before it replaces the current
/// scene. An arena is a scene whose manager (a GameManager not in menu mode) is among its objects. It needs
/// the objects the manager finds by name; respawn points, or else (the tutorial) the fighter placed as the
/// player and the tutorial's objects; drop zones when it drops items; a positive, finite run speed; and the
/// templates the manager spawns. Any other scene passes.
class ArenaSceneCheck {
public:
    /// Above this a fighter crosses an arena in a few frames.
    static constexpr float kMaxPlayerSpeed = 100.0f;

    /// What is wrong with the scene whose prototype roots these are, one text each; empty when it can play.
    static std::vector<std::string> problems(const std::vector<engine::GameObject*>& roots);
};
