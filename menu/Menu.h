#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TextLabel;
}

class GameManager;

/// The main menu on "MenuManager": the stage panel and its lock, the nickname field, the gold label, the
/// Play path that chooses the next scene, the wardrobe screens, the random unlocks, the rewarded offers
/// and the two link buttons.
///
/// The code is spread by concern: Menu.cpp (start-up, stage panel, Play, nickname), MenuWardrobe.cpp
/// (screens, unlock checks, random unlocks) and MenuRewards.cpp (offers and links).
class Menu : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "Menu";
    static void describe(engine::ClassBuilder<Menu>& b);

    /// Prices of a random skin and of a random hat, and the draws a random unlock makes at most.
    static constexpr int kSkinPrice = 600;
    static constexpr int kHatPrice = 1200;
    static constexpr int kUnlockDraws = 99;
    static constexpr int kFreeGold = 1000;
    /// The blank nicknames refused: the empty text and one to this many spaces.
    static constexpr std::size_t kBlankSpacesMax = 9;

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
    /// A manager on no scene object, made when the menu is created in its world, that serves only to run
    /// the shared reward handler GameManager.call_back. Shared with the pending video callbacks, so an
    /// answer that comes after the menu has gone still finds it.
    std::shared_ptr<GameManager> manager;

    void awake() override;
    void start() override;
    void update() override;

    // Stage panel and Play (Menu.cpp).
    void ShowLevelMenu(int lvl);
    void ChangeLevel(int n);
    void ButtonPlay();
    /// Chooses the next scene (the tutorial, then arenas 1 to 4, then a random arena) and loads it.
    void ButtonNoThx();
    void RefreshGold();
    void ChangedNickname();

    // Wardrobe screens and random unlocks (MenuWardrobe.cpp).
    void ButtonSkin();
    void ButtonHat();
    void ButtonExit();
    void CheckUnlockedSkins();
    void CheckUnlockedHats();
    void ButtonUnlockSkin();
    void ButtonUnlockHat();

    // Rewarded offers and links (MenuRewards.cpp).
    void GetFree();
    void Call_Back();
    void ButtonRewardSpeed();
    void ButtonRewardKiller();
    void MoreGame();
    void YinSiZhengCe();

private:
    /// What differs between the skin and the hat side of the wardrobe.
    struct Wardrobe;
    static const Wardrobe kSkins;
    static const Wardrobe kHats;

    int stageCount() const { return static_cast<int>(Levels.size()); }
    void playSound(std::string_view name);
    /// Shows one wardrobe screen, hides the main screen and the stage picture.
    void openWardrobe(const Wardrobe& side);
    void checkUnlocked(const Wardrobe& side);
    void unlockRandom(const Wardrobe& side);
    /// Length of the manager's skin or hat list; 0 without a manager.
    int templateCount(const Wardrobe& side);
    /// Asks for a start-offer video; on success the shared handler grants `reward` and starts the game.
    void requestStartOffer(const char* reward);
};
