// Controll: running, dashing, the player's input and the bots' steering.
#include "fighter/Controll.h"

#include "engine/components/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "match/SceneContract.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kDashMass = 10.0f;
constexpr float kPlayerMass = 2.0f;
constexpr float kBotMass = 1.0f;
/// The player's stick is scaled up so that a small deflection already runs at full speed.
constexpr float kStickGain = 100.0f;
constexpr float kArrivalDistance = 1.0f;
constexpr float kItemScanDistance = 5.5f;
constexpr float kWallRayLength = 2.0f;
constexpr int kWallPicks = 15;
constexpr float kScanInterval = 0.3f;
constexpr float kNoChaseYet = 9999.0f;

float lerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}

} // namespace

void Controll::fixedUpdate() {
    const float step = world().time().fixedDeltaTime();
    countDownTimers(step);
    if (stunTimer < 0.0f && flag(contract::anim::Stun)) setFlag(contract::anim::Stun, false);
    endTimedEffects();
    armedState();
    if (!Bot) playerInput();
    stopRequest();
    dashMotion(step);
}

void Controll::countDownTimers(float step) {
    ad_temp += step;
    am_temp -= step;
    iAttack -= step;
    iSpeed -= step;
    iShield -= step;
    iJetpack -= step;
    if (iCamera != kCameraRestored) iCamera -= step;
    stunTimer -= step;
    slashTimer -= step;
    timerRaycast -= step;
}

void Controll::playerInput() {
    const engine::Input& input = world().input();
    const float horizontal = input.axis(contract::axis::Horizontal);
    const float vertical = input.axis(contract::axis::Vertical);
    if (input.pointerHeld() && am_temp < 0.0f && stunTimer < 0.0f && (horizontal != 0.0f || vertical != 0.0f)) {
        if (!flag(contract::anim::Run)) playSound(contract::sound::s_steps);
        MovePlayer(engine::Vec2(horizontal * kStickGain, vertical * kStickGain));
        setFlag(contract::anim::Run, true);
    }
    if (input.pointerUp()) {
        stopMove = true;
        stopSound(contract::sound::s_steps);
    }
}

void Controll::stopRequest() {
    if (!stopMove || stunTimer > 0.0f) return;
    stopMove = false;
    setFlag(contract::anim::Run, false);
    if (am_temp < 0.0f && ad_temp > attackDelay) {
        if (!Bot) playSound(contract::sound::s_slide);
        setFlag(contract::anim::Attack, true);
        ad_temp = 0.0f;
        am_temp = attackMove;
        if (engine::Rigidbody* body = rb.get()) body->mass = kDashMass;
        emitSlashTrail(true);
    }
}

void Controll::dashMotion(float step) {
    if (am_temp > 0.0f && stunTimer <= 0.0f) {
        transform().setPosition(transform().position() + transform().forward() * (speed * 0.4f * step * slashBonus));
        return;
    }
    if (flag(contract::anim::Attack)) {
        attackMove = attackMoveMax;
        if (engine::Rigidbody* body = rb.get()) body->mass = Bot ? kBotMass : kPlayerMass;
        emitSlashTrail(false);
    }
    setFlag(contract::anim::Attack, false);
    attackMove = attackMoveMax;
}

void Controll::MovePlayer(engine::Vec2 move) {
    float x = move.x;
    float y = move.y;
    if (x > 1.0f || x < -1.0f) {
        const float k = std::abs(1.0f / x);
        x *= k;
        y *= k;
    }
    if (y > 1.0f || y < -1.0f) {
        const float k = std::abs(1.0f / y);
        x *= k;
        y *= k;
    }
    const float step = world().time().fixedDeltaTime();
    const float s = speed * step * 10.0f * speedBonus;
    if (engine::Rigidbody* body = rb.get()) body->setVelocity(engine::Vec3(x * s, body->velocity().y, y * s));

    const float wanted = std::atan2(x, y) * kDegreesPerRadian;
    const float heading = lerpAngle(transform().eulerAngles().y, wanted, step * 10.0f);
    transform().setRotation(engine::quatFromEuler(engine::Vec3(0.0f, heading, 0.0f)));
}

