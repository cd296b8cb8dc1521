#pragma once

#include "bridge/AdAndroidMessage.h"
#include "engine/components/TextLabel.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "fighter/Controll.h"
#include "game/GameTypes.h"
#include "match/GameManager.h"
#include "platform/bullet/BulletPhysics.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/headless/ScriptedNativeActivity.h"
#include "tests/support/RefusingSettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace match_test {

/// Stands on the fixture arenas' "ADS" object and keeps the messages it is sent.
class AdsRecorder : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "AdsRecorder";
    static void describe(engine::ClassBuilder<AdsRecorder>& b) {
        b.op("ShowBanner", &AdsRecorder::ShowBanner).op("ShowInterstitial", &AdsRecorder::ShowInterstitial);
    }
    void ShowBanner() { messages.emplace_back("ShowBanner"); }
    void ShowInterstitial(const std::string& argument) { messages.push_back("ShowInterstitial " + argument); }
    std::vector<std::string> messages;
};

/// A world on the fixture content of tests/match/fixtures/content (the menu, four arenas and the
/// tutorial) with stored settings in memory (which can be made to refuse writes), scripted input, a scripted native
/// side and recorded audio. Frames are 0.02 s unless a test says otherwise.
class MatchWorld {
public:
    static constexpr float kFrame = 0.02f;

    /// With `onBullet` the fighters run, touch and pick up on Bullet physics; otherwise nothing moves.
    explicit MatchWorld(std::uint64_t seed = 1, bool onBullet = false) {
        registerGameTypes();
        engine::TypeRegistry::global().ensure<AdsRecorder>();
        engine::Services services;
        services.scenes = std::make_unique<engine::ContentLibrary>(DASH_TEST_FIXTURES "/match/fixtures/content");
        auto store = std::make_unique<testing_support::RefusingSettingsStore>();
        settings = store.get();
        services.settings = std::move(store);
        auto in = std::make_unique<platform::ScriptedInput>();
        input = in.get();
        services.input = std::move(in);
        auto side = std::make_unique<platform::ScriptedNativeActivity>();
        native = side.get();
        services.native = std::move(side);
        auto out = std::make_unique<platform::RecordingAudio>();
        audio = out.get();
        services.audio = std::move(out);
        if (onBullet) services.physics = std::make_unique<platform::BulletPhysics>();
        world = std::make_unique<engine::World>(std::move(services), seed);
        world->log().setEcho(false);
        // The receiver of native answers, kept across scene loads as the loading scene's is.
        engine::GameObject* receiver = world->createObject(engine::NativeActivity::kReceiverObject);
        receiver->addComponent<AdAndroidMessage>();
        world->dontDestroyOnLoad(receiver);
    }

    /// Loads the scene; when this returns its creation steps have run, and no frame of it yet.
    void load(const std::string& scene) {
        ASSERT_TRUE(world->loadScene(scene));
        world->frame(0.0f);
        ASSERT_EQ(world->activeScene(), scene);
    }
    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) world->frame(dt);
    }
    /// Runs frames of `dt` until `seconds` of game time have passed.
    void run(float seconds, float dt = kFrame) { frames(static_cast<int>(std::lround(seconds / dt)), dt); }
    /// Runs frames until `done` holds, at most `seconds` of game time; false when it never did.
    template <class Done> bool runUntil(Done done, float seconds, float dt = kFrame) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / dt)); ++i) {
            if (done()) return true;
            world->frame(dt);
        }
        return done();
    }

    GameManager& manager() const {
        engine::GameObject* o = world->find("GameManager");
        EXPECT_NE(o, nullptr);
        return *o->getComponent<GameManager>();
    }
    engine::GameObject* find(const std::string& name) const { return world->find(name); }
    engine::GameObject* findAny(const std::string& name) const { return world->findAny(name); }
    std::string text(const std::string& name) const {
        engine::GameObject* o = world->findAny(name);
        if (!o) return "<no " + name + ">";
        auto* label = o->getComponent<engine::TextLabel>();
        return label ? label->text : "<no label on " + name + ">";
    }
    std::vector<engine::GameObject*> tagged(const std::string& tag) const { return world->findWithTag(tag); }
    /// Live fighters: objects still carrying their fighter behaviour.
    std::vector<Controll*> fighters() const {
        std::vector<Controll*> out;
        for (const auto& o : world->objects())
            if (!o->destroyPending())
                if (auto* c = o->getComponent<Controll>(); c && !c->destroyPending()) out.push_back(c);
        return out;
    }
    /// Sounds played since the last call, by sound object.
    std::vector<std::string> soundsPlayed() {
        std::vector<std::string> out;
        for (const auto& e : audio->takeEvents())
            if (e.event == "play") out.push_back(e.object);
        return out;
    }
    std::vector<platform::RecordingNativeActivity::Call> nativeCalls() { return native->takeCalls(); }
    std::vector<std::string> adsMessages() const {
        engine::GameObject* ads = world->find("ADS");
        return ads ? ads->getComponent<AdsRecorder>()->messages : std::vector<std::string>{};
    }
    /// Log lines written since the world was made.
    std::vector<std::string> log() const { return {world->log().lines().begin(), world->log().lines().end()}; }

    /// Touches the screen for one frame.
    void tap() {
        input->setPointer(true);
        world->frame(kFrame);
        input->setPointer(false);
    }

    testing_support::RefusingSettingsStore* settings = nullptr;
    platform::ScriptedInput* input = nullptr;
    platform::ScriptedNativeActivity* native = nullptr;
    platform::RecordingAudio* audio = nullptr;
    std::unique_ptr<engine::World> world;
};

} // namespace match_test
