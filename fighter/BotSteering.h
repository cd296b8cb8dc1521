#pragma once

#include <vector>

namespace engine {
class GameObject;
class World;
} // namespace engine

class Controll;

/// A bot's controller: every frame it chooses what its fighter goes for (an item near it, a waypoint, while
/// armed now and then the nearest unarmed fighter), picks another waypoint when a wall is in the way, runs at
/// the target and asks for a dash at random intervals. It writes the commands the player's stick writes
/// (`Controll::MovePlayer`, the run flag, `stopMove`). Its state is the fighter's own record (`botTarget`,
/// `timerHoldTarget`, `timerRaycast`, `slashTimer`, `attackRandom`), so a copied fighter steers on from where
/// its original was; a BotSteering itself lives for one step.
class BotSteering {
public:
    /// `scan` is the fighter's buffer for the tag scans, reused so that they allocate nothing in a match.
    BotSteering(Controll& fighter, std::vector<engine::GameObject*>& scan);

    /// One frame of steering, `frameTime` seconds long.
    void steer(float frameTime);

private:
    /// Whether any armed fighter is in the match; each one seen draws a new hold time.
    bool scanArmedFighters();
    /// Makes the last item within reach the target.
    void scanItems();
    /// A random waypoint as the target; none in the arena keeps the target there is.
    void pickPivot();
    void chaseNearestUnarmed();
    /// Without a target, asks for a new one; with a wall in its way, tries other waypoints.
    void avoidWalls();
    /// Whether a wall stands within a short distance on the way to the target.
    bool wayBlocked() const;

    Controll& fighter_;
    engine::World& world_;
    std::vector<engine::GameObject*>& scan_;
};
