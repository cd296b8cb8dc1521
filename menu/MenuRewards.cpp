// The rewarded offers of the menu (free gold, a speed start, a weapon start) and the two link buttons.
#include "menu/Menu.h"

#include "bridge/AD.h"
#include "bridge/AdvertisingSystem.h"
#include "engine/core/World.h"
#include "match/GameManager.h"
#include "menu/Progress.h"

namespace {

constexpr char kFreeGoldVideo[] = "1";
constexpr char kSpeedStart[] = "speed_up";
constexpr char kWeaponStart[] = "weapon_start";

void addFreeGold(engine::SettingsStore& store) {
    engine::SettingsStep step(store);
    progress::Progress(store).addGold(Menu::kFreeGold);
    step.commit();
}

} // namespace

void Menu::GetFree() {
    // The reward needs only the store: a video answered after the menu has gone still pays out.
    engine::World& w = world();
    AdvertisingSystem::IS_NATIVE_ANDROID(w, AD::Video, kFreeGoldVideo, [&w](bool success) {
        if (success) addFreeGold(w.settings());
    });
}

void Menu::Call_Back() { addFreeGold(world().settings()); }

void Menu::requestStartOffer(const char* reward) {
    AdvertisingSystem::IS_NATIVE_ANDROID(world(), AD::Video, reward,
                                         [handler = manager, reward = std::string(reward)](bool success) {
                                             if (success && handler) handler->call_back(reward);
                                         });
}

void Menu::ButtonRewardSpeed() { requestStartOffer(kSpeedStart); }

void Menu::ButtonRewardKiller() { requestStartOffer(kWeaponStart); }

void Menu::MoreGame() { AdvertisingSystem::Control(world(), AD::MoreExciting); }

void Menu::YinSiZhengCe() { AdvertisingSystem::Control(world(), AD::Yscl); }
