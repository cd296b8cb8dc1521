// The two start scenes: the loading scene goes on to build position 1 and asks for a native ad; the
// first-start scene writes the first-start values once and goes on to the main menu.
#include "tests/support/BridgeWorld.h"
#include "tests/support/FakeSceneSource.h"

#include "engine/services/MemorySettingsStore.h"
#include "menu/MenuTypes.h"
#include "menu/firstStartSettings.h"
#include "menu/loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using testing_support::BridgeWorld;
using testing_support::FakeSceneSource;

namespace {

// Settings in memory that also list every write in order.
class RecordingSettings : public engine::MemorySettingsStore {
public:
    void setInt(const std::string& key, int value) override {
        // The entry is added before the value is stored and keeps call order. Numbers appear as
        // Gold=300 and texts in quotes, so the two kinds of write can be told apart in the list.
        writes.push_back(key + "=" + std::to_string(value));
        MemorySettingsStore::setInt(key, value);
    }
    void setText(const std::string& key, const std::string& value) override {
        writes.push_back(key + "=\"" + value + "\"");
        MemorySettingsStore::setText(key, value);
    }
    std::vector<std::string> writes;
};

// A scene of one root object carrying the behaviour T.
template <class T> FakeSceneSource::Builder sceneWith() {
    // The builder runs when the scene is made and gets the world from its caller, so one builder
    // can serve any number of worlds. The returned list holds the scene's root objects.
    return [](engine::World& w) {
        engine::GameObject* root = w.createPrototype("starter");
        root->addComponent<T>();
        return std::vector<engine::GameObject*>{root};
    };
}

// A scene with one plain object and no behaviour. It serves as a place to arrive at, where nothing
// asks for a further switch.
FakeSceneSource::Builder emptyScene() {
    return [](engine::World& w) { return std::vector<engine::GameObject*>{w.createPrototype("content")}; };
}

class StartScenesTest : public testing::Test {
protected:
    // The menu's types are registered before a test builds its world or loads a scene that carries
    // one of them.
    void SetUp() override { registerMenuTypes(); }
};

// A world whose settings are the given recording store (shared so a second launch sees the first's).
struct Launch {
    // The store is kept in settings first and then shared with the forwarding object, because the
    // services, and the forwarding object with them, are handed over to the world. The test's own
    // pointer stays valid for reading the writes.
    Launch(std::shared_ptr<RecordingSettings> store, std::uint64_t seed) : settings(std::move(store)) {
        engine::Services services;
        services.settings = std::make_unique<ForwardingSettings>(settings);
        // The order of this list gives the build positions: loading is 0, first is 1 and MainMenu
        // is 2.
        services.scenes =
            std::make_unique<FakeSceneSource>(std::vector<std::pair<std::string, FakeSceneSource::Builder>>{
                {"loading", emptyScene()}, {"first", sceneWith<firstStartSettings>()}, {"MainMenu", emptyScene()}});
        world = std::make_unique<engine::World>(std::move(services), seed);
        world->log().setEcho(false);
    }

    // Forwards to the shared store, so the store outlives each launch's world.
    class ForwardingSettings : public engine::SettingsStore {
    public:
        explicit ForwardingSettings(std::shared_ptr<RecordingSettings> s) : store(std::move(s)) {}
        int getInt(const std::string& key) override { return store->getInt(key); }
        // The call goes to the recording store's own setInt, so writes made through the world are
        // listed as well as stored.
        void setInt(const std::string& key, int value) override { store->setInt(key, value); }
        std::string getText(const std::string& key) override { return store->getText(key); }
        void setText(const std::string& key, const std::string& value) override { store->setText(key, value); }
        void beginWrites() override { store->begin(); }
        void commitWrites() override { store->commit(); }
        void rollbackWrites() noexcept override { store->rollback(); }
        std::shared_ptr<RecordingSettings> store;
    };

    std::shared_ptr<RecordingSettings> settings;
    std::unique_ptr<engine::World> world;
};

// FirstStart comes last so that a store which has it also has the values written before it. A
// later launch that finds the flag writes nothing, so a flag written early could leave values
// missing for good.
TEST_F(StartScenesTest, AFreshInstallGetsTheFirstStartValuesInOrderWithFirstStartLast) {
    auto store = std::make_shared<RecordingSettings>();
    Launch launch(store, 7);
    ASSERT_TRUE(launch.world->loadScene("first"));
    launch.world->frame(0.02f); // the switch: the values are written while the scene is made
    // One nickname and seven fixed values make eight writes.
    ASSERT_EQ(store->writes.size(), 8u);
    const std::string nickname = store->getText("Nickname");
    // The nickname is random, so it is read back from the store and only its place and form in the
    // list are compared. The other seven writes are compared exactly.
    EXPECT_EQ(store->writes[0], "Nickname=\"" + nickname + "\"");
    const std::vector<std::string> rest(store->writes.begin() + 1, store->writes.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"CurrentStage=1", "Skin0=1", "Level=1", "Hat0=1", "Hat3=0", "Gold=300",
                                              "FirstStart=1"}));
    EXPECT_EQ(launch.world->activeScene(), "first");
    // The request and the switch both fall within this frame, so MainMenu is active as soon as it
    // ends.
    launch.world->frame(0.02f); // the first frame asks for the main menu
    EXPECT_EQ(launch.world->activeScene(), "MainMenu");
}

