/*
 * Checks what a fighter gains from an item, how long it lasts and what is undone when it ends.
 * Arena puts a fighter into play with manager, camera and pick-up label; take() drops an item on
 * it and runs one frame, after which the tests read the fighter's timers, bonuses, worn objects,
 * tag and sounds. Timed effects last 8 seconds unless a bonus adds to them, and tests usually look
 * shortly before and shortly after the end. Handles are kept on items and worn objects so that
 * their removal can be seen.
 */
#include "FighterScene.h"

#include "engine/components/Camera.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextLabel.h"
#include "fighter/CameraMovement.h"
#include "fighter/Controll.h"
#include "fighter/OnOtherWeapon.h"
#include "match/BoxAir.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"
#include "match/textInfo.h"

#include <gtest/gtest.h>

#include <functional>

using testing_support::FighterScene;

namespace {

// The ring under the fighter shows its state: red while it holds a weapon, white once the weapon
// time is over.
engine::Color ringColour(Controll& f) { return f.downCircle->getComponent<engine::SpriteRenderer>()->color; }
const engine::Color kRed(1, 0, 0, 1);
const engine::Color kWhite(1, 1, 1, 1);

/// A fighter in play, the camera, the pick-up label and the manager.
struct Arena {
    FighterScene scene;
    GameManager* gm = nullptr;
    CameraMovement* camera = nullptr;
    engine::GameObject* label = nullptr;
    Controll* fighter = nullptr;

