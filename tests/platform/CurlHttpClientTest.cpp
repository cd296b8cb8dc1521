/*
 * Checks what CurlHttpClient's get returns or throws, using a loopback server whose behaviour each
 * test picks. A table of cases runs through one parameterised body, which compares the response
 * first and then the request lines the server recorded. Separate tests cover bodies that stop
 * early, malformed addresses, an upper-case scheme and the constructor's arguments. A server has
 * to exist before the call, since the address is built from its url or port.
 */
#include "platform/curl/CurlHttpClient.h"

#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <cstdlib>

using platform::CurlHttpClient;
using Behaviour = LoopbackHttpServer::Behaviour;
using namespace std::chrono_literals;

namespace {

class CurlHttpClientTest : public ::testing::Test {
protected:
    // Loopback requests must not go through a proxy configured for the machine.
    static void SetUpTestSuite() { setenv("no_proxy", "127.0.0.1", 1); }

    // Short time-outs keep the cases where the server goes quiet quick. GoogleTest builds a new
    // fixture for each test, so no client is shared between them.
    CurlHttpClient client_{500ms, 500ms};
};

struct FetchCase {
    const char* name;
    Behaviour behaviour;
    // Compared with the response only when ok is true; in the failing rows it merely configures
    // the server.
    int status;
    std::string body;
    std::string headers;
    std::size_t limit;
    // True when an answer arrived, whatever its status: the 404 and 302 rows expect true.
    bool ok;
    std::string expectedBody;
    // How many request lines the server must have recorded; 0 where it refuses the connection.
    std::size_t requests;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FetchCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const FetchCase& c, std::ostream* os) { *os << c.name; }

// Builds 1,048,576 bytes of repeating alphabet, far above the limit of 100 used with it. The
// letter depends on the position, so the expected prefix ends in 'v' (99 % 26 = 21).
std::string longBody() {
    std::string body;
    for (int i = 0; i < 1 << 20; ++i) body.push_back(static_cast<char>('a' + i % 26));
    return body;
}

class CurlFetchTest : public CurlHttpClientTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(CurlFetchTest, AnswersAsTheServerDid) {
    const FetchCase& c = GetParam();
    LoopbackHttpServer server(c.behaviour, c.status, c.body, c.headers);

    const engine::HttpResponse response = client_.get(server.url(), c.limit);

    EXPECT_EQ(response.ok, c.ok) << response.error;
    if (c.ok) {
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.expectedBody);
        EXPECT_EQ(response.error, "");
    } else {
        // A failure must explain itself and carry no body; its status is left unchecked.
        EXPECT_NE(response.error, "");
        EXPECT_EQ(response.body, "");
    }
    const auto requests = server.requestLines();
    // An exact count catches retries and followed redirects. It is fatal, so the lines are
    // compared only when their number is right.
    ASSERT_EQ(requests.size(), c.requests);
    for (const auto& line : requests) EXPECT_EQ(line, "GET / HTTP/1.1");
}

// Limits are tested at the edges: 6 returns "abcdef" whole, and 0 still sends one request and
// succeeds with an empty body. EmptyBody succeeds while the closed and stalled rows fail, though
// none delivers a byte. The lambda turns each name into a test name, so names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Loopback, CurlFetchTest,
    ::testing::Values(FetchCase{"EmptyBody", Behaviour::Answer, 200, "", "", 64, true, "", 1},
                      FetchCase{"Status299", Behaviour::Answer, 299, "fine", "", 64, true, "fine", 1},
                      FetchCase{"NotFoundIsStillAnAnswer", Behaviour::Answer, 404, "no", "", 64, true, "no", 1},
                      FetchCase{"BodyLongerThanLimit", Behaviour::Answer, 200, longBody(), "", 100, true,
                                longBody().substr(0, 100), 1},
                      FetchCase{"BodyOfExactlyTheLimit", Behaviour::Answer, 200, "abcdef", "", 6, true, "abcdef", 1},
                      FetchCase{"ZeroLimit", Behaviour::Answer, 200, "abc", "", 0, true, "", 1},
                      FetchCase{"RedirectNotFollowed", Behaviour::Answer, 302, "moved", "Location: /elsewhere\r\n", 64,
                                true, "moved", 1},
                      FetchCase{"Refused", Behaviour::Refuse, 0, "", "", 64, false, "", 0},
                      FetchCase{"NeverAnswers", Behaviour::Silent, 0, "", "", 64, false, "", 1},
                      FetchCase{"ClosedBeforeAnyBody", Behaviour::CutShort, 200, "", "", 64, false, "", 1},
                      FetchCase{"StalledBeforeAnyBody", Behaviour::Stall, 200, "", "", 64, false, "", 1}),
    [](const auto& param) { return std::string(param.param.name); });

