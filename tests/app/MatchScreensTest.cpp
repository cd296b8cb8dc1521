// The match's screens on the built-in content, judged by what the interface draws where: the results'
// waiting rows and title band, the pause panel over the countdown, the tutorial's labels clear of its
// banners.
#include "MenuDriver.h"

#include "app/GameSession.h"
#include "engine/components/Image.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/gl/CanvasElements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace app_tests {
namespace {

class MatchScreens : public MenuDriver {
protected:
    /// The arena's results brought up 8 s in, after `deaths` bots have died.
    void showResults(int deaths) {
        ok({{"cmd", "load"}, {"scene", "1"}});
        run(7.5);
        const nlohmann::json bots = ok({{"cmd", "find"}, {"tag", "Player"}})["objects"];
        const std::string player = get("GameManager", "GameManager", "PlayerCharacter");
        for (const auto& name : bots) {
            if (deaths == 0) break;
            if (name == player) continue;
            ok({{"cmd", "call"}, {"object", name}, {"component", "Controll"}, {"op", "YouGotKilled"}});
            --deaths;
        }
        ok({{"cmd", "call"}, {"object", "GameManager"}, {"component", "GameManager"}, {"op", "FinishGameOnce"}});
        frames(2);
        collect();
    }
    void collect() { elements.collect(driver_.session()->world()); }
    /// The object drawn last whose rectangle holds the canvas point, among those with an image.
    const engine::GameObject* imageAt(engine::Vec2 at) const {
        const auto& all = elements.elements();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->image && it->contains(at)) return it->object;
        return nullptr;
    }
    engine::Vec2 canvasPosition(const std::string& path) {
        const nlohmann::json p = object(path)["position"];
        return {p[0].get<float>(), p[1].get<float>()};
    }

    platform::CanvasElements elements;
};

TEST_F(MatchScreens, RowsStillEmptyShowAsWaitingAndWrittenOnesCoverThem) {
    showResults(3); // places 20, 19 and 18 get no row; places 1 to 12 are still to come
    for (int p = 1; p <= 12; ++p) {
        SCOPED_TRACE(p);
        const std::string waiting = "GameFinished/table/waiting" + std::to_string(p);
        ASSERT_TRUE(inView(waiting));
        const engine::GameObject* shown = imageAt(canvasPosition(waiting));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->name(), "waiting" + std::to_string(p));
    }
    // The player's death fills row 12 (its place is 17); the waiting row under it is hidden by it.
    const std::string player = get("GameManager", "GameManager", "PlayerCharacter");
    ok({{"cmd", "call"}, {"object", player}, {"component", "Controll"}, {"op", "YouGotKilled"}});
    frames(1);
    collect();
    EXPECT_EQ(object("GameFinished/table/place12/t_num")["text"], "17");
    EXPECT_EQ(imageAt(canvasPosition("GameFinished/table/waiting12"))->name(), "place12");
    EXPECT_EQ(imageAt(canvasPosition("GameFinished/table/waiting11"))->name(), "waiting11");
}

TEST_F(MatchScreens, TheTitleIsDrawnOnABandThatHidesTheHud) {
    showResults(0);
    for (const char* hud : {"Canvas/t_countPlayers", "Canvas/levelProgress/t_levelL", "Canvas/levelProgress/levelBar",
                            "Canvas/levelProgress/t_levelR"}) {
        SCOPED_TRACE(hud);
        const engine::GameObject* over = imageAt(canvasPosition(hud));
        ASSERT_NE(over, nullptr);
        const auto* image = over->getComponent<engine::Image>();
        EXPECT_EQ(image->color.a, 1.0f) << over->name() << " lets the HUD show through";
        EXPECT_EQ(over->transform().parent()->name(), "GameFinished");
    }
}

TEST_F(MatchScreens, ThePausePanelHidesTheCountdownAndShowsContinueAtFullSize) {
    ok({{"cmd", "load"}, {"scene", "1"}});
    run(4.0); // the countdown banner is up
    ASSERT_TRUE(inView("Canvas/gameStarting"));
    ok({{"cmd", "call"}, {"object", "GameManager"}, {"component", "GameManager"}, {"op", "GamePause"}});
    frames(30);
    collect();
    const engine::GameObject* over = imageAt(canvasPosition("Canvas/gameStarting"));
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->name(), "PausePanel");
    EXPECT_EQ(over->getComponent<engine::Image>()->color.a, 1.0f) << "the banner shows through";
    EXPECT_EQ(object("Canvas/PausePanel/b_continue")["local_scale"], nlohmann::json::parse("[1, 1, 1]"))
        << "an effect on game time stands still in the pause";
}