    explicit Arena(bool bot = false) {
        gm = scene.addManager(false);
        camera = scene.addCamera(9.0f);
        label = scene.addPickUpLabel();
        fighter = scene.spawnFighter(engine::Vec3(0, 0, 0), bot);
        scene.run(1);
        FighterScene::startPlay(*fighter);
        scene.run(2);
        // The player's first step of play turns doview on by itself, so it is cleared here; later
        // tests can then take a true value as the effect of an item.
        camera->doview = false;
        scene.sounds();
    }
    /// Drops the item on the fighter and runs one frame; the handle reads null once the item is used up.
    engine::Ref<engine::GameObject> take(const char* name) {
        // Held in a Ref and not a raw pointer, because taking the item destroys it during the next
        // frame and callers test the handle afterwards.
        engine::Ref<engine::GameObject> item =
            scene.item(name, fighter->transform().position() - engine::Vec3(0, 1.5f, 0));
        scene.run(1);
        return item;
    }
    std::string pickUpText() const { return label->getComponent<engine::TextLabel>()->text; }
    // The sign of a shown message is a textInfo component on the label's parent, the panel.
    bool panelUnfolds() const { return label->transform().parent()->getComponent<textInfo>() != nullptr; }
    engine::GameObject* gun() const { return fighter->weaponSkin.get(); }
};

TEST(FighterPickups, EveryItemKindHasItsEffect) {
    using Check = std::function<void(Arena&)>;
    // Builds the check shared by the weapons, with the expected attack kind bound in: 0 for the
    // knife, 1 for the shotgun, 2 for the flamegun and 3 for the sawchain.
    const auto armedWith = [](int kind) {
        return [kind](Arena& a) {
            EXPECT_EQ(a.fighter->attackType, kind);
            EXPECT_FLOAT_EQ(a.fighter->iAttack, 8.0f);
            EXPECT_FLOAT_EQ(a.fighter->iAttackMax, 8.0f);
            EXPECT_EQ(a.fighter->gameObject().tag(), contract::tag::Enemy);
            EXPECT_EQ(ringColour(*a.fighter), kRed);
            EXPECT_EQ(a.fighter->timerHoldTarget, -1.0f);
        };
    };
    // A gun is hung beside the knife object, under the same parent, and the knife is hidden
    // meanwhile. The scale differs by gun, so it is passed in.
    const auto heldGun = [](float scale) {
        return [scale](Arena& a) {
            ASSERT_NE(a.gun(), nullptr);
            EXPECT_EQ(a.gun()->transform().parent(), a.fighter->weapon->transform().parent());
            EXPECT_FLOAT_EQ(a.gun()->transform().localScale().x, scale);
            EXPECT_NE(a.gun()->getComponent<OnOtherWeapon>(), nullptr);
            EXPECT_FALSE(a.fighter->weapon->activeSelf());
        };
    };
    const struct {
        const char* item;
        const char* sound;
        const char* text;
        Check armed;
        Check effect;
    } cases[] = {
        {"Knife", "s_getSword", "NOW YOU IMPOSTOR", armedWith(0),
         [](Arena& a) {
             EXPECT_TRUE(a.fighter->weapon->activeSelf());
             EXPECT_EQ(a.gun(), nullptr);
         }},
        {"Shotgun", "s_gunreload", "NOW YOU IMPOSTOR", armedWith(1), heldGun(0.008f)},
        {"Flamegun", "s_flame", "NOW YOU IMPOSTOR", armedWith(2), heldGun(0.005f)},
        {"Sawchain", "s_chainsaw", "NOW YOU IMPOSTOR", armedWith(3), heldGun(0.008f)},
        {"Speed", "s_speedUp", "SPEED UP", nullptr,
         [](Arena& a) {
             EXPECT_EQ(a.fighter->iSpeed, 8.0f);
             EXPECT_EQ(a.fighter->speedBonus, 1.5f);
             EXPECT_TRUE(a.fighter->effectSpeed->activeSelf());
         }},
        {"Cam", "s_iOther", "INCREASED OVERVIEW", nullptr,
         [](Arena& a) {
             EXPECT_EQ(a.fighter->iCamera, 8.0f);
             EXPECT_TRUE(a.camera->doview);
             EXPECT_EQ(a.camera->view, 11.0f);
             // The camera goes from its play view of 9 to 11 with correct at 1; when the bonus
             // ends, the view is 9 again with correct at -1, so the sign goes with the direction
             // of the change.
             EXPECT_EQ(a.camera->correct, 1.0f);
         }},
        {"Shield", "s_iShield", "INVULNERABILITY", nullptr,
         [](Arena& a) {
             EXPECT_EQ(a.fighter->iShield, 8.0f);
             EXPECT_TRUE(a.fighter->Shield);
             EXPECT_TRUE(a.fighter->shieldEffect->activeSelf());
         }},
        {"Jetpack", "s_iOther", "DASH INCREASED", nullptr,
         [](Arena& a) {
             EXPECT_EQ(a.fighter->iJetpack, 8.0f);
             EXPECT_EQ(a.fighter->slashBonus, 2.0f);
             ASSERT_TRUE(a.fighter->jetpackDressed);
             EXPECT_EQ(a.fighter->jetpackDressed->transform().parent(), a.fighter->weapon->transform().parent());
             EXPECT_FLOAT_EQ(a.fighter->jetpackDressed->transform().localScale().y, 0.02f);
             EXPECT_EQ(a.fighter->jetpackDressed->transform().localPosition(), engine::Vec3(0.0f));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // A new arena for each item, so that a bonus or weapon from one case cannot satisfy the
        // checks of the next.
        Arena a;
        engine::Ref<engine::GameObject> item = a.take(c.item);
        EXPECT_FALSE(item) << "taking an item uses it up";
        EXPECT_EQ(a.scene.sounds(), std::vector<std::string>{std::string("play ") + c.sound});
        EXPECT_EQ(a.pickUpText(), c.text);
        EXPECT_TRUE(a.panelUnfolds());
        // Power-ups leave this entry null, which makes the std::function false; for them the test
        // makes sure that the fighter is not tagged as armed.
        if (c.armed) {
            c.armed(a);
        } else {
            EXPECT_EQ(a.fighter->gameObject().tag(), contract::tag::Player);
        }
        c.effect(a);
    }
}

TEST(FighterPickups, BotsTakeItemsSilentlyAndCamChangesOnlyTheirTimer) {
    for (const char* name : {"Cam", "Knife", "Shotgun"}) {
        SCOPED_TRACE(name);
        Arena a(true);
        a.take(name);
        const auto sounds = a.scene.sounds();
        // The shotgun is the exception among these three: its reload sound is heard for a bot too,
        // though the message and the camera stay untouched.
        if (std::string(name) == "Shotgun") {
            EXPECT_EQ(sounds, std::vector<std::string>{"play s_gunreload"});
        } else {
            EXPECT_TRUE(sounds.empty());
        }
        EXPECT_EQ(a.pickUpText(), "");
        EXPECT_FALSE(a.panelUnfolds());
        EXPECT_FALSE(a.camera->doview);
    }
}

TEST(FighterPickups, NothingIsTakenBeforePlayAndAnItemStillUnderTheFighterIsTakenAtTheStart) {
    FighterScene scene;
    scene.addManager(false);
    Controll* fighter = scene.spawnFighter(engine::Vec3(0, 0, 0), false);
    engine::Ref<engine::GameObject> item = scene.item("Speed", engine::Vec3(0, 0, 0));
    // The item lies under the fighter for 20 frames before play, so their contact is already old
    // when play starts. Pick-up must therefore also work on a lasting contact, not just on a new
    // one.
    scene.run(20);
    EXPECT_TRUE(item);
    EXPECT_EQ(fighter->speedBonus, 1.0f);
    FighterScene::startPlay(*fighter);
    scene.run(1);
    EXPECT_FALSE(item);
    EXPECT_EQ(fighter->speedBonus, 1.5f);
}

TEST(FighterPickups, ArmedStateBeginsUnstunnedAndEndsWithTheWeaponTime) {
    Arena a;
    a.fighter->stunTimer = 0.3f;
    a.take("Shotgun");
    EXPECT_EQ(a.fighter->gameObject().tag(), contract::tag::Enemy) << "tagged at once";
    EXPECT_FALSE(a.fighter->impostor) << "the armed state waits for the stun to end";
    a.scene.runFor(0.4f);
    EXPECT_TRUE(a.fighter->impostor);
    // Set by hand so that its reset to 0 at the end of the armed state can be seen.
    a.fighter->killCountRowCur = 3;

    engine::Ref<engine::GameObject> gun = a.gun();
    // With the 0.4 s above this makes 8.1 s since the pick-up. The weapon time thus runs during
    // the stun as well; had it started only after the 0.3 s stun, the fighter would still be armed
    // here.
    a.scene.runFor(7.7f);
    EXPECT_FALSE(a.fighter->impostor);
    EXPECT_EQ(a.fighter->gameObject().tag(), contract::tag::Player);
    EXPECT_EQ(ringColour(*a.fighter), kWhite);
    EXPECT_FALSE(gun);
    EXPECT_EQ(a.fighter->killCountRowCur, 0);
    EXPECT_EQ(a.fighter->attackType, Controll::kShotgun) << "the kind of the last weapon stays";
}

TEST(FighterPickups, EndOfTheArmedStateAsksForOneNewWeaponDrop) {
    Arena a;
    a.gm->BoxAir = a.scene.world().createPrototype("BoxAirTemplate");
    // Kept still, so that every box dropped stays to be counted.
    a.gm->BoxAir->addComponent<BoxAir>()->setEnabled(false);
    a.scene.world().createObject("DropZone")->setTag(contract::tag::ItemRespawn);
    // Counts the boxes now in the world. The template must not be among them: with n boxes to a
    // drop, counting it would give 1 + 2n after two drops and not twice 1 + n, and the comparisons
    // below would fail.
    const auto boxes = [&a] {
        std::size_t n = 0;
        for (const auto& o : a.scene.world().objects()) n += o->getComponent<BoxAir>() != nullptr;
        return n;
    };
    // Measures how many boxes one drop makes, so the test does not depend on that number.
    a.gm->NewItem(0);
    const std::size_t oneDrop = boxes();
    ASSERT_GT(oneDrop, 0u);

    a.take("Sawchain");
    a.scene.runFor(7.9f);
    EXPECT_EQ(boxes(), oneDrop) << "no drop while armed";
    a.scene.runFor(0.2f);
    EXPECT_EQ(boxes(), 2 * oneDrop) << "one weapon drop when the armed state ends";
    // One more second shows that the request is made once and not repeated in later frames.
    a.scene.runFor(1.0f);
    EXPECT_EQ(boxes(), 2 * oneDrop);
}

TEST(FighterPickups, WeaponStartBonusMakesEveryWeaponLastFifteenSeconds) {
    Arena a;
    a.fighter->bonusKillerTime = 7.0f;
    a.take("Knife");
    // The bonus is added to the usual time: 8 + 7 = 15. The checks below bracket the end at 14.9
    // and 15.1 seconds.
    EXPECT_FLOAT_EQ(a.fighter->iAttack, 15.0f);
    a.scene.runFor(14.9f);
    EXPECT_TRUE(a.fighter->impostor);
    a.scene.runFor(0.2f);
    EXPECT_FALSE(a.fighter->impostor);
}

TEST(FighterPickups, KnifeAfterAGunPutsTheGunAwayAndShowsTheKnife) {
    Arena a;
    a.take("Flamegun");
    // The handle is taken before the knife, since weaponSkin may no longer lead to this gun
    // afterwards.
    engine::Ref<engine::GameObject> gun = a.gun();
    a.scene.runFor(2.0f);
    a.take("Knife");
    a.scene.run(1);
    EXPECT_FALSE(gun);
    EXPECT_TRUE(a.fighter->weapon->activeSelf());
    EXPECT_EQ(a.fighter->attackType, Controll::kKnife);
    EXPECT_FLOAT_EQ(a.fighter->iAttackMax, 8.0f);
    EXPECT_TRUE(a.fighter->impostor) << "a weapon taken while armed keeps the armed state";
}

TEST(FighterPickups, PowerUpsEndAfterEightSeconds) {
    Arena a;
    a.take("Speed");
    a.take("Shield");
    a.take("Jetpack");
    a.take("Cam");
    engine::Ref<engine::GameObject> jetpack = a.fighter->jetpackDressed;
    // The four pick-ups take a frame each, so Speed is 0.06 s older than Cam. At this point Speed
    // is 7.86 s old and still on; 0.3 s later even Cam, the youngest, is 8.1 s old and over.
    a.scene.runFor(7.8f);
    EXPECT_TRUE(a.fighter->Shield);
    EXPECT_EQ(a.fighter->speedBonus, 1.5f);
    a.scene.runFor(0.3f);
    EXPECT_FALSE(a.fighter->Shield);
    EXPECT_FALSE(a.fighter->shieldEffect->activeSelf());
    EXPECT_EQ(a.fighter->speedBonus, 1.0f);
    EXPECT_FALSE(a.fighter->effectSpeed->activeSelf());
    EXPECT_EQ(a.fighter->slashBonus, 1.0f);
    EXPECT_FALSE(jetpack);
    EXPECT_EQ(a.fighter->iCamera, Controll::kCameraRestored);
    EXPECT_EQ(a.camera->view, 9.0f);
    EXPECT_EQ(a.camera->correct, -1.0f);
}

TEST(FighterPickups, SecondJetpackReplacesTheOneWorn) {
    Arena a;
    a.take("Jetpack");
    engine::Ref<engine::GameObject> first = a.fighter->jetpackDressed;
    a.scene.runFor(1.0f);
    a.take("Jetpack");
    a.scene.run(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(a.fighter->jetpackDressed);
    // The second jetpack sets the time back to 8 and one frame has run since. Without that refill
    // about 6.96 would be left of the first one's time.
    EXPECT_EQ(a.fighter->iJetpack, 8.0f - 0.02f);
}

TEST(FighterPickups, FirstStepOfPlayNarrowsThePlayersCameraToThePlayView) {
    FighterScene scene;
    scene.addManager(false);
    // Starts wider than the play view, at 14, so that the change to 9 can be seen; Arena starts at
    // 9 and would hide it.
    CameraMovement* camera = scene.addCamera(14.0f);
    Controll* fighter = scene.spawnFighter(engine::Vec3(0, 0, 0), false);
    scene.run(1);
    EXPECT_FALSE(camera->doview);
    FighterScene::startPlay(*fighter);
    scene.run(1);
    // The same value marks the end of a Cam bonus, so the start of play leaves the camera timer as
    // if a bonus had just run out.
    EXPECT_EQ(fighter->iCamera, Controll::kCameraRestored);
    EXPECT_TRUE(camera->doview);
    EXPECT_EQ(camera->view, 9.0f);
}

} // namespace
