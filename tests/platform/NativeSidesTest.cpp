#include "platform/headless/DesktopNativeActivity.h"
#include "platform/headless/NoNativeActivity.h"
#include "platform/headless/ScriptedNativeActivity.h"

#include <gtest/gtest.h>

#include <limits>

using platform::DesktopNativeActivity;
using platform::NoNativeActivity;
using platform::RecordingNativeActivity;
using platform::ScriptedNativeActivity;
using Call = RecordingNativeActivity::Call;
using Answer = std::pair<std::string, std::string>;

namespace {

/// The answers delivered by one poll, as (message, text).
std::vector<Answer> poll(engine::NativeActivity& side, float seconds) {
    // The callback writes to this local by reference, so it may run only during the poll call
    // itself.
    std::vector<Answer> answers;
    side.poll(seconds, [&](engine::NativeAnswer a) { answers.emplace_back(a.message, a.text); });
    return answers;
}

// The list mixes known names, an unknown one and text outside ASCII, so the records must keep both
// strings unchanged.
const std::vector<Call> kSomeCalls = {
    {"onReady", ""}, {"ADShowVideo", "1"}, {"ADShowTost", "金钱不足！"}, {"onChannelInfo", ""}, {"Unknown", "x"}};

TEST(NoNativeActivity, EveryCallFailsNamingTheMethodAndIsRecorded) {
    NoNativeActivity side;
    for (const Call& c : kSomeCalls) {
        try {
            side.call(c.method, c.argument);
            ADD_FAILURE() << c.method << " succeeded";
        } catch (const engine::NativeCallError& error) {
            EXPECT_NE(std::string(error.what()).find("\"" + c.method + "\""), std::string::npos) << error.what();
        }
    }
    // The calls are on record although each one threw, and taking them empties the record.
    EXPECT_EQ(side.takeCalls(), kSomeCalls);
    EXPECT_TRUE(side.takeCalls().empty());
    EXPECT_TRUE(poll(side, 5.0f).empty());
}

TEST(ScriptedNativeActivity, EveryCallSucceedsIsRecordedAndNothingAnswers) {
    ScriptedNativeActivity side;
    for (const Call& c : kSomeCalls) EXPECT_NO_THROW(side.call(c.method, c.argument));
    EXPECT_TRUE(poll(side, 10.0f).empty());
    EXPECT_EQ(side.takeCalls(), kSomeCalls);
    side.call("ADShowVideo", "speed_up");
    EXPECT_EQ(side.takeCalls(), (std::vector<Call>{{"ADShowVideo", "speed_up"}}));
}

// The members depend on their order: side_ is built from channel_, and its logger writes to log_,
// so both must be declared before it. They are then constructed earlier and destroyed later than
// side_.
class DesktopNativeActivityTest : public ::testing::Test {
protected:
    const std::string channel_ = R"({"channel":"Desktop","showAdIcon":false})";
    std::vector<std::string> log_;
    DesktopNativeActivity side_{channel_, [this](std::string line) { log_.push_back(std::move(line)); }};
};

TEST_F(DesktopNativeActivityTest, VideoIsAnsweredAfterOneSecondOfFramesAndNotBefore) {
    struct Case {
        const char* method;
        int framesPerSecond;
    };
    // 0.02f is a little under 0.02, so fifty such frames fall a hair short of a second.
    for (const Case c : {Case{"ADShowVideo", 60}, Case{"TestADShowVideo", 60}, Case{"ADShowVideo", 50}}) {
        const float dt = 1.0f / static_cast<float>(c.framesPerSecond);
        side_.call(c.method, "claim_x3");
        // At 60 frames per second this makes 59 polls, about 0.983 s, which must stay silent; the
        // poll after the loop completes the second. At 50 the total is only about 0.99999998 s, so
        // the side needs a small tolerance to answer on that frame.
        for (int frame = 1; frame < c.framesPerSecond; ++frame) {
            ASSERT_TRUE(poll(side_, dt).empty()) << c.method << " answered at frame " << frame;
        }
        EXPECT_EQ(poll(side_, dt), (std::vector<Answer>{{"callMsg", "reward:claim_x3"}})) << c.method;
        // The same side serves all cases, so this long poll also shows that nothing is left
        // pending for the next one.
        EXPECT_TRUE(poll(side_, 5.0f).empty()) << c.method << " answered twice";
    }
}

TEST_F(DesktopNativeActivityTest, EachVideoIsAnsweredOneSecondAfterItsOwnCall) {
    side_.call("ADShowVideo", "1");
    EXPECT_TRUE(poll(side_, 0.5f).empty());
    // This call comes at 0.5 s. The next poll brings the first video to 1.0 s and this one to 0.5
    // s, so only the first is answered; the poll after that completes the second.
    side_.call("ADShowVideo", "speed_up");
    EXPECT_EQ(poll(side_, 0.5f), (std::vector<Answer>{{"callMsg", "reward:1"}}));
    EXPECT_EQ(poll(side_, 0.5f), (std::vector<Answer>{{"callMsg", "reward:speed_up"}}));
}

TEST_F(DesktopNativeActivityTest, ChannelRequestIsAnsweredWithTheChannelSettingsAtTheNextPoll) {
    side_.call("onChannelInfo", "");
    // A poll of zero seconds is enough, because the channel answer waits for a poll and not for
    // time to pass.
    EXPECT_EQ(poll(side_, 0.0f), (std::vector<Answer>{{"callChannel", channel_}}));
    EXPECT_TRUE(poll(side_, 2.0f).empty());
}

TEST_F(DesktopNativeActivityTest, NoticesAreKeptAndLoggedWithoutAnswer) {
    side_.call("ADShowTost", "金钱不足！");
    side_.call("ADShowTost", "second");
    EXPECT_EQ(side_.notices(), (std::vector<std::string>{"金钱不足！", "second"}));
    // One line for each call and one for each notice shown.
    ASSERT_EQ(log_.size(), 4u);
    // The line for the call comes before the line for the notice it shows, so entries 0 and 1 both
    // belong to the first call.
    EXPECT_NE(log_[0].find("ADShowTost"), std::string::npos) << log_[0];
    EXPECT_EQ(log_[1], "native notice: 金钱不足！");
    EXPECT_TRUE(poll(side_, 2.0f).empty());
}

TEST_F(DesktopNativeActivityTest, OtherMethodsSucceedWithoutAnswerAndEveryCallIsRecordedAndLogged) {
    const std::vector<Call> others = {
        {"onReady", ""},      {"ADShowNative", "105"}, {"TestADInterstitial", ""}, {"ADShowMoreExciting", ""},
        {"YinSiZhengCe", ""}, {"NoSuchMethod", "x"}};
    for (const Call& c : others) EXPECT_NO_THROW(side_.call(c.method, c.argument));
    EXPECT_TRUE(poll(side_, 2.0f).empty());
    EXPECT_TRUE(side_.notices().empty());
    // One line per call and no more: none of these methods shows a notice, and the unknown name is
    // accepted like the rest.
    ASSERT_EQ(log_.size(), others.size());
    EXPECT_EQ(log_[1], "native call: ADShowNative \"105\"");
    EXPECT_EQ(side_.takeCalls(), others);
}

TEST_F(DesktopNativeActivityTest, PlayingVideoCountsDownToItsAnswerAndThenEnds) {
    // No video is an empty value and not zero seconds, so it must be tested before it is
    // dereferenced.
    EXPECT_FALSE(side_.videoSecondsLeft());
    side_.call("ADShowVideo", "1");
    EXPECT_DOUBLE_EQ(*side_.videoSecondsLeft(), 1.0);
    poll(side_, 0.25f);
    EXPECT_NEAR(*side_.videoSecondsLeft(), 0.75, 1e-6);
    // A channel answer waiting beside it is no video.
    side_.call("onChannelInfo", "");
    EXPECT_NEAR(*side_.videoSecondsLeft(), 0.75, 1e-6);
    // 0.25 and 0.75 are exact in binary and add up to exactly one second, so the video ends on
    // this poll without help from rounding.
    poll(side_, 0.75f);
    EXPECT_FALSE(side_.videoSecondsLeft());
}

TEST_F(DesktopNativeActivityTest, ClosingVideoAnswersCallFailAtTheNextPollInsteadOfTheReward) {
    EXPECT_FALSE(side_.cancelVideo()) << "nothing to close";
    side_.call("ADShowVideo", "claim_x3");
    side_.call("ADShowVideo", "speed_up");
    poll(side_, 0.4f);
    // Both videos have 0.6 s left here. The close takes the older one, claim_x3, whose reward then
    // never arrives, and leaves the time of the other unchanged.
    ASSERT_TRUE(side_.cancelVideo());
    // The failure is delivered through poll like every other answer, and since it is due at once,
    // zero seconds suffice.
    EXPECT_EQ(poll(side_, 0.0f), (std::vector<Answer>{{"callFail", "closed"}}));
    // The second video plays on to its own reward.
    EXPECT_NEAR(*side_.videoSecondsLeft(), 0.6, 1e-6);
    EXPECT_EQ(poll(side_, 0.6f), (std::vector<Answer>{{"callMsg", "reward:speed_up"}}));
    EXPECT_FALSE(side_.cancelVideo());
}

TEST_F(DesktopNativeActivityTest, MoreGamesAndPrivacyRequestsAreKeptForTheWindow) {
    side_.call("YinSiZhengCe", "");
    side_.call("ADShowTost", "x");
    side_.call("ADShowMoreExciting", "");
    // Page requests keep the order of their calls, and the notice sent between them goes to its
    // own list.
    EXPECT_EQ(side_.pageRequests(), (std::vector<std::string>{"YinSiZhengCe", "ADShowMoreExciting"}));
    EXPECT_EQ(side_.notices(), (std::vector<std::string>{"x"}));
}

TEST_F(DesktopNativeActivityTest, InvalidPollTimeIsAnErrorThatKeepsPendingAnswers) {
    side_.call("ADShowVideo", "1");
    // NaN compares false with everything, so a plain test for negative time would let it through;
    // infinity would make every pending answer due at once.
    for (const float bad : {-0.1f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(poll(side_, bad), std::invalid_argument);
    }
    EXPECT_EQ(poll(side_, 1.0f), (std::vector<Answer>{{"callMsg", "reward:1"}}));
}

} // namespace
