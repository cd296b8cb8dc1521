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

    // The tutorial's stages, as `tutorStage` holds them (the driver reads the numbers).
    /// Waits for the first touch.
    static constexpr int kTutorWaitTouch = 0;
    /// A short pause before the weapon pointer shows.
    static constexpr int kTutorPause = 1;
    /// Waits for the player to take the knife.
    static constexpr int kTutorWaitKnife = -1;
    /// Set by the knife pick-up: the opponent comes in.
    static constexpr int kTutorReleaseOpponent = 2;
    /// Waits for a kill.
    static constexpr int kTutorWaitKill = 3;
    /// Set by the kill: a farewell, then the menu.
    static constexpr int kTutorFarewell = 5;

    // Fields, in the order the scene files and the driver list them. Each line says who writes the field:
    // the scene file ("scene"), the manager's creation or first frame ("set-up"), or the match as it goes
    // ("play"). Timers count the frame time, so the pause stops them.

    /// Scene: menu mode, true only on the main menu's manager, which then only holds the template lists.
    bool inMenu = false;
    /// Play: the end delay has run out; no more end checks.
    bool gameFinished = false;
    /// Scene: the run speed every fighter copies at its set-up.
    float playerSpeed = 0.0f;
    /// Scene: the fighter templates, one per skin number.
    std::vector<engine::Ref<engine::GameObject>> Skins;
    /// Scene: the hat templates.
    std::vector<engine::Ref<engine::GameObject>> Hats;
    /// Scene: the air-drop box template.
    engine::Ref<engine::GameObject> BoxAir;
    /// Scene: the item templates, the weapons first (0 to 3), then the power-ups.
    std::vector<engine::Ref<engine::GameObject>> Items;
    /// Scene: the gun models by weapon kind, which every fighter copies.
    std::vector<engine::Ref<engine::GameObject>> WeaponSkins;
    /// Play: time left until the next timed drop.
    float itemTimer = 0.0f;
    /// Play: the length of the next drop interval, one second more at every timed drop.
    float itemTimerLonger = 0.0f;
    /// Play: time since the results appeared, counted up while above 0, until "b_nothx" shows.
    float timer_hideButton = 0.0f;
    /// Set-up: the player's fighter; kept after its death.
    engine::Ref<engine::GameObject> PlayerCharacter;
    /// Set-up: 4; nothing reads it.
    float timeRestart = 0.0f;
    /// Scene, then play: the fighters still in the match.
    int countPlayers = 0;
    /// Set-up: the number of respawn points, the player's included.
    int countPlayersMax = 0;
    /// Scene: the effect templates: 0 a death, 1 a flamegun kill, 2 a shotgun kill.
    std::vector<engine::Ref<engine::GameObject>> Effects;
    /// Set-up: the player-count label "t_countPlayers".
    engine::Ref<engine::GameObject> t_countPlayers;
    /// Play: time until the next bot may enter.
    float respTimer = 0.0f;
    /// Play: the countdown to the release of the fighters.
    float startTimer = 0.0f;
    /// Play: time since the arena started, counted up; nothing reads it.
    float levelTimer = 0.0f;
    /// Play: the fighters have been released.
    bool gameStarted = false;
    /// Play: 0 while waiting for players, 1 during the countdown.
    int startingStage = 0;
    /// Nothing reads or writes it.
    bool startedWeap = false;
    /// Scene, then set-up: tutorial mode, set when the arena has no respawn points.
    bool tutorial = false;
    /// Set-up: the tutorial's air box "Box_air".
    engine::Ref<engine::GameObject> boxAir;
    /// Set-up: the tutorial's opponent "Enemy".
    engine::Ref<engine::GameObject> EnemyTutor;
    /// Set-up: the tutorial's weapon pointer "arrowWeapon".
    engine::Ref<engine::GameObject> arrowWeapon;
    /// Play: the tutorial's stage, one of the kTutor values; also set by the knife pick-up and the kill.
    int tutorStage = 0;
    /// Play: the timer of the present tutorial stage, counted up.
    float tutorTimer = 0.0f;
    /// Set-up: the results screen's "b_nothx" button.
    engine::Ref<engine::GameObject> b_nothx;
    /// Set-up: the "waitPlayers" banner.
    engine::Ref<engine::GameObject> waitPlayers;
    /// Set-up: the "gameStarting" banner.
    engine::Ref<engine::GameObject> gameStarting;
    /// Play: 1 once the player has taken the last results row.
    int place12busy = 0;
    /// Play: the end delay, counted up while not 0.
    float endTimer = 0.0f;
    /// Play: the player's fighter has died.
    bool playerDead = false;
    /// Play: the match's gold has been credited.
    bool goldEarned = false;
    /// Play: the gold earned in this match, reckoned when the player is placed.
    int goldEarn = 0;
    /// Set-up: the stored "Level", then the stage display's position in its group.
    int level = 0;
    /// Set-up: the group the stage display shows.
    int level10 = 0;
    /// Play: fighters made in this match; nothing reads it.
    int totalPlayers = 0;
    /// Nothing sets it: the gate of the rate window.
    bool showRate = false;
    /// Play: the player's kills, copied when the player is placed.
    int killCount = 0;
    /// Set-up: the pause panel "PausePanel".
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
    /// Once the released tutorial opponent has set itself up (which takes the manager's speed and
    /// disables it), sets it walking at tuning::match::kTutorOpponentSpeed.
    void walkReleasedOpponent();
    /// The match is over: the pause button goes, since there is nothing left to pause.
    void hidePauseButton();
    /// Writes "t_countPlayers" as countPlayers "/" countPlayersMax.
    void writePlayerCount();
    /// A uniform power-up number, [weapons, length of Items).
    int randomPowerUp();
    /// A uniform weapon number, [0, weapons).
    int randomWeapon();
    /// The template at a stored index into a list, or entry 0 (logged) when the index is outside it.
    engine::GameObject* storedTemplate(const std::vector<engine::Ref<engine::GameObject>>& list, const char* key,
                                       const char* listName);
    /// Keeps storage ready for the copies a match makes of its templates, so its spawns allocate nothing.
    void warmSpawns();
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
    /// The tutorial opponent released this frame, until it walks.
    engine::Ref<engine::GameObject> releasedOpponent_;
    /// The whole seconds the countdown label shows, so it is written only when they change.
    int shownCountdown_ = -1000;
    /// Kept for the searches by tag of a bot's entry and a drop, so they allocate nothing once it has grown.
    std::vector<engine::GameObject*> tagged_;
    /// Whether the storage of the match's spawns was warmed (at the first frame's update).
    bool spawnsWarmed_ = false;
};
