// Requests to the native side: the method and text each form sends, its log line, where callbacks go,
// and what happens when the call fails.
#include "tests/support/BridgeWorld.h"

#include "bridge/AD.h"
#include "bridge/AdvertisingSystem.h"
#include "platform/headless/NoNativeActivity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing_support::BridgeWorld;
using Call = testing_support::NativeCallRecorder::Call;

namespace {

// Drives AdvertisingSystem with a recording native side in place of the platform and compares what
// was called and logged. A request writes its log line, makes the native call and leaves its
// callback on the AdAndroidMessage receiver: flag callbacks in Action, channel callbacks in
// ActionCh. The tests then play the native side by calling callMsg, callFail or callChannel on
// that receiver. The last two tests build their own world, one where the native calls fail and one
// that has no receiver.
std::string cellLine(const std::string& colour, const std::string& method, const std::string& argument) {
    return "<color=" + colour + "> ============== Cell: " + method + " , parame: " + argument +
           " ============ </color>";
}

class AdvertisingSystemTest : public testing::Test {
protected:
    void SetUp() override {
        receiver = bridge.addReceiver();
        // Creating a receiver itself sends onReady, so the record is emptied here to leave only
        // the calls a test makes.
        bridge.native->calls.clear();
    }
    engine::World& world() { return *bridge.world; }

    BridgeWorld bridge;
    // Set in SetUp and never deleted here; it is usable only while the world in bridge keeps the
    // component.
    AdAndroidMessage* receiver = nullptr;
};

TEST_F(AdvertisingSystemTest, EveryFormCallsItsMethodWithOneTextAfterItsLogLine) {
    const std::string flagColour = "#005aff";
    const std::string channelColour = "#fbff00";
    const FlagCallback flag = [](bool) {};
    const ChannelCallback channel = [](const ChannelObj&) {};
    struct Case {
        const char* form;
        std::function<void(engine::World&)> request;
        std::string method;
        std::string argument;
        std::string colour;
    };
    // The plain text cases also pin down overload choice. In C++ a literal such as "102" converts
    // to bool in preference to std::string, so a form taking a bool could capture it; expecting
    // ADShowNative with the text "102" shows that the text form was chosen.
    const std::vector<Case> cases = {
        {"name", [](auto& w) { AdvertisingSystem::Control(w, AD::Toast); }, "ADShowTost", "", flagColour},
        {"name, test", [](auto& w) { AdvertisingSystem::Control(w, AD::Interstitial, true); }, "TestADInterstitial", "",
         flagColour},
        {"name, no test", [](auto& w) { AdvertisingSystem::Control(w, AD::MoreExciting, false); }, "ADShowMoreExciting",
         "", flagColour},
        {"name, parameter", [](auto& w) { AdvertisingSystem::Control(w, AD::Native, "102"); }, "ADShowNative", "102",
         flagColour},
        {"name, parameter, test", [](auto& w) { AdvertisingSystem::Control(w, AD::Native, "101", true); },
         "TestADShowNative", "101", flagColour},
        {"name, parameter, no test", [](auto& w) { AdvertisingSystem::Control(w, AD::Toast, "金钱不足！", false); },
         "ADShowTost", "金钱不足！", flagColour},
        {"name, parameter, flag callback", [&](auto& w) { AdvertisingSystem::Control(w, AD::Video, "1", flag); },
         "ADShowVideo", "1", flagColour},
        {"name, parameter, test, flag callback",
         [&](auto& w) { AdvertisingSystem::Control(w, AD::Video, "claim_x3", true, flag); }, "TestADShowVideo",
         "claim_x3", flagColour},
        {"name, parameter, no test, flag callback",
         [&](auto& w) { AdvertisingSystem::Control(w, AD::Video, "speed_up", false, flag); }, "ADShowVideo", "speed_up",
         flagColour},
        {"name, channel callback", [&](auto& w) { AdvertisingSystem::Control(w, AD::ChannelInfo, channel); },
         "onChannelInfo", "", channelColour},
        {"name, parameter, channel callback",
         [&](auto& w) { AdvertisingSystem::Control(w, AD::ChannelInfo, "p", channel); }, "onChannelInfo", "p",
         channelColour},
        {"flag request directly", [](auto& w) { AdvertisingSystem::IS_NATIVE_ANDROID(w, AD::Yscl, "", {}); },
         "YinSiZhengCe", "", flagColour},
        {"channel request directly",
         [](auto& w) { AdvertisingSystem::IS_NATIVE_ANDROID_CHANNEL(w, AD::ChannelInfo, "q", {}); }, "onChannelInfo",
         "q", channelColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        bridge.native->calls.clear();
        std::string lastLineAtCall;
        // Runs during the native call and copies the newest log line at that moment, which proves
        // the line is written before the call and not after it. It is set anew in each round
        // because it refers to that round's local string.
        bridge.native->onCall = [&] { lastLineAtCall = world().log().lines().back(); };
        c.request(world());
        EXPECT_THAT(bridge.native->calls, ElementsAre(Call{c.method, c.argument}));
        // For the case with parameter "102" the whole line is "<color=#005aff> ==============
        // Cell: ADShowNative , parame: 102 ============ </color>". Flag and plain requests share
        // one colour, channel requests have the other.
        EXPECT_EQ(lastLineAtCall, cellLine(c.colour, c.method, c.argument));
    }
}

TEST_F(AdvertisingSystemTest, TestFormsOfTheRequestNamesAreTheTestNames) {
    EXPECT_EQ(AD::testForm(AD::Video), AD::TestVideo);
    EXPECT_EQ(AD::testForm(AD::Native), AD::TestNative);
    EXPECT_EQ(AD::testForm(AD::Interstitial), AD::TestInterstitial);
}

// The name is compared exactly: a change of case or one trailing space is enough for the callback
// not to be kept, although the request itself goes through the same call.
TEST_F(AdvertisingSystemTest, FlagCallbackIsKeptOnlyForTheTwoVideoNames) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"ADShowVideo", true},  {"TestADShowVideo", true}, {"ADShowNative", false},
        {"adshowvideo", false}, {"ADShowVideo ", false},   {"onChannelInfo", false},
    };
    for (const auto& [name, kept] : cases) {
        SCOPED_TRACE(name);
        // Starts each name without a pending callback, so one left by an earlier name cannot be
        // mistaken for this one's.
        receiver->Action = nullptr;
        int answers = 0;
        AdvertisingSystem::Control(world(), name, "1", [&](bool) { ++answers; });
        EXPECT_EQ(static_cast<bool>(receiver->Action), kept);
        // For the names that keep nothing this is also an answer with no callback waiting, which
        // must pass without effect.
        receiver->callMsg("done");
        EXPECT_EQ(answers, kept ? 1 : 0);
    }
}

