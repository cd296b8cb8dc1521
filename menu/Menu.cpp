/*
 * Runs the menu's stage panel, nickname field, gold label and Play path over the settings store.
 * start brings the stored stage into range and hands it to ShowLevelMenu, and ChangeLevel ends in
 * the same method, so one place draws the panel. ButtonPlay leads to ButtonNoThx, directly or by
 * way of the reward window, and that method counts the game, picks a scene and loads it. Widgets
 * are looked up by name, and a missing one is skipped while the rest goes on.
 */
#include "menu/Menu.h"

#include "engine/components/AudioSource.h"
#include "engine/components/InputField.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextLabel.h"
#include "engine/core/World.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"
#include "menu/Progress.h"

#include <algorithm>

namespace {

namespace names = contract::menu;

void setLabel(engine::World& w, std::string_view name, const std::string& text) {
    if (engine::GameObject* o = w.find(name))
        if (auto* label = o->getComponent<engine::TextLabel>()) label->text = text;
}

engine::InputField* nicknameField(engine::World& w) {
    engine::GameObject* field = w.find(names::InputField);
    return field ? field->getComponent<engine::InputField>() : nullptr;
}

} // namespace

void Menu::describe(engine::ClassBuilder<Menu>& b) {
    // These strings bind the members by name. ButtonNoThx and RefreshGold take theirs from
    // contract::message, so the binding follows when a shared constant changes.
    b.field("currentStage", &Menu::currentStage)
        .field("Levels", &Menu::Levels)
        .field("LevelHeader", &Menu::LevelHeader)
        .field("t_gold", &Menu::t_gold)
        .field("Logo", &Menu::Logo)
        .op("ShowLevelMenu", &Menu::ShowLevelMenu)
        .op("ChangeLevel", &Menu::ChangeLevel)
        .op("ButtonPlay", &Menu::ButtonPlay)
        .op(contract::message::ButtonNoThx, &Menu::ButtonNoThx)
        .op(contract::message::RefreshGold, &Menu::RefreshGold)
        .op("ChangedNickname", &Menu::ChangedNickname)
        .op("ButtonSkin", &Menu::ButtonSkin)
        .op("ButtonHat", &Menu::ButtonHat)
        .op("ButtonExit", &Menu::ButtonExit)
        .op("CheckUnlockedSkins", &Menu::CheckUnlockedSkins)
        .op("CheckUnlockedHats", &Menu::CheckUnlockedHats)
        .op("ButtonUnlockSkin", &Menu::ButtonUnlockSkin)
        .op("ButtonUnlockHat", &Menu::ButtonUnlockHat)
        .op("GetFree", &Menu::GetFree)
        .op("Call_Back", &Menu::Call_Back)
        .op("ButtonRewardSpeed", &Menu::ButtonRewardSpeed)
        .op("ButtonRewardKiller", &Menu::ButtonRewardKiller)
        .op("MoreGame", &Menu::MoreGame)
        .op("YinSiZhengCe", &Menu::YinSiZhengCe);
}

void Menu::playSound(std::string_view name) {
    if (engine::GameObject* sound = world().find(name))
        if (auto* source = sound->getComponent<engine::AudioSource>()) source->play();
}

void Menu::awake() { manager = std::make_shared<GameManager>(world()); }

void Menu::start() {
    engine::World& w = world();
    if (engine::InputField* field = nicknameField(w)) field->text = w.settings().getText(keys::Nickname);
    if (engine::GameObject* ads = w.find(names::ADS)) w.sendMessage(*ads, contract::message::HideBanner);
    RefreshGold();
    currentStage = w.settings().getInt(keys::CurrentStage);
    // A stored stage can exceed the number of pictures: with four of them, a stored 7 becomes 4
    // and is written back. Raising 0 to 1 further down changes only the member, and the store
    // keeps its 0.
    if (currentStage > stageCount()) {
        currentStage = stageCount();
        w.settings().setInt(keys::CurrentStage, currentStage);
    }
    // After the tutorial the stored stage is 0: the panel shows stage 1, and the arrows step from there.
    if (currentStage < 1) currentStage = 1;
    ShowLevelMenu(currentStage);
}

void Menu::update() {
    if (engine::TextLabel* label = t_gold.get())
        label->text = std::to_string(progress::Progress(world().settings()).gold());
}

void Menu::RefreshGold() {
    // Finds the label by name, so it does not depend on the t_gold reference that update needs,
    // and the new sum shows without waiting for the next frame.
    setLabel(world(), names::t_gold, std::to_string(progress::Progress(world().settings()).gold()));
}

