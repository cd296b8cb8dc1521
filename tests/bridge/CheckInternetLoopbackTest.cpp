// The connectivity probe on the real HTTP client, against a server on the loopback address.
#include "bridge/BridgeTypes.h"
#include "bridge/CheckInternet.h"
#include "engine/components/EngineTypes.h"
#include "engine/core/World.h"
#include "platform/curl/CurlHttpClient.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Server = LoopbackHttpServer;

struct ProbeCase {
    const char* what;
    Server::Behaviour behaviour;
    int status;
    std::string body;
    bool online;
    std::string text; ///< what GetHtmlFromUri returns
};

std::string longBody() {
    std::string b;
    for (int i = 0; i < 30; ++i) b += "0123456789";
    return b;
}

/// Runs frames of no time (no new probe) until the probe's answer has come, at most for 10 s.
void waitForAnswer(engine::World& world, const CheckInternet& probe) {
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (probe.probing() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(5ms);
        world.frame(0.0f);
    }
    EXPECT_FALSE(probe.probing()) << "no answer within 10 s";
}

TEST(CheckInternetLoopback, ProbeResultFollowsTheServersAnswerAtALaterFrame) {
    engine::registerEngineTypes();
    registerBridgeTypes();
    const std::vector<ProbeCase> cases = {
        {"200 with an empty body", Server::Behaviour::Answer, 200, "", true, std::string(80, '\0')},
        {"299", Server::Behaviour::Answer, 299, "hello", false, ""},
        {"a body longer than 80 characters", Server::Behaviour::Answer, 200, longBody(), true,
         longBody().substr(0, 80)},
        {"a refused connection", Server::Behaviour::Refuse, 0, "", false, ""},
        {"a server that never answers", Server::Behaviour::Silent, 0, "", false, ""},
        // Text that came back is text, whatever follows it.
        {"a body that stops early and closes", Server::Behaviour::CutShort, 200, "0123456789", true,
         "0123456789" + std::string(70, '\0')},
        {"a body that stops early and stalls", Server::Behaviour::Stall, 200, "0123456789", true,
         "0123456789" + std::string(70, '\0')},
        {"a head and then nothing", Server::Behaviour::Stall, 200, "", false, ""},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Server server(c.behaviour, c.status, c.body);
        engine::Services services;
        // Short time-outs: the silent server is cut off by the client, not by the test.
        services.http = std::make_unique<platform::CurlHttpClient>(300ms, 500ms);
        engine::World world(std::move(services));
        world.log().setEcho(false);
        auto* probe = world.createObject("probe")->addComponent<CheckInternet>();
        probe->probeAddress = server.url("/");
        probe->InternetStatus = !c.online; // the probe must overwrite it
        world.frame(0.1f);
        // The frame went on without the answer, even from a server that says nothing until the time-out.
        EXPECT_TRUE(probe->probing());
        EXPECT_EQ(probe->InternetStatus, !c.online);
        waitForAnswer(world, *probe);
        EXPECT_EQ(probe->InternetStatus, c.online);
        EXPECT_EQ(probe->GetHtmlFromUri(server.url("/")), c.text);
    }
}

TEST(CheckInternetLoopback, AClientThatGoesStopsItsFetchesUnderWay) {
    Server server(Server::Behaviour::Silent);
    bool answered = false;
    {
        platform::CurlHttpClient client(2000ms, 60000ms);
        client.fetch(server.url("/"), 10, [&](const engine::HttpResponse&) { answered = true; });
        while (server.requestLines().empty()) std::this_thread::sleep_for(5ms);
    } // joins a transfer that would otherwise wait a minute for the silent server
    EXPECT_FALSE(answered);
}

} // namespace