TEST_F(AdvertisingSystemTest, EachRequestReplacesThePendingCallbackOfItsKind) {
    std::vector<std::string> answers;
    AdvertisingSystem::Control(world(), AD::Video, "1",
                               [&](bool ok) { answers.push_back("first " + std::to_string(ok)); });
    AdvertisingSystem::Control(world(), AD::Video, "1",
                               [&](bool ok) { answers.push_back("second " + std::to_string(ok)); });
    // A failure answers the pending callback with false, hence "second 0", and uses it up. The
    // callMsg that follows therefore finds nothing to call, and the replaced first callback is
    // never answered.
    receiver->callFail("no fill");
    receiver->callMsg("ok");
    EXPECT_THAT(answers, ElementsAre("second 0"));

    // A video request without a callback clears a pending one.
    AdvertisingSystem::Control(world(), AD::Video, "1", [&](bool) { answers.push_back("third"); });
    AdvertisingSystem::Control(world(), AD::Video, "speed_up");
    EXPECT_FALSE(receiver->Action);

    // Every channel request replaces the pending channel callback, also with none.
    AdvertisingSystem::Control(world(), AD::ChannelInfo, [&](const ChannelObj&) { answers.push_back("channel"); });
    EXPECT_TRUE(receiver->ActionCh);
    // The empty braces make an empty callback, and it overwrites the pending one just as a real
    // one would. The callChannel below then adds nothing to the answers.
    AdvertisingSystem::IS_NATIVE_ANDROID_CHANNEL(world(), AD::ChannelInfo, "", {});
    EXPECT_FALSE(receiver->ActionCh);
    receiver->callChannel("");
    EXPECT_THAT(answers, ElementsAre("second 0"));
}

