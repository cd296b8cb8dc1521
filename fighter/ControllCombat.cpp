// Controll: pushes, kills and death.
#include "fighter/Controll.h"

#include "engine/components/Animation.h"
#include "engine/components/Animator.h"
#include "engine/components/TextLabel.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "fighter/FighterTuning.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"
#include "presentation/ScaleZfromZeroUI.h"

using namespace tuning::fighter;

namespace {

/// The kill-streak label: "x" and the streak, then " KILLS".
constexpr char kKillStreak[] = "x{} KILLS";

} // namespace

// Only the knife kind acts by touch. The kind is also 0 before any pick-up, so a fighter that
// never held a weapon pushes through here too.
void Controll::onCollisionStay(const engine::Collision& collision) {
    if (attackType == kKnife) CollisionDo(collision.gameObject);
}

void Controll::CollisionDo(engine::GameObject* collision) {
    // Armed fighters carry the Enemy tag and dead ones Untagged, so neither can be pushed or
    // killed here.
    if (!collision || collision == &gameObject() || collision->tag() != contract::tag::Player) return;
    Controll* other = collision->getComponent<Controll>();
    if (!other) return;
    // Weapon time below 0 pushes and above 0 kills, so one contact never does both; at exactly 0
    // it does neither.
    if (dashing() && iAttack < 0.0f) other->TakePush(&gameObject());
    if (armed() && !other->Shield) kill(*other);
}

void Controll::kill(Controll& victim) {
    ++killCount;
    ++killCountRowCur;
    if (killCountRowMax < killCountRowCur) killCountRowMax = killCountRowCur;
    playSound(contract::sound::s_kill);
    if (!Bot) showKillStreak();

    // Taken before the death, so the effect appears where the victim stood, turned as the killer
    // is.
    const engine::Vec3 where = victim.transform().position();
    victim.YouGotKilled();
    // Makes a bot choose a new target when it next steers.
    timerHoldTarget = -1.0f;

    GameManager* gm = manager();
    const auto spawnEffect = [&](int index) {
        const auto at = static_cast<std::size_t>(index);
        // Without a manager, or with a list too short for the index, the kill goes on without an
        // effect.
        if (!gm || at >= gm->Effects.size()) return;
        if (const engine::GameObject* effect = gm->Effects[at].get())
            world().spawn(*effect, where, transform().rotation());
    };
    switch (attackType) {
    case kKnife:
        if (engine::GameObject* knife = weapon.get())
            if (auto* clip = knife->getComponent<engine::Animation>()) clip->play();
        break;
    case kShotgun:
        playSound(contract::sound::s_shotgun);
        spawnEffect(contract::effect::shotgunKill);
        break;
    case kFlamegun:
        playSound(contract::sound::s_flame);
        spawnEffect(contract::effect::flameKill);
        break;
    case kSawchain: playSound(contract::sound::s_chainsaw); break;
    default: break;
    }
}

void Controll::showKillStreak() {
    engine::GameObject* label = world().find(contract::arena::t_doubleKill);
    if (!label) return;
    if (auto* text = label->getComponent<engine::TextLabel>())
        text->text = world().translate(kKillStreak, std::to_string(killCountRowCur));
    if (!label->getComponent<ScaleZfromZeroUI>()) label->addComponent<ScaleZfromZeroUI>();
}

void Controll::TakePush(engine::GameObject* fromPlayer) {
    // The stun timer keeps falling after the stun, so it also tells how long ago the last push
    // was; until it drops below kPushableBelow another push is refused.
    if (!fromPlayer || stunTimer >= kPushableBelow) return;
    const Controll* pusher = fromPlayer->getComponent<Controll>();
    if (!Bot) playSound(contract::sound::s_kickHit);
    if (pusher && !pusher->Bot) playSound(contract::sound::s_kickHit);
    if (engine::Animator* a = animator.get()) a->speed = 1.0f;
    transform().lookAt(fromPlayer->transform().position());
    // The fighter now faces the pusher, so the reverse of its forward direction leads away from
    // it.
    if (engine::Rigidbody* body = rb.get()) body->addImpulse(-transform().forward() * kPushImpulse);
    stunTimer = kStunTime;
    setFlag(contract::anim::Stun, true);
}

void Controll::YouGotKilled() {
    engine::World& w = world();
    GameManager* gm = manager();
    if (gm) gm->SetPlayerPlace(&gameObject(), Bot);
    // Takes the body out of the tag scans and makes CollisionDo ignore it, so the same death is
    // not counted twice.
    gameObject().setTag(contract::tag::Untagged);

    setShown(deadAnim, true);
    setShown(textureSkin, false);
    setShown(skin, false);
    setShown(downCircle, false);
    setShown(effectSpeed, false);
    setShown(playerName, false);
    if (!Bot) {
        setShown(wayCircle, false);
        setShown(RefreshSlash, false);
        setShown(RefreshKiller, false);
        stopSound(contract::sound::s_steps);
        playSound(contract::sound::s_death);
    }
    w.destroy(gameObject().getComponent<engine::CapsuleCollider>());
    if (gm) gm->GetKill();
    if (gm && !gm->Effects.empty())
        if (const engine::GameObject* effect = gm->Effects[contract::effect::death].get())
            w.spawn(*effect, transform().position(), transform().rotation());
    w.destroy(rb.get());
    // Only components are destroyed; the game object stays to carry the death model.
    w.destroy(this);
}
