/*
 * Answers the buttons of the results, rating and pause screens and grants the rewards earned by
 * videos. A claim travels from ButtonClaim3 through the video's answer to call_back, which hands
 * it to ReceiveClaim on the scene's manager. Pausing works by setting the time scale to 0, so each
 * way out of the pause panel sets it back to 1. Stored rewards are written inside a settings step
 * and need its commit.
 */
#include "match/GameManager.h"

#include "bridge/AD.h"
#include "bridge/AdvertisingSystem.h"
#include "bridge/NativePlacements.h"
#include "engine/core/World.h"
#include "match/MatchTuning.h"
#include "match/SceneContract.h"
#include "menu/Progress.h"
#include "menu/StoredKeys.h"

using namespace tuning::match;

namespace {

// Names both the video request and the reward that call_back compares against, so the two cannot
// drift apart.
constexpr char kClaim[] = "claim_x3";

} // namespace

void GameManager::ButtonNoThx() {
    engine::World& w = world();
    if (showRate) {
        if (engine::GameObject* window = w.findAny(contract::arena::RateUsWindow))
            window->transform().setLocalPosition(engine::Vec3(0));
        if (engine::GameObject* results = w.find(contract::arena::GameFinished)) w.destroy(results);
        return;
    }
    sendTo(contract::arena::ADS, contract::message::ShowInterstitial, contract::message::finished_game);
    w.loadScene(contract::scene::MainMenu);
}

void GameManager::ButtonClaim3() {
    // A captured this would dangle once the scene is unloaded; the Ref can be tested instead.
    engine::Ref<GameManager> self(this);
    AdvertisingSystem::Control(world(), AD::Video, kClaim, true, [self](bool earned) {
        // The results screen may be gone by the time the answer comes: then there is nothing to claim.
        if (earned && self) self->call_back(kClaim);
    });
}

// Adds to what FinishGameOnce has already credited: with goldEarn 50, a factor of 2 would add 100,
// making 150 in all.
void GameManager::ReceiveClaim() {
    engine::World& w = world();
    engine::SettingsStore& store = w.settings();
    engine::SettingsStep step(store);
    progress::Progress player(store);
    // The three conditions split the integers without overlap, so one stored value selects one
    // payment. Coming from call_back the value is 3, which relies on reads seeing what the still
    // open outer step has written.
    if (store.getInt(keys::NotReward) <= 2) player.addGold(progress::saturatingTimes(kClaimFactor, goldEarn));
    if (store.getInt(keys::NotReward) == 3) player.addGold(progress::saturatingTimes(kClaimFactor, goldEarn));
    if (store.getInt(keys::NotReward) >= 4) player.addGold(progress::saturatingTimes(kClaimFactorLate, goldEarn));
    step.commit();
    w.loadScene(contract::scene::MainMenu);
}

void GameManager::ButtonRateIt() {
    engine::World& w = world();
    w.settings().setInt(keys::RatePlayedGame, 99999);
    if (engine::GameObject* window = w.findAny(contract::arena::RateUsWindow)) w.destroy(window);
    w.loadScene(contract::scene::MainMenu);
}

void GameManager::ButtonNoRate() {
    engine::World& w = world();
    if (engine::GameObject* window = w.findAny(contract::arena::RateUsWindow)) w.destroy(window);
    sendTo(contract::arena::ADS, contract::message::ShowInterstitial, contract::message::finished_game);
    w.loadScene(contract::scene::MainMenu);
}

// Closing the window counts as declining, interstitial message included.
void GameManager::ButtonCloseRate() { ButtonNoRate(); }

void GameManager::GamePause() {
    // Once the match is over the results screen's handlers leave to the menu as they find the time
    // scale, so a pause there would carry over: there is nothing left to pause.
    if (gameFinished) return;
    engine::World& w = world();
    AdvertisingSystem::Control(w, AD::Native, placement::Pause, true);
    AdvertisingSystem::IS_NATIVE_ANDROID(w, AD::Native, placement::Pause, {});
    if (PausePanel) PausePanel->setActive(true);
    // The match timers add up frame time, so they stand still from here on.
    w.time().setTimeScale(0);
}

void GameManager::GameContinue() {
    engine::World& w = world();
    AdvertisingSystem::IS_NATIVE_ANDROID(w, AD::Native, placement::PauseResume, {});
    if (PausePanel) PausePanel->setActive(false);
    w.time().setTimeScale(1);
}

void GameManager::GameReStart() {
    engine::World& w = world();
    AdvertisingSystem::IS_NATIVE_ANDROID(w, AD::Native, placement::PauseResume, {});
    // The scale belongs to the world's time and outlasts the scene; left at 0, the new match would
    // start frozen.
    w.time().setTimeScale(1);
    w.loadSceneAsync(w.activeScene());
}

// Leaves without calling FinishGameOnce, where the match's gold is credited and the progress
// advanced.
void GameManager::GameMenu() {
    engine::World& w = world();
    AdvertisingSystem::IS_NATIVE_ANDROID(w, AD::Native, placement::PauseToMenu, {});
    w.time().setTimeScale(1);
    w.loadSceneAsync(contract::scene::MainMenu);
}

void GameManager::call_back(const std::string& paramReward) {
    // home() also works for the detached manager the menu keeps, which sits on no scene object.
    engine::World& w = home();
    engine::SettingsStore& store = w.settings();
    // A reward and what it leads to (the claim's gold, the start of a game) are one step.
    engine::SettingsStep step(store);
    if (paramReward == "200coins") {
        progress::Progress(store).addGold(kCoinsReward);
        sendTo(contract::menu::MenuManager, contract::message::RefreshGold);
    } else if (paramReward == kClaim) {
        store.setInt(keys::NotReward, 3);
        // Looks the manager up by name because this instance may be the detached one, whose
        // goldEarn is not the match's.
        engine::GameObject* holder = w.find(contract::arena::GameManager);
        if (auto* manager = holder ? holder->getComponent<GameManager>() : nullptr) manager->ReceiveClaim();
    } else if (paramReward == "speed_up") {
        store.setInt(keys::SpeedStart, 1);
        sendTo(contract::menu::MenuManager, contract::message::ButtonNoThx);
    } else if (paramReward == "weapon_start") {
        store.setInt(keys::WeaponStart, keys::weaponStart::earned);
        sendTo(contract::menu::MenuManager, contract::message::ButtonNoThx);
    }
    step.commit();
}
