/*
 * Checks the built-in nickname list and the labels that show a fighter's name. The list tests call
 * NicknameList directly; the label tests spawn fighters in a scene and compare the object's name
 * with the texts on its label. A spawned fighter gets a drawn nickname at creation, before any
 * frame runs. About half a second later the player, but not a bot, swaps it for the stored one, so
 * these tests depend on how many frames pass between reads.
 */
#include "FighterScene.h"

#include "engine/components/Text3D.h"
#include "fighter/Controll.h"
#include "fighter/NameMoveToHero.h"
#include "fighter/NicknameList.h"
#include "menu/StoredKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

using testing_support::FighterScene;

namespace {

// An entry ends at a comma and nowhere else, so blanks stay part of the name and neighbouring
// commas yield an empty entry: the two commas of "a,,b" make three entries.
TEST(NicknameList, SplitsAtEveryCommaWithoutTrimming) {
    const struct {
        const char* text;
        std::vector<std::string> entries;
    } cases[] = {
        {"Golem,Hydra", {"Golem", "Hydra"}},
        {" Golem, Hydra ", {" Golem", " Hydra "}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(NicknameList::split(c.text), c.entries) << c.text;
}

// The counts pin the list's make-up, so adding or removing an entry means updating them here as
// well.
TEST(NicknameList, BuiltInListHasItsForm) {
    const auto& list = NicknameList::entries();
    ASSERT_EQ(list.size(), 242u);
    const std::regex numbered("Player[0-9]{4,5}");
    int leadingBlank = 0, numberedPlayers = 0, cyrillic = 0, decorated = 0;
    for (const std::string& e : list) {
        EXPECT_FALSE(e.empty());
        EXPECT_EQ(e.find(','), std::string::npos);
        // A comparison yields 0 or 1, so adding it to the counter counts the matches.
        leadingBlank += e.front() == ' ';
        numberedPlayers += std::regex_match(e, numbered);
        // Takes the first byte after an optional leading blank. The cast is needed because plain
        // char may be signed, and bytes from 0x80 up would then be negative and never match the
        // limits below.
        const auto lead = static_cast<unsigned char>(e[e.front() == ' ' ? 1 : 0]);
        // In UTF-8, 0xD0 and 0xD1 start the two-byte sequences of the common Cyrillic letters,
        // while a lead byte of 0xE0 or more starts a sequence of three or four bytes.
        cyrillic += lead == 0xD0 || lead == 0xD1;
        decorated += lead >= 0xE0;
    }
    EXPECT_EQ(leadingBlank, 1);
    EXPECT_EQ(numberedPlayers, 25);
    EXPECT_GT(cyrillic, 20);
    EXPECT_GT(decorated, 20);
}

struct Labels {
    FighterScene scene;
    Labels() { scene.addManager(false); }
    // Works before and after set-up: the playerName handle is used once it is filled, and until
    // then the label is looked up by name among the fighter's children. The result has one text
    // for each child of the label.
    static std::vector<std::string> texts(Controll& f) {
        // Before set-up the label is still the fighter's child.
        engine::GameObject* label =
            f.playerName ? f.playerName.get() : FighterScene::child(f.gameObject(), "playerName");
        std::vector<std::string> out;
        for (engine::GameObject* c : label->transform().children())
            out.push_back(c->getComponent<engine::Text3D>()->text);
        return out;
    }
};

TEST(NicknameLabel, FighterIsNamedWhenCreatedAndThePlayerTakesTheStoredNicknameHalfASecondLater) {
    Labels l;
    l.scene.settings->setText(keys::Nickname, "Zoe");
    Controll* player = l.scene.spawnFighter(engine::Vec3(0, 0, 0), false);
    Controll* bot = l.scene.spawnFighter(engine::Vec3(3, 0, 0), true);
    // Both names are copied before any frame runs, since the player's object is renamed later in
    // the test.
    const std::string drawn = player->gameObject().name();
    const std::string botName = bot->gameObject().name();
    EXPECT_NE(drawn, "Fighter") << "named in its creation step";
    EXPECT_EQ(Labels::texts(*player), (std::vector<std::string>{drawn, drawn}));

    // 0.48 s is 24 frames, just short of the half second; the two frames after it bring the time
    // to 0.52 s.
    l.scene.runFor(0.48f);
    EXPECT_EQ(player->gameObject().name(), drawn);
    l.scene.runFor(0.04f);
    EXPECT_EQ(player->gameObject().name(), "Zoe");
    EXPECT_EQ(Labels::texts(*player), (std::vector<std::string>{"Zoe", "Zoe"}));
    // Once the stored name is applied the timer is set to kApplied, far below zero. The added 1
    // allows for the time counted since then.
    EXPECT_LT(player->playerName->getComponent<NameMoveToHero>()->timer, NameMoveToHero::kApplied + 1.0f);
    EXPECT_EQ(bot->gameObject().name(), botName) << "a bot keeps its drawn nickname";

    // From -999 the timer takes a very long time to climb back above 0.5.
    l.scene.settings->setText(keys::Nickname, "Other");
    // Four times the first delay: a timer that merely restarted from zero would have picked up
    // "Other" by now.
    l.scene.runFor(2.0f);
    EXPECT_EQ(player->gameObject().name(), "Zoe");
}

TEST(NicknameLabel, OnlyThePlayersOwnLabelIsMarkedOnceItTakesTheStoredNickname) {
    Labels l;
    l.scene.settings->setText(keys::Nickname, "Zoe");
    Controll* player = l.scene.spawnFighter(engine::Vec3(0, 0, 0), false);
    Controll* bot = l.scene.spawnFighter(engine::Vec3(3, 0, 0), true);
    const auto colours = [](Controll& f) {
        std::vector<engine::Color> out;
        engine::GameObject* label =
            f.playerName ? f.playerName.get() : FighterScene::child(f.gameObject(), "playerName");
        for (engine::GameObject* c : label->transform().children())
            out.push_back(c->getComponent<engine::Text3D>()->color);
        return out;
    };
    const std::vector<engine::Color> before = colours(*player);
    // Guards the loop below, which would pass without checking anything if the label had no texts.
    ASSERT_FALSE(before.empty());
    for (const engine::Color& c : before) EXPECT_NE(c, NameMoveToHero::kSelfColor) << "a drawn nickname is no mark";
    l.scene.runFor(0.6f);
    for (const engine::Color& c : colours(*player)) EXPECT_EQ(c, NameMoveToHero::kSelfColor);
    for (const engine::Color& c : colours(*bot)) EXPECT_NE(c, NameMoveToHero::kSelfColor);
}

TEST(NicknameLabel, MissingStoredNicknameLeavesThePlayerNameless) {
    Labels l;
    Controll* player = l.scene.spawnFighter(engine::Vec3(0, 0, 0), false);
    // 0.6 s is past the half-second mark, so the drawn name is given up even though no nickname
    // was ever stored.
    l.scene.runFor(0.6f);
    EXPECT_EQ(player->gameObject().name(), "");
    EXPECT_EQ(Labels::texts(*player), (std::vector<std::string>{"", ""}));
}

TEST(NicknameLabel, LabelFollowsItsFighterWithoutTurning) {
    Labels l;
    Controll* player = l.scene.spawnFighter(engine::Vec3(0, 0, 0), false);
    l.scene.run(1);
    player->transform().setPosition(engine::Vec3(4, 1.5f, -2));
    player->transform().setEulerAngles(engine::Vec3(0, 90, 0));
    l.scene.run(1);
    EXPECT_LT(glm::distance(player->playerName->transform().position(), player->transform().position()), 0.1f);
    // The fighter was turned by 90 degrees, so a label that still took its rotation from the
    // fighter would show 90 here.
    EXPECT_NEAR(player->playerName->transform().eulerAngles().y, 0.0f, 1e-3f);
}

TEST(NicknameLabel, AboutOneBotInFiveIsANumberedPlayer) {
    // The scene's random generator has a fixed seed, so the share counted below is the same on
    // every run and the wide limits cannot fail by chance.
    Labels l;
    const auto& list = NicknameList::entries();
    const std::set<std::string> known(list.begin(), list.end());
    const std::regex numbered("Player([0-9]+)");
    int numberedOutsideList = 0;
    constexpr int kBots = 300;
    for (int i = 0; i < kBots; ++i) {
        const std::string name =
            l.scene.spawnFighter(engine::Vec3(i % 15 * 3, 0, i / 15 * 3), true)->gameObject().name();
        std::smatch m;
        // Names in the built-in list are skipped, including its own numbered players, so only
        // numbers made up on the spot are counted.
        if (known.count(name)) continue;
        // Has to be an ASSERT: without a match m[1] is empty and std::stoi would throw.
        ASSERT_TRUE(std::regex_match(name, m, numbered)) << name;
        const int n = std::stoi(m[1]);
        EXPECT_GE(n, 1131);
        EXPECT_LE(n, 98339);
        ++numberedOutsideList;
    }
    // A fifth of 300 is 60; the accepted range is 31 to 89.
    EXPECT_GT(numberedOutsideList, kBots / 10);
    EXPECT_LT(numberedOutsideList, kBots * 3 / 10);
}

TEST(NicknameLabel, BotPlacedInTheSceneKeepsItsNameThroughTheFirstFrameSteps) {
    // The tutorial's opponent is found by its scene name in the manager's first-frame step.
    Labels l;
    // The template itself is renamed and made a bot before the copy is spawned, because the
    // nickname is drawn during creation and the copy must carry both settings by then.
    engine::GameObject* placed = l.scene.fighterTemplate();
    placed->setName("Enemy");
    placed->getComponent<Controll>()->Bot = true;
    Controll* opponent = l.scene.world().spawn(*placed)->getComponent<Controll>();
    // The lookup must return the copy and not the template of the same name, and must do so before
    // a frame runs.
    EXPECT_EQ(l.scene.world().find("Enemy"), &opponent->gameObject());
    const std::vector<std::string> shown = Labels::texts(*opponent);
    EXPECT_NE(shown.front(), "") << "the label shows its nickname at once";
    l.scene.run(1);
    EXPECT_EQ(opponent->gameObject().name(), shown.front()) << "and names the fighter on its first frame";
    EXPECT_EQ(l.scene.world().find("Enemy"), nullptr);
}

} // namespace
