#include "menu/Menu.h"

#include "bridge/AD.h"
#include "bridge/AdvertisingSystem.h"
#include "engine/components/AudioSource.h"
#include "engine/components/InputField.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextLabel.h"
#include "engine/core/World.h"

#include <algorithm>

void Menu::describe(engine::ClassBuilder<Menu>& b) {
    b.field("currentStage", &Menu::currentStage)
        .field("Levels", &Menu::Levels)
        .field("LevelHeader", &Menu::LevelHeader)
        .field("t_gold", &Menu::t_gold)
        .field("Logo", &Menu::Logo)
        .op("ShowLevelMenu", &Menu::ShowLevelMenu)
        .op("ChangeLevel", &Menu::ChangeLevel)
        .op("ButtonPlay", &Menu::ButtonPlay)
        .op("ButtonNoThx", &Menu::ButtonNoThx)
        .op("RefreshGold", &Menu::RefreshGold)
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

void Menu::start() {
    engine::World& w = world();
    if (engine::GameObject* field = w.find("InputField"))
        if (auto* input = field->getComponent<engine::InputField>()) input->text = w.settings().getText("Nickname");
    if (engine::GameObject* ads = w.find("ADS")) w.sendMessage(*ads, "HideBanner");
    RefreshGold();
    currentStage = w.settings().getInt("CurrentStage");
    if (currentStage > stageCount()) {
        currentStage = stageCount();
        w.settings().setInt("CurrentStage", currentStage);
    }
    // After the tutorial the stored stage is 0: the panel shows stage 1, and the arrows step from there.
    if (currentStage < 1) currentStage = 1;
    ShowLevelMenu(currentStage);
}

void Menu::update() {
    if (engine::TextLabel* label = t_gold.get()) label->text = std::to_string(world().settings().getInt("Gold"));
}

void Menu::RefreshGold() {
    if (engine::GameObject* gold = world().find("t_gold"))
        if (auto* label = gold->getComponent<engine::TextLabel>())
            label->text = std::to_string(world().settings().getInt("Gold"));
}

namespace {

void setLabel(engine::World& w, std::string_view name, const std::string& text) {
    if (engine::GameObject* o = w.find(name))
        if (auto* label = o->getComponent<engine::TextLabel>()) label->text = text;
}

void moveLocal(engine::World& w, std::string_view name, const engine::Vec3& position) {
    if (engine::GameObject* o = w.find(name)) o->transform().setLocalPosition(position);
}

} // namespace

void Menu::ShowLevelMenu(int lvl) {
    engine::World& w = world();
    playSound("s_click");
    // A stage outside the lists shows no picture or description rather than reading past them.
    const bool listed = lvl >= 1 && lvl <= stageCount();
    if (listed)
        if (engine::GameObject* bg = w.find("level_bg"))
            if (auto* sprite = bg->getComponent<engine::SpriteRenderer>()) sprite->sprite = Levels[lvl - 1];
    const int level = w.settings().getInt("Level");
    const int open = level >= 10 ? (level - 10) / 10 + 1 : 0;
    engine::SpriteRenderer* lock = nullptr;
    if (engine::GameObject* o = w.find("level_lock")) lock = o->getComponent<engine::SpriteRenderer>();
    if (lvl - 1 > open) {
        if (lock) lock->setEnabled(true);
        setLabel(w, "t_stage", "LOCKED");
        setLabel(w, "t_description", "PLAY MORE GAMES TO UNLOCK");
        return;
    }
    if (lock) lock->setEnabled(false);
    setLabel(w, "t_stage", "STAGE " + std::to_string(lvl));
    moveLocal(w, "b_Play", engine::Vec3(0.0f));
    if (lvl >= 1 && lvl <= static_cast<int>(LevelHeader.size())) setLabel(w, "t_description", LevelHeader[lvl - 1]);
}

void Menu::ChangeLevel(int n) {
    currentStage += n;
    if (currentStage > stageCount())
        currentStage = 1;
    else if (currentStage <= 0)
        currentStage = stageCount();
    ShowLevelMenu(currentStage);
}

void Menu::ButtonPlay() {
    playSound("s_click");
    if (world().settings().getInt("StartGameCount") < 3) {
        ButtonNoThx();
        return;
    }
    playSound("s_rewardWindow");
    if (engine::GameObject* window = world().find("rewardWindow2")) world().sendMessage(*window, "ShowRewardWindow");
}

void Menu::ButtonNoThx() {
    engine::World& w = world();
    playSound("s_click");
    const int p = w.settings().getInt("StartGameCount");
    w.settings().setInt("StartGameCount", p + 1);
    moveLocal(w, "Loading", engine::Vec3(0.0f));
    if (p == 0) {
        w.settings().setInt("CurrentStage", 0);
        w.loadScene("tutorial");
        return;
    }
    currentStage = w.random().range(1, 5);
    const int count = p + 1;
    if (count >= 2 && count <= 5) currentStage = count - 1;
    w.settings().setInt("CurrentStage", currentStage);
    w.loadScene(std::to_string(currentStage));
}

void Menu::ChangedNickname() {
    engine::World& w = world();
    engine::GameObject* field = w.find("InputField");
    auto* input = field ? field->getComponent<engine::InputField>() : nullptr;
    if (!input) return;
    const std::string& typed = input->text;
    const bool blank = typed.size() <= 9 && std::all_of(typed.begin(), typed.end(), [](char c) { return c == ' '; });
    if (blank)
        input->text = w.settings().getText("Nickname");
    else
        w.settings().setText("Nickname", typed);
}

void Menu::ButtonSkin() {}
void Menu::ButtonHat() {}
void Menu::ButtonExit() {}
void Menu::CheckUnlockedSkins() {}
void Menu::CheckUnlockedHats() {}
void Menu::ButtonUnlockSkin() {}
void Menu::ButtonUnlockHat() {}
void Menu::GetFree() {}

void Menu::Call_Back() {
    engine::SettingsStore& store = world().settings();
    store.setInt("Gold", store.getInt("Gold") + kFreeGold);
}

void Menu::ButtonRewardSpeed() {}
void Menu::ButtonRewardKiller() {}

void Menu::MoreGame() {
    AdvertisingSystem::Control(world(), AD::MoreExciting);
}

void Menu::YinSiZhengCe() {
    AdvertisingSystem::Control(world(), AD::Yscl);
}
