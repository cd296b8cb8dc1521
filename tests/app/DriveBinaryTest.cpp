// The real dash-arena executable, driven through its standard input and output.

#include "DriveProcess.h"
#include "DriverFixture.h"
#include "TempFolder.h"

#include <gmock/gmock.h>

namespace app_tests {
namespace {

using nlohmann::json;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;

// The fixture's content, not the game's own, so the scenes and objects named in these tests are
// the fixture's.
const std::string kContent = fixtureContent().string();

/// Sends a request that must succeed; the answer without "ok".
json ok(DriveProcess& game, const json& request) {
    // An answer without an "ok" member counts as a failure. The check does not stop the test; it
    // prints the request with its answer, which is usually enough to find the step that broke.
    json answer = game.send(request);
    EXPECT_EQ(answer.value("ok", false), true) << request.dump() << " -> " << answer.dump();
    answer.erase("ok");
    return answer;
}

json object(DriveProcess& game, const std::string& name) { return ok(game, {{"cmd", "object"}, {"name", name}}); }

// Reading the events also uses them up: the test below reads three times and expects only what
// happened since the read before.
json sounds(DriveProcess& game) { return ok(game, {{"cmd", "sounds"}})["events"]; }

TEST(DriveBinary, PlaysTheMenuSceneThroughEveryKindOfRequest) {
    TempFolder data;
    DriveProcess game({"drive"});
    // The id comes back unchanged in the answer, and the scene is null until something is loaded.
    EXPECT_EQ(game.send({{"cmd", "start"},
                         {"data_dir", data.path().string()},
                         {"content_dir", kContent},
                         {"lang", "ru"},
                         {"id", 1}}),
              json::parse(R"({"ok": true, "scene": null, "id": 1})"));

    // The loading scene: the receiver says it is ready, the title is translated for --lang.
    EXPECT_EQ(ok(game, {{"cmd", "load"}, {"index", 0}})["scene"], "Boot");
    EXPECT_EQ(object(game, "Title")["text"], "Привет");
    EXPECT_EQ(ok(game, {{"cmd", "native_calls"}})["calls"], json::parse(R"([{"method": "onReady", "arg": ""}])"));

    // The menu asks for the channel settings; the answer shows the links.
    EXPECT_EQ(ok(game, {{"cmd", "load"}, {"scene", "Menu"}})["scene"], "Menu");
    // The onReady call read after the first scene is not repeated here, so each read of the native
    // calls starts a new list.
    EXPECT_EQ(ok(game, {{"cmd", "native_calls"}})["calls"], json::parse(R"([{"method": "onChannelInfo", "arg": ""}])"));
    EXPECT_EQ(object(game, "NativeReceiver")["exists"], true) << "the receiver persists";
    EXPECT_EQ(object(game, "Canvas/Mail")["active"], false);
    ok(game,
       {{"cmd", "native"},
        {"message", "callChannel"},
        {"text",
         R"({"channelName":"vivo","mail":"a@b.c","moreGames":true,"ysclBtn":false,"showMail":true,"showAdIcon":false})"}});
    EXPECT_EQ(object(game, "Canvas/Mail")["active"], false) << "delivered at the next frame";
    // The message sent above waits for this frame. The answer is kept because its frame number is
    // compared again further down.
    const json progress = ok(game, {{"cmd", "frames"}, {"n", 1}});
    EXPECT_EQ(progress["scene"], "Menu");
    const json mail = object(game, "Canvas/Mail");
    EXPECT_EQ(mail["active"], true);
    EXPECT_EQ(mail["text"], "客服邮箱:a@b.c");
    EXPECT_EQ(object(game, "More")["active"], true);
    EXPECT_EQ(object(game, "Privacy")["active"], false);
    EXPECT_EQ(ok(game, {{"cmd", "get"},
                        {"object", "NativeReceiver"},
                        {"component", "AdAndroidMessage"},
                        {"field", "initChannel"}})["value"],
              "vivo");

    // Buttons, the input field and sound objects.
    EXPECT_EQ(ok(game, {{"cmd", "click"}, {"object", "Play"}})["clicked"], true);
    EXPECT_EQ(ok(game, {{"cmd", "click"}, {"object", "Locked"}})["clicked"], false);
    // Two buttons were clicked but only one event is listed; the click on Locked was refused.
    EXPECT_EQ(sounds(game), json::parse(R"([{"object": "Sound", "event": "play"}])"));
    // Objects can be named by path, as here, or by bare name, as in the next line; both reach the
    // same input field.
    ok(game, {{"cmd", "type"}, {"object", "Canvas/Name"}, {"text", "Bob"}});
    EXPECT_EQ(object(game, "Name")["text"], "Bob");
    EXPECT_EQ(sounds(game), json::parse(R"([{"object": "Sound", "event": "stop"}])"));
    ok(game, {{"cmd", "call"}, {"object", "Sound"}, {"component", "AudioSource"}, {"op", "Play"}});
    EXPECT_EQ(sounds(game), json::parse(R"([{"object": "Sound", "event": "play"}])"));

    // Fields, finding, messages and the log.
    ok(game, {{"cmd", "set"}, {"object", "Play"}, {"component", "Image"}, {"field", "color"}, {"value", {0, 1, 0, 1}}});
    // Reads the colour back through the object request, so the value set on the Image component is
    // seen to reach the object's description.
    EXPECT_EQ(object(game, "Play")["color"], json::parse("[0, 1, 0, 1]"));
    EXPECT_EQ(object(game, "Canvas")["layer"], "UI");
    EXPECT_EQ(ok(game, {{"cmd", "find"}, {"tag", "MenuButton"}})["objects"], json::parse(R"(["Play", "Locked"])"));
    EXPECT_EQ(ok(game, {{"cmd", "find"}, {"component", "AudioSource"}})["objects"], json::parse(R"(["Sound"])"));
    ok(game, {{"cmd", "log"}});
    ok(game, {{"cmd", "message"}, {"object", "NativeReceiver"}, {"name", "callFail"}, {"text", "no fill"}});
    EXPECT_THAT(ok(game, {{"cmd", "log"}})["lines"], Contains(HasSubstr("no fill")));

    // Bad lines are answered and the game goes on.
    EXPECT_EQ(json::parse(game.exchange("what?"))["ok"], false);
    EXPECT_THAT(game.send({{"cmd", "load"}, {"scene", "Lab"}})["error"].get<std::string>(),
                AllOf(HasSubstr("could not be loaded"), HasSubstr("unknown component type \"Probe\"")))
        << "Lab uses a behaviour only the in-process tests know";
    const json scene = ok(game, {{"cmd", "scene"}});
    EXPECT_EQ(scene["scene"], "Menu");
    // It also shows that none of the requests since then, such as clicks, typing and field
    // changes, moved the game on by a frame.
    EXPECT_EQ(scene["frame"], progress["frame"]) << "a scene that does not load runs no frame";

    ok(game, {{"cmd", "store_set"}, {"key", "coins"}, {"int", 250}});
    EXPECT_EQ(ok(game, {{"cmd", "store_get"}, {"key", "coins"}, {"type", "int"}})["value"], 250);
    EXPECT_EQ(game.send({{"cmd", "quit"}}), json::parse(R"({"ok": true})"));
    // Reads until the child closes its output, so anything printed after the last answer would
    // turn up here.
    EXPECT_EQ(game.readRest(), "") << "nothing after the answer to quit";
    EXPECT_EQ(game.wait(), 0);
    // Checked after wait(), when the child can write no more to its error file.
    EXPECT_THAT(game.errorOutput(), HasSubstr("no fill")) << "log lines go to standard error";
}

TEST(DriveBinary, StoredSettingsOutliveTheProcessAndEndOfInputEndsIt) {
    TempFolder data;
    {
        // The block ends this process before the next one starts, so the values read later can
        // only have come from the data folder.
        DriveProcess first({"drive", "--content-dir", kContent});
        ok(first, {{"cmd", "start"}, {"data_dir", data.path().string()}});
        ok(first, {{"cmd", "store_set"}, {"key", "name"}, {"text", "Zoë"}});
        ok(first, {{"cmd", "store_set"}, {"key", "level"}, {"int", 4}});
        // No quit is sent: the end of input alone must make the driver stop, and with status 0.
        first.closeInput();
        EXPECT_EQ(first.wait(), 0);
    }
    // The options stand before the subcommand here and after it in the first run; both orders must
    // work.
    DriveProcess second({"--content-dir", kContent, "drive"});
    ok(second, {{"cmd", "start"}, {"data_dir", data.path().string()}});
    // The name holds a letter outside ASCII, so this also covers text encoding on the way through
    // the pipe, the store and back.
    EXPECT_EQ(ok(second, {{"cmd", "store_get"}, {"key", "name"}, {"type", "text"}})["value"], "Zoë");
    EXPECT_EQ(ok(second, {{"cmd", "store_get"}, {"key", "level"}, {"type", "int"}})["value"], 4);
}

TEST(DriveBinary, CommandLineOptionsAreTheDefaultsOfStart) {
    TempFolder data;
    // The start request below carries no folders, so both must come from these options.
    DriveProcess game({"drive", "--data-dir", data.path().string(), "--content-dir", kContent, "--native", "desktop"});
    EXPECT_EQ(ok(game, {{"cmd", "start"}})["scene"], nullptr) << "the command line's data folder";
    ok(game, {{"cmd", "load"}, {"scene", "Boot"}});
    ok(game, {{"cmd", "load"}, {"scene", "Menu"}});
    // The desktop side answers by itself, without a native request from the test, but the answer
    // still needs a frame to arrive.
    ok(game, {{"cmd", "frames"}, {"n", 1}});
    EXPECT_EQ(object(game, "Mail")["text"], "客服邮箱:support@dash-arena.example")
        << "the desktop side answered with the content's channel file";
    ok(game, {{"cmd", "store_set"}, {"key", "k"}, {"int", 1}});
    // Finding the file in this folder shows that --data-dir was really used and not the default
    // folder.
    EXPECT_TRUE(std::filesystem::exists(data.path() / "settings.db"));
}

TEST(DriveBinary, HelpExplainsEveryOption) {
    // Each case pairs the arguments with texts the output must contain. The first has no arguments
    // at all and must still print help and exit with 0.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
        {{}, {"drive", "--data-dir", "--seed", "--lang", "--native", "--content-dir"}},
        {{"--help"}, {"scripted", "desktop", "none", ".local/share/dash-arena", "XDG_DATA_HOME"}},
        {{"drive", "--help"}, {"automation protocol", "data_dir"}},
    };
    for (const auto& [arguments, says] : cases) {
        DriveProcess run(arguments);
        // Closing the input first means that a run that went on to read requests would see the end
        // of input instead of leaving the test to wait.
        run.closeInput();
        const std::string out = run.readRest();
        EXPECT_EQ(run.wait(), 0) << ::testing::PrintToString(arguments);
        for (const std::string& s : says) EXPECT_THAT(out, HasSubstr(s)) << ::testing::PrintToString(arguments);
    }
}

TEST(DriveBinary, BadOptionsFailWithAMessageOnStandardError) {
    // One case each for an unknown native side, a negative seed, a malformed language and an
    // unknown subcommand.
    const std::vector<std::vector<std::string>> cases = {
        {"drive", "--native", "phone"}, {"--seed", "-3", "drive"}, {"--lang", "!!", "drive"}, {"fly"}};
    for (const auto& arguments : cases) {
        DriveProcess run(arguments);
        run.closeInput();
        EXPECT_EQ(run.readRest(), "") << ::testing::PrintToString(arguments);
        EXPECT_NE(run.wait(), 0) << ::testing::PrintToString(arguments);
        // This also tells a refused option from a program that could not be started: the child
        // would then exit with 127, which passes the check above, but leave its error file empty.
        EXPECT_FALSE(run.errorOutput().empty()) << ::testing::PrintToString(arguments);
    }
}

} // namespace
} // namespace app_tests
