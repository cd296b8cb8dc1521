// The wardrobe side of the menu: switching screens, moving the unlock buttons away once everything is
// owned, and the random unlocks that sell one locked skin or hat for a fixed price.
#include "menu/Menu.h"

#include "bridge/AD.h"
#include "bridge/AdvertisingSystem.h"
#include "bridge/NativePlacements.h"
#include "engine/core/World.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"
#include "menu/LockSkin.h"
#include "menu/Progress.h"
#include "menu/SkinPlace.h"

namespace {

namespace names = contract::menu;

// Screens and buttons are hidden by moving them this far off, not by switching them off.
constexpr float kAway = 9999.0f;
constexpr char kShortOfGold[] = "金钱不足！";

void moveLocal(engine::World& w, std::string_view name, const engine::Vec3& position) {
    if (engine::GameObject* o = w.find(name)) o->transform().setLocalPosition(position);
}

} // namespace

// One table per side lets the same methods serve skins and hats. Both tables are filled by
// position, so a new field must go into each of them at the same place.
struct Menu::Wardrobe {
    const char* what;
    // Pointer to the GameManager list to count, applied to an object with ->* in templateCount.
    std::vector<engine::Ref<engine::GameObject>> GameManager::*templates;
    const char* prefix;
    const char* screen;
    const char* unlockButton;
    int price;
    const char* nativeAd;
    bool interstitial;
    // The SkinPlace method that puts the item on; it takes the cell, whose name is the index.
    void (SkinPlace::*wear)(engine::GameObject*);
};

const Menu::Wardrobe Menu::kSkins = {"skin",
                                     &GameManager::Skins,
                                     keys::SkinPrefix,
                                     names::skinScreen,
                                     names::b_unlockSkin,
                                     kSkinPrice,
                                     placement::SkinDraw,
                                     true,
                                     &SkinPlace::RefreshSkin};
const Menu::Wardrobe Menu::kHats = {
    "hat",     &GameManager::Hats,  keys::HatPrefix, names::hatScreen,          names::b_unlockHat,
    kHatPrice, placement::Wardrobe, false,           &SkinPlace::RefreshSkinHat};

// Counts the list of the GameManager component in the scene, not that of the menu's own `manager`,
// which sits on no scene object.
int Menu::templateCount(const Wardrobe& side) {
    engine::GameObject* holder = world().find(names::GameManager);
    const GameManager* lists = holder ? holder->getComponent<GameManager>() : nullptr;
    return lists ? static_cast<int>((lists->*side.templates).size()) : 0;
}

void Menu::openWardrobe(const Wardrobe& side) {
    engine::World& w = world();
    AdvertisingSystem::IS_NATIVE_ANDROID(w, AD::Native, placement::Wardrobe, {});
    playSound(contract::sound::s_click);
    if (engine::GameObject* logo = Logo.get()) logo->setActive(false);
    const engine::Vec3 shown(-300.0f, 180.0f, 0.0f);
    const engine::Vec3 hidden(kAway, 180.0f, 0.0f);
    // The side is told by its address, so callers must pass kSkins or kHats themselves; a copy
    // would match neither and both screens would stay hidden.
    moveLocal(w, names::skinScreen, &side == &kSkins ? shown : hidden);
    moveLocal(w, names::hatScreen, &side == &kHats ? shown : hidden);
    moveLocal(w, names::mainScreen, hidden);
    moveLocal(w, names::level_bg, engine::Vec3(kAway, 180.0f, 5.0f));
    // The player may own everything already, so the unlock button is checked on each opening.
    checkUnlocked(side);
}

void Menu::ButtonSkin() { openWardrobe(kSkins); }

void Menu::ButtonHat() { openWardrobe(kHats); }

// Moves both wardrobe screens away, so it need not know which one was open. The stage picture
// keeps the y and z that openWardrobe gave it, and only its x returns to 0.
void Menu::ButtonExit() {
    engine::World& w = world();
    AdvertisingSystem::IS_NATIVE_ANDROID(w, AD::Native, placement::Wardrobe, {});
    playSound(contract::sound::s_click);
    moveLocal(w, names::skinScreen, engine::Vec3(kAway, 0.0f, 0.0f));
    moveLocal(w, names::mainScreen, engine::Vec3(0.0f));
    moveLocal(w, names::level_bg, engine::Vec3(0.0f, 180.0f, 5.0f));
    moveLocal(w, names::hatScreen, engine::Vec3(kAway, 0.0f, 0.0f));
}

