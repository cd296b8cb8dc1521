/*
 * Brings bots into the arena and reserves storage for the copies a match will make. Each bot uses
 * up one respawn point, so the free points limit how many can enter. CreatePlayer uses tagged_
 * twice, first for the points and then for the fighters, so the chosen point is taken out of it
 * before the second search.
 */
#include "match/GameManager.h"

#include "engine/core/World.h"
#include "fighter/Controll.h"
#include "match/MatchTuning.h"
#include "match/SceneContract.h"

#include <algorithm>

using namespace tuning::match;

void GameManager::CreatePlayer() {
    engine::World& w = world();
    std::vector<engine::GameObject*>& points = tagged_;
    w.findWithTag(contract::tag::Respawn, points);
    // A point already consumed keeps its tag until its destruction takes effect at the end of the frame
    // (the player's, taken in the creation step): it is not free.
    std::erase_if(points, [](const engine::GameObject* p) { return p->destroyPending(); });
    const int chosen = w.random().range(0, static_cast<int>(points.size()));
    if (points.empty()) return;
    engine::GameObject* point = points[static_cast<std::size_t>(chosen)];
    const int r = w.random().range(0, static_cast<int>(Skins.size()));
    engine::GameObject* skin = Skins.empty() ? nullptr : Skins[static_cast<std::size_t>(r)].get();
    // Returning here leaves the point tagged and intact, free for a later attempt.
    if (!skin) {
        w.log().write("GameManager: no fighter template at entry " + std::to_string(r) + " of Skins, no bot enters");
        return;
    }
    playSound(contract::sound::s_createPlayer);
    const engine::Vec3 at = point->transform().position() - engine::Vec3(0, kSpawnDrop, 0);
    engine::GameObject* bot = w.spawn(*skin, at, transform().rotation());
    if (auto* fighter = bot->getComponent<Controll>()) fighter->Bot = true;
    if (gameStarted) lateBot_ = bot;
    totalPlayers += 1;
    // Destruction waits for the end of the frame; clearing the tag hides the point from searches
    // at once.
    point->setTag(contract::tag::Untagged);
    w.destroy(point);
    w.findWithTag(contract::tag::Player, tagged_);
    // Counted afresh from the tagged objects, not raised by one.
    countPlayers = static_cast<int>(tagged_.size());
    writePlayerCount();
}

void GameManager::warmSpawns() {
    engine::World& w = world();
    const auto warm = [&w](const engine::Ref<engine::GameObject>& original, int copies) {
        // The test on copies also keeps a negative count from turning into a huge size_t.
        // countPlayersMax must be set before this runs, or no fighters or hats are reserved.
        if (const engine::GameObject* o = original.get(); o && copies > 0)
            w.reserveCopies(*o, static_cast<std::size_t>(copies));
    };
    // Every skin is built alike: storage for one serves them all.
    if (!Skins.empty()) warm(Skins.front(), countPlayersMax);
    if (!Hats.empty()) warm(Hats.front(), countPlayersMax);
    warm(BoxAir, kWarmBoxes);
    for (const auto& item : Items) warm(item, kWarmItems);
    for (const auto& model : WeaponSkins) warm(model, kWarmItems);
    for (const auto& effect : Effects) warm(effect, kWarmEffects);
}
