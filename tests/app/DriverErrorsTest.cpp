// Bad requests: each is answered with an error that names what was wrong, and changes nothing.

#include "DriverFixture.h"

#include <gmock/gmock.h>

namespace app_tests {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// One row of the table. The line goes to the driver exactly as written, so it need not be JSON,
// and `says` is looked for inside the error text, so a row can quote just the telling part, such
// as "128".
struct BadRequest {
    // A std::string carries its own length, which lets a row hold a NUL byte: the quit row is
    // built with length 20, being 15 bytes of request, the NUL at offset 15 and four bytes of
    // junk.
    std::string line;
    std::string says;
};

// Long lines are named by their start.
void PrintTo(const BadRequest& b, std::ostream* os) { *os << b.line.substr(0, 100); }

/// `depth` arrays one inside the other.
std::string nested(int depth) {
    // nested(2) gives "[[]]", and nested(60000) gives 120000 characters. The depth must not be
    // negative, because the cast would turn it into an enormous count.
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// No start is sent here, so each test begins with a driver that has no session.
class DriverBeforeStart : public DriverFixture {};

TEST_F(DriverBeforeStart, EveryGameCommandSaysNoGameAndStartNeedsAFolder) {
    // Some of these requests also lack arguments their command needs, such as "n" for frames. They
    // must still be told that no game is started, so that check has to come before the one on
    // arguments.
    for (const char* cmd : {"load", "frames", "scene", "object", "store_get", "native_calls", "log"}) {
        EXPECT_THAT(error({{"cmd", cmd}, {"id", 7}}), HasSubstr("no game started")) << cmd;
    }
    // The fixture's defaults name a content folder but no data folder, so start has nothing to
    // fall back on when the request leaves it out.
    EXPECT_THAT(error({{"cmd", "start"}}), HasSubstr("missing argument \"data_dir\""));
    // A refused start must not leave a half-made session behind.
    EXPECT_EQ(driver_.session(), nullptr);
}

TEST_F(DriverBeforeStart, StartWithoutFolderUsesTheCommandLineFolder) {
    // This test builds a driver of its own because the fixture's driver has no default data
    // folder.
    app::SessionOptions defaults;
    defaults.contentDir = fixtureContent();
    // The test does not create this folder, so finding settings.db in it at the end shows both
    // that the default was used and that the folder was made.
    defaults.dataDir = data_.path() / "from-command-line";
    app::Driver driver(defaults);
    // The whole answer is compared, so a start that succeeds with an extra entry such as
    // "warnings" fails here.
    EXPECT_EQ(json::parse(driver.handle(R"({"cmd":"start"})")), json::parse(R"({"ok":true,"scene":null})"));
    // Requests to this driver do not pass through sendLine, so the echo has to be turned off by
    // hand. The session exists at this point only if the start above succeeded.
    driver.session()->world().log().setEcho(false);
    // A value is written before the file is looked for, so the check does not depend on whether
    // start alone creates it.
    driver.handle(R"({"cmd":"store_set","key":"k","int":1})");
    EXPECT_TRUE(std::filesystem::exists(defaults.dataDir / "settings.db"));
}

TEST_F(DriverBeforeStart, TheIdComesBackOnEveryAnswerEvenWhenTheRequestIsBad) {
    // The unknown command is named in the error, and the id stands beside it unchanged.
    EXPECT_EQ(sendLine(R"({"cmd":"nope","id":"a1"})"),
              json::parse(R"({"ok":false,"error":"unknown command \"nope\"","id":"a1"})"));
    // An id may be any JSON value, not just a text or a number. This request has no "cmd" either,
    // so the id must be picked up before the request is known to be good.
    EXPECT_EQ(sendLine(R"({"id":[1,2]})")["id"], json::parse("[1,2]"));
    // An id beyond the nesting bound is not echoed: the answer says why instead.
    const json deep = sendLine(R"({"cmd":"quit","id":)" + nested(60000) + "}");
    // The id holds 60000 levels against a bound of 128. Leaving it out is the one case in this
    // test where an answer comes back without the id it was sent.
    EXPECT_FALSE(deep.contains("id"));
    EXPECT_THAT(deep.value("error", ""), HasSubstr("nested deeper than 128 levels"));
    // The refused quit must not have ended anything: the driver still answers, and this quit, with
    // a plain id, is the one that is carried out.
    EXPECT_EQ(sendLine(R"({"cmd":"quit","id":3})"), json::parse(R"({"ok":true,"id":3})"));
    EXPECT_TRUE(driver_.finished());
}

// Runs once for each row of kBadRequests. Every row gets a new fixture, with its own driver and
// data folder, so one row cannot spoil the next.
class DriverBadRequests : public DriverFixture, public ::testing::WithParamInterface<BadRequest> {
protected:
    // Puts a game in place that a bad request could damage: a running session, a loaded scene with
    // objects to change and a stored value.
    void SetUp() override {
        ok(startRequest());
        ok({{"cmd", "load"}, {"scene", "Lab"}});
        // Several rows try to store something else under this key, such as 7 then 8 in one
        // request, or 6 together with "six". The 5 must outlast them.
        ok({{"cmd", "store_set"}, {"key", "k"}, {"int", 5}});
    }
};

TEST_P(DriverBadRequests, AreAnsweredWithAnErrorAndChangeNothing) {
    const BadRequest& bad = GetParam();
    // Taken after the setup and before the bad line, so any difference later comes from that line.
    const json before = snapshot();
    // Kept to compare addresses at the end and not read through, since a start row that went wrong
    // could have destroyed the session it points to.
    const app::GameSession* session = driver_.session();

    // The raw line is sent, not a JSON value dumped again. Parsing and dumping would lose what
    // some rows are about: {"n": 1, "n": 2} would come out with a single "n", and a broken line
    // could not be parsed in the first place.
    const json answer = sendLine(bad.line);
    // The default of true makes an answer without any "ok" count as a failure of the test.
    EXPECT_EQ(answer.value("ok", true), false) << answer.dump();
    EXPECT_THAT(answer.value("error", ""), HasSubstr(bad.says));
    // accept() is asked first because parse() throws on the rows that are not JSON, and contains()
    // is false for a plain array such as [1, 2]. The row with id 5 and an "n" nested 60000 deep
    // does get through, so a request refused for its depth must still return an id that is not
    // itself too deep.
    if (json::accept(bad.line) && json::parse(bad.line).contains("id")) {
        EXPECT_EQ(answer["id"], json::parse(bad.line)["id"]);
    }

    // Two rows make this matter: a quit with an unknown argument, and a complete quit followed by
    // a NUL byte and junk. Neither may end the driver.
    EXPECT_FALSE(driver_.finished());
    // Covers the rows in which start is refused or fails: the running game has to stay until a new
    // one is ready to take its place.
    EXPECT_EQ(driver_.session(), session) << "the game was replaced";
    // The snapshot includes the frame count and the time, so this also shows that a request over a
    // bound runs nothing at all. With n = 1000001, for example, the driver may not run 1000000
    // frames and then complain.
    EXPECT_EQ(snapshot(), before);
    // Stored settings are not part of the snapshot and are read back on their own.
    EXPECT_EQ(ok({{"cmd", "store_get"}, {"key", "k"}, {"type", "int"}})["value"], 5);
    // Number and text are kept apart under one key. The setup wrote just the number, so a text
    // here would mean that the row with both "int" and "text" was half carried out.
    EXPECT_EQ(ok({{"cmd", "store_get"}, {"key", "k"}, {"type", "text"}})["value"], "");
    // Nothing was queued, pressed, moved, asked or played for later either.
    ok({{"cmd", "frames"}, {"n", 1}});
    // These checks follow a frame because input and native messages take effect when a frame runs.
    // Before it, a wrongly queued message would still be invisible and the snapshot would look
    // unchanged.
    EXPECT_EQ(probe("note", "NativeReceiver"), "");
    EXPECT_EQ(probe("downs"), 0);
    // One axes row gives h = 0.5 but no "v", and another gives a valid h beside a "v" out of
    // range. A handler that applied each argument as it read it would leave a trace in h or v.
    EXPECT_EQ(probe("h"), 0.0);
    // The row that calls Ask with an argument it does not take must be refused before the
    // operation runs, since Ask records a native call.
    EXPECT_EQ(ok({{"cmd", "native_calls"}})["calls"], json::array());
    // A row that names the Beep source but no operation must not have made it play.
    EXPECT_EQ(ok({{"cmd", "sounds"}})["events"], json::array());
}

// clang-format off
const BadRequest kBadRequests[] = {
    // the request itself
    {R"(not json)", "not JSON"},
    {R"({"cmd": "frames", "n": )", "not JSON"},
    {R"([1, 2])", "not a JSON object"},
    {"", "empty request line"},
    {R"({"n": 1, "id": 4})", "no \"cmd\""},
    {R"({"cmd": 5})", "\"cmd\" must be a text"},
    {R"({"cmd": "jump", "id": "j"})", "unknown command \"jump\""},
    {nested(60000), "request refused: nested deeper than 128 levels"},
    {R"({"cmd": "frames", "id": 5, "n": )" + nested(60000) + "}", "nested deeper than 128 levels"},
    {R"({"cmd": "set", "object": "Probe", "component": "Probe", "field": "count", "value": )" + nested(2000) + "}", "128"},
    {std::string("{\"cmd\": \"quit\"}\0junk", 20), "request refused: a NUL byte at offset 15"},
    {R"({"cmd": "frames", "n": 1, "n": 2})", "request refused: the key \"n\" appears twice in one object"},
    {R"({"cmd": "store_set", "key": "k", "int": 7, "id": 1, "int": 8})", "the key \"int\" appears twice"},
    {R"({"cmd": "frames", "n": 1, "m": 2})", "unknown argument \"m\" for frames"},
    {R"({"cmd": "scene", "verbose": true})", "unknown argument \"verbose\" for scene (it takes none)"},
    {R"({"cmd": "quit", "now": true})", "unknown argument \"now\""},
    // missing and mistyped arguments
    {R"({"cmd": "frames"})", "missing argument \"n\" for frames"},
    {R"({"cmd": "frames", "n": "3"})", "argument \"n\" of frames must be an integer, got \"3\""},
    {R"({"cmd": "frames", "n": 2.5})", "must be an integer"},
    {R"({"cmd": "frames", "n": 10000000000})", "must be a 32-bit integer"},
    {R"({"cmd": "frames", "n": -1})", "\"n\" of frames must not be negative"},
    {R"({"cmd": "frames", "n": 1, "dt": "fast"})", "argument \"dt\" of frames must be a number"},
    // bounds on the work of one request and on a frame's time
    {R"({"cmd": "frames", "n": 1000000000})", "\"n\" of frames must be at most 1000000 (the most frames one request may run), got 1000000000"},
    {R"({"cmd": "frames", "n": 1000001})", "at most 1000000"},
    {R"({"cmd": "frames", "n": 1, "dt": 1e300})", "\"dt\" of frames must be at most 10.0 s, got 1e+300"},
    {R"({"cmd": "frames", "n": 1, "dt": 10.5})", "\"dt\" of frames must be at most 10.0 s"},
    {R"({"cmd": "run", "seconds": 1e9})", "\"seconds\" of run must be at most 14400.0 (4 hours), got 1000000000.0"},
    {R"({"cmd": "run", "seconds": 1, "dt": 1e-20})", "run of 1.0 s at dt 1e-20 would be 1e+20 frames, more than the 1000000 one request may run"},
    {R"({"cmd": "run", "seconds": 14400, "dt": 0.001})", "more than the 1000000"},
    {R"({"cmd": "run", "seconds": 1, "dt": 1e300})", "\"dt\" of run must be at most 10.0 s"},
    {R"({"cmd": "run"})", "missing argument \"seconds\""},
    {R"({"cmd": "run", "seconds": 1, "dt": 0})", "\"dt\" of run must be positive"},
    {R"({"cmd": "run", "seconds": 1, "until_scene": "Nowhere"})", "no scene \"Nowhere\""},
    {R"({"cmd": "load", "scene": "Nowhere"})", "no scene \"Nowhere\""},
    {R"({"cmd": "load", "index": 3})", "no scene at build position 3 (the build list has 3)"},
    {R"({"cmd": "load"})", "load takes either \"scene\" or \"index\""},
    {R"({"cmd": "load", "scene": "Menu", "index": 1})", "load takes either"},
    {R"({"cmd": "pointer", "down": "yes"})", "\"down\" of pointer must be true or false"},
    {R"({"cmd": "axes", "h": 0.5})", "missing argument \"v\""},
    {R"({"cmd": "axes", "h": 1.5, "v": 0})", "\"h\" of axes must be in [-1, 1]"},
    {R"({"cmd": "axes", "h": 0, "v": -2})", "\"v\" of axes must be in [-1, 1]"},
    // objects, components, fields and operations
    {R"({"cmd": "click", "object": "Nobody"})", "no object \"Nobody\": no object named \"Nobody\""},
    {R"({"cmd": "click", "object": "Rig/Leg"})", "\"Rig\" has no child \"Leg\""},
    {R"({"cmd": "click", "object": "Rig/Arm/"})", "\"Rig/Arm\" has no child \"\""},
    {R"({"cmd": "click", "object": "/Rig"})", "starts with an object's name"},
    {R"({"cmd": "click", "object": "Rig"})", "object \"Rig\" has no Button"},
    {R"({"cmd": "type", "object": "Go", "text": "x"})", "object \"Go\" has no InputField"},
    {R"({"cmd": "type", "object": "Field"})", "missing argument \"text\""},
    {R"({"cmd": "call", "object": "Probe", "component": "Gizmo", "op": "Add"})", "no component type \"Gizmo\""},
    {R"({"cmd": "call", "object": "Rig", "component": "Probe", "op": "Add"})", "object \"Rig\" has no Probe"},
    {R"({"cmd": "call", "object": "Probe", "component": "Probe", "op": "Fly"})", "Probe has no operation \"Fly\""},
    {R"({"cmd": "call", "object": "Probe", "component": "Probe", "op": "Note"})", "Probe.Note needs an argument (text)"},
    {R"({"cmd": "call", "object": "Probe", "component": "Probe", "op": "Ask", "arg": 1})", "Probe.Ask takes no argument"},
    {R"({"cmd": "call", "object": "Probe", "component": "Probe", "op": "Add", "arg": "two"})", "argument \"arg\" of Probe.Add: expected an integer"},
    {R"({"cmd": "call", "object": "Probe", "component": "Probe", "op": "Aim", "arg": [1]})", "argument \"arg\" of Probe.Aim"},
    {R"({"cmd": "call", "object": "Probe", "component": "Probe", "op": "Target", "arg": "Ghost"})", "no object \"Ghost\""},
    {R"({"cmd": "call", "object": "Beep", "component": "AudioSource"})", "missing argument \"op\""},
    {R"({"cmd": "message", "object": "Probe"})", "missing argument \"name\""},
    {R"({"cmd": "message", "object": "Ghost", "name": "Add"})", "no object \"Ghost\""},
    {R"({"cmd": "message", "object": "Probe", "name": "Note", "text": 3})", "\"text\" of message must be a text"},
    {R"({"cmd": "native", "message": "callMe", "text": ""})", "\"message\" of native must be \"callMsg\", \"callFail\" or \"callChannel\""},
    {R"({"cmd": "native", "message": "callMsg", "text": false})", "\"text\" of native must be a text"},
    {R"({"cmd": "get", "object": "Probe", "component": "Probe", "field": "colour"})", "Probe has no field \"colour\""},
    {R"({"cmd": "get", "object": "Probe", "component": "Probe"})", "missing argument \"field\""},
    {R"({"cmd": "set", "object": "Probe", "component": "Probe", "field": "count", "value": "many"})", "value for Probe.count: expected an integer"},
    {R"({"cmd": "set", "object": "Probe", "component": "Probe", "field": "aim", "value": [1, "x"]})", "value for Probe.aim"},
    {R"({"cmd": "set", "object": "Probe", "component": "Probe", "field": "target", "value": "Ghost"})", "no object \"Ghost\""},
    {R"({"cmd": "set", "object": "Probe", "component": "Probe", "field": "enabled", "value": 0})", "value for Probe.enabled: expected true or false"},
    {R"({"cmd": "set", "object": "Probe", "component": "Probe", "field": "count"})", "missing argument \"value\""},
    {R"({"cmd": "set", "object": "Go", "component": "Button", "field": "onClick", "value": [{"target": "Probe"}]})", "value for Button.onClick"},
    {R"({"cmd": "object"})", "missing argument \"name\""},
    {R"({"cmd": "find"})", "find takes either \"tag\" or \"component\""},
    {R"({"cmd": "find", "tag": "Player", "component": "Probe"})", "find takes either"},
    {R"({"cmd": "find", "component": "Gizmo"})", "no component type \"Gizmo\""},
    // stored settings
    {R"({"cmd": "store_get", "key": "k", "type": "float"})", "\"type\" of store_get must be \"int\" or \"text\""},
    {R"({"cmd": "store_get", "type": "int"})", "missing argument \"key\""},
    {R"({"cmd": "store_set", "key": "k"})", "store_set takes either \"int\" or \"text\""},
    {R"({"cmd": "store_set", "key": "k", "int": 6, "text": "six"})", "store_set takes either"},
    {R"({"cmd": "store_set", "key": "k", "int": 1099511627776})", "must be a 32-bit integer"},
    {R"({"cmd": "store_set", "key": "k", "text": 6})", "\"text\" of store_set must be a text"},
    // a start that fails keeps the game that runs
    {R"({"cmd": "start", "data_dir": ""})", "\"data_dir\" of start must not be empty"},
    {R"({"cmd": "start", "data_dir": "/tmp/x", "native": "phone"})", "\"native\" of start must be \"scripted\", \"desktop\" or \"none\""},
    {R"({"cmd": "start", "data_dir": "/tmp/x", "seed": -1})", "\"seed\" of start must not be negative"},
    {R"({"cmd": "start", "data_dir": "/tmp/x", "lang": "!!"})", "start failed"},
    {R"({"cmd": "start", "data_dir": "/tmp/x", "content_dir": "/nonexistent/content"})", "start failed"},
    {R"({"cmd": "start", "data_dir": "/dev/null/inside"})", "start failed"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, DriverBadRequests, ::testing::ValuesIn(kBadRequests));

} // namespace
} // namespace app_tests