// Stops at the first item not stored as 1, so the button goes only when the whole list is owned,
// index 0 included. An empty list has nothing to stop at, and the button goes as well.
void Menu::checkUnlocked(const Wardrobe& side) {
    engine::World& w = world();
    const int n = templateCount(side);
    for (int i = 0; i < n; ++i)
        if (w.settings().getInt(side.prefix + std::to_string(i)) != 1) return;
    if (engine::GameObject* button = w.find(side.unlockButton))
        button->transform().setPosition(engine::Vec3(0.0f, kAway, 0.0f));
}

void Menu::CheckUnlockedSkins() { checkUnlocked(kSkins); }

void Menu::CheckUnlockedHats() { checkUnlocked(kHats); }

// Takes the price first, then draws an index, and ends in one of three ways: too little gold, no
// locked item found and the price returned, or an item stored and put on. Each way commits the
// step and checks the unlock button again. With 700 gold a skin leaves 100, and a failed draw
// brings back 700.
void Menu::unlockRandom(const Wardrobe& side) {
    engine::World& w = world();
    engine::SettingsStore& store = w.settings();
    AdvertisingSystem::IS_NATIVE_ANDROID(w, AD::Native, side.nativeAd, {});
    if (side.interstitial) AdvertisingSystem::Control(w, AD::Interstitial, true);
    playSound(contract::sound::s_click);
    // The purchase is one step: the price and the item (or the price given back) reach the store together.
    engine::SettingsStep step(store);
    progress::Progress player(store);
    // When gold is short, spend has written nothing, so there is no price to give back on this
    // path.
    if (!player.spend(side.price)) {
        AdvertisingSystem::IS_NATIVE_ANDROID(w, AD::Toast, kShortOfGold, {});
        step.commit();
        checkUnlocked(side);
        return;
    }
    RefreshGold();

    // Index 0 is owned from the first start and never drawn; a list of one leaves nothing to draw.
    const int n = templateCount(side);
    // 0 can mean "nothing won" because the draws start at 1.
    int won = 0;
    // Draws may repeat an index, so the limit ends the search when few or no items are locked.
    // With n below 2 the body never runs and the refund below follows.
    for (int draw = 0; n >= 2 && draw < kUnlockDraws && won == 0; ++draw) {
        const int b = w.random().range(1, n);
        if (store.getInt(side.prefix + std::to_string(b)) == 0) won = b;
    }
    if (won == 0) {
        // Every draw met an owned one: nothing was sold, so the price goes back.
        player.addGold(side.price);
        step.commit();
        RefreshGold();
        w.log().write("Random " + std::string(side.what) + " unlock found no locked " + side.what + " in " +
                      std::to_string(kUnlockDraws) + " draws: " + std::to_string(side.price) + " gold given back");
        checkUnlocked(side);
        return;
    }

    // Must come before CheckLock below, which reads ownership from the store again and would keep
    // the lock while the flag is not set. The item is owned from here on, even if its screen or
    // cell is not found.
    store.setInt(side.prefix + std::to_string(won), 1);
    const std::string cellName = std::to_string(won);
    engine::GameObject* screen = w.find(side.screen);
    engine::GameObject* placeObject = w.find(names::SkinPlace);
    SkinPlace* place = placeObject ? placeObject->getComponent<SkinPlace>() : nullptr;
    if (screen) {
        const std::vector<engine::GameObject*> cells = screen->transform().children();
        for (engine::GameObject* cell : cells) {
            // Cells are matched by name, so a won index of 3 looks for the cell "3".
            if (cell->name() != cellName) continue;
            // Stores the item as the current choice, moves the fitted mark and dresses the
            // preview. Without a SkinPlace the item is owned but not put on.
            if (place) (place->*side.wear)(cell);
            // A copy of the list, since CheckLock destroys the lock object while the loop is
            // running.
            const std::vector<engine::GameObject*> parts = cell->transform().children();
            for (engine::GameObject* part : parts)
                if (part->name() == contract::cell::lock)
                    if (auto* lock = part->getComponent<LockSkin>()) lock->CheckLock();
        }
    }
    // Wearing the new item belongs to the purchase.
    step.commit();
    // This may have been the last locked item, and then the button has to go.
    checkUnlocked(side);
}

void Menu::ButtonUnlockSkin() { unlockRandom(kSkins); }

void Menu::ButtonUnlockHat() { unlockRandom(kHats); }
