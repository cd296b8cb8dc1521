// The elements that follow the channel settings: the mail label, the link buttons and the ad icon.
#include "tests/support/BridgeWorld.h"

#include "bridge/ADEvent.h"
#include "bridge/AdShowIcon.h"
#include "engine/components/TextLabel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing_support::BridgeWorld;
using Call = testing_support::NativeCallRecorder::Call;

namespace {

// Sets up a mail label and two buttons and checks how they and the ad icon follow the channel
// settings. An ADEvent sends onChannelInfo when it is created and leaves a callback on the
// receiver; callChannel then plays the answer, which switches the elements and fills the label.
// AdShowIcon sends no request of its own in these tests but reads the settings the receiver holds
// at the icon's first frame. Both therefore depend on when the report arrives, and the tests vary
// that order.
class ChannelButtonsTest : public testing::Test {
protected:
    void SetUp() override {
        receiver = bridge.addReceiver();
        email = world().createObject("t_mail");
        label = email->addComponent<engine::TextLabel>();
        label->text = "scene text";
        moreGame = world().createObject("b_more");
        ysclBtn = world().createObject("b_yscl");
        bridge.native->calls.clear();
    }
    engine::World& world() { return *bridge.world; }

    ADEvent* addEvent() {
        // Fields are set before the creation step, as the scene loader does.
        engine::GameObject* o = world().createObject("ADEvent");
        // An inactive object puts off the component's creation step until setActive(true) below.
        // That activation is what sends onChannelInfo, so tests that look only at later calls
        // clear the record after addEvent.
        o->setActive(false);
        auto* event = o->addComponent<ADEvent>();
        event->Email = email;
        event->MoreGame = moreGame;
        event->YsclBtn = ysclBtn;
        o->setActive(true);
        return event;
    }
    // The order is mail label, more games, privacy, the same as in the expected lists.
    std::vector<bool> shown() const { return {email->activeSelf(), moreGame->activeSelf(), ysclBtn->activeSelf()}; }

    BridgeWorld bridge;
    AdAndroidMessage* receiver = nullptr;
    engine::GameObject* email = nullptr;
    engine::TextLabel* label = nullptr;
    engine::GameObject* moreGame = nullptr;
    engine::GameObject* ysclBtn = nullptr;
};

TEST_F(ChannelButtonsTest, AsksWhenCreatedAndAppliesTheAnswerWhenItComes) {
    struct Case {
        const char* name;
        std::string report;
        std::vector<bool> shown; // mail label, more games, privacy
        std::string text;
    };
    // All cases share one receiver, so the empty answer has to stay first, while no report has
    // been received. It acts like settings with everything off and no address: all three elements
    // are hidden and the label holds the bare prefix.
    const std::vector<Case> cases = {
        {"empty answer before any report", "", {false, false, false}, "客服邮箱:"},
        {"mail shown without an address",
         R"({"channelName":"vivo","mail":"","moreGames":false,"ysclBtn":true,"showMail":true,"showAdIcon":false})",
         {true, false, true},
         "客服邮箱:"},
        {"everything shown",
         R"({"channelName":"huawei","mail":"kf@game.cn","moreGames":true,"ysclBtn":true,"showMail":true,)"
         R"("showAdIcon":true})",
         {true, true, true},
         "客服邮箱:kf@game.cn"},
        {"hidden label still gets its text",
         R"({"channelName":"oppo","mail":"x@y","moreGames":true,"ysclBtn":false,"showMail":false,"showAdIcon":false})",
         {false, true, false},
         "客服邮箱:x@y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bridge.native->calls.clear();
        addEvent();
        EXPECT_THAT(bridge.native->calls, ElementsAre(Call{"onChannelInfo", ""}));
        // Until the answer comes the elements keep their scene state.
        world().frame(0.1f);
        EXPECT_THAT(shown(), ElementsAre(true, true, true));
        receiver->callChannel(c.report);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(label->text, c.text);
        // The answer may have hidden elements, and the next round expects all three to be shown
        // until its own answer comes.
        for (engine::GameObject* o : {email, moreGame, ysclBtn}) o->setActive(true);
    }
}

TEST_F(ChannelButtonsTest, AnswerDoesNotActOnAnEventThatHasGone) {
    ADEvent* event = addEvent();
    world().destroy(&event->gameObject());
    // Runs a frame so that the destruction has taken effect before the answer arrives.
    world().frame(0.0f);
    // The receiver still holds the callback of the destroyed event, so the answer below really
    // does run into one whose owner has gone.
    ASSERT_TRUE(receiver->ActionCh);
    receiver->callChannel("");
    EXPECT_THAT(shown(), ElementsAre(true, true, true));
    EXPECT_EQ(label->text, "scene text");
}

TEST_F(ChannelButtonsTest, OnlyTheLaterOfTwoEventsIsServedAndMissingElementsAreSkipped) {
    addEvent();
    ADEvent* later = addEvent();
    // Cleared after creation but before the answer, so the elements are looked up only when the
    // answer is applied. Had the earlier event been served, all three elements would be hidden;
    // only the privacy button is.
    later->Email = nullptr;
    later->MoreGame = nullptr;
    receiver->callChannel("");
    EXPECT_THAT(shown(), ElementsAre(true, true, false));
    EXPECT_EQ(label->text, "scene text");
}

TEST_F(ChannelButtonsTest, LinkButtonsSendTheirRequests) {
    ADEvent* event = addEvent();
    bridge.native->calls.clear();
    // The methods are reached by name, so "More" and "yinsi" must stay registered under exactly
    // these names.
    world().sendMessage(event->gameObject(), "More");
    world().sendMessage(event->gameObject(), "yinsi");
    EXPECT_THAT(bridge.native->calls, ElementsAre(Call{"ADShowMoreExciting", ""}, Call{"YinSiZhengCe", ""}));
}

TEST_F(ChannelButtonsTest, IconFollowsTheSettingsHeldAtItsFirstFrame) {
    engine::GameObject* before = world().createObject("icon before");
    before->addComponent<AdShowIcon>();
    world().frame(0.0f);
    // With a receiver but no report yet, the held settings count as no icon, so it is hidden.
    EXPECT_FALSE(before->activeSelf());

    receiver->callChannel(
        R"({"channelName":"test","mail":"","moreGames":false,"ysclBtn":false,"showMail":false,"showAdIcon":true})");
    engine::GameObject* after = world().createObject("icon after");
    after->addComponent<AdShowIcon>();
    world().frame(0.0f);
    EXPECT_TRUE(after->activeSelf());
    // The first icon decided at its own first frame and does not look again, even though the
    // settings now ask for an icon.
    EXPECT_FALSE(before->activeSelf());

    // A later report does not change an icon that has started.
    receiver->callChannel(
        R"({"channelName":"test","mail":"","moreGames":false,"ysclBtn":false,"showMail":false,"showAdIcon":false})");
    world().frame(0.0f);
    EXPECT_TRUE(after->activeSelf());
}

TEST(AdShowIconWithoutReceiver, KeepsItsSceneState) {
    BridgeWorld bridge;
    engine::GameObject* icon = bridge.world->createObject("icon");
    icon->addComponent<AdShowIcon>();
    bridge.world->frame(0.0f);
    // Without a receiver there are no settings to read, and the icon is left as it was instead of
    // being hidden.
    EXPECT_TRUE(icon->activeSelf());
}

} // namespace
