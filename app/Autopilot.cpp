#include "app/Autopilot.h"

#include "app/MatchWatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsBackend.h"
#include "fighter/Controll.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"
#include "platform/headless/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

/// Unarmed, armed fighters nearer than this are run away from.
constexpr float kDangerRange = 7.0f;
/// Unarmed and fleeing, a dash away is taken when an armed fighter comes this near.
constexpr float kPanicRange = 3.0f;
/// A weapon is run for through danger when the player is this much nearer to it than any armed fighter.
constexpr float kHeadStart = 1.0f;
/// A dash at a fighter is taken from this near; it covers a few body lengths.
constexpr float kPushRange = 3.5f;
constexpr float kStrikeRange = 4.5f;
/// Power-ups count as this much farther than weapons when choosing an item.
constexpr float kPowerUpDetour = 1.6f;
/// A dash goes along the fighter's facing: only taken when it points this close to the goal.
constexpr float kAimCosine = 0.9f;
constexpr float kWallLook = 2.5f;
constexpr float kWallStepDegrees = 35.0f;
constexpr int kWallSteps = 4;
/// The height of the wall test ray: inside the fighter's body, below the top of every wall.
constexpr float kRayHeight = 0.9f;

float flatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

bool isWeapon(const std::string& name) {
    for (int k = 0; k < contract::item::weaponCount; ++k)
        if (name == contract::item::names[k]) return true;
    return false;
}

/// The distance from `point` to the nearest armed fighter other than `self`.
float nearestArmed(const MatchWatcher& watch, const engine::GameObject& self, const engine::Vec3& point) {
    float nearest = std::numeric_limits<float>::max();
    for (const MatchWatcher::Fighter& f : watch.fighters()) {
        const engine::GameObject* o = f.object.get();
        if (f.alive && o && o != &self && f.record.get() && o->tag() == contract::tag::Enemy)
            nearest = std::min(nearest, flatDistance(point, o->transform().position()));
    }
    return nearest;
}