// A body that stops early, closed or stalled, gives what came, without waiting for the time-out.
TEST_F(CurlHttpClientTest, ABodyThatStopsEarlyGivesWhatCame) {
    // A total time-out far beyond the test's own limit: a client that waited it out would not finish.
    CurlHttpClient patient{500ms, std::chrono::minutes(10)};
    for (const Behaviour behaviour : {Behaviour::CutShort, Behaviour::Stall}) {
        SCOPED_TRACE(behaviour == Behaviour::CutShort ? "closed" : "stalled");
        // Ten bytes against a limit of 320, so reaching the limit cannot be what ends the
        // transfer.
        LoopbackHttpServer server(behaviour, 200, "0123456789");
        const engine::HttpResponse response = patient.get(server.url(), 320);
        EXPECT_TRUE(response.ok) << response.error;
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, "0123456789");
        EXPECT_EQ(response.error, "");
    }
}

TEST_F(CurlHttpClientTest, InvalidAddressesAreRefusedBeforeAnyRequest) {
    LoopbackHttpServer server(Behaviour::Answer, 200, "x");
    const std::string port = std::to_string(server.port());
    // Most entries carry the live server's port, so one that was accepted and sent could show up
    // in its request lines.
    const std::vector<std::string> invalid = {"",
                                              "127.0.0.1:" + port + "/",
                                              "ftp://127.0.0.1:" + port + "/",
                                              "file:///etc/passwd",
                                              "http:/127.0.0.1:" + port + "/",
                                              "http://",
                                              "http://127.0.0.1:" + port + "/a b",
                                              " http://127.0.0.1:" + port + "/",
                                              "http://127.0.0.1:" + port + "/\n",
                                              "http://127.0.0.1:" + port + "/\x7f",
                                              "http://127.0.0.1:" + port + "\r\nHost: evil/"};
    for (const auto& url : invalid) {
        try {
            client_.get(url, 16);
            // Non-fatal, so the remaining addresses are still tried. An exception of another type
            // would leave the loop and fail the test.
            ADD_FAILURE() << "accepted \"" << url << "\"";
        } catch (const engine::InvalidUrlError& error) {
            const std::string message = error.what();
            // The empty address has its own wording; the other messages must quote the address.
            EXPECT_NE(message.find(url.empty() ? "empty" : "address \""), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << "control character shown raw: " << message;
        }
    }
    EXPECT_TRUE(server.requestLines().empty());
}

TEST_F(CurlHttpClientTest, SchemeMayBeUpperCase) {
    LoopbackHttpServer server(Behaviour::Answer, 200, "hello");
    // URL schemes are case-insensitive, so the check that turns away ftp and file must let this
    // one through.
    const engine::HttpResponse response = client_.get("HTTP://127.0.0.1:" + std::to_string(server.port()) + "/", 64);
    EXPECT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.body, "hello");
}

// Each line spoils one argument, covering zero as well as negative values; the third argument is
// optional.
TEST(CurlHttpClientSetup, TimeOutsMustBePositive) {
    EXPECT_THROW(CurlHttpClient(0ms, 1000ms), std::invalid_argument);
    EXPECT_THROW(CurlHttpClient(1000ms, -1ms), std::invalid_argument);
    EXPECT_THROW(CurlHttpClient(1000ms, 1000ms, -1ms), std::invalid_argument);
}

} // namespace
