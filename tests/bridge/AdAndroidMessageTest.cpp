// The receiver of native answers: becoming the one active receiver, the one-shot callback slots, and the
// channel reports with their partial-store rule.
#include "tests/support/BridgeWorld.h"

#include "bridge/AD.h"
#include "bridge/AdvertisingSystem.h"
#include "tests/support/FakeSceneSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::BridgeWorld;
using Call = testing_support::NativeCallRecorder::Call;

namespace {

// The six settings in one comparable value.
struct Settings {
    Channel channel;
    std::string mail;
    bool moreGames, ysclBtn, showMail, showAdIcon;
    friend bool operator==(const Settings&, const Settings&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Settings& s) {
        return os << static_cast<int>(s.channel) << " \"" << s.mail << "\" " << s.moreGames << s.ysclBtn << s.showMail
                  << s.showAdIcon;
    }
};

// Both overloads fill the members in the same order, so a receiver's state and the object handed
// to a callback can be compared with the same expected value.
Settings settingsOf(const AdAndroidMessage& r) {
    return {r.initChannel, r.mail, r.moreGames, r.ysclBtn, r.showMail, r.showAdIcon};
}
Settings settingsOf(const ChannelObj& o) {
    return {o.initChannel, o.mail, o.moreGames, o.ysclBtn, o.showMail, o.showAdIcon};
}

const Settings kDefaults{Channel::Null, "", false, false, false, false};

// Each test starts with one receiver already added, so the recorded native calls and the log
// already hold what it wrote while starting. Tests that look at later output clear the calls or
// remember the log size first.
class ReceiverTest : public testing::Test {
protected:
    void SetUp() override { receiver = bridge.addReceiver(); }
    engine::World& world() { return *bridge.world; }

    // Sends a channel request whose answer lands in `answer`.
    void askForChannel() {
        AdvertisingSystem::Control(world(), AD::ChannelInfo,
                                   [this](const ChannelObj& info) { answer = settingsOf(info); });
    }

