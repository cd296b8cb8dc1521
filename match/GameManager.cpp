/*
 * Runs a scene's match from its manager object. In awake the interface objects are found and the
 * player is spawned at a random respawn point, or the scene becomes the tutorial when there is no
 * such point; start then sets the timers. Each update goes through waitingStep until startPlay
 * sets gameStarted, and through matchStep from then on, which shows the results once its end timer
 * has run out. In the tutorial, tutorialStep runs ahead of these with its own stage number. A
 * manager in menu mode skips the match steps.
 */
#include "match/GameManager.h"

#include "engine/components/AudioSource.h"
#include "engine/components/TextLabel.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "fighter/CameraMovement.h"
#include "fighter/Controll.h"
#include "match/MatchTuning.h"
#include "match/SceneContract.h"
#include "menu/Progress.h"
#include "menu/StoredKeys.h"

#include <stdexcept>

using namespace tuning::match;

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

// The object's own world comes first, and detachedWorld_ serves a manager that sits on no scene
// object. With neither there is nothing to refer to, so it throws. playSound, sendTo and the label
// lookup by name come through here and so work for both kinds of manager.
engine::World& GameManager::home() const {
    if (hasWorld()) return world();
    if (detachedWorld_) return *detachedWorld_;
    throw std::logic_error("GameManager: a manager on no scene object needs a world to reach the scene");
}

void GameManager::awake() {
    engine::World& w = world();
    if (w.activeScene() != contract::scene::MainMenu) {
        PausePanel = w.find(contract::arena::PausePanel);
        if (PausePanel) PausePanel->setActive(false);
    }
    if (inMenu) return;
    sendTo(contract::arena::ADS, contract::message::ShowBanner);
    level = w.settings().getInt(keys::Level);
    if (engine::GameObject* results = w.find(contract::arena::GameFinished))
        results->transform().translate(engine::Vec3(0, kResultsAway, 0));
    t_countPlayers = w.find(contract::arena::t_countPlayers);
    waitPlayers = w.find(contract::arena::waitPlayers);
    gameStarting = w.find(contract::arena::gameStarting);
    b_nothx = w.find(contract::arena::b_nothx);

    const std::vector<engine::GameObject*> points = w.findWithTag(contract::tag::Respawn);
    if (!points.empty()) {
        // The index relies on range leaving out its upper bound: with 4 points it must give 0 to
        // 3.
        engine::GameObject* point =
            points[static_cast<std::size_t>(w.random().range(0, static_cast<int>(points.size())))];
        // An empty Skins list gives no player here; matchStep then finds PlayerCharacter unset and
        // starts the end timer.
        if (engine::GameObject* skin = storedTemplate(Skins, keys::CurSkin, "Skins")) {
            const engine::Vec3 at = point->transform().position() - engine::Vec3(0, kSpawnDrop, 0);
            PlayerCharacter = w.spawn(*skin, at, transform().rotation());
            if (CameraMovement* camera = CameraMovement::onMainCamera(w)) camera->hero = PlayerCharacter;
        }
        w.destroy(point);
        totalPlayers += 1;
    } else {
        const std::vector<engine::GameObject*> placed = w.findWithTag(contract::tag::Player);
        PlayerCharacter = placed.empty() ? nullptr : placed.front();
        // The tutorial's fighters are counted by a constant, and start copies this count into
        // countPlayersMax for the label.
        countPlayers = kTutorialFighters;
        tutorial = true;
        totalPlayers += kTutorialFighters;
    }
    if (gameStarting) gameStarting->setActive(false);
}

void GameManager::start() {
    engine::World& w = world();
    // The point the player took in the creation step is still tagged: its destruction waits for the end
    // of the frame, so it counts here.
    countPlayersMax = static_cast<int>(w.findWithTag(contract::tag::Respawn).size());
    if (!inMenu) {
        itemTimer = kFirstItemDelay;
        timeRestart = kRestartTime;
        startTimer = kStartDelay;
        LevelVisualUI(level);
        progress::Progress(w.settings()).count(keys::NotReward);
    }
    if (tutorial) {
        // No respawn points: the count the label shows out of is the tutorial's own two fighters.
        countPlayersMax = countPlayers;
        // Stage 1 skips the branch of waitingStep that swaps the two banners and plays the timer
        // sound, so the tutorial counts straight down from kTutorialStartTimer.
        startingStage = 1;
        startTimer = kTutorialStartTimer;
        // These references are kept because tutorialStep uses them to switch the objects on again
        // at their stages.
        boxAir = w.find(contract::arena::Box_air);
        EnemyTutor = w.find(contract::arena::Enemy);
        arrowWeapon = w.find(contract::arena::arrowWeapon);
        for (engine::GameObject* o : {boxAir.get(), EnemyTutor.get(), arrowWeapon.get()})
            if (o) o->setActive(false);
    }
}

