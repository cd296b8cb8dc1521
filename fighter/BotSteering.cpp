/*
 * Steers a bot for one frame by rewriting its target and hold time and then commanding a run.
 * Target choices go from weak to strong, because a later one overwrites an earlier one: a near
 * item, a random waypoint, an unarmed fighter to chase, a way around a wall. The hold timer runs
 * down here by frame time; the scan, dash and stun timers run down in the fighter's fixed step.
 * The tag scans share one buffer, so a scan's results last until the next.
 */
#include "fighter/BotSteering.h"

#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "fighter/Controll.h"
#include "fighter/FighterTuning.h"
#include "match/SceneContract.h"

using namespace tuning::fighter;

namespace {

/// Farther than any fighter the nearest-unarmed chase may pick.
constexpr float kNoChaseYet = 9999.0f;

} // namespace

BotSteering::BotSteering(Controll& fighter, std::vector<engine::GameObject*>& scan)
    : fighter_(fighter), world_(fighter.world()), scan_(scan) {}

void BotSteering::steer(float frameTime) {
    Controll& f = fighter_;
    f.timerHoldTarget -= frameTime;
    // A dash keeps its course: the hold time still runs down, but no target is chosen until it
    // ends.
    if (f.am_temp >= 0.0f) return;

    bool armedSeen = false;
    // Nothing moves during the steering: positions read once serve the whole frame.
    const engine::Vec3 here = f.transform().position();
    engine::GameObject* const heldTarget = f.botTarget.get();
    const engine::Vec3 heldTargetAt = heldTarget ? heldTarget->transform().position() : here;
    if (heldTarget && glm::distance(heldTargetAt, here) < kArrivalDistance) f.timerHoldTarget = -1.0f;
    else if (f.timerHoldTarget > kWatchArmedAbove) armedSeen = scanArmedFighters();

    if (!armedSeen && f.timerRaycast < 0.0f) scanItems();

    if (f.timerHoldTarget < 0.0f) {
        pickPivot();
        f.timerHoldTarget = f.armed() ? world_.random().range(kHoldArmedMin, kHoldArmedMax)
                                      : world_.random().range(kHoldUnarmedMin, kHoldUnarmedMax);
        f.attackRandom = world_.random().range(-1, 2);
        if (f.attackRandom == 1 && f.armed()) chaseNearestUnarmed();
    }

    if (f.timerRaycast < 0.0f) {
        // Reset after the item scan above, which waits for the same timer; resetting it earlier
        // would keep items from being found.
        f.timerRaycast = kScanInterval;
        avoidWalls();
    }

    engine::GameObject* const target = f.botTarget.get();
    if (f.am_temp < 0.0f && target && f.stunOver()) {
        if (f.slashTimer < 0.0f) {
            // Dashes come through the stop request, which the next fixed step turns into a dash if
            // the cooldown allows.
            f.stopMove = true;
            if (f.iAttack < 0.0f) f.slashTimer = world_.random().range(kDashTryUnarmedMin, kDashTryUnarmedMax);
            if (f.armed()) f.slashTimer = world_.random().range(kDashTryArmedMin, kDashTryArmedMax);
        }
        const engine::Vec3 to = (target == heldTarget ? heldTargetAt : target->transform().position()) - here;
        f.MovePlayer(engine::Vec2(to.x, to.z));
        f.setFlag(contract::anim::Run, true);
    }
}

bool BotSteering::scanArmedFighters() {
    world_.findWithTag(contract::tag::Enemy, scan_);
    for (std::size_t i = 0; i < scan_.size(); ++i)
        fighter_.timerHoldTarget = world_.random().range(kHoldWatchedMin, kHoldWatchedMax);
    return !scan_.empty();
}

void BotSteering::scanItems() {
    world_.findWithTag(contract::tag::Item, scan_);
    const engine::Vec3 here = fighter_.transform().position();
    for (engine::GameObject* item : scan_)
        if (glm::distance(item->transform().position(), here) < kItemScanDistance) fighter_.botTarget = item;
}

void BotSteering::pickPivot() {
    if (fighter_.pivots.empty()) return;
    // Needs pivotCount equal to pivots.size(), as the draw is bounded by the count alone.
    fighter_.botTarget = fighter_.pivots[static_cast<std::size_t>(world_.random().range(0, fighter_.pivotCount))];
}

void BotSteering::chaseNearestUnarmed() {
    world_.findWithTag(contract::tag::Player, scan_);
    const engine::Vec3 here = fighter_.transform().position();
    float best = kNoChaseYet;
    for (engine::GameObject* other : scan_) {
        const float distance = glm::distance(other->transform().position(), here);
        // Its own object would win at distance 0. If nobody qualifies, the waypoint just picked
        // stays.
        if (distance < best && other != &fighter_.gameObject()) {
            fighter_.botTarget = other;
            best = distance;
        }
    }
}

void BotSteering::avoidWalls() {
    if (!fighter_.botTarget) {
        // The pick for this frame is already past, so the new target comes next frame.
        fighter_.timerHoldTarget = -1.0f;
        return;
    }
    if (!wayBlocked()) return;
    // If every pick is blocked, the last one stays the target for the hold time drawn below.
    for (int pick = 0; pick < kWallPicks; ++pick) {
        pickPivot();
        if (!wayBlocked()) break;
    }
    fighter_.timerHoldTarget = world_.random().range(kHoldAfterWallMin, kHoldAfterWallMax);
}

bool BotSteering::wayBlocked() const {
    const engine::GameObject* target = fighter_.botTarget.get();
    if (!target) return false;
    const engine::Vec3 from = fighter_.transform().position();
    const engine::Vec3 to = target->transform().position() - from;
    const float length = glm::length(to);
    // Standing on the target leaves no direction, and the division below would be by zero.
    if (length <= 0.0f) return false;
    static const std::uint32_t wallMask = engine::Layers::mask(engine::Layers::fromName(contract::layer::Wall));
    return world_.physics().raycast(from, to / length, kWallRayLength, wallMask).has_value();
}
