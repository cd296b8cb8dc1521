// Controll: taking items, and the ends of the timed power-ups and of the armed state.
#include "fighter/Controll.h"

#include "engine/components/Image.h"
#include "engine/components/TextLabel.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "fighter/CameraMovement.h"
#include "fighter/FighterTuning.h"
#include "fighter/OnOtherWeapon.h"
#include "match/GameManager.h"
#include "match/ItemBadge.h"
#include "match/SceneContract.h"
#include "match/textInfo.h"

#include <string_view>

using namespace tuning::fighter;

namespace {

// One gun: the item name that grants it, the weapon kind, the scale of the held copy and the
// pick-up sound. The kind also indexes weaponSkins, so a new gun needs a model at that index as
// well as a row here.
struct Gun {
    std::string_view item;
    int kind;
    float scale;
    const char* sound;
};
constexpr Gun kGuns[] = {
    {contract::item::Shotgun, Controll::kShotgun, kShotgunScale, contract::sound::s_gunreload},
    {contract::item::Flamegun, Controll::kFlamegun, kFlamegunScale, contract::sound::s_flame},
    {contract::item::Sawchain, Controll::kSawchain, kSawchainScale, contract::sound::s_chainsaw},
};
constexpr float gunScale(int kind) {
    for (const Gun& gun : kGuns)
        if (gun.kind == kind) return gun.scale;
    return 1.0f;
}

} // namespace

void Controll::onTriggerEnter(engine::Collider& other) { pickUp(other.gameObject()); }

// Repeats the attempt while the contact lasts, so an item touched before startPlay was set is
// still taken afterwards.
void Controll::onTriggerStay(engine::Collider& other) { pickUp(other.gameObject()); }

void Controll::pickUp(engine::GameObject& item) {
    // destroyPending() keeps an item from being taken twice, as by two fighters touching it at
    // once.
    if (item.tag() != contract::tag::Item || !startPlay || item.destroyPending()) return;
    // The tutorial's opponent is a moving target: it takes nothing, so it never arms and kills no one.
    if (tutorial && Bot) return;
    const std::string& name = item.name();
    if (name == contract::item::Knife) {
        // Only the knife the tutorial waits for releases the opponent; a later one would start it over.
        if (tutorial)
            if (GameManager* gm = manager(); gm && gm->tutorStage == GameManager::kTutorWaitKnife)
                gm->tutorStage = GameManager::kTutorReleaseOpponent;
        attackType = kKnife;
        world().destroy(weaponSkin.get());
        setShown(weapon, true);
        arm(item);
        if (!Bot) {
            playSound(contract::sound::s_getSword);
            showPickUpText(item, "NOW YOU IMPOSTOR");
        }
        return;
    }
    for (const Gun& gun : kGuns) {
        if (name != gun.item) continue;
        // Set first, because makeGunCopy picks the model by it.
        attackType = gun.kind;
        // The old copy goes before makeGunCopy overwrites weaponSkin, the fighter's reference to
        // it.
        world().destroy(weaponSkin.get());
        // The knife no longer kills by touch once a gun is held, so it is put away.
        setShown(weapon, false);
        makeGunCopy();
        playSound(gun.sound);
        arm(item);
        if (!Bot) showPickUpText(item, "NOW YOU IMPOSTOR");
        return;
    }
    if (name == contract::item::Speed) {
        world().destroy(&item);
        // The time is set, not added: a second Speed with 3 s left starts the full time again. The
        // other power-ups do the same.
        iSpeed = kPowerUpTime;
        speedBonus = kSpeedBonus;
        setShown(effectSpeed, true);
        if (!Bot) {
            playSound(contract::sound::s_speedUp);
            showPickUpText(item, "SPEED UP");
        }
    } else if (name == contract::item::Cam) {
        world().destroy(&item);
        // Counted for bots as well, though only the player's view changes.
        iCamera = kPowerUpTime;
        if (!Bot) {
            playSound(contract::sound::s_iOther);
            setCameraView(kViewWide, 1.0f);
            showPickUpText(item, "INCREASED OVERVIEW");
        }
    } else if (name == contract::item::Shield) {
        world().destroy(&item);
        iShield = kPowerUpTime;
        Shield = true;
        setShown(shieldEffect, true);
        if (!Bot) {
            playSound(contract::sound::s_iShield);
            showPickUpText(item, "INVULNERABILITY");
        }
    } else if (name == contract::item::Jetpack) {
        world().destroy(&item);
        iJetpack = kPowerUpTime;
        dressJetpack();
        slashBonus = kJetpackSlashBonus;
        if (!Bot) {
            playSound(contract::sound::s_iOther);
            showPickUpText(item, "DASH INCREASED");
        }
    }
}

void Controll::arm(engine::GameObject& item) {
    // The caller still reads the item for the pick-up text after this, which relies on destroy()
    // only marking it for removal.
    world().destroy(&item);
    iAttack = bonusKillerTime + kWeaponTime;
    setRingColour(engine::Color(1, 0, 0, 1));
    timerHoldTarget = -1.0f;
    // The Enemy tag takes effect at once: bots see the fighter as armed and CollisionDo spares it.
    // The impostor flag follows in armedState.
    gameObject().setTag(contract::tag::Enemy);
    iAttackMax = iAttack;
}

