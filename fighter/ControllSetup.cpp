// Controll: the record's registration and the set-up of the fighter's first frame.
#include "fighter/Controll.h"

#include "engine/components/Animator.h"
#include "engine/components/AudioSource.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TrailRenderer.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "fighter/FighterTuning.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"
#include "match/miniMap.h"
#include "menu/StoredKeys.h"

#include <algorithm>

using namespace tuning::fighter;

// The strings are the names under which fields and operations are registered, kept separately from
// the C++ members, so renaming a member doesn't rename its entry. manager_ and scan_, used below,
// are left out: manager() looks the first up again when it is null, and start() fills the second
// before reading it.
void Controll::describe(engine::ClassBuilder<Controll>& b) {
    b.field("tutorial", &Controll::tutorial)
        .field("Icon", &Controll::Icon)
        .field("Bot", &Controll::Bot)
        .field("Shield", &Controll::Shield)
        .field("botTarget", &Controll::botTarget)
        .field("timerHoldTarget", &Controll::timerHoldTarget)
        .field("pivots", &Controll::pivots)
        .field("weaponSkins", &Controll::weaponSkins)
        .field("pivotCount", &Controll::pivotCount)
        .field("speed", &Controll::speed)
        .field("speedBonus", &Controll::speedBonus)
        .field("weapon", &Controll::weapon)
        .field("jetpackPlayer", &Controll::jetpackPlayer)
        .field("jetpackDressed", &Controll::jetpackDressed)
        .field("killCount", &Controll::killCount)
        .field("killCountRowCur", &Controll::killCountRowCur)
        .field("killCountRowMax", &Controll::killCountRowMax)
        .field("rb", &Controll::rb)
        .field("animator", &Controll::animator)
        .field("skin", &Controll::skin)
        .field("attackDelay", &Controll::attackDelay)
        .field("ad_temp", &Controll::ad_temp)
        .field("attackMoveMax", &Controll::attackMoveMax)
        .field("attackMove", &Controll::attackMove)
        .field("am_temp", &Controll::am_temp)
        .field("slashBonus", &Controll::slashBonus)
        .field("impostor", &Controll::impostor)
        .field("iAttack", &Controll::iAttack)
        .field("weaponSkin", &Controll::weaponSkin)
        .field("attackType", &Controll::attackType)
        .field("iAttackMax", &Controll::iAttackMax)
        .field("iSpeed", &Controll::iSpeed)
        .field("iCamera", &Controll::iCamera)
        .field("iShield", &Controll::iShield)
        .field("iJetpack", &Controll::iJetpack)
        .field("attackRandom", &Controll::attackRandom)
        .field("stopMove", &Controll::stopMove)
        .field("stunTimer", &Controll::stunTimer)
        .field("slashTimer", &Controll::slashTimer)
        .field("deadAnim", &Controll::deadAnim)
        .field("textureSkin", &Controll::textureSkin)
        .field("downCircle", &Controll::downCircle)
        .field("effectSpeed", &Controll::effectSpeed)
        .field("effectSlash", &Controll::effectSlash)
        .field("wayCircle", &Controll::wayCircle)
        .field("playerName", &Controll::playerName)
        .field("RefreshSlash", &Controll::RefreshSlash)
        .field("RefreshKiller", &Controll::RefreshKiller)
        .field("shieldEffect", &Controll::shieldEffect)
        .field("timerRaycast", &Controll::timerRaycast)
        .field("startPlay", &Controll::startPlay)
        .field("bonusKillerTime", &Controll::bonusKillerTime)
        .op("MovePlayer", &Controll::MovePlayer)
        .op("StopAnimator", &Controll::StopAnimator)
        .op("CollisionDo", &Controll::CollisionDo)
        .op("TakePush", &Controll::TakePush)
        .op("YouGotKilled", &Controll::YouGotKilled);
}