    BridgeWorld bridge;
    AdAndroidMessage* receiver = nullptr;
    // Empty until the callback runs, which tells "no answer came" apart from an answer that
    // carries the default settings.
    std::optional<Settings> answer;
};

TEST_F(ReceiverTest, BecomesTheActiveReceiverWithDefaultsAndAnnouncesItself) {
    EXPECT_EQ(AdAndroidMessage::Instance.get(), receiver);
    EXPECT_TRUE(receiver->gameObject().isPersistent());
    EXPECT_EQ(settingsOf(*receiver), kDefaults);
    EXPECT_THAT(bridge.native->calls, ElementsAre(Call{"onReady", ""}));
    // The log text says that the receiver assigned itself as the instance.
    EXPECT_EQ(bridge.logSince(0).front(), "赋值自身instance");
}

TEST_F(ReceiverTest, SecondReceiverDestroysItselfAndLeavesTheActiveOneUntouched) {
    receiver->mail = "kept@example.org";
    bool answered = false;
    // This request is left pending on purpose: the answer sent at the end of the test shows that
    // the second receiver did not disturb the first one's callback slot.
    AdvertisingSystem::Control(world(), AD::Video, "1", [&](bool) { answered = true; });
    // Drops the first receiver's onReady and the video request, so that the list stays empty
    // unless the second receiver announces itself.
    bridge.native->calls.clear();
    const std::size_t before = bridge.logSize();

    AdAndroidMessage* second = bridge.addReceiver();
    EXPECT_THAT(bridge.logSince(before), ElementsAre("销毁自身"));
    EXPECT_THAT(bridge.native->calls, IsEmpty());
    const engine::Ref<engine::GameObject> secondObject = &second->gameObject();
    // Destruction is completed by a frame, after which the reference to the object tests false.
    world().frame(0.0f);
    EXPECT_FALSE(secondObject);

    EXPECT_EQ(AdAndroidMessage::Instance.get(), receiver);
    EXPECT_EQ(receiver->mail, "kept@example.org");
    // Looks the object up by name, as both receivers shared it, so this also shows that the name
    // now leads to the surviving one.
    world().sendMessage(*world().find(engine::NativeActivity::kReceiverObject), "callMsg", std::string("ok"));
    EXPECT_TRUE(answered);
}

TEST_F(ReceiverTest, FlagAnswersReachThePendingCallbackOnce) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> messages;
        std::vector<bool> answers;
        // Whether the callback slot is still filled after the last message. An empty success
        // leaves it filled, while a failure uses it up even without a reason, so a success that
        // follows a failure reaches nobody.
        bool stillPending;
    };
    const std::vector<Case> cases = {
        {"success", {{"callMsg", "ok"}}, {true}, false},
        {"empty success is ignored", {{"callMsg", ""}}, {}, true},
        {"empty success, then success", {{"callMsg", ""}, {"callMsg", "ok"}}, {true}, false},
        {"two successes", {{"callMsg", "ok"}, {"callMsg", "ok"}}, {true}, false},
        {"failure, then success", {{"callFail", "closed"}, {"callMsg", "ok"}}, {false}, false},
        {"failure without a reason", {{"callFail", ""}}, {false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> answers;
        AdvertisingSystem::Control(world(), AD::Video, "1", [&](bool ok) { answers.push_back(ok); });
        for (const auto& [message, text] : c.messages) world().sendMessage(receiver->gameObject(), message, text);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(static_cast<bool>(receiver->Action), c.stillPending);
        // A callback still pending here holds a reference to this round's answers, which end with
        // the loop body, so it must not stay in the slot for a later message.
        receiver->Action = nullptr;
    }
}

TEST_F(ReceiverTest, FlagAnswersWriteTheirLogLinesAlsoWithoutACallback) {
    const std::size_t before = bridge.logSize();
    // Nothing was requested, so the slot is empty throughout. The empty success logs the same line
    // as a real one, and a failure logs its reason after the "err" prefix.
    receiver->callMsg("ok");
    receiver->callMsg("");
    receiver->callFail("no fill");
    EXPECT_THAT(bridge.logSince(before), ElementsAre("接收成功", "接收成功", "err：no fill"));
}

// The slot is cleared after the callback returns, so a request made inside the callback loses its own.
TEST_F(ReceiverTest, RequestMadeInsideACallbackLosesItsCallback) {
    std::vector<std::string> answers;
    AdvertisingSystem::Control(world(), AD::Video, "1", [&](bool) {
        answers.push_back("first");
        AdvertisingSystem::Control(world(), AD::Video, "2", [&](bool) { answers.push_back("inner"); });
    });
    receiver->callMsg("ok");
    // The inner request did reach the native side; what it lost is its callback, wiped when the
    // outer one returned. That is why the next success adds nothing to answers.
    EXPECT_EQ(bridge.native->calls.back(), (Call{"ADShowVideo", "2"}));
    EXPECT_FALSE(receiver->Action);
    receiver->callMsg("ok");
    EXPECT_THAT(answers, ElementsAre("first"));

    // The request that follows takes over the slot before any answer arrives, so this callback
    // never runs and answer stays empty. The request made inside the callback is then lost as with
    // videos, leaving ActionCh empty.
    askForChannel();
    AdvertisingSystem::Control(world(), AD::ChannelInfo, [&](const ChannelObj&) {
        answers.push_back("channel");
        askForChannel();
    });
    receiver->callChannel("");
    EXPECT_FALSE(receiver->ActionCh);
    EXPECT_FALSE(answer);
    EXPECT_THAT(answers, ElementsAre("first", "channel"));
}

TEST_F(ReceiverTest, EmptyChannelAnswerHandsOverTheCurrentSettings) {
    askForChannel();
    const std::size_t before = bridge.logSize();
    receiver->callChannel("");
    // The log text says that the default parameters are used, though what is handed over is
    // whatever the receiver holds at that moment, as the second half of the test shows.
    EXPECT_THAT(bridge.logSince(before), ElementsAre("使用默认参数"));
    EXPECT_EQ(answer, kDefaults);
    EXPECT_FALSE(receiver->ActionCh);

    // After a report, the empty answer keeps what was reported.
    receiver->callChannel(R"({"channelName":"oppo","mail":"a@b","moreGames":true,"ysclBtn":true,
                             "showMail":true,"showAdIcon":true})");
    // The first answer emptied the slot, so a new request is needed to see what the next empty
    // answer hands over.
    askForChannel();
    receiver->callChannel("");
    EXPECT_EQ(answer, (Settings{Channel::oppo, "a@b", true, true, true, true}));
}