TEST_F(MatchScreens, TheTutorialsKillCountAndPlayerCountReadRight) {
    ok({{"cmd", "load"}, {"scene", "tutorial"}});
    frames(2);
    ok({{"cmd", "set"},
        {"object", "GameManager"},
        {"component", "GameManager"},
        {"field", "tutorStage"},
        {"value", 2}});
    frames(3);
    // The player's kill: the count label, the streak label and the farewell banner.
    const std::string player = get("GameManager", "GameManager", "PlayerCharacter");
    ok({{"cmd", "set"}, {"object", player}, {"component", "Controll"}, {"field", "killCount"}, {"value", 1}});
    const std::string opponent = get("GameManager", "GameManager", "EnemyTutor");
    ok({{"cmd", "call"}, {"object", opponent}, {"component", "Controll"}, {"op", "YouGotKilled"}});
    ok({{"cmd", "set"},
        {"object", "Canvas/t_doubleKill"},
        {"component", "TextLabel"},
        {"field", "text"},
        {"value", "x1 KILLS"}});
    frames(30);
    EXPECT_EQ(object("Canvas/t_countPlayers")["text"], "1/2");
    const auto size = get("Canvas/tutor3", "Image", "size");
    const double bannerTop = object("Canvas/tutor3")["position"][1].get<double>() + size[1].get<double>() / 2;
    const nlohmann::json kills = object("Canvas/t_doubleKill");
    const double fontSize = get("Canvas/t_doubleKill", "TextLabel", "fontSize");
    const double killsBottom = kills["position"][1].get<double>() - fontSize * 0.21 / 2; // its largest pulse
    EXPECT_GT(killsBottom, bannerTop) << "the kill count stands clear above the farewell banner";
}

TEST_F(MatchScreens, TheTutorialsHandShowsTheDragToMakeOverAndOver) {
    ok({{"cmd", "load"}, {"scene", "tutorial"}});
    frames(2);
    const std::string hand = "Canvas/tutorialMove/hand";
    const nlohmann::json ring = object("Canvas/tutorialMove/handRing")["position"];
    // Where the fingertip is and how plainly it shows, every tenth of a second for two drags.
    double nearest = 1e9, farthest = 0, faintest = 1, plainest = 0;
    int returns = 0;
    double last = 0;
    for (int i = 0; i < 45; ++i) {
        frames(6);
        const nlohmann::json at = object(hand)["position"];
        const double away =
            std::hypot(at[0].get<double>() - ring[0].get<double>(), at[1].get<double>() - ring[1].get<double>());
        const double alpha = get(hand, "Image", "color")[3];
        nearest = std::min(nearest, away);
        farthest = std::max(farthest, away);
        faintest = std::min(faintest, alpha);
        plainest = std::max(plainest, alpha);
        if (away + 50 < last) ++returns;
        last = away;
    }
    EXPECT_LT(nearest, 5.0) << "the press starts on the ring";
    EXPECT_GT(farthest, 150.0) << "and drags well away from it";
    EXPECT_GE(returns, 1) << "again and again";
    EXPECT_LT(faintest, 0.1) << "letting go, the finger lifts away";
    EXPECT_GT(plainest, 0.9);
}

TEST_F(MatchScreens, ThePickUpPanelNamesTheItemTakenAndShowsItsPictureBesideTheMessage) {
    // The weapon start drops a weapon onto the player's fighter, which takes it as play begins.
    const struct {
        const char* language;
        std::vector<std::string> names; // by attackType: knife, shotgun, flamegun, chainsaw
    } cases[] = {{"C", {"Knife", "Shotgun", "Flamethrower", "Chainsaw"}},
                 {"ru", {"Нож", "Дробовик", "Огнемёт", "Бензопила"}}};
    const char* items[] = {"Knife", "Shotgun", "Flamegun", "Sawchain"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(driver_.session()->world().setGameLanguage(c.language));
        store("WeaponStart", 1);
        ok({{"cmd", "load"}, {"scene", "1"}});
        run(1.0); // the fighter takes its nickname from its label
        const std::string player = get("GameManager", "GameManager", "PlayerCharacter");
        for (int i = 0; i < 30 && get(player, "Controll", "iAttack").get<double>() <= 0.0; ++i) run(0.5);
        ASSERT_GT(get(player, "Controll", "iAttack").get<double>(), 0.0) << "the weapon never came";
        frames(20); // the panel unfolds
        const int kind = get(player, "Controll", "attackType");
        ASSERT_GE(kind, 0);
        ASSERT_LT(kind, 4);
        EXPECT_EQ(object("Canvas/itemPanel/t_itemName")["text"], c.names[static_cast<std::size_t>(kind)]);
        EXPECT_EQ(object("Canvas/itemPanel/t_itemUp")["text"],
                  driver_.session()->world().translate("NOW YOU IMPOSTOR"));
        EXPECT_EQ(get("Canvas/itemPanel/itemIcon", "Image", "sprite"), std::string("items/") + items[kind]);
        EXPECT_EQ(get("Canvas/itemPanel/itemIcon", "Image", "enabled"), true);
        EXPECT_GT(object("Canvas/itemPanel")["local_scale"][1].get<double>(), 0.1) << "the panel is open";
    }
}

} // namespace
} // namespace app_tests