// The order of the steps matters. The match's speed is copied before the speed start multiplies
// it, findChildren() fills the references that the hiding, detaching and animator steps read, and
// the hat comes last. Helpers such as setShown() skip a null reference, so a template lacking one
// of these children still gets through set-up.
void Controll::start() {
    engine::World& w = world();
    GameManager* gm = manager();
    // With no manager this is false, so the fighter is set up as for a match and keeps the speed
    // it already had.
    const bool inMenu = gm && gm->inMenu;
    if (gm) {
        tutorial = gm->tutorial;
        weaponSkins = gm->WeaponSkins;
        speed = gm->playerSpeed;
    }
    if (!Bot) {
        // The stored flag is cleared as it is used, so one speed start serves one set-up. The
        // factor has to follow the copy of playerSpeed above, which would overwrite it: a
        // playerSpeed of 10 gives 14.
        if (w.settings().getInt(keys::SpeedStart) == 1) {
            w.settings().setInt(keys::SpeedStart, 0);
            speed *= kSpeedStartFactor;
        }
        if (auto* body = gameObject().getComponent<engine::Rigidbody>()) body->mass = kPlayerMass;
    }
    // Both waits are drawn per fighter, so fighters set up in the same frame come due at different
    // times.
    timerRaycast = w.random().range(kFirstScanMin, kFirstScanMax);
    slashTimer = w.random().range(kFirstDashTryMin, kFirstDashTryMax);
    speedBonus = 1.0f;
    slashBonus = 1.0f;

    w.findWithTag(contract::tag::Pivot, scan_);
    // A snapshot of the tagged objects at this moment. pivotCount repeats the size of pivots, so
    // code that changes one has to change the other.
    pivots.assign(scan_.begin(), scan_.end());
    pivotCount = static_cast<int>(pivots.size());

    setShown(weapon, false);
    ad_temp = kFirstDashWait;
    am_temp = kNoDash;

    findChildren();
    setShown(shieldEffect, false);

    // Only a bot is put on the minimap here, and without a map object or its miniMap component
    // that step is skipped. The bot's ring stays in place but turns fully transparent, while the
    // player's is opaque white.
    if (Bot) {
        if (engine::GameObject* map = w.find(contract::arena::map))
            if (auto* minimap = map->getComponent<miniMap>()) minimap->CreateOnMap(&gameObject());
        // From here on a bot's wayCircle and RefreshSlash count as gone, which is why the
        // detaching below takes RefreshSlash for the player only.
        w.destroy(wayCircle.get());
        w.destroy(RefreshSlash.get());
        setRingColour(engine::Color(1, 1, 1, 0));
    } else {
        setRingColour(engine::Color(1, 1, 1, 1));
    }

    // In a match these objects leave the fighter's hierarchy and no longer move as its children;
    // in the menu they stay attached. A follower that finds its fighter through its parent, as
    // NameMoveToHero does in awake(), must have done so before this point.
    if (!inMenu) {
        if (engine::GameObject* o = playerName.get()) o->transform().setParent(nullptr, true);
        if (engine::GameObject* o = RefreshKiller.get()) o->transform().setParent(nullptr, true);
        if (!Bot)
            if (engine::GameObject* o = RefreshSlash.get()) o->transform().setParent(nullptr, true);
    }

    emitSlashTrail(false);
    setShown(deadAnim, false);
    setShown(effectSpeed, false);

    rb = gameObject().getComponent<engine::Rigidbody>();
    const engine::GameObject* model = skin.get();
    // The Animator sits on the model object, not on the fighter, so skin has to be found first.
    // Without a model the reference is null: setFlag() then does nothing and flag() answers false.
    animator = model ? model->getComponent<engine::Animator>() : nullptr;

    // The record disables itself once it is set up. This doesn't leave start(), so the hat below
    // is still put on.
    setEnabled(false);
    putOnHat();
}

// Each row pairs a child's name with the member that receives it, so a further child needs only a
// further row. Names must match exactly, and a member whose name isn't found keeps the value it
// had.
void Controll::findChildren() {
    const struct {
        const char* name;
        engine::Ref<engine::GameObject> Controll::*field;
    } children[] = {
        {contract::fighter::skin, &Controll::skin},
        {contract::fighter::deadAnim, &Controll::deadAnim},
        {contract::fighter::texture, &Controll::textureSkin},
        {contract::fighter::downCircle, &Controll::downCircle},
        {contract::fighter::effect_speed, &Controll::effectSpeed},
        {contract::fighter::effect_slash, &Controll::effectSlash},
        {contract::fighter::wayCircle, &Controll::wayCircle},
        {contract::fighter::playerName, &Controll::playerName},
        {contract::fighter::RefreshSlash, &Controll::RefreshSlash},
        {contract::fighter::RefreshKiller, &Controll::RefreshKiller},
        {contract::fighter::shieldEffect, &Controll::shieldEffect},
    };
    // In child order, so that of two children with one name the later one is kept.
    for (engine::GameObject* child : transform().children())
        for (const auto& entry : children)
            if (child->name() == entry.name) this->*entry.field = child;
}