void Controll::makeGunCopy() {
    const auto index = static_cast<std::size_t>(attackType);
    const engine::GameObject* model = index < weaponSkins.size() ? weaponSkins[index].get() : nullptr;
    engine::GameObject* knife = weapon.get();
    engine::GameObject* point = attachmentPoint();
    // The knife is needed even when hidden, since its position and rotation place the gun. On
    // failure only the model is missing: the caller arms the fighter all the same.
    if (!model || !knife || !point) {
        world().log().write("Fighter \"" + gameObject().name() + "\" has no gun model " + std::to_string(attackType) +
                            " to hold");
        return;
    }
    engine::GameObject* copy =
        world().spawn(*model, knife->transform().position(), knife->transform().rotation(), point);
    copy->transform().setLocalScale(engine::Vec3(gunScale(attackType)));
    copy->addComponent<OnOtherWeapon>();
    weaponSkin = copy;
}

void Controll::dressJetpack() {
    // A second jetpack replaces the one worn, so only one ever hangs on the fighter.
    world().destroy(jetpackDressed.get());
    const engine::GameObject* model = jetpackPlayer.get();
    engine::GameObject* point = attachmentPoint();
    if (!model || !point) return;
    engine::GameObject* copy =
        world().spawn(*model, point->transform().position(), model->transform().rotation(), point);
    // Spawning gave it a world pose; resetting the local one fits it to the attachment point.
    copy->transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
    copy->transform().setLocalPosition(engine::Vec3(0.0f));
    copy->transform().setLocalScale(engine::Vec3(kJetpackScale));
    jetpackDressed = copy;
}

void Controll::showPickUpText(const engine::GameObject& item, const char* text) {
    engine::GameObject* label = world().find(contract::arena::t_itemUp);
    if (!label) return;
    if (auto* t = label->getComponent<engine::TextLabel>()) t->text = world().translate(text);
    // The message says what the item does; beside it the item's own name and picture say what it was.
    const auto* badge = item.getComponent<ItemBadge>();
    // An item without a badge clears the name and the picture, so nothing of the previous item
    // stays beside the message.
    if (engine::GameObject* name = world().find(contract::arena::t_itemName))
        if (auto* t = name->getComponent<engine::TextLabel>()) t->text = badge ? world().translate(badge->title) : "";
    if (engine::GameObject* icon = world().find(contract::arena::itemIcon))
        if (auto* image = icon->getComponent<engine::Image>()) {
            image->sprite = badge ? badge->iconSprite() : "";
            image->setEnabled(!image->sprite.empty());
        }
    if (engine::GameObject* panel = label->transform().parent()) panel->addComponent<textInfo>();
}

// The direction must fit the target: 1 when the present size is smaller, -1 when larger. Otherwise
// the first late update counts the target as passed and jumps to it.
void Controll::setCameraView(float view, float direction) {
    if (CameraMovement* camera = CameraMovement::onMainCamera(world()))
        camera->SetFieldView(engine::Vec2(view, direction));
}

// Shield, jetpack and camera each pair the timer with a sign that the effect is still on, so their
// clean-up is not repeated every step.
void Controll::endTimedEffects() {
    if (iShield < 0.0f && Shield) {
        Shield = false;
        setShown(shieldEffect, false);
    }
    if (iJetpack < 0.0f && jetpackDressed) {
        world().destroy(jetpackDressed.get());
        jetpackDressed = nullptr;
        slashBonus = 1.0f;
    }
    if (iCamera < 0.0f && iCamera != kCameraRestored) {
        if (!Bot) setCameraView(kViewPlay, -1.0f);
        iCamera = kCameraRestored;
    }
    // Speed has a window instead: between 0 and kSpeedCleanUp the reset repeats, and only the
    // first pass hides the effect because speedBonus is still above 1.
    if (iSpeed < 0.0f && iSpeed > kSpeedCleanUp) {
        if (speedBonus > 1.0f) setShown(effectSpeed, false);
        speedBonus = 1.0f;
    }
}

// Compares armed() and the stun with impostor, the state left by the last step, so the entry and
// exit work is done once per change. A stun ends the state just as the weapon time running out
// does.
void Controll::armedState() {
    if (armed() && stunOver()) {
        if (!impostor) {
            if (attackType == kKnife) setShown(weapon, true);
            impostor = true;
        }
        return;
    }
    if (!impostor) return;
    world().destroy(weaponSkin.get());
    // Only the current streak ends; killCountRowMax keeps the best one.
    killCountRowCur = 0;
    setRingColour(Bot ? engine::Color(1, 1, 1, 0) : engine::Color(1, 1, 1, 1));
    gameObject().setTag(contract::tag::Player);
    if (GameManager* gm = manager()) gm->NewItem(world().random().range(0, contract::item::weaponCount));
    setShown(weapon, false);
    impostor = false;
}
