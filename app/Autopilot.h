#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace platform {
class ScriptedInput;
}

class Controll;

namespace app {

class MatchWatcher;

/// Plays the player's fighter to win, through the input service only: the joystick axes and the
/// pointer, as a person's input arrives. It reads the game (positions, tags, the fighter records, the
/// walls by ray) but changes nothing in it.
///
/// Armed, it hunts the nearest unarmed fighter. Unarmed, it keeps away from armed fighters near it,
/// goes for the nearest item (weapons first), and otherwise dashes into the nearest unarmed fighter to
/// push it. It steers around walls by trying directions to either side. In the tutorial it follows the
/// hints: a first touch, the knife, then the opponent.
class Autopilot {
public:
    explicit Autopilot(platform::ScriptedInput& input) : input_(input) {}

    /// Sets the input for the next frame from the game as it is now.
    void steer(engine::World& world, const MatchWatcher& watch);

private:
    struct Goal {
        engine::Vec3 point{0.0f};
        bool set = false;
        bool away = false; ///< run away from the point instead of to it
        bool dashWhenNear = false;
        float dashRange = 0.0f;
    };

    Goal tutorialGoal(engine::World& world, const MatchWatcher& watch, const Controll& me) const;
    Goal matchGoal(engine::World& world, const MatchWatcher& watch, const engine::GameObject& self,
                   const Controll& me) const;
    /// The first direction near `wanted` that no wall blocks within a short distance.
    engine::Vec2 aroundWalls(engine::World& world, const engine::Vec3& from, engine::Vec2 wanted);
    void hold(engine::Vec2 direction);
    void release();
    void tap();

    platform::ScriptedInput& input_;
    bool held_ = false;
    /// The side tried first when a wall is in the way; it keeps the last side that worked, so the
    /// fighter does not swing from one side to the other.
    int side_ = 1;
};

} // namespace app
