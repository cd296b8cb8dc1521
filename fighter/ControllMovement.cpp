// Controll: running, dashing and the player's input; a bot's steering is BotSteering.
#include "fighter/Controll.h"

#include "engine/components/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "fighter/BotSteering.h"
#include "fighter/FighterTuning.h"
#include "match/SceneContract.h"

#include <algorithm>
#include <cmath>

using namespace tuning::fighter;

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// Turns along the shorter way round. From 350 to 10 the raw difference is -340, which becomes 20,
// so t = 0.5 gives 360; the result is not wrapped back into one circle.
float lerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}

} // namespace

// The order matters: timers fall first, so the ends of effects and of the armed state see this
// step's values, and the stop request comes before the dash motion, so a new dash already moves in
// the step that starts it.
void Controll::fixedUpdate() {
    const float step = world().time().fixedDeltaTime();
    countDownTimers(step);
    if (stunOver() && flag(contract::anim::Stun)) setFlag(contract::anim::Stun, false);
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
    // kCameraRestored is a marker, not a time; counting it down would make endTimedEffects restore
    // the view again.
    if (iCamera != kCameraRestored) iCamera -= step;
    stunTimer -= step;
    slashTimer -= step;
    timerRaycast -= step;
}

void Controll::playerInput() {
    const engine::Input& input = world().input();
    const float horizontal = input.axis(contract::axis::Horizontal);
    const float vertical = input.axis(contract::axis::Vertical);
    if (input.pointerHeld() && am_temp < 0.0f && stunOver() && (horizontal != 0.0f || vertical != 0.0f)) {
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
    // A request made during a stun stays pending until the stun is over.
    if (!stopMove || stunTimer > 0.0f) return;
    stopMove = false;
    setFlag(contract::anim::Run, false);
    if (dashReady()) {
        if (!Bot) playSound(contract::sound::s_slide);
        setFlag(contract::anim::Attack, true);
        ad_temp = 0.0f;
        am_temp = attackMove;
        if (engine::Rigidbody* body = rb.get()) body->mass = kDashMass;
        emitSlashTrail(true);
    }
}

void Controll::dashMotion(float step) {
    if (dashing() && stunTimer <= 0.0f) {
        transform().setPosition(transform().position() +
                                transform().forward() * (speed * kDashFactor * step * slashBonus));
        return;
    }
    // The Attack flag is still set only in the first step after a dash, so mass and trail are
    // restored once.
    if (flag(contract::anim::Attack)) {
        attackMove = attackMoveMax;
        if (engine::Rigidbody* body = rb.get()) body->mass = Bot ? kBotMass : kPlayerMass;
        emitSlashTrail(false);
    }
    setFlag(contract::anim::Attack, false);
    attackMove = attackMoveMax;
}

// Scales both parts together so the direction is kept: (2, 4) becomes (1, 2), then (0.5, 1). A
// vector already within 1 passes unchanged, so a short one runs slower.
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
    const float s = speed * step * kRunFactor * speedBonus;
    // The vertical velocity is kept, so falling is not disturbed.
    if (engine::Rigidbody* body = rb.get()) body->setVelocity(engine::Vec3(x * s, body->velocity().y, y * s));

    // x comes first because yaw is measured from +z: (0, 1) gives 0 degrees and (1, 0) gives 90.
    const float wanted = std::atan2(x, y) * kDegreesPerRadian;
    const float heading = lerpAngle(engine::yawFromQuat(transform().rotation()), wanted, step * kTurnRate);
    transform().setRotation(engine::quatFromEuler(engine::Vec3(0.0f, heading, 0.0f)));
}

void Controll::update() {
    if (!Bot) {
        // A frame can pass without a fixed step, so the release is looked for here as well as in
        // playerInput.
        if (world().input().pointerUp()) {
            stopMove = true;
            stopSound(contract::sound::s_steps);
        }
        return;
    }
    BotSteering(*this, scan_).steer(world().time().deltaTime());
}