// The hat becomes a child of the object that also holds the weapon. If the manager, that object or
// the chosen hat is missing, the fighter simply goes without one.
void Controll::putOnHat() {
    GameManager* gm = manager();
    engine::GameObject* point = attachmentPoint();
    if (!gm || !point) return;
    const int index = hatIndex(static_cast<int>(gm->Hats.size()));
    if (index < 0) return;
    const engine::GameObject* hat = gm->Hats[static_cast<std::size_t>(index)].get();
    if (!hat) return;
    engine::GameObject* copy = world().spawn(*hat, point->transform().position(), point->transform().rotation(), point);
    // A zero local offset puts the copy exactly on the attachment point.
    copy->transform().setLocalPosition(engine::Vec3(0.0f));
}

// Returns an index valid for a list of hatCount hats, or -1 when the list is empty. For a bot,
// draws below 0 are clamped to the first hat: with 20 hats the draw runs from -10 to 19, so 11 of
// 30 values give hat 0 and each other hat has one.
int Controll::hatIndex(int hatCount) {
    if (hatCount <= 0) return -1;
    if (Bot) return std::max(0, world().random().range(kHatDrawBelowFirst, hatCount));
    // The stored choice is checked against the present list, because the caller indexes with the
    // result unchecked. With 5 hats, a stored 4 is used, while 5 or -1 is logged and becomes 0.
    const int stored = world().settings().getInt(keys::CurHat);
    if (stored >= 0 && stored < hatCount) return stored;
    world().log().write("Stored hat " + std::to_string(stored) + " is not one of the " + std::to_string(hatCount) +
                        " hats; the first hat is worn");
    return 0;
}

void Controll::StopAnimator() {
    if (engine::Animator* a = animator.get()) a->setEnabled(false);
}

// Reads the parent of weapon, so hiding the weapon doesn't matter, but a null weapon reference
// leaves the hat without a place.
engine::GameObject* Controll::attachmentPoint() const {
    engine::GameObject* knife = weapon.get();
    return knife ? knife->transform().parent() : nullptr;
}

// Keeps the holder object rather than the component: the search by name runs only while the
// reference is null, and the component is fetched on every call. Callers must expect nullptr, both
// when there is no holder and when it carries no GameManager.
GameManager* Controll::manager() {
    engine::GameObject* holder = manager_.get();
    if (!holder) {
        holder = world().find(contract::arena::GameManager);
        manager_ = holder;
    }
    return holder ? holder->getComponent<GameManager>() : nullptr;
}

void Controll::setRingColour(const engine::Color& colour) {
    if (engine::GameObject* ring = downCircle.get())
        if (auto* sprite = ring->getComponent<engine::SpriteRenderer>()) sprite->color = colour;
}

void Controll::setShown(const engine::Ref<engine::GameObject>& child, bool shown) {
    if (engine::GameObject* o = child.get()) o->setActive(shown);
}

// Switches only the emission and leaves the trail's object active.
void Controll::emitSlashTrail(bool emit) {
    if (engine::GameObject* o = effectSlash.get())
        if (auto* trail = o->getComponent<engine::TrailRenderer>()) trail->emitting = emit;
}

// Finds the sound's object by name in the whole world on each call; a missing object or audio
// source means silence, not an error. stopSound() works the same way.
void Controll::playSound(std::string_view name) {
    if (engine::GameObject* o = world().find(name))
        if (auto* source = o->getComponent<engine::AudioSource>()) source->play();
}

void Controll::stopSound(std::string_view name) {
    if (engine::GameObject* o = world().find(name))
        if (auto* source = o->getComponent<engine::AudioSource>()) source->stop();
}

void Controll::setFlag(std::string_view name, bool value) {
    if (engine::Animator* a = animator.get()) a->setBool(name, value);
}

// A missing animator reads as false, so callers can't tell it from a flag that is off.
bool Controll::flag(std::string_view name) const {
    const engine::Animator* a = animator.get();
    return a && a->getBool(name);
}