void GameManager::update() {
    engine::World& w = world();
    const float dt = w.time().deltaTime();
    if (tutorial) tutorialStep();
    if (inMenu) return;
    // After every first-frame step of the scene (its scenery spawns there), so that what is kept stays for
    // the match's own spawns.
    if (!spawnsWarmed_) {
        // Set before the call, so that a warmSpawns that throws is not tried again every frame.
        spawnsWarmed_ = true;
        warmSpawns();
    }
    levelTimer += dt;
    if (gameStarted) matchStep(dt);
    else waitingStep(dt);
    // The timer is off at 0 and counts up once it has been set above 0. Passing kNoThanksDelay
    // shows the button and puts it back to 0, so each arming shows the button once.
    if (timer_hideButton > 0) {
        timer_hideButton += dt;
        if (timer_hideButton > kNoThanksDelay) {
            if (b_nothx) b_nothx->setActive(true);
            timer_hideButton = 0;
        }
    }
}

// Moves the tutorial along by tutorStage: a touch leads to a pause, and the pause to the wait for
// the knife. The release and farewell stages are not entered here, only acted on once something
// else has set them. The stages are tested by separate ifs, so the pause starts counting in the
// same frame as the touch.
void GameManager::tutorialStep() {
    engine::World& w = world();
    const float dt = w.time().deltaTime();
    if (tutorStage == kTutorWaitTouch && w.input().pointerDown()) {
        if (engine::GameObject* hint = w.find(contract::arena::tutorialMove)) w.destroy(hint);
        if (boxAir) boxAir->setActive(true);
        tutorStage = kTutorPause;
    }
    if (tutorStage == kTutorPause) {
        tutorTimer += dt;
        if (tutorTimer > kTutorPauseTime) {
            if (arrowWeapon) arrowWeapon->setActive(true);
            tutorStage = kTutorWaitKnife;
            if (engine::GameObject* panel = w.find(contract::arena::tutor1))
                panel->transform().setLocalPosition(kTutorPanelShown);
        }
    }
    if (tutorStage == kTutorFarewell) {
        tutorTimer += dt;
        // The menu is requested only between the two times and only while no scene switch is
        // pending, so the following frames do not ask for it again.
        if (tutorTimer > kTutorFarewellTime && tutorTimer < kTutorFarewellUntil && !w.sceneSwitchPending())
            w.loadScene(contract::scene::MainMenu);
    }
    // Comes before the release below, so an opponent released in this frame is first looked at in
    // the next one.
    walkReleasedOpponent();
    if (tutorStage == kTutorReleaseOpponent) {
        // The farewell stage counts with this same timer, which the pause has left above
        // kTutorPauseTime, so it has to begin again from 0.
        tutorTimer = 0;
        if (engine::GameObject* enemy = EnemyTutor.get()) {
            enemy->setActive(true);
            if (auto* opponent = enemy->getComponent<Controll>()) opponent->speed = kTutorOpponentSpeed;
            releasedOpponent_ = enemy;
        }
        if (arrowWeapon) arrowWeapon->setActive(false);
        if (engine::GameObject* panel = w.find(contract::arena::tutor1)) w.destroy(panel);
        if (engine::GameObject* panel = w.find(contract::arena::tutor2))
            panel->transform().setLocalPosition(kTutorPanelShown);
        tutorStage = kTutorWaitKill;
    }
}