TEST_F(StartScenesTest, TheNicknameIsPlayerAndFourDigitsFrom1111To9998) {
    // Two hundred seeds give many different draws, and a new store for each one makes every launch
    // a first start that writes a nickname.
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        auto store = std::make_shared<RecordingSettings>();
        Launch launch(store, seed);
        launch.world->loadScene("first");
        launch.world->frame(0.02f);
        const std::string nickname = store->getText("Nickname");
        // Searching backwards from position 0 can match only at the very start, so this checks the
        // prefix. The six letters of Player are then cut off, leaving the digits.
        ASSERT_EQ(nickname.rfind("Player", 0), 0u);
        const std::string digits = nickname.substr(6);
        ASSERT_EQ(digits.size(), 4u);
        const int n = std::stoi(digits);
        EXPECT_GE(n, 1111);
        EXPECT_LE(n, 9998);
    }
}

TEST_F(StartScenesTest, ALaterLaunchWritesNothingAndStillGoesToTheMainMenu) {
    auto store = std::make_shared<RecordingSettings>();
    // The qualified calls skip the recording override, so preparing the store leaves the list of
    // writes empty. Gold is set to 0 because a wrongly repeated first start would raise it to 300.
    store->MemorySettingsStore::setInt("FirstStart", 1);
    store->MemorySettingsStore::setInt("Gold", 0);
    Launch launch(store, 3);
    launch.world->loadScene("first");
    launch.world->frame(0.02f);
    launch.world->frame(0.02f);
    EXPECT_TRUE(store->writes.empty());
    EXPECT_EQ(store->getInt("Gold"), 0);
    EXPECT_EQ(store->getText("Nickname"), "");
    EXPECT_EQ(launch.world->activeScene(), "MainMenu");
}

TEST_F(StartScenesTest, LoadingGoesToBuildPositionOneAndAsksForANativeAd) {
    // Here boot is at position 0 and first at position 1, so loading has somewhere else to go.
    BridgeWorld bridge(std::make_unique<FakeSceneSource>(std::vector<std::pair<std::string, FakeSceneSource::Builder>>{
        {"boot", sceneWith<loading>()}, {"first", emptyScene()}, {"MainMenu", emptyScene()}}));
    engine::World& world = *bridge.world;
    world.loadScene("boot");
    world.frame(0.02f);
    EXPECT_EQ(world.activeScene(), "boot");
    // The first frame only switches to boot. The behaviour acts in the second frame, which both
    // sends the ad request and ends in the new scene.
    EXPECT_TRUE(bridge.native->calls.empty());
    world.frame(0.02f);
    EXPECT_EQ(world.activeScene(), "first");
    EXPECT_EQ(bridge.native->calls, (std::vector<testing_support::NativeCallRecorder::Call>{{"ADShowNative", "102"}}));
    // One more frame shows that the ad is not asked for again after the switch.
    world.frame(0.02f);
    EXPECT_EQ(bridge.native->calls.size(), 1u);
}

TEST_F(StartScenesTest, LoadingAtBuildPositionOneStaysAndStillAsksForTheAd) {
    // The order is turned round: boot itself is now at position 1, so going there would load the
    // loading scene again.
    BridgeWorld bridge(std::make_unique<FakeSceneSource>(std::vector<std::pair<std::string, FakeSceneSource::Builder>>{
        {"first", emptyScene()}, {"boot", sceneWith<loading>()}}));
    engine::World& world = *bridge.world;
    world.loadScene("boot");
    world.frame(0.02f);
    // The log is measured after the switch to boot, so the message looked for below must come from
    // the frame in which the behaviour acts.
    const std::size_t logged = bridge.logSize();
    world.frame(0.02f);
    EXPECT_FALSE(world.sceneSwitchPending());
    EXPECT_EQ(world.activeScene(), "boot");
    EXPECT_EQ(bridge.native->calls.size(), 1u);
    const std::vector<std::string> lines = bridge.logSince(logged);
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "loading: the scene at build position 1 is the loading scene itself"),
        lines.end());
}

TEST_F(StartScenesTest, AFailingNativeSideStillLeavesTheLoadingScene) {
    BridgeWorld bridge(std::make_unique<FakeSceneSource>(std::vector<std::pair<std::string, FakeSceneSource::Builder>>{
        {"boot", sceneWith<loading>()}, {"first", emptyScene()}}));
    // The native side fails from before the scene is loaded, so the ad request meets the failure.
    // The switch to the next scene must not depend on that request succeeding.
    bridge.native->failing = true;
    bridge.world->loadScene("boot");
    bridge.world->frame(0.02f);
    bridge.world->frame(0.02f);
    EXPECT_EQ(bridge.world->activeScene(), "first");
}

} // namespace
