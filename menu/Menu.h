#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>
#include <vector>

namespace engine {
class TextLabel;
}

/// The main menu on "MenuManager": the stage panel and its lock, the nickname field, the gold label, the
/// Play path that chooses the next scene, the wardrobe screens, the random unlocks, the rewarded offers
/// and the two link buttons.
class Menu : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "Menu";
    static void describe(engine::ClassBuilder<Menu>& b);

    /// Price of a random skin and of a random hat, and the draws a random unlock makes at most.
    static constexpr int kSkinPrice = 600;
    static constexpr int kHatPrice = 1200;
    static constexpr int kUnlockDraws = 99;
    static constexpr int kFreeGold = 1000;

    /// The stage shown on the stage panel, 1 to the number of stages; the arena number once a game starts.
    int currentStage = 0;
    /// One picture per stage (index = stage - 1); its length is the number of stages.
    std::vector<std::string> Levels;
    /// One description per stage, at least as long as Levels.
    std::vector<std::string> LevelHeader;
    /// The gold label, rewritten every frame.
    engine::Ref<engine::TextLabel> t_gold;
    /// The logo, hidden when a wardrobe screen opens.
    engine::Ref<engine::GameObject> Logo;

    void start() override;
    void update() override;

    // Stage panel and Play.
    void ShowLevelMenu(int lvl);
    void ChangeLevel(int n);
    void ButtonPlay();
    /// Chooses the next scene (the tutorial, then arenas 1 to 4, then a random arena) and loads it.
    void ButtonNoThx();
    void RefreshGold();
    void ChangedNickname();

    // Wardrobe screens.
    void ButtonSkin();
    void ButtonHat();
    void ButtonExit();
    void CheckUnlockedSkins();
    void CheckUnlockedHats();

    // Random unlocks.
    void ButtonUnlockSkin();
    void ButtonUnlockHat();

    // Rewarded offers.
    void GetFree();
    void Call_Back();
    void ButtonRewardSpeed();
    void ButtonRewardKiller();

    // Links.
    void MoreGame();
    void YinSiZhengCe();

private:
    int stageCount() const { return static_cast<int>(Levels.size()); }
    void playSound(std::string_view name);
};
