#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class World;
} // namespace engine

class BoxAir;

/// The match manager on "GameManager". In an arena it runs one match from the scene load to the results:
/// places the player's fighter, lets bots enter while waiting, counts down, releases every fighter at
/// once, drops items, notices the end and fills the results. In the tutorial it also runs the tutorial
/// steps. In the main menu (`inMenu`) it only holds the template lists.
///
/// The code is spread by concern: GameManager.cpp (creation, frame steps, tutorial, stage display),
/// GameManagerSpawning.cpp (bots entering), GameManagerDrops.cpp (air drops), GameManagerResults.cpp
/// (places, kills, the results screen) and GameManagerScreens.cpp (end-screen and pause buttons, rewards).
class GameManager : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "GameManager";
    static void describe(engine::ClassBuilder<GameManager>& b);

    /// Fighters start waiting this long before play; the countdown shows from kCountdownFrom on.
    static constexpr float kStartDelay = 7.0f;
    static constexpr float kCountdownFrom = 3.5f;
    static constexpr float kFirstItemDelay = 2.0f;
    static constexpr float kEndDelay = 1.5f;
    static constexpr float kNoThanksDelay = 2.2f;
    /// Bots enter at intervals drawn from this range, in seconds.
    static constexpr float kBotIntervalMin = 0.05f;
    static constexpr float kBotIntervalMax = 0.31f;
    /// Fighters stand this much below their respawn point.
    static constexpr float kSpawnDrop = 0.2f;
    /// The results screen waits this far up along its own up axis until the end.
    static constexpr float kResultsAway = 9999.0f;
    /// The player's extra armed time with a weapon start.
    static constexpr float kWeaponStartBonus = 7.0f;

    // Fields, in the order the scene files and the driver list them.
    bool inMenu = false;
    bool gameFinished = false;
    float playerSpeed = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> Skins;
    std::vector<engine::Ref<engine::GameObject>> Hats;
    engine::Ref<engine::GameObject> BoxAir;
    std::vector<engine::Ref<engine::GameObject>> Items;
    std::vector<engine::Ref<engine::GameObject>> WeaponSkins;
    float itemTimer = 0.0f;
    float itemTimerLonger = 0.0f;
    float timer_hideButton = 0.0f;
    engine::Ref<engine::GameObject> PlayerCharacter;
    float timeRestart = 0.0f;
    int countPlayers = 0;
    int countPlayersMax = 0;
    std::vector<engine::Ref<engine::GameObject>> Effects;
    engine::Ref<engine::GameObject> t_countPlayers;
    float respTimer = 0.0f;
    float startTimer = 0.0f;
    float levelTimer = 0.0f;
    bool gameStarted = false;
    int startingStage = 0;
    bool startedWeap = false;
    bool tutorial = false;
    engine::Ref<engine::GameObject> boxAir;
    engine::Ref<engine::GameObject> EnemyTutor;
    engine::Ref<engine::GameObject> arrowWeapon;
    int tutorStage = 0;
    float tutorTimer = 0.0f;
    engine::Ref<engine::GameObject> b_nothx;
    engine::Ref<engine::GameObject> waitPlayers;
    engine::Ref<engine::GameObject> gameStarting;
    int place12busy = 0;
    float endTimer = 0.0f;
    bool playerDead = false;
    bool goldEarned = false;
    int goldEarn = 0;
    int level = 0;
    int level10 = 0;
    int totalPlayers = 0;
    bool showRate = false;
    int killCount = 0;
    engine::Ref<engine::GameObject> PausePanel;

    GameManager() = default;
    /// A manager on no scene object, which reaches the scene through `world`: the menu keeps one only to
    /// call call_back on it.
    explicit GameManager(engine::World& world) : detachedWorld_(&world) {}

    // Engine steps (GameManager.cpp).
    void awake() override;
    void start() override;
    void update() override;

    /// Draws the stage-progress display from `level`; the argument is not used.
    void LevelVisualUI(int lvl);

    /// Lets one bot enter on a free respawn point (GameManagerSpawning.cpp).
    void CreatePlayer();

    /// Drops item `num` in an air box, and for a weapon a power-up box beside it (GameManagerDrops.cpp).
    void NewItem(int num);

    // Places and results (GameManagerResults.cpp).
    /// Enters a dying or surviving fighter in the results at the place `countPlayers`.
    void SetPlayerPlace(engine::GameObject* pl, bool bot);
    /// Counts one death.
    void GetKill();
    /// Shows the results, places the survivors, credits the gold and advances the stored progress.
    void FinishGameOnce();

    // End screens, pause and rewards (GameManagerScreens.cpp).
    void ButtonNoThx();
    void ReceiveClaim();
    void ButtonClaim3();
    void ButtonRateIt();
    void ButtonNoRate();
    void ButtonCloseRate();
    void GamePause();
    void GameContinue();
    void GameReStart();
    void GameMenu();
    /// Grants the reward named `paramReward` after a successful video: "200coins", "claim_x3",
    /// "speed_up" or "weapon_start"; any other text does nothing. Uses no field of this instance.
    void call_back(const std::string& paramReward);

private:
    /// The world of the scene object, or of a detached manager.
    engine::World& home() const;
    void tutorialStep();
    void matchStep(float dt);
    void waitingStep(float dt);
    void startPlay();
    /// Writes "t_countPlayers" as countPlayers "/" countPlayersMax.
    void writePlayerCount();
    /// A uniform power-up number, [weapons, length of Items).
    int randomPowerUp();
    /// A uniform weapon number, [0, weapons).
    int randomWeapon();
    /// The template at a stored index into a list, or entry 0 (logged) when the index is outside it.
    engine::GameObject* storedTemplate(const std::vector<engine::Ref<engine::GameObject>>& list, const char* key,
                                       const char* listName);
    /// A box spawned on a random point of the drop zone, or nullptr when there is no box template.
    ::BoxAir* spawnBox(engine::GameObject& zone);
    void playSound(const char* name);
    void setLabel(engine::GameObject* object, const std::string& text);
    void setLabel(const char* name, const std::string& text);
    /// Sends a named message to the object of that name, when there is one (the optional "ADS", the menu's
    /// "MenuManager"): other subsystems hear the match through messages, never through its calls.
    void sendTo(const char* objectName, const char* message, const char* argument = nullptr);

    engine::World* detachedWorld_ = nullptr;
    /// A bot that entered in the frame play started, after the fighters were released; it joins play on
    /// the next frame, once it has set itself up.
    engine::Ref<engine::GameObject> lateBot_;
    /// The whole seconds the countdown label shows, so it is written only when they change.
    int shownCountdown_ = -1000;
};
