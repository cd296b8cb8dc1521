/*
 * Turns an item number into a box in the arena: NewItem picks a random tagged zone, spawnBox puts
 * a box somewhere inside it, and the box is then told its item. A pending weapon-start reward
 * sends the box to the player instead and drops nothing beside it. The zone list lives in tagged_,
 * which CreatePlayer also refills, so it must not be relied on between calls.
 */
#include "match/GameManager.h"

#include "engine/core/World.h"
#include "fighter/Controll.h"
#include "match/BoxAir.h"
#include "match/MatchTuning.h"
#include "match/SceneContract.h"
#include "menu/StoredKeys.h"

using namespace tuning::match;

::BoxAir* GameManager::spawnBox(engine::GameObject& zone) {
    engine::World& w = world();
    const engine::Vec3 centre = zone.transform().position();
    const engine::Vec3 size = zone.transform().localScale();
    // The zone's scale is its full width, centred on its position: centre.x 10 and size.x 4 give 8
    // to 12.
    const float x = w.random().range(centre.x - size.x / 2, centre.x + size.x / 2);
    const float z = w.random().range(centre.z - size.z / 2, centre.z + size.z / 2);
    engine::GameObject* prototype = BoxAir.get();
    if (!prototype) {
        w.log().write("GameManager: no BoxAir template, the drop is lost");
        return nullptr;
    }
    engine::GameObject* copy = w.spawn(*prototype, engine::Vec3(x, 0, z), transform().rotation());
    auto* box = copy->getComponent<::BoxAir>();
    if (!box) w.log().write("GameManager: the BoxAir template carries no BoxAir, the drop is lost");
    return box;
}

void GameManager::NewItem(int num) {
    engine::World& w = world();
    std::vector<engine::GameObject*>& zones = tagged_;
    w.findWithTag(contract::tag::ItemRespawn, zones);
    const int chosen = w.random().range(0, static_cast<int>(zones.size()));
    if (zones.empty()) return;
    engine::GameObject& zone = *zones[static_cast<std::size_t>(chosen)];
    ::BoxAir* box = spawnBox(zone);
    if (!box) return;
    if (w.settings().getInt(keys::WeaponStart) == keys::weaponStart::earned) {
        // The weapon-start reward falls on the player, alone.
        if (engine::GameObject* player = PlayerCharacter.get()) {
            box->transform().setPosition(player->transform().position());
            if (auto* fighter = player->getComponent<Controll>()) fighter->bonusKillerTime = kWeaponStartBonus;
        }
        // Moving the key on from earned makes the next drop an ordinary one.
        w.settings().setInt(keys::WeaponStart, keys::weaponStart::handedOut);
        box->SetItem(num);
        return;
    }
    box->SetItem(num);
    // Weapons hold the lowest numbers, 0 to 3: item 3 brings a companion, item 4 falls alone.
    if (num < contract::item::weaponCount) {
        if (::BoxAir* companion = spawnBox(zone)) companion->SetItem(randomPowerUp());
    }
}
