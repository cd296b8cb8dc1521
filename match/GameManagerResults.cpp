/*
 * Keeps the count of living fighters and turns it into places, gold and the results screen.
 * countPlayers doubles as the place of whoever is entered next, so a dying fighter has to go
 * through SetPlayerPlace before GetKill lowers the count; otherwise the runner-up would share
 * place 1 with the winner. FinishGameOnce enters the survivors first and credits gold last,
 * because the amount is worked out while the player is being placed.
 */
#include "match/GameManager.h"

#include "bridge/AD.h"
#include "bridge/AdvertisingSystem.h"
#include "bridge/NativePlacements.h"
#include "engine/core/World.h"
#include "fighter/CameraMovement.h"
#include "fighter/Controll.h"
#include "match/MatchTuning.h"
#include "match/SceneContract.h"
#include "match/placePlaneMenu.h"
#include "menu/Progress.h"

using namespace tuning::match;

namespace {

constexpr char kVictory[] = "你赢了！";
constexpr char kDefeat[] = "你倒下了";

} // namespace

void GameManager::GetKill() {
    countPlayers -= 1;
    writePlayerCount();
    if (!tutorial) return;
    engine::World& w = world();
    if (engine::GameObject* panel = w.find(contract::arena::tutor2)) w.destroy(panel);
    if (engine::GameObject* panel = w.find(contract::arena::tutor3))
        panel->transform().setLocalPosition(kTutorFarewellShown);
    // Set whatever the stage was before, so a kill ahead of time also leads to the farewell.
    tutorStage = kTutorFarewell;
}

void GameManager::SetPlayerPlace(engine::GameObject* pl, bool bot) {
    if (!pl) return;
    engine::World& w = world();
    Controll* fighter = pl->getComponent<Controll>();
    if (fighter) fighter->StopAnimator();
    const int kills = fighter ? fighter->killCount : 0;
    const int place = countPlayers;
    if (!bot) {
        const int streak = fighter ? fighter->killCountRowMax : 0;
        // With countPlayersMax 8 and countPlayers 3, the player is paid for outliving 5. This runs
        // ahead of the row checks, so the gold stands even when no row can show the place.
        goldEarn = kGoldPerFighterOutlived * (countPlayersMax - countPlayers) + kGoldPerKill * kills +
                   kGoldPerStreakKill * streak + kGoldForPlaying;
        killCount = kills;
        setLabel(contract::arena::t_killsMax, std::to_string(kills));
        setLabel(contract::arena::t_killsRow, std::to_string(streak));
    }
    if (place < 1) {
        // More deaths than fighters counted: no row holds a place below 1.
        w.log().write("GameManager: \"" + pl->name() + "\" has place " + std::to_string(place) + ", no results row");
        return;
    }
    const char* rowName;
    // If there are 12 rows, a player placed 15th takes row 12, which shows 15. The limit then
    // falls to 11, so a bot placed 12th later is left out instead of overwriting that row.
    if (place > contract::arena::placeRowCount - place12busy) {
        // Below the table: the last row shows the player's true place and is theirs from then on.
        if (bot) return;
        place12busy = 1;
        rowName = contract::arena::placeRows[contract::arena::placeRowCount - 1];
    } else {
        rowName = contract::arena::placeRows[place - 1];
    }
    engine::GameObject* row = w.find(rowName);
    if (auto* filler = row ? row->getComponent<placePlaneMenu>() : nullptr)
        filler->SetPlayerText(place, pl->name(), kills, bot);
    else w.log().write(std::string("GameManager: no results row \"") + rowName + "\"");
}

void GameManager::FinishGameOnce() {
    engine::World& w = world();
    if (b_nothx) b_nothx->setActive(false);
    timer_hideButton = kTimerRunning;
    AdvertisingSystem::IS_NATIVE_ANDROID(w, AD::Native, placement::Results, {});
    if (engine::GameObject* results = w.find(contract::arena::GameFinished))
        results->transform().setLocalPosition(engine::Vec3(0));
    if (CameraMovement* camera = CameraMovement::onMainCamera(w)) camera->SetFieldView(engine::Vec2(kResultsView, 1));
    // Being alive is not enough: with three fighters left, the defeat text shows.
    const bool won = !playerDead && countPlayers <= 1;
    setLabel(contract::arena::t_endStatus, w.translate(won ? kVictory : kDefeat));

    if (countPlayers <= 1) {
        for (const char* tag : {contract::tag::Player, contract::tag::Enemy}) {
            for (engine::GameObject* survivor : w.findWithTag(tag)) {
                Controll* fighter = survivor->getComponent<Controll>();
                if (!fighter || fighter->destroyPending()) continue;
                SetPlayerPlace(survivor, fighter->Bot);
                // Destroys the Controll, not the object that carries it; the pending mark also
                // makes the check above skip this fighter if it is met again.
                w.destroy(fighter);
            }
        }
        if (!playerDead) playSound(contract::sound::s_victory);
    }

    // Keeps a second call from paying the same match twice.
    if (!goldEarned) {
        setLabel(contract::arena::t_goldEarn, std::to_string(goldEarn));
        // The reward is one step: the gold, the level counter and the stage reach the store together.
        engine::SettingsStep step(w.settings());
        progress::Progress player(w.settings());
        player.addGold(goldEarn);
        goldEarned = true;
        player.advanceAfterMatch(level);
        step.commit();
    }
}