void Controll::update() {
    if (!Bot) {
        if (world().input().pointerUp()) {
            stopMove = true;
            stopSound(contract::sound::s_steps);
        }
        return;
    }
    steerBot(world().time().deltaTime());
}

void Controll::steerBot(float frameTime) {
    timerHoldTarget -= frameTime;
    if (am_temp >= 0.0f) return;

    bool armedSeen = false;
    engine::GameObject* target = botTarget.get();
    if (target && glm::distance(target->transform().position(), transform().position()) < kArrivalDistance)
        timerHoldTarget = -1.0f;
    else if (timerHoldTarget > 1.5f) armedSeen = scanArmedFighters();

    if (!armedSeen && timerRaycast < 0.0f) scanItems();

    if (timerHoldTarget < 0.0f) {
        pickPivot();
        timerHoldTarget = iAttack > 0.0f ? world().random().range(0.5f, 2.0f) : world().random().range(0.7f, 8.0f);
        attackRandom = world().random().range(-1, 2);
        if (attackRandom == 1 && iAttack > 0.0f) chaseNearestUnarmed();
    }

    if (timerRaycast < 0.0f) {
        timerRaycast = kScanInterval;
        avoidWalls();
    }

    target = botTarget.get();
    if (am_temp < 0.0f && target && stunTimer < 0.0f) {
        if (slashTimer < 0.0f) {
            stopMove = true;
            if (iAttack < 0.0f) slashTimer = world().random().range(0.5f, 10.0f);
            if (iAttack > 0.0f) slashTimer = world().random().range(0.5f, 5.0f);
        }
        const engine::Vec3 to = target->transform().position() - transform().position();
        MovePlayer(engine::Vec2(to.x, to.z));
        setFlag(contract::anim::Run, true);
    }
}

bool Controll::scanArmedFighters() {
    world().findWithTag(contract::tag::Enemy, scan_);
    for (std::size_t i = 0; i < scan_.size(); ++i) timerHoldTarget = world().random().range(0.5f, 1.2f);
    return !scan_.empty();
}

void Controll::scanItems() {
    world().findWithTag(contract::tag::Item, scan_);
    const engine::Vec3 here = transform().position();
    for (engine::GameObject* item : scan_)
        if (glm::distance(item->transform().position(), here) < kItemScanDistance) botTarget = item;
}

void Controll::pickPivot() {
    // An arena without waypoints leaves the bot with the target it has.
    if (pivots.empty()) return;
    botTarget = pivots[static_cast<std::size_t>(world().random().range(0, pivotCount))];
}

void Controll::chaseNearestUnarmed() {
    world().findWithTag(contract::tag::Player, scan_);
    const engine::Vec3 here = transform().position();
    float best = kNoChaseYet;
    for (engine::GameObject* fighter : scan_) {
        const float distance = glm::distance(fighter->transform().position(), here);
        if (distance < best && fighter != &gameObject()) {
            botTarget = fighter;
            best = distance;
        }
    }
}

void Controll::avoidWalls() {
    if (!botTarget) {
        timerHoldTarget = -1.0f;
        return;
    }
    if (!wayBlocked()) return;
    for (int pick = 0; pick < kWallPicks; ++pick) {
        pickPivot();
        if (!wayBlocked()) break;
    }
    timerHoldTarget = world().random().range(0.8f, 2.0f);
}

bool Controll::wayBlocked() const {
    const engine::GameObject* target = botTarget.get();
    if (!target) return false;
    const engine::Vec3 from = transform().position();
    const engine::Vec3 to = target->transform().position() - from;
    const float length = glm::length(to);
    if (length <= 0.0f) return false;
    static const std::uint32_t wallMask = engine::Layers::mask(engine::Layers::fromName(contract::layer::Wall));
    return world().physics().raycast(from, to / length, kWallRayLength, wallMask).has_value();
}