TEST_F(AdvertisingSystemTest, FailingCallIsDroppedAfterTheLogLineAndLeavesTheCallbackPending) {
    // The recorder still notes a call that fails, which is why the call can be checked further
    // down.
    bridge.native->failing = true;
    const std::size_t before = bridge.logSize();
    bool answered = false;
    EXPECT_NO_THROW(AdvertisingSystem::Control(world(), AD::Video, "1", [&](bool ok) { answered = ok; }));
    EXPECT_THAT(bridge.logSince(before), ElementsAre(cellLine("#005aff", "ADShowVideo", "1")));
    EXPECT_THAT(bridge.native->calls, ElementsAre(Call{"ADShowVideo", "1"}));
    // The callback is stored even though the call failed, so an answer that arrives later still
    // reaches it, here with true.
    receiver->callMsg("late answer");
    EXPECT_TRUE(answered);

    // AndroidCell lets the error out, so it is the request forms above it that swallow it. Code
    // that calls AndroidCell directly has to handle NativeCallError itself.
    EXPECT_THROW(AdvertisingSystem::AndroidCell(world(), AD::Toast, "hi"), engine::NativeCallError);
}

// The `none` native side stands for a platform without an Android activity: every call fails.
TEST(AdvertisingSystemWithoutNativeSide, EveryRequestReturnsAfterItsLogLine) {
    engine::registerEngineTypes();
    registerBridgeTypes();
    engine::Services services;
    auto none = std::make_unique<platform::NoNativeActivity>();
    // Taken before the move, because the services and then the world own the object afterwards and
    // the unique_ptr is left null.
    platform::NoNativeActivity* side = none.get();
    services.native = std::move(none);
    engine::World world(std::move(services));
    world.log().setEcho(false);
    AdAndroidMessage* receiver =
        world.createObject(engine::NativeActivity::kReceiverObject)->addComponent<AdAndroidMessage>();
    // takeNew hands out only the lines since the last take, so this also clears the creation lines
    // away from the check of the two requests below.
    EXPECT_THAT(world.log().takeNew(), ElementsAre("赋值自身instance", cellLine("#005aff", "onReady", "")));
    EXPECT_NO_THROW(AdvertisingSystem::Control(world, AD::Video, "weapon_start", [](bool) {}));
    EXPECT_NO_THROW(AdvertisingSystem::Control(world, AD::ChannelInfo, [](const ChannelObj&) {}));
    EXPECT_THAT(world.log().takeNew(), ElementsAre(cellLine("#005aff", "ADShowVideo", "weapon_start"),
                                                   cellLine("#fbff00", "onChannelInfo", "")));
    // The three calls are onReady from the receiver's creation, ADShowVideo and onChannelInfo;
    // failed calls are counted too.
    EXPECT_EQ(side->takeCalls().size(), 3u);
    // No answer ever comes: both callbacks stay pending.
    world.frame(10.0f);
    EXPECT_TRUE(receiver->Action);
    EXPECT_TRUE(receiver->ActionCh);
}

TEST(AdvertisingSystemWithoutReceiver, RequestIsStillMadeAndItsCallbackDroppedWithALogLine) {
    BridgeWorld bridge;
    bool answered = false;
    AdvertisingSystem::Control(*bridge.world, AD::Video, "1", [&](bool) { answered = true; });
    EXPECT_THAT(bridge.native->calls, ElementsAre(Call{"ADShowVideo", "1"}));
    // The whole log is compared, and its order shows that the request line comes first and the
    // notice about the dropped callback second.
    EXPECT_THAT(bridge.logSince(0),
                ElementsAre(cellLine("#005aff", "ADShowVideo", "1"),
                            "No receiver of native answers: the callback of ADShowVideo is dropped"));
    EXPECT_FALSE(answered);
}

} // namespace