// Every report below follows an earlier one that set all six settings, so what a failing report leaves
// shows which members it stored before it stopped.
TEST_F(ReceiverTest, ChannelReportsStoreMembersInOrderUntilOneFails) {
    // Sets all flags to true, so a false in a later report is visible if it was stored, and a true
    // that remains shows that the member was not reached.
    const std::string earlier = R"({"channelName":"oppo","mail":"old@mail","moreGames":true,"ysclBtn":true,)"
                                R"("showMail":true,"showAdIcon":true})";
    const Settings old{Channel::oppo, "old@mail", true, true, true, true};
    struct Case {
        const char* name;
        std::string report;
        Settings stored;
        bool answered;
    };
    // Members are stored in the order channelName, mail, moreGames, ysclBtn, showMail, showAdIcon,
    // whatever their order in the text. In "missing member", ysclBtn is absent: vivo, new@mail and
    // moreGames false are already stored, while showMail stays true although the report says
    // false. A bad channel name stops at the first step, so everything stays old.
    const std::vector<Case> cases = {
        {"full report, members in any order, extra ones ignored",
         R"({"showAdIcon":false,"extra":1,"mail":"kf@game.cn","channelName":"huawei_o","moreGames":false,)"
         R"("ysclBtn":true,"showMail":false})",
         {Channel::huawei_o, "kf@game.cn", false, true, false, false},
         true},
        {"channel name in the wrong case",
         R"({"channelName":"Test","mail":"x","moreGames":false,"ysclBtn":false,)"
         R"("showMail":false,"showAdIcon":false})",
         old, false},
        {"channel name as its number", R"({"channelName":"5","mail":"x"})", old, false},
        {"channel name not a text", R"({"channelName":5,"mail":"x"})", old, false},
        {"missing member",
         R"({"channelName":"vivo","mail":"new@mail","moreGames":false,"showMail":false})",
         {Channel::vivo, "new@mail", false, true, true, true},
         false},
        {"member of the wrong type",
         R"({"channelName":"xiaomi","mail":"m","moreGames":"false","ysclBtn":false})",
         {Channel::xiaomi, "m", true, true, true, true},
         false},
        {"flag as a number",
         R"({"channelName":"test","mail":"m","moreGames":false,"ysclBtn":false,)"
         R"("showMail":false,"showAdIcon":0})",
         {Channel::test, "m", false, false, false, true},
         false},
        {"not an object", R"(["channelName","vivo"])", old, false},
        {"not JSON", R"({"channelName":"vivo",)", old, false},
        // Read as all outside JSON is: refused whole, before any member is stored.
        {"nested beyond the bound",
         R"({"channelName":"vivo","mail":)" + std::string(60000, '[') + std::string(60000, ']') + "}", old, false},
        {"a member given twice", R"({"channelName":"vivo","channelName":"huawei_o","mail":"m"})", old, false},
        {"a NUL byte after a whole report",
         std::string(R"({"channelName":"vivo","mail":"m","moreGames":false,)"
                     R"("ysclBtn":false,"showMail":false,"showAdIcon":false})") +
             std::string(1, '\0') + "junk",
         old, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // After a case that failed, its callback is still pending and this whole report answers
        // it, filling answer. The reset must therefore come after this call and before the new
        // request, or the old answer would be taken for this case's.
        receiver->callChannel(earlier);
        answer.reset();
        askForChannel();
        const std::size_t before = bridge.logSize();
        receiver->callChannel(c.report);
        // The raw report is logged first, even when it is then refused, so the text can be found
        // in the log whatever happens to it.
        EXPECT_EQ(bridge.logSince(before).front(), " callChannel 接收成功:" + c.report);
        EXPECT_EQ(settingsOf(*receiver), c.stored);
        EXPECT_EQ(answer, c.answered ? std::optional<Settings>(c.stored) : std::nullopt);
        // A report that stops leaves the callback pending.
        EXPECT_EQ(static_cast<bool>(receiver->ActionCh), !c.answered);
    }
}

TEST(ReceiverAcrossWorlds, ActiveReceiverIsForgottenWhenItsWorldGoesOrItIsDestroyed) {
    {
        BridgeWorld first;
        first.addReceiver();
        EXPECT_TRUE(AdAndroidMessage::Instance);
    }
    // Checks the stored id and not just the pointer: the static reference outlives the world, so
    // it has to be reset and not merely point at something gone.
    EXPECT_TRUE(AdAndroidMessage::Instance.id().isNone());

    BridgeWorld second;
    AdAndroidMessage* receiver = second.addReceiver();
    EXPECT_EQ(AdAndroidMessage::Instance.get(), receiver);
    // Logging the assignment, and not the self-destruction, shows that nothing left from the first
    // world made this receiver take itself for a duplicate.
    EXPECT_THAT(second.logSince(0).front(), "赋值自身instance");
    second.world->destroy(&receiver->gameObject());
    second.world->frame(0.0f);
    EXPECT_TRUE(AdAndroidMessage::Instance.id().isNone());
}

// The receiver in the first scene persists; the one the next scene brings along removes itself.
TEST(ReceiverAcrossScenes, PersistsAndTheNextScenesReceiverDestroysItself) {
    // Used for both scenes, so loading the second one brings a receiver of the same name while the
    // first persists.
    const auto sceneWithReceiver = [](engine::World& w) {
        auto* o = w.createPrototype(engine::NativeActivity::kReceiverObject);
        o->addComponent<AdAndroidMessage>();
        return std::vector<engine::GameObject*>{o};
    };
    BridgeWorld bridge(std::make_unique<testing_support::FakeSceneSource>(
        std::vector<std::pair<std::string, testing_support::FakeSceneSource::Builder>>{
            {"loading", sceneWithReceiver}, {"MainMenu", sceneWithReceiver}}));
    engine::World& world = *bridge.world;
    world.loadScene("loading");
    world.frame(0.0f);
    AdAndroidMessage* first = AdAndroidMessage::Instance.get();
    ASSERT_NE(first, nullptr);
    bool answered = false;
    AdvertisingSystem::Control(world, AD::Video, "1", [&](bool ok) { answered = ok; });
    const std::size_t before = bridge.logSize();

    world.loadScene("MainMenu");
    world.frame(0.0f);
    EXPECT_THAT(bridge.logSince(before), ElementsAre("销毁自身"));
    // One more frame after the duplicate logged its own destruction, so the search by type below
    // is made once it has had time to go.
    world.frame(0.0f);
    EXPECT_EQ(AdAndroidMessage::Instance.get(), first);
    EXPECT_EQ(world.findObjectOfType<AdAndroidMessage>(), first);
    // A single onReady shows that the duplicate did not announce itself, and the video request
    // made before the scene change is not repeated.
    EXPECT_THAT(bridge.native->calls, ElementsAre(Call{"onReady", ""}, Call{"ADShowVideo", "1"}));

    // A posted answer waits for the next frame, unlike sendMessage, whose effect the tests above
    // check at once. The callback set before the scene change still receives it.
    world.postNativeAnswer({"callMsg", "reward"});
    world.frame(0.0f);
    EXPECT_TRUE(answered);
}

} // namespace

namespace {

// The desktop native side answers channel requests with this file, so it must be a report the receiver
// accepts whole.
TEST(DesktopChannelFile, IsAChannelReportTheReceiverAccepts) {
    std::ifstream in(std::string(DASH_CONTENT_DIR) + "/native/desktop-channel.json");
    ASSERT_TRUE(in) << "content/native/desktop-channel.json is missing";
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BridgeWorld bridge;
    AdAndroidMessage* receiver = bridge.addReceiver();
    bool answered = false;
    AdvertisingSystem::Control(*bridge.world, AD::ChannelInfo, [&](const ChannelObj& info) {
        answered = true;
        EXPECT_EQ(info.initChannel, Channel::test);
        EXPECT_FALSE(info.mail.empty());
    });
    receiver->callChannel(report);
    // The callback runs once all six members are stored, so this check catches a missing or
    // mistyped one. Without it a refused report would pass, as the checks inside the callback
    // would not run.
    EXPECT_TRUE(answered);
}

} // namespace