engine::Vec2 rotated(engine::Vec2 v, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

void Autopilot::hold(engine::Vec2 direction) {
    const float longest = std::max(std::abs(direction.x), std::abs(direction.y));
    if (longest > 0) direction /= longest;
    input_.setAxes(std::clamp(direction.x, -1.0f, 1.0f), std::clamp(direction.y, -1.0f, 1.0f));
    if (!held_) input_.setPointer(true);
    held_ = true;
}

void Autopilot::release() {
    input_.setAxes(0, 0);
    if (held_) input_.setPointer(false);
    held_ = false;
}

void Autopilot::tap() {
    if (held_) release();
    else {
        input_.setAxes(0, 0);
        input_.setPointer(true);
        held_ = true;
    }
}

void Autopilot::steer(engine::World& world, const MatchWatcher& watch) {
    const GameManager* gm = watch.manager();
    const MatchWatcher::Fighter* mine = watch.player();
    const engine::GameObject* self = mine ? mine->object.get() : nullptr;
    const Controll* me = mine ? mine->record.get() : nullptr;
    if (gm && gm->tutorial && gm->tutorStage == GameManager::kTutorWaitTouch) {
        tap(); // the first touch releases the tutorial's air box
        return;
    }
    if (!gm || !self || !me || !me->startPlay) {
        release();
        return;
    }
    const Goal goal = gm->tutorial ? tutorialGoal(world, watch, *me) : matchGoal(world, watch, *self, *me);
    if (!goal.set) {
        release();
        return;
    }
    const engine::Vec3 at = self->transform().position();
    engine::Vec2 wanted(goal.point.x - at.x, goal.point.z - at.z);
    if (goal.away) wanted = -wanted;
    const float distance = glm::length(wanted);
    if (distance < 1e-3f) {
        hold(engine::Vec2(0.0f));
        return;
    }
    wanted /= distance;
    const engine::Vec3 facing = self->transform().forward();
    const bool aimed = glm::dot(glm::normalize(engine::Vec2(facing.x, facing.z) + 1e-6f), wanted) > kAimCosine;
    if (goal.dashWhenNear && held_ && distance < goal.dashRange && aimed && me->dashReady() && me->stunOver()) {
        release(); // a release is a stop request, and a dash when the cooldown allows
        return;
    }
    hold(aroundWalls(world, at, wanted));
}

Autopilot::Goal Autopilot::tutorialGoal(engine::World& world, const MatchWatcher& watch, const Controll& me) const {
    Goal goal;
    const GameManager* gm = watch.manager();
    const engine::GameObject* enemy = gm->EnemyTutor.get();
    if (me.armed() && enemy && enemy->activeInHierarchy()) {
        goal.point = enemy->transform().position();
        goal.set = true;
        return goal;
    }
    // Until the opponent comes, the hint asks for the knife: the one the air box left, or where the
    // pointer shows until it lands.
    for (engine::GameObject* item : world.findWithTag(contract::tag::Item))
        if (item->name() == contract::item::Knife) {
            goal.point = item->transform().position();
            goal.set = true;
            return goal;
        }
    if (const engine::GameObject* arrow = gm->arrowWeapon.get(); arrow && arrow->activeInHierarchy()) {
        goal.point = arrow->transform().position();
        goal.set = true;
    }
    return goal;
}

Autopilot::Goal Autopilot::matchGoal(engine::World& world, const MatchWatcher& watch, const engine::GameObject& self,
                                     const Controll& me) const {
    Goal goal;
    const engine::Vec3 at = self.transform().position();
    const bool armed = me.armed();
    float nearestPrey = std::numeric_limits<float>::max();
    const engine::GameObject* prey = nullptr;
    engine::Vec2 threat(0.0f);
    float nearestThreat = std::numeric_limits<float>::max();
    for (const MatchWatcher::Fighter& f : watch.fighters()) {
        const engine::GameObject* o = f.object.get();
        if (!f.alive || o == &self || !o || !f.record.get()) continue;
        const engine::Vec3 p = o->transform().position();
        const float d = flatDistance(at, p);
        if (o->tag() == contract::tag::Player) {
            if (d < nearestPrey) {
                nearestPrey = d;
                prey = o;
            }
        } else if (o->tag() == contract::tag::Enemy && d < kDangerRange) {
            // Nearer threats weigh more.
            threat += engine::Vec2(p.x - at.x, p.z - at.z) / std::max(d * d, 0.01f);
            nearestThreat = std::min(nearestThreat, d);
        }
    }
    if (armed) {
        if (prey) { goal = {prey->transform().position(), true, false, true, kStrikeRange}; }
        return goal;
    }
    // The nearest item worth the way, weapons first; a weapon the player reaches before any armed
    // fighter is worth it even with that fighter near.
    const engine::GameObject* best = nullptr;
    float bestItem = std::numeric_limits<float>::max();
    bool bestBeatsThreats = false;
    for (engine::GameObject* item : world.findWithTag(contract::tag::Item)) {
        const engine::Vec3 p = item->transform().position();
        const bool weapon = isWeapon(item->name());
        const float d = flatDistance(at, p) * (weapon ? 1.0f : kPowerUpDetour);
        if (d >= bestItem) continue;
        bestItem = d;
        best = item;
        bestBeatsThreats = weapon && flatDistance(at, p) + kHeadStart < nearestArmed(watch, self, p);
    }
    const bool threatened = nearestThreat < kDangerRange && glm::length(threat) > 0;
    if (threatened && !(bestBeatsThreats && nearestThreat > kPanicRange)) {
        const engine::Vec2 toward = glm::normalize(threat);
        goal = {at + engine::Vec3(toward.x, 0, toward.y), true, true, true, nearestThreat < kPanicRange ? 2.0f : 0.0f};
        return goal;
    }
    if (best) goal = {best->transform().position(), true, false, false, 0.0f};
    if (goal.set) return goal;
    if (prey) goal = {prey->transform().position(), true, false, true, kPushRange};
    return goal;
}

engine::Vec2 Autopilot::aroundWalls(engine::World& world, const engine::Vec3& from, engine::Vec2 wanted) {
    static const std::uint32_t walls = 1u << engine::Layers::fromName(contract::layer::Wall);
    const engine::Vec3 origin(from.x, kRayHeight, from.z);
    const auto free = [&](engine::Vec2 d) {
        return !world.physics().raycast(origin, engine::Vec3(d.x, 0, d.y), kWallLook, walls).has_value();
    };
    if (free(wanted)) return wanted;
    for (int step = 1; step <= kWallSteps; ++step)
        for (int sign : {side_, -side_}) {
            const engine::Vec2 d = rotated(wanted, static_cast<float>(sign * step) * kWallStepDegrees);
            if (free(d)) {
                side_ = sign;
                return d;
            }
        }
    return wanted;
}

} // namespace app
