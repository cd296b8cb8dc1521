// The driver's commands in this process, on the fixture scene "Lab" and its Probe behaviour.

#include "DriverFixture.h"

#include <gmock/gmock.h>

#include <fstream>
#include <optional>

namespace app_tests {
namespace {

using nlohmann::json;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each of these tests begins with the scene "Lab" just loaded and no frame requested yet.
class DriverLab : public DriverFixture {
protected:
    void SetUp() override {
        // The whole answer is compared, so a start that carries warnings fails here. The null
        // scene shows that start alone loads nothing.
        EXPECT_EQ(ok(startRequest()), json::parse(R"({"scene": null})"));
        EXPECT_EQ(ok({{"cmd", "load"}, {"scene", "Lab"}}), json::parse(R"({"scene": "Lab"})"));
    }
    // An absent argument and a JSON null are different requests: with nullopt no "arg" is sent,
    // while json(nullptr) sends "arg": null, which clears a reference.
    json call(const std::string& op, const std::optional<json>& arg = std::nullopt) {
        json request = {{"cmd", "call"}, {"object", "Probe"}, {"component", "Probe"}, {"op", op}};
        if (arg) request["arg"] = *arg;
        return ok(request);
    }
};

TEST_F(DriverLab, LoadRunsCreationStepsButNotFirstFrameSteps) {
    EXPECT_EQ(probe("awoken"), true);
    EXPECT_EQ(probe("started"), false);
    const json scene = ok({{"cmd", "scene"}});
    EXPECT_EQ(scene["scene"], "Lab");
    EXPECT_EQ(scene["time"], 0.0) << "load runs frames of time 0";
    EXPECT_EQ(scene["time_scale"], 1.0);
    ok({{"cmd", "frames"}, {"n", 1}});
    EXPECT_EQ(probe("started"), true);
    // One requested frame gives one update, so the frames that load runs by itself are not counted
    // as updates.
    EXPECT_EQ(probe("updates"), 1);
}

TEST_F(DriverLab, LoadByBuildPositionAndAgainReplacesTheScene) {
    // Makes the loaded copy differ from a fresh one; otherwise the count of 0 after the reload
    // would prove nothing.
    call("Add", 3);
    // Build positions count from 0: 1 is "Menu" and 2 is "Lab", the last of three.
    EXPECT_EQ(ok({{"cmd", "load"}, {"index", 2}})["scene"], "Lab");
    EXPECT_EQ(probe("count"), 0) << "a fresh copy of the scene";
    EXPECT_EQ(ok({{"cmd", "load"}, {"index", 1}})["scene"], "Menu");
    // Loading "Menu" removes the objects of "Lab". Asking for an object that is gone is answered,
    // not refused.
    EXPECT_FALSE(ok({{"cmd", "object"}, {"name", "Probe"}})["exists"]);
}

TEST_F(DriverLab, FramesAndRunAdvanceTheClock) {
    // The starting frame is read rather than taken as 0, because load has already run frames.
    const std::int64_t first = ok({{"cmd", "scene"}})["frame"];
    json progress = ok({{"cmd", "frames"}, {"n", 3}, {"dt", 0.1}});
    EXPECT_EQ(progress["frame"], first + 3);
    EXPECT_NEAR(progress["time"].get<double>(), 0.3, 1e-5);
    EXPECT_EQ(progress["scene"], "Lab");
    // Zero frames is a valid request that reports the clock without moving it.
    EXPECT_EQ(ok({{"cmd", "frames"}, {"n", 0}})["frame"], first + 3);

    progress = ok({{"cmd", "run"}, {"seconds", 1}});
    EXPECT_EQ(progress["frame"], first + 3 + 60) << "one second at the default 1/60";
    // The clock carries on from the frames before: 3 × 0.1 + 1 = 1.3.
    EXPECT_NEAR(progress["time"].get<double>(), 1.3, 1e-4);
    // 0.5 s at a step of 0.25 is 2 frames.
    EXPECT_EQ(ok({{"cmd", "run"}, {"seconds", 0.5}, {"dt", 0.25}})["frame"], first + 3 + 60 + 2);
}

TEST_F(DriverLab, RunStopsWhenTheSceneBecomesTheOneWaitedFor) {
    // Travel asks for the change without making it at once, so the scene is still "Lab" when the
    // run begins.
    call("Travel", "Menu");
    const std::int64_t before = ok({{"cmd", "scene"}})["frame"];
    // Ten seconds would be 600 frames at the default step; the wait ends the run after the first.
    const json progress = ok({{"cmd", "run"}, {"seconds", 10}, {"until_scene", "Menu"}});
    EXPECT_EQ(progress["scene"], "Menu");
    EXPECT_EQ(progress["frame"], before + 1) << "the switch happens at the end of the first frame";
    // The scene is compared before the first frame too, so a wait that is already met costs
    // nothing.
    EXPECT_EQ(ok({{"cmd", "run"}, {"seconds", 10}, {"until_scene", "Menu"}})["frame"], before + 1)
        << "already there: no frame runs";
}

TEST_F(DriverLab, CallConvertsTheArgumentToWhatTheOperationTakes) {
    struct Case {
        const char* op;
        std::optional<json> arg;
        const char* field;
        json expected;
    };
    // The cases run in order on one Probe, and some build on the one before: Add without an
    // argument counts 1, and adding 41 then gives 42. The null target comes after "Rig/Arm" so
    // that there is a reference to clear. That target is given as a path and read back as the
    // object's name.
    const Case cases[] = {
        {"Add", std::nullopt, "count", 1},
        {"Add", 41, "count", 42},
        {"Note", "hi", "note", "hi"},
        {"Speed", 2.5, "speed", 2.5},
        {"Speed", 3, "speed", 3.0},
        {"Flag", true, "flag", true},
        {"Aim", json::array({1.5, -2}), "aim", json::array({1.5, -2})},
        {"Target", "Rig/Arm", "target", "Arm"},
        {"Target", json(nullptr), "target", nullptr},
    };
    for (const Case& c : cases) {
        call(c.op, c.arg);
        // The argument is printed too, since several cases share an operation.
        EXPECT_EQ(probe(c.field), c.expected) << c.op << " " << c.arg.value_or("no argument").dump();
    }
}

TEST_F(DriverLab, MessagesReachTheOperationWithOrWithoutText) {
    ok({{"cmd", "message"}, {"object", "Probe"}, {"name", "Note"}, {"text", "by message"}});
    ok({{"cmd", "message"}, {"object", "Probe"}, {"name", "Add"}});
    // A message that no component handles is still answered with ok, whereas a call to an unknown
    // operation is an error.
    ok({{"cmd", "message"}, {"object", "Probe"}, {"name", "NobodyHasThis"}});
    EXPECT_EQ(probe("note"), "by message");
    EXPECT_EQ(probe("count"), 1);
}

TEST_F(DriverLab, GetAndSetReflectedFieldsAndEnabled) {
    // Each row holds object, component, field and value. The values are written in the form in
    // which get returns them, so one comparison serves numbers, vectors, references, texts,
    // colours and flags alike. The row that disables Probe matters to the end of the test.
    const json::array_t writes = {
        {"Probe", "Probe", "count", 7},
        {"Probe", "Probe", "aim", {3, 4}},
        {"Probe", "Probe", "target", "Twin"},
        {"Rig/Arm", "TextLabel", "text", "changed"},
        {"Rig/Arm", "SpriteRenderer", "color", {0.25, 0.5, 0.75, 1}},
        {"Go", "Button", "interactable", false},
        {"Probe", "Probe", "enabled", false},
    };
    for (const json& w : writes) {
        ok({{"cmd", "set"}, {"object", w[0]}, {"component", w[1]}, {"field", w[2]}, {"value", w[3]}});
        EXPECT_EQ(ok({{"cmd", "get"}, {"object", w[0]}, {"component", w[1]}, {"field", w[2]}})["value"], w[3]);
    }
    // Probe is disabled by now, and its fields can still be written. The null clears the reference
    // to "Twin" set above.
    ok({{"cmd", "set"}, {"object", "Probe"}, {"component", "Probe"}, {"field", "target"}, {"value", nullptr}});
    EXPECT_EQ(probe("target"), nullptr);
    const json probeObject = ok({{"cmd", "object"}, {"name", "Probe"}});
    EXPECT_EQ(probeObject["enabled"], json::parse(R"({"Probe": false})"));
    ok({{"cmd", "frames"}, {"n", 1}});
    // No frame was requested before this one, so 0 means that the disabled Probe was passed over
    // in the single frame that ran.
    EXPECT_EQ(probe("updates"), 0) << "a disabled behaviour takes no steps";
}

TEST_F(DriverLab, ObjectDescribesTransformHierarchyAndComponents) {
    const json arm = ok({{"cmd", "object"}, {"name", "Rig/Arm"}});
    EXPECT_EQ(arm["exists"], true);
    EXPECT_EQ(arm["active"], true);
    EXPECT_EQ(arm["tag"], "Untagged");
    EXPECT_EQ(arm["layer"], "Default");
    // World and local position differ for this child, so a report that mixed them up would fail on
    // one of these two lines.
    EXPECT_EQ(arm["position"], json::parse("[1, 3, 3]"));
    EXPECT_EQ(arm["local_position"], json::parse("[0, 1, 0]"));
    EXPECT_EQ(arm["local_scale"], json::parse("[2, 2, 2]"));
    // Compared with a tolerance because angles worked out from a rotation are rarely exact.
    EXPECT_NEAR(arm["euler"][1].get<double>(), 90.0, 1e-3);
    EXPECT_EQ(arm["parent"], "Rig");
    EXPECT_EQ(arm["children"], json::array());
    EXPECT_EQ(arm["components"], json::parse(R"(["TextLabel", "SpriteRenderer"])"));
    EXPECT_EQ(arm["enabled"], json::parse(R"({"TextLabel": true, "SpriteRenderer": true})"));
    EXPECT_EQ(arm["text"], "arm");
    EXPECT_EQ(arm["color"], json::parse("[0, 1, 0, 1]"));
    // Keys such as "interactable" and "text" appear only on objects that have something to report
    // for them, so their absence is checked as well.
    EXPECT_FALSE(arm.contains("interactable"));

    const json rig = ok({{"cmd", "object"}, {"name", "Rig"}});
    EXPECT_EQ(rig["tag"], "Player");
    EXPECT_EQ(rig["layer"], "Fighter");
    // An object at the top has a null parent; the key itself is still there.
    EXPECT_EQ(rig["parent"], nullptr);
    EXPECT_EQ(rig["children"], json::parse(R"(["Arm"])"));
    EXPECT_FALSE(rig.contains("text"));

    const json go = ok({{"cmd", "object"}, {"name", "Go"}});
    EXPECT_EQ(go["interactable"], true);
    EXPECT_EQ(go["color"], json::parse("[0, 0, 1, 0.5]"));

    // A name that is not found is a normal answer for this command, with nothing in it but
    // "exists". Other commands, such as click, treat it as an error.
    EXPECT_EQ(ok({{"cmd", "object"}, {"name", "Ghost"}}), json::parse(R"({"exists": false})"));
    // A path whose first part exists but whose child does not gets the same answer.
    EXPECT_EQ(ok({{"cmd", "object"}, {"name", "Rig/Leg"}}), json::parse(R"({"exists": false})"));
}

TEST_F(DriverLab, NamesPickTheFirstActiveObjectElseTheFirstInactiveOne) {
    const json twin = ok({{"cmd", "object"}, {"name", "Twin"}});
    EXPECT_EQ(twin["active"], true);
    // The objects called "Twin" differ in their layer, which tells which of them was picked.
    EXPECT_EQ(twin["layer"], "Item") << "the second Twin, the active one";
    const json inner = ok({{"cmd", "object"}, {"name", "Hidden/Inner"}});
    // No active object matches, so the inactive one is returned rather than none.
    EXPECT_EQ(inner["exists"], true);
    EXPECT_EQ(inner["active"], false);
    // The plain name finds the child as well as the path does.
    EXPECT_EQ(ok({{"cmd", "object"}, {"name", "Inner"}})["parent"], "Hidden");
}

TEST_F(DriverLab, FindListsActiveObjectsByTagOrComponentInCreationOrder) {
    EXPECT_EQ(ok({{"cmd", "find"}, {"tag", "Player"}})["objects"], json::parse(R"(["Rig", "Twin"])"));
    // An unused tag gives an empty list, while an unknown component type is refused as an error.
    EXPECT_EQ(ok({{"cmd", "find"}, {"tag", "Nothing"}})["objects"], json::array());
    EXPECT_EQ(ok({{"cmd", "find"}, {"component", "Probe"}})["objects"], json::parse(R"(["Probe", "NativeReceiver"])"));
    EXPECT_EQ(ok({{"cmd", "find"}, {"component", "Button"}})["objects"], json::parse(R"(["Go", "Locked"])"))
        << "the button under the inactive object is left out";
}

TEST_F(DriverLab, ClickCallsTheBindingsOnlyOfAnActiveInteractableButton) {
    // The binding on "Go" takes the count from 0 to 2.
    EXPECT_EQ(ok({{"cmd", "click"}, {"object", "Go"}})["clicked"], true);
    EXPECT_EQ(probe("count"), 2);
    // "Locked" is active, as find lists it, but cannot be clicked. "Hidden/Inner" fails for the
    // other reason, being inactive. Both are answered with clicked = false, not with an error.
    EXPECT_EQ(ok({{"cmd", "click"}, {"object", "Locked"}})["clicked"], false);
    EXPECT_EQ(ok({{"cmd", "click"}, {"object", "Hidden/Inner"}})["clicked"], false);
    // Still 2, so neither refused click ran a binding.
    EXPECT_EQ(probe("count"), 2);
}

TEST_F(DriverLab, TypeSetsTheTextAndEndsTheEditing) {
    ok({{"cmd", "type"}, {"object", "Field"}, {"text", "Jonathan"}});
    // The eight letters of "Jonathan" are cut to four, as they would be by the field's own limit.
    EXPECT_EQ(ok({{"cmd", "object"}, {"name", "Field"}})["text"], "Jona") << "cut to the character limit";
    EXPECT_EQ(probe("count"), 1) << "the end-of-editing binding ran";
}

TEST_F(DriverLab, PointerAndAxesAreSeenByTheNextFrames) {
    ok({{"cmd", "pointer"}, {"down", true}});
    ok({{"cmd", "axes"}, {"h", 0.5}, {"v", -1}});
    // The two commands set the state of the input, and the behaviour reads it when a frame runs.
    EXPECT_EQ(probe("held"), false) << "nothing before a frame";
    // Two frames are needed: after one alone, a press counted on each frame would also give 1.
    ok({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(probe("downs"), 1) << "down on one frame only";
    EXPECT_EQ(probe("held"), true) << "held while down";
    EXPECT_EQ(probe("h"), 0.5);
    EXPECT_EQ(probe("v"), -1.0);
    ok({{"cmd", "pointer"}, {"down", false}});
    ok({{"cmd", "frames"}, {"n", 1}});
    EXPECT_EQ(probe("held"), false);
    EXPECT_EQ(probe("h"), 0.5) << "axes stay until changed";
}

TEST_F(DriverLab, NativeAnswersArriveAtTheStartOfTheNextFrame) {
    ok({{"cmd", "native"}, {"message", "callMsg"}, {"text", "reward:1"}});
    EXPECT_EQ(probe("note", "NativeReceiver"), "");
    ok({{"cmd", "frames"}, {"n", 1}});
    // The receiver notes the message name, a colon and the text, so "reward:1" keeps its own
    // colon.
    EXPECT_EQ(probe("note", "NativeReceiver"), "callMsg:reward:1");
    EXPECT_EQ(probe("note"), "") << "only the receiver object gets it";
}

TEST_F(DriverLab, RecordsAreHandedOverOnceOldestFirst) {
    // Two equal calls show that repeats are recorded one by one and not merged.
    call("Ask");
    call("Ask");
    EXPECT_EQ(ok({{"cmd", "native_calls"}})["calls"],
              json::parse(R"([{"method": "ADShowVideo", "arg": "probe"}, {"method": "ADShowVideo", "arg": "probe"}])"));
    // Reading the records empties them, so a second read finds nothing new.
    EXPECT_EQ(ok({{"cmd", "native_calls"}})["calls"], json::array());

    ok({{"cmd", "call"}, {"object", "Beep"}, {"component", "AudioSource"}, {"op", "Play"}});
    ok({{"cmd", "call"}, {"object", "Beep"}, {"component", "AudioSource"}, {"op", "Stop"}});
    EXPECT_EQ(ok({{"cmd", "sounds"}})["events"],
              json::parse(R"([{"object": "Beep", "event": "play"}, {"object": "Beep", "event": "stop"}])"));
    EXPECT_EQ(ok({{"cmd", "sounds"}})["events"], json::array());

    // Throws away what start and load wrote to the log, because the check below expects exactly
    // two lines.
    ok({{"cmd", "log"}});
    call("Say", "one");
    call("Say", "two");
    EXPECT_THAT(ok({{"cmd", "log"}})["lines"], ElementsAre("Probe says one", "Probe says two"));
    EXPECT_EQ(ok({{"cmd", "log"}})["lines"], json::array());
}

TEST_F(DriverLab, BodiesFallUnderGravityAsFramesRun) {
    // At the default step this is 30 frames.
    ok({{"cmd", "run"}, {"seconds", 0.5}});
    const json ball = ok({{"cmd", "object"}, {"name", "Ball"}});
    // Half a second of free fall from y = 10: about 1.2 down.
    EXPECT_NEAR(ball["position"][1].get<double>(), 10.0 - 0.5 * 9.81 * 0.25, 0.3);
    // Gravity acts on y alone, so x must stay exactly where it was.
    EXPECT_EQ(ball["position"][0], 0.0);
}

TEST_F(DriverLab, StoredEntriesAreKeptPerKindAndSurviveANewStart) {
    // An entry that was never written reads as 0 or as an empty text, not as an error.
    EXPECT_EQ(ok({{"cmd", "store_get"}, {"key", "gold"}, {"type", "int"}})["value"], 0);
    EXPECT_EQ(ok({{"cmd", "store_get"}, {"key", "gold"}, {"type", "text"}})["value"], "");
    // A negative number and a text outside ASCII are used because both must come back from the
    // file unchanged.
    ok({{"cmd", "store_set"}, {"key", "gold"}, {"int", -12}});
    ok({{"cmd", "store_set"}, {"key", "name"}, {"text", "Ирина"}});

    // This start uses the same data folder in the same driver, so the game is replaced while the
    // settings file stays.
    EXPECT_EQ(ok(startRequest()), json::parse(R"({"scene": null})"));
    EXPECT_EQ(ok({{"cmd", "scene"}})["frame"], 0) << "a fresh game";
    EXPECT_EQ(ok({{"cmd", "store_get"}, {"key", "gold"}, {"type", "int"}})["value"], -12);
    EXPECT_EQ(ok({{"cmd", "store_get"}, {"key", "name"}, {"type", "text"}})["value"], "Ирина");
}

class DriverNativeSides : public DriverFixture {
protected:
    // Each call starts a new game, so records and notes left by the side tried before it cannot
    // reach the next result.
    json askOnSide(const std::string& side) {
        ok(startRequest({{"native", side}}));
        ok({{"cmd", "load"}, {"scene", "Lab"}});
        ok({{"cmd", "call"}, {"object", "Probe"}, {"component", "Probe"}, {"op", "Ask"}});
        // Just past one second, because the desktop side answers a video after 1 s. The other
        // sides get the same time, so their silence means something.
        ok({{"cmd", "run"}, {"seconds", 1.1}});
        return ok({{"cmd", "native_calls"}})["calls"];
    }
};

TEST_F(DriverNativeSides, EachSideRecordsTheCallAndAnswersItsOwnWay) {
    const json asked = json::parse(R"([{"method": "ADShowVideo", "arg": "probe"}])");
    EXPECT_EQ(askOnSide("scripted"), asked);
    // Read from the game that askOnSide left running; the next call to it replaces that game.
    EXPECT_EQ(probe("note", "NativeReceiver"), "") << "scripted: only the driver answers";

    EXPECT_EQ(askOnSide("desktop"), asked);
    EXPECT_EQ(probe("note", "NativeReceiver"), "callMsg:reward:probe") << "desktop: a video is answered after 1 s";

    // The call is recorded even though there is nothing to carry it out, and its failure shows in
    // the log instead.
    EXPECT_EQ(askOnSide("none"), asked);
    EXPECT_EQ(probe("note", "NativeReceiver"), "");
    EXPECT_THAT(ok({{"cmd", "log"}})["lines"], Contains(HasSubstr("Probe: "))) << "none: the call failed";
}

// Uses the plain fixture, whose setup starts no game, because the file has to be damaged before
// the first start.
TEST_F(DriverFixture, ADamagedSettingsFileIsSetAsideAndTheGameStartsAfresh) {
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the driver opens it.
    std::ofstream(data_.path() / "settings.db") << "this is not a database";
    const json answer = ok(startRequest());
    // The test must stop here if there are no warnings, since reading a missing key of a const
    // JSON value is undefined.
    ASSERT_TRUE(answer.contains("warnings")) << answer.dump();
    EXPECT_THAT(answer["warnings"][0].get<std::string>(), HasSubstr("settings.db"));
    EXPECT_THAT(ok({{"cmd", "log"}})["lines"], Contains(HasSubstr("Stored settings started afresh")));
    // The fresh store is empty, and the write after it shows that it can be used.
    EXPECT_EQ(ok({{"cmd", "store_get"}, {"key", "k"}, {"type", "int"}})["value"], 0);
    ok({{"cmd", "store_set"}, {"key", "k"}, {"int", 3}});
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
        if (entry.path().filename().string().starts_with("settings.db.corrupt-")) ++setAside;
    // Exactly one: the damaged file is kept under a new name rather than deleted, and the start
    // does this once.
    EXPECT_EQ(setAside, 1);
}

} // namespace
} // namespace app_tests