// The picture is set before the lock check, so a locked stage shows its picture too, with the lock
// and the number of games still to play over it.
void Menu::ShowLevelMenu(int lvl) {
    engine::World& w = world();
    playSound(contract::sound::s_click);
    // A stage outside the lists shows no picture or description rather than reading past them.
    const auto stage = static_cast<std::size_t>(lvl - 1);
    // For lvl 0 the unsigned stage wraps to a huge number, so the test on lvl has to stay beside
    // the one on the size.
    if (lvl >= 1 && stage < Levels.size())
        if (engine::GameObject* bg = w.find(names::level_bg))
            if (auto* sprite = bg->getComponent<engine::SpriteRenderer>()) sprite->sprite = Levels[stage];
    engine::SpriteRenderer* lock = nullptr;
    if (engine::GameObject* o = w.find(names::level_lock)) lock = o->getComponent<engine::SpriteRenderer>();
    const progress::Progress player(w.settings());
    if (!player.stageOpen(lvl)) {
        if (lock) lock->setEnabled(true);
        setLabel(w, names::t_stage, w.translate("LOCKED"));
        setLabel(w, names::t_description, w.translate("PLAY MORE GAMES TO UNLOCK"));
        // At least 1 here, because stageOpen and gamesToOpen compare the stage with the same
        // group; 1 picks the singular text.
        const int games = player.gamesToOpen(lvl);
        setLabel(
            w, names::t_unlockGames,
            w.translate(games == 1 ? "OPENS AFTER {} MORE GAME" : "OPENS AFTER {} MORE GAMES", std::to_string(games)));
        return;
    }
    if (lock) lock->setEnabled(false);
    // Clears what a locked stage shown earlier left in the label.
    setLabel(w, names::t_unlockGames, "");
    setLabel(w, names::t_stage, w.translate("STAGE {}", std::to_string(lvl)));
    if (engine::GameObject* play = w.find(names::b_Play)) play->transform().setLocalPosition(engine::Vec3(0.0f));
    if (lvl >= 1 && stage < LevelHeader.size()) setLabel(w, names::t_description, w.translate(LevelHeader[stage]));
}

// Stepping past either end lands on the opposite end, whatever the size of the step: with four
// stages, 4 + 1 gives 1 and 1 - 1 gives 4.
void Menu::ChangeLevel(int n) {
    currentStage += n;
    if (currentStage > stageCount()) currentStage = 1;
    else if (currentStage <= 0) currentStage = stageCount();
    ShowLevelMenu(currentStage);
}

void Menu::ButtonPlay() {
    playSound(contract::sound::s_click);
    // The first three games, at stored counts 0, 1 and 2, start at once. From 3 on this only asks
    // the reward window to show and loads nothing itself.
    if (world().settings().getInt(keys::StartGameCount) < 3) {
        ButtonNoThx();
        return;
    }
    playSound(contract::sound::s_rewardWindow);
    if (engine::GameObject* window = world().find(names::rewardWindow2))
        world().sendMessage(*window, contract::message::ShowRewardWindow);
}

// The stage shown on the panel has no say in the scene: currentStage is overwritten by the count
// or by the random draw.
void Menu::ButtonNoThx() {
    engine::World& w = world();
    playSound(contract::sound::s_click);
    // The count and the stage of the game started are one step.
    engine::SettingsStep step(w.settings());
    // Read before the count goes up, so p is the number of games started earlier and 0 means that
    // this is the first.
    const int p = w.settings().getInt(keys::StartGameCount);
    progress::Progress(w.settings()).count(keys::StartGameCount);
    if (engine::GameObject* loading = w.find(names::Loading)) loading->transform().setLocalPosition(engine::Vec3(0.0f));
    if (p == 0) {
        // Stage 0 marks the tutorial; start shows it as stage 1.
        w.settings().setInt(keys::CurrentStage, 0);
        step.commit();
        w.loadScene(contract::scene::tutorial);
        return;
    }
    currentStage = w.random().range(1, contract::scene::arenaCount + 1);
    // Games two to five visit the arenas in order; later ones keep the random arena.
    const int count = progress::saturatingAdd(p, 1);
    // With four arenas, p = 1 gives count 2 and arena 1, and p = 4 gives count 5 and arena 4. At p
    // = 5 the count is 6 and the random arena stands.
    if (count >= 2 && count <= contract::scene::arenaCount + 1) currentStage = count - 1;
    w.settings().setInt(keys::CurrentStage, currentStage);
    // Committed before the scene is loaded, as on the tutorial path above.
    step.commit();
    // Stages count from 1 and the array from 0, so currentStage must lie between 1 and arenaCount
    // here.
    w.loadScene(contract::scene::arenas[currentStage - 1]);
}

void Menu::ChangedNickname() {
    engine::World& w = world();
    engine::InputField* field = nicknameField(w);
    if (!field) return;
    // A reference to the field's own text, so blank has to be worked out before that text is
    // replaced below.
    const std::string& typed = field->text;
    const bool blank =
        typed.size() <= kBlankSpacesMax && std::all_of(typed.begin(), typed.end(), [](char c) { return c == ' '; });
    // A refused name brings back the stored one. Empty text counts as blank too, since all_of is
    // true for an empty range.
    if (blank) field->text = w.settings().getText(keys::Nickname);
    else w.settings().setText(keys::Nickname, typed);
}
