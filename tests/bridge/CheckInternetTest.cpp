// The connectivity probe: what an answer counts as, the 80-character read, and when a probe is made.
#include "tests/support/BridgeWorld.h"

#include "bridge/CheckInternet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::BridgeWorld;

namespace {

// Tests CheckInternet with a fake HTTP client whose response, failure and holding fields play the
// network. GetHtmlFromUri returns its text directly, while a frame in which the countdown runs out
// starts a probe whose answer sets InternetStatus at a later frame. A good answer gives exactly 80
// characters, filled up with NUL characters, and a bad one gives an empty string, so even an empty
// page can be told from a failure. The helpers here build those expected texts.
std::string nuls(std::size_t n) { return std::string(n, '\0'); }
std::string repeat(const std::string& s, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

class CheckInternetTest : public testing::Test {
protected:
    void SetUp() override { probe = bridge.world->createObject("probe")->addComponent<CheckInternet>(); }
    engine::World& world() { return *bridge.world; }

    BridgeWorld bridge;
    CheckInternet* probe = nullptr;
};

TEST_F(CheckInternetTest, DefaultProbePageIsAPlainHttpAddress) {
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(probe->probeAddress.rfind("http://", 0), 0u);
}

TEST_F(CheckInternetTest, AnswerGivesEightyCharactersOrNothing) {
    struct Case {
        const char* name;
        engine::HttpResponse response;
        std::function<void()> failure;
        std::string text;
    };
    const std::string longBody = repeat("0123456789", 12);
    // Characters are counted as code points, not bytes: "a中😀" counts as 3 and is followed by 77
    // NULs. Bytes that are not valid UTF-8 become U+FFFD: a sequence cut off at the end gives one,
    // an encoded surrogate gives one for each of its three bytes. Status 298 is accepted while 199
    // and 299 are not.
    const std::vector<Case> cases = {
        {"200 with an empty body", {true, 200, "", ""}, {}, nuls(80)},
        {"200 with a short body", {true, 200, "<html>", ""}, {}, "<html>" + nuls(74)},
        {"298 still counts", {true, 298, "x", ""}, {}, "x" + nuls(79)},
        {"299 does not", {true, 299, "x", ""}, {}, ""},
        {"199 does not", {true, 199, "x", ""}, {}, ""},
        {"redirect", {true, 301, "moved", ""}, {}, ""},
        {"server error", {true, 500, "oops", ""}, {}, ""},
        {"longer than 80", {true, 200, longBody, ""}, {}, longBody.substr(0, 80)},
        {"80 two-byte characters", {true, 200, repeat("é", 100), ""}, {}, repeat("é", 80)},
        {"80 four-byte characters", {true, 200, repeat("😀", 81), ""}, {}, repeat("😀", 80)},
        {"mixed widths", {true, 200, "a中😀", ""}, {}, "a中😀" + nuls(77)},
        {"invalid bytes", {true, 200, "a\xff\xc3(", ""}, {}, "a\xEF\xBF\xBD\xEF\xBF\xBD(" + nuls(76)},
        {"cut sequence at the end", {true, 200, "ab\xe4\xb8", ""}, {}, "ab\xEF\xBF\xBD" + nuls(77)},
        {"encoded surrogate", {true, 200, "\xed\xa0\x80", ""}, {}, repeat("\xEF\xBF\xBD", 3) + nuls(77)},
        {"connection refused", {false, 0, "", "refused"}, {}, ""},
        {"failure while reading", {true, 200, "", ""}, [] { throw std::runtime_error("reset"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bridge.http->response = c.response;
        bridge.http->failure = c.failure;
        // The comparison covers the full length of both strings, so the NUL filling is checked as
        // well.
        EXPECT_EQ(probe->GetHtmlFromUri("http://probe.test/"), c.text);
    }
}

TEST_F(CheckInternetTest, FirstFrameWithTimeProbesAndTheAnswerSetsTheFlagAtTheStartOfTheNext) {
    struct Case {
        engine::HttpResponse response;
        bool online;
    };
    for (const Case& c : {Case{{true, 200, "", ""}, true}, Case{{true, 299, "page", ""}, false},
                          Case{{false, 0, "", "timed out"}, false}}) {
        SCOPED_TRACE(c.response.status);
        // A new world for each case, since a second probe in the same one would have to wait for
        // the interval.
        BridgeWorld fresh;
        auto* check = fresh.world->createObject("probe")->addComponent<CheckInternet>();
        // Starts from the opposite value, so a flag that was never written fails the test.
        check->InternetStatus = !c.online;
        fresh.http->response = c.response;
        fresh.world->frame(0.02f);
        EXPECT_THAT(fresh.http->requests, ElementsAre(check->probeAddress));
        EXPECT_EQ(fresh.http->lastMaxBodyBytes, CheckInternet::kMaxProbeBytes);
        EXPECT_EQ(check->InternetStatus, !c.online) << "the frame did not wait for the answer";
        EXPECT_TRUE(check->probing());
        // A frame of no time delivers the answer without moving the countdown, so no new probe can
        // start.
        fresh.world->frame(0.0f);
        EXPECT_EQ(check->InternetStatus, c.online);
        EXPECT_FALSE(check->probing());
    }
}

TEST_F(CheckInternetTest, AProbeStillUnderWayIsWaitedForAndNoSecondOneStarts) {
    bridge.http->holding = true;
    probe->InternetStatus = true;
    bridge.http->response = {false, 0, "", "timed out"};
    // The countdown is set to 50 whenever it falls below 0. After these frames it stands at 50,
    // 20, 50 and 20: the third frame is due but starts nothing, as the first probe is still open.
    // The 50 s frame at the end passes 0 again and makes the second request.
    for (int i = 0; i < 4; ++i) world().frame(30.0f); // two probes' worth of game time
    EXPECT_EQ(bridge.http->requests.size(), 1u);
    EXPECT_TRUE(probe->InternetStatus) << "no answer yet";
    bridge.http->holding = false;
    world().frame(0.0f);
    EXPECT_FALSE(probe->InternetStatus) << "the time-out, once it came, reads offline";
    world().frame(50.0f);
    EXPECT_EQ(bridge.http->requests.size(), 2u) << "the interval goes on from the last due probe";
}

TEST_F(CheckInternetTest, AnAnswerForAProbeThatHasGoneIsDropped) {
    bridge.http->holding = true;
    world().frame(0.02f);
    world().destroy(&probe->gameObject());
    // Lets the component go while its request is still held, so the answer comes back to nobody.
    world().frame(0.02f);
    bridge.http->holding = false;
    EXPECT_NO_THROW(world().frame(0.02f));
    EXPECT_EQ(bridge.http->underWay(), 0u);
}

TEST_F(CheckInternetTest, ProbesEveryFiftySecondsOfGameTime) {
    // At time scale 0 the frame adds no game time. The countdown stays at 0, which is not below
    // it, and no probe starts.
    world().time().setTimeScale(0.0f);
    world().frame(1.0f);
    EXPECT_THAT(bridge.http->requests, IsEmpty());

    world().time().setTimeScale(1.0f);
    // The half second of overshoot is not carried over: the countdown begins again at a full 50.
    world().frame(0.5f);
    EXPECT_EQ(bridge.http->requests.size(), 1u);
    // A frame time equal to the time left leaves 0, which is not yet over.
    world().frame(50.0f);
    EXPECT_EQ(bridge.http->requests.size(), 1u);
    world().frame(0.001f);
    EXPECT_EQ(bridge.http->requests.size(), 2u);
}

TEST_F(CheckInternetTest, AddressWithoutARequestKeepsTheFlagAndTheGameRunning) {
    bridge.http->failure = [] { throw engine::InvalidUrlError("not an http address"); };
    probe->probeAddress = "gopher://nowhere";
    for (bool status : {true, false}) {
        SCOPED_TRACE(status);
        probe->InternetStatus = status;
        const std::size_t before = bridge.logSize();
        // Each frame is longer than the 50 s interval, so a probe is due in both rounds.
        EXPECT_NO_THROW(world().frame(60.0f));
        EXPECT_EQ(probe->InternetStatus, status);
        EXPECT_THAT(bridge.logSince(before),
                    ElementsAre("CheckInternet: no request can be made for \"gopher://nowhere\": not an http address"));
    }
    // The timer was set before the failed probe: the next one comes only after the full interval.
    EXPECT_EQ(bridge.http->requests.size(), 2u);
    // This leaves 1 s of the 50 on the countdown, so there is no quick retry after a failure.
    world().frame(49.0f);
    EXPECT_EQ(bridge.http->requests.size(), 2u);
    // A direct call lets InvalidUrlError out, unlike other failures, which read as empty text.
    // Only the probe made from the frame catches it and logs.
    EXPECT_THROW(probe->GetHtmlFromUri("gopher://nowhere"), engine::InvalidUrlError);
}

} // namespace