// Waits over several frames until the released opponent has started, then enables it and drops the
// reference, so this happens once per release. If the reference gives no object, or one without a
// Controll, it is dropped at once.
void GameManager::walkReleasedOpponent() {
    engine::GameObject* opponent = releasedOpponent_.get();
    auto* fighter = opponent ? opponent->getComponent<Controll>() : nullptr;
    if (!fighter) {
        releasedOpponent_ = nullptr;
        return;
    }
    if (!fighter->started()) return;
    // Given once more after the fighter's start, so that it walks at the tutorial speed whatever
    // its start has left there.
    fighter->speed = kTutorOpponentSpeed;
    fighter->setEnabled(true);
    fighter->startPlay = true;
    releasedOpponent_ = nullptr;
}

void GameManager::hidePauseButton() {
    if (engine::GameObject* button = world().find(contract::arena::b_pause)) button->setActive(false);
}

void GameManager::matchStep(float dt) {
    // A bot that entered in the frame play started has set itself up since: it joins play now.
    if (engine::GameObject* late = lateBot_.get()) {
        if (auto* fighter = late->getComponent<Controll>()) {
            fighter->setEnabled(true);
            fighter->startPlay = true;
        }
        lateBot_ = nullptr;
    }
    itemTimer -= dt;
    // Each wait is one second longer than the one before: from an itemTimerLonger of 5 the next
    // waits are 6, 7 and 8 s. This stands ahead of the gameFinished test, so the drops go on after
    // the match is over.
    if (itemTimer < 0) {
        NewItem(randomPowerUp());
        itemTimerLonger += 1;
        itemTimer = itemTimerLonger;
    }
    if (gameFinished) return;
    // The timer doubles as a flag: 0 means that no end is under way, so kTimerRunning has to be a
    // value other than 0. While it runs, the tests for a new end below are not reached.
    if (endTimer != 0) {
        endTimer += dt;
        if (endTimer > kEndDelay) {
            // Finished before the results are shown: a results step that fails is not run again every frame.
            gameFinished = true;
            if (!tutorial) FinishGameOnce();
            endTimer = 0;
            hidePauseButton();
        }
        return;
    }
    if (countPlayers <= 1) endTimer = kTimerRunning;
    engine::GameObject* player = PlayerCharacter.get();
    // A player object that has lost its Rigidbody counts as dead just like a missing one. While
    // playerDead is set this is not answered again, even if endTimer goes back to 0.
    if ((!player || !player->getComponent<engine::Rigidbody>()) && !playerDead) {
        endTimer = kTimerRunning;
        playerDead = true;
    }
}

// Counts two timers side by side: startTimer leads to the start of play, and respTimer brings in
// bots until then.
void GameManager::waitingStep(float dt) {
    engine::World& w = world();
    respTimer -= dt;
    startTimer -= dt;
    // The stage leaves 0 here, so the banners are swapped and the sound is played a single time.
    if (startingStage == 0 && startTimer < kCountdownFrom) {
        startingStage = 1;
        if (waitPlayers) waitPlayers->setActive(false);
        if (gameStarting) gameStarting->setActive(true);
        playSound(contract::sound::s_timer);
    }
    if (startingStage == 1) {
        if (w.settings().getInt(keys::WeaponStart) == keys::weaponStart::earned) NewItem(randomWeapon());
        if (engine::GameObject* label = w.find(contract::arena::t_textStarting)) {
            // The cast cuts off the fraction, so 2.9 shows as 2 and 0.9 as 0. The label is written
            // only when the whole number changes, not every frame.
            const int shown = static_cast<int>(startTimer);
            if (shown != shownCountdown_) {
                setLabel(label, std::to_string(shown));
                shownCountdown_ = shown;
            }
        }
        if (startTimer <= 0) startPlay();
    }
    // This is also reached in the frame where startPlay has just run, so a bot can enter after the
    // loop there has enabled the fighters. matchStep lets such a bot join through lateBot_.
    if (respTimer < 0) {
        respTimer = w.random().range(kBotIntervalMin, kBotIntervalMax);
        CreatePlayer();
    }
}

