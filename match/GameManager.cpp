#include "match/GameManager.h"

#include "engine/core/World.h"
#include "match/SceneContract.h"
#include "menu/StoredKeys.h"

#include <stdexcept>

void GameManager::describe(engine::ClassBuilder<GameManager>& b) {
    b.field("inMenu", &GameManager::inMenu)
        .field("gameFinished", &GameManager::gameFinished)
        .field("playerSpeed", &GameManager::playerSpeed)
        .field("Skins", &GameManager::Skins)
        .field("Hats", &GameManager::Hats)
        .field("BoxAir", &GameManager::BoxAir)
        .field("Items", &GameManager::Items)
        .field("WeaponSkins", &GameManager::WeaponSkins)
        .field("itemTimer", &GameManager::itemTimer)
        .field("itemTimerLonger", &GameManager::itemTimerLonger)
        .field("timer_hideButton", &GameManager::timer_hideButton)
        .field("PlayerCharacter", &GameManager::PlayerCharacter)
        .field("timeRestart", &GameManager::timeRestart)
        .field("countPlayers", &GameManager::countPlayers)
        .field("countPlayersMax", &GameManager::countPlayersMax)
        .field("Effects", &GameManager::Effects)
        .field("t_countPlayers", &GameManager::t_countPlayers)
        .field("respTimer", &GameManager::respTimer)
        .field("startTimer", &GameManager::startTimer)
        .field("levelTimer", &GameManager::levelTimer)
        .field("gameStarted", &GameManager::gameStarted)
        .field("startingStage", &GameManager::startingStage)
        .field("startedWeap", &GameManager::startedWeap)
        .field("tutorial", &GameManager::tutorial)
        .field("boxAir", &GameManager::boxAir)
        .field("EnemyTutor", &GameManager::EnemyTutor)
        .field("arrowWeapon", &GameManager::arrowWeapon)
        .field("tutorStage", &GameManager::tutorStage)
        .field("tutorTimer", &GameManager::tutorTimer)
        .field("b_nothx", &GameManager::b_nothx)
        .field("waitPlayers", &GameManager::waitPlayers)
        .field("gameStarting", &GameManager::gameStarting)
        .field("place12busy", &GameManager::place12busy)
        .field("endTimer", &GameManager::endTimer)
        .field("playerDead", &GameManager::playerDead)
        .field("goldEarned", &GameManager::goldEarned)
        .field("goldEarn", &GameManager::goldEarn)
        .field("level", &GameManager::level)
        .field("level10", &GameManager::level10)
        .field("totalPlayers", &GameManager::totalPlayers)
        .field("showRate", &GameManager::showRate)
        .field("killCount", &GameManager::killCount)
        .field("PausePanel", &GameManager::PausePanel);
    b.op("LevelVisualUI", &GameManager::LevelVisualUI)
        .op("CreatePlayer", &GameManager::CreatePlayer)
        .op("NewItem", &GameManager::NewItem)
        .op("GetKill", &GameManager::GetKill)
        .op("FinishGameOnce", &GameManager::FinishGameOnce)
        .op("ButtonNoThx", &GameManager::ButtonNoThx)
        .op("ReceiveClaim", &GameManager::ReceiveClaim)
        .op("ButtonClaim3", &GameManager::ButtonClaim3)
        .op("ButtonRateIt", &GameManager::ButtonRateIt)
        .op("ButtonNoRate", &GameManager::ButtonNoRate)
        .op("ButtonCloseRate", &GameManager::ButtonCloseRate)
        .op("GamePause", &GameManager::GamePause)
        .op("GameContinue", &GameManager::GameContinue)
        .op("GameReStart", &GameManager::GameReStart)
        .op("GameMenu", &GameManager::GameMenu)
        .op("call_back", &GameManager::call_back);
}

engine::World& GameManager::home() const {
    if (hasWorld()) return world();
    if (detachedWorld_) return *detachedWorld_;
    throw std::logic_error("GameManager: a manager on no scene object needs a world to reach the scene");
}

void GameManager::awake() {}
void GameManager::start() {}
void GameManager::update() {}
void GameManager::LevelVisualUI(int) {}
void GameManager::CreatePlayer() {}
void GameManager::NewItem(int) {}
void GameManager::SetPlayerPlace(engine::GameObject*, bool) {}
void GameManager::GetKill() {}
void GameManager::FinishGameOnce() {}
void GameManager::ButtonNoThx() {}
void GameManager::ReceiveClaim() {}
void GameManager::ButtonClaim3() {}
void GameManager::ButtonRateIt() {}
void GameManager::ButtonNoRate() {}
void GameManager::ButtonCloseRate() {}
void GameManager::GamePause() {}
void GameManager::GameContinue() {}
void GameManager::GameReStart() {}
void GameManager::GameMenu() {}
void GameManager::call_back(const std::string&) {}