void GameManager::startPlay() {
    engine::World& w = world();
    playSound(contract::sound::s_startPlaying);
    // The tutorial keeps its hint here, because tutorialStep removes it at the first touch.
    if (!tutorial) {
        if (engine::GameObject* hint = w.find(contract::arena::tutorialMove)) w.destroy(hint);
    }
    if (waitPlayers) waitPlayers->setActive(false);
    if (gameStarting) gameStarting->setActive(false);
    // From the next frame on, update calls matchStep in place of waitingStep, so respTimer and
    // startTimer stop counting.
    gameStarted = true;
    for (engine::GameObject* fighter : w.findWithTag(contract::tag::Player)) {
        if (auto* c = fighter->getComponent<Controll>()) {
            c->setEnabled(true);
            c->startPlay = true;
        }
    }
    // The setting decides on this drop and so has to be read before the next line resets it.
    if (w.settings().getInt(keys::WeaponStart) <= 0) NewItem(randomWeapon());
    w.settings().setInt(keys::WeaponStart, keys::weaponStart::none);
}

// Ignores its argument and works on the level field, which it replaces by the position within the
// group. The field must therefore hold the full stored level when this is called, and the group
// has to be taken before the position overwrites it.
void GameManager::LevelVisualUI(int) {
    engine::World& w = world();
    level10 = progress::groupOf(level);
    level = progress::positionOf(level);
    // A level of 3 removes the cells at indices 2, 1 and 0, and a level of 0 removes none. The
    // minimum keeps the index inside progressCells when the position is larger than the number of
    // cells.
    for (int i = std::min(level, contract::arena::progressCellCount); i >= 1; --i) {
        if (engine::GameObject* cell = w.find(contract::arena::progressCells[i - 1])) w.destroy(cell);
    }
    setLabel(contract::arena::t_levelL, std::to_string(level10));
    setLabel(contract::arena::t_levelR, std::to_string(level10 + 1));
}

// Turns an index stored in the settings into a template. With 5 entries, a stored 7 or -1 falls
// back to entry 0, as does the number of an empty entry. The result is null when the list is empty
// or entry 0 itself is unset, so callers have to test it.
engine::GameObject* GameManager::storedTemplate(const std::vector<engine::Ref<engine::GameObject>>& list,
                                                const char* key, const char* listName) {
    engine::World& w = world();
    if (list.empty()) {
        w.log().write(std::string("GameManager: ") + listName + " is empty");
        return nullptr;
    }
    int index = w.settings().getInt(key);
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(index)]) {
        w.log().write(std::string("GameManager: stored \"") + key + "\" " + std::to_string(index) +
                      " is not an entry of " + listName + " (" + std::to_string(list.size()) +
                      " entries); entry 0 is used");
        index = 0;
    }
    return list[static_cast<std::size_t>(index)].get();
}

// Relies on Items listing the weapons first, at the numbers from 0 up to weaponCount - 1.
int GameManager::randomWeapon() { return world().random().range(0, contract::item::weaponCount); }

// Power-ups fill the rest of Items: with 4 weapons among 7 items the numbers would be 4 to 6.
// ArenaSceneCheck asks for at least one power-up, without which this range is empty.
int GameManager::randomPowerUp() {
    return world().random().range(contract::item::weaponCount, static_cast<int>(Items.size()));
}

// With 3 fighters out of 8 the label reads 3/8.
void GameManager::writePlayerCount() {
    setLabel(t_countPlayers.get(), std::to_string(countPlayers) + "/" + std::to_string(countPlayersMax));
}

// A missing object, or one without an AudioSource, plays nothing and is no error.
void GameManager::playSound(const char* name) {
    if (engine::GameObject* o = home().find(name))
        if (auto* source = o->getComponent<engine::AudioSource>()) source->play();
}

// Accepts null and objects without a TextLabel and leaves them alone, so callers can pass on the
// result of a lookup untested.
void GameManager::setLabel(engine::GameObject* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->getComponent<engine::TextLabel>()) label->text = text;
}

void GameManager::setLabel(const char* name, const std::string& text) { setLabel(home().find(name), text); }

// The message is dropped when no object has that name. A null argument selects the call without
// one, while an empty text is still sent as an argument.
void GameManager::sendTo(const char* objectName, const char* message, const char* argument) {
    engine::World& w = home();
    if (engine::GameObject* target = w.find(objectName)) {
        if (argument) w.sendMessage(*target, message, std::string(argument));
        else w.sendMessage(*target, message);
    }
}
