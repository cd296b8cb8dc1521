// Malformed content: each kind of fault is refused with a message that says where it is, and a
// failed load leaves the world as it was.
#include "ContentWorld.h"

#include "engine/content/ContentError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

using content_test::ContentWorld;
using engine::ContentError;
using engine::GameObject;
using testing::HasSubstr;

namespace {

// Feeds the content loader malformed scenes, scene text, templates, build lists and file kinds,
// and checks that each is refused with a message locating the fault. Several tests walk a table of
// these entries, where the name is what gets loaded and said holds fragments that must all occur
// in one message, so the wording between them stays free. Scene loads go through the world and
// report in its log, while direct library calls report by throwing ContentError. The tests that
// keep one world for a whole table also compare its objects or prototypes, so a half-made leftover
// shows.
struct Fault {
    const char* name;
    std::vector<std::string> said;
};

// Keeps bare addresses in order, so two snapshots match only when the very same objects stand in
// the same places; equal names or fields are not enough. The callers compare the pointers and
// never follow them.
std::vector<const GameObject*> snapshot(const std::vector<std::unique_ptr<GameObject>>& objects) {
    std::vector<const GameObject*> out;
    for (const auto& o : objects) out.push_back(o.get());
    return out;
}

// One world goes through the whole table, and each round compares against the state taken before
// the first fault, so anything a refusal leaves behind also fails the rounds after it.
TEST(ContentErrorTest, ABrokenSceneIsRefusedAndThePreviousSceneStays) {
    const std::vector<Fault> faults = {
        {"broken/badJson", {"scenes/broken/badJson.json: ", "parse error at line 3, column"}},
        {"broken/hugeNumber", {"scenes/broken/hugeNumber.json: number overflow parsing '1E5291' at line 2, column 16"}},
        {"broken/duplicateKey", {"scenes/broken/duplicateKey.json: ", "the key \"name\" appears twice"}},
        {"broken/unknownKey", {"scenes/broken/unknownKey.json: object \"Canvas/b_Play\": unknown key \"positon\""}},
        {"broken/unknownComponent",
         {"scenes/broken/unknownComponent.json: object \"Canvas/b_Play\": unknown component type \"Buton\""}},
        {"broken/unknownField",
         {"scenes/broken/unknownField.json: object \"Canvas/b_Play\", component Button: unknown field "
          "\"onClik\"",
          "interactable, onClick"}},
        {"broken/wrongType",
         {"scenes/broken/wrongType.json: object \"Canvas/b_Play\", component Button, field \"interactable\": "
          "expected true or false"}},
        {"broken/badOperation",
         {"scenes/broken/badOperation.json: object \"Canvas/b_Play\", component Button, field \"onClick\": "
          "item 0: "
          "binding names unknown operation ContentProbe.Plai"}},
        {"broken/unknownLayer",
         {"scenes/broken/unknownLayer.json: object \"Canvas\": \"layer\": unknown layer \"Wal\""}},
        {"broken/danglingRef",
         {"scenes/broken/danglingRef.json: object \"GameManager/Board\", component ContentProbe, field "
          "\"targets\": "
          "item 1: no object at \"Nowhere/x\" in this scene and no template of that name"}},
        {"broken/extendsCycle",
         {"templates/broken/cycleB.json: \"extends\": template cycle broken/cycleA -> broken/cycleB -> "
          "broken/cycleA",
          "used by scenes/broken/extendsCycle.json (object \"Enemy\")"}},
        {"broken/missingTemplate",
         {"scenes/broken/missingTemplate.json: object \"Enemy\": no template \"fighters/nobody\""}},
        {"broken/escapingPath",
         {"scenes/broken/escapingPath.json: object \"Sneaky\": \"../scenes/menu\" is not a template name"}},
        {"broken/badTemplateValue",
         {"scenes/broken/badTemplateValue.json: object \"Thing/Part\", component ContentProbe, field "
          "\"count\" "
          "(from templates/broken/badValue.json): expected an integer"}},
        {"broken/badTemplateRef",
         {"scenes/broken/badTemplateRef.json: object \"GameManager\", component ContentProbe, field "
          "\"targets\": "
          "item 1: template \"broken/badValue\": templates/broken/badValue.json: object \"Thing/Part\""}},
        {"broken/badOverride",
         {"templates/broken/badOverride.json: object \"Fighter\", overrides \"skin/Bdy\": no object at that "
          "path",
          "used by scenes/broken/badOverride.json (object \"Knight\")"}},
    };
    ContentWorld content;
    engine::World& world = content.world();
    content.load("menu");
    const auto objects = snapshot(world.objects());
    const auto prototypes = snapshot(world.prototypes());

    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // The request returns true even though the file is bad. The fault is expected in the log
        // once the frame that would switch the scene in has run, not as an exception.
        ASSERT_TRUE(world.loadScene(fault.name));
        world.frame(0.0f);
        // Fatal, because back() on an empty list is undefined. The newest line is taken, as lines
        // from earlier rounds are not cleared.
        ASSERT_FALSE(world.log().lines().empty());
        const std::string& said = world.log().lines().back();
        EXPECT_THAT(said, HasSubstr("Scene \"" + std::string(fault.name) + "\" could not be loaded"));
        for (const std::string& part : fault.said) EXPECT_THAT(said, HasSubstr(part));
        EXPECT_EQ(world.activeScene(), "menu");
        EXPECT_EQ(snapshot(world.objects()), objects);
        EXPECT_EQ(snapshot(world.prototypes()), prototypes);
    }
}

TEST(ContentErrorTest, ASceneTextReadFromOutsideIsBoundedAndTakenExactly) {
    // The NUL row is joined from std::string pieces because a plain literal would end at the NUL
    // when converted. Its offset counts from zero: the valid part before it is 15 characters long,
    // indexes 0 to 14, so the NUL sits at 15. The first row has 60000 brackets each way, so it is
    // refused for depth and not for a missing bracket.
    const std::vector<std::pair<std::string, std::string>> faults = {
        {R"({"objects": )" + std::string(60000, '[') + std::string(60000, ']') + "}", "nested deeper than 128 levels"},
        {std::string(R"({"objects": []})") + std::string(1, '\0') + "junk", "a NUL byte at offset 15"},
        {R"({"objects": [], "objects": []})", "the key \"objects\" appears twice in one object"},
    };
    ContentWorld content;
    for (const auto& [text, says] : faults) {
        SCOPED_TRACE(says);
        try {
            content.library().parseScene(content.world(), text, "scenes/outside.json");
            ADD_FAILURE() << "the scene was read";
        } catch (const ContentError& e) { EXPECT_THAT(e.what(), HasSubstr("scenes/outside.json: " + says)); }
        EXPECT_TRUE(content.world().prototypes().empty());
    }
}

// Asks the library for templates directly, with no scene between. The cycle message therefore puts
// the fault in cycleB, where the chain closes, and names cycleA as its user, where a scene load
// names the placed object.
TEST(ContentErrorTest, ABrokenTemplateIsRefusedAndLeavesNoPrototype) {
    const std::vector<Fault> faults = {
        {"broken/cycleA",
         {"templates/broken/cycleB.json: \"extends\": template cycle broken/cycleA -> broken/cycleB -> "
          "broken/cycleA",
          "used by templates/broken/cycleA.json (\"extends\")"}},
        {"broken/badValue",
         {"templates/broken/badValue.json: object \"Thing/Part\", component ContentProbe, field \"count\": "
          "expected an integer"}},
        {"../scenes/menu", {"\"../scenes/menu\" is not a template name: it has an empty, \".\" or \"..\" segment"}},
        {"/etc/passwd", {"is not a template name: it is an absolute path"}},
        {"fighters\\red", {"is not a template name: it contains a backslash"}},
    };
    ContentWorld content;
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        try {
            content.library().templateRoot(content.world(), fault.name);
            ADD_FAILURE() << "the template was prepared";
        } catch (const ContentError& e) {
            for (const std::string& part : fault.said) EXPECT_THAT(e.what(), HasSubstr(part));
        }
        EXPECT_TRUE(content.world().prototypes().empty());
    }
}

// The build list is read while the library is being constructed, so a bad one leaves no library at
// all, and no world is needed to see the fault. Each name is a content folder of its own.
TEST(ContentErrorTest, ABadBuildListIsRefused) {
    const std::vector<Fault> faults = {
        {"no-such-folder", {"build.json: no such file"}},
        {"builds/badJson", {"build.json: parse error at line 1, column"}},
        {"builds/notAList", {"build.json: \"scenes\" is a non-empty list of scene names"}},
        {"builds/empty", {"build.json: \"scenes\" is a non-empty list of scene names"}},
        {"builds/unknownKey", {"build.json: unknown key \"extra\""}},
        {"builds/escaping", {"build.json: \"../game/scenes/menu\" is not a scene name"}},
        {"builds/duplicate", {"build.json: scene \"a\" is listed twice"}},
        {"builds/missingScene", {"build.json: scene \"ghost\" has no file scenes/ghost.json"}},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        try {
            engine::ContentLibrary library(content_test::fixture(fault.name));
            ADD_FAILURE() << "the build list was taken";
        } catch (const ContentError& e) {
            for (const std::string& part : fault.said) EXPECT_THAT(e.what(), HasSubstr(part));
        }
    }
}

// Puts each kind of non-file first where a scene belongs and then where a template belongs, since
// they are found out at different moments: a listed scene when the library is constructed, a
// template when a scene placing it is prepared.
TEST(ContentErrorTest, ASceneOrTemplateFileThatIsNoFileSaysWhatItIs) {
    namespace fs = std::filesystem;
    // mkdtemp overwrites the six X characters in place, so it needs this writable string, and the
    // path may be taken from it only after the call.
    std::string pattern = (fs::path(::testing::TempDir()) / "content-kinds-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "templates");
    std::ofstream(dir / "build.json") << R"({"scenes": ["s"]})";
    struct Kind {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* said;
    };
    // Opening a FIFO with no writer blocks and /dev/zero never ends, so a loader has to look at
    // the kind before it reads, or these rows hang instead of failing. The last link points at a
    // name that is never created.
    const std::vector<Kind> kinds = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder, not a file"},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "is a FIFO, not a file"},
        {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "is a device, not a file"},
        {"a link to nothing", [](const fs::path& p) { fs::create_symlink(p.string() + ".gone", p); },
         "is a link that leads nowhere"},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const fs::path scene = dir / "scenes" / "s.json";
        kind.make(scene);
        try {
            engine::ContentLibrary library(dir);
            ADD_FAILURE() << "the build list was taken";
        } catch (const ContentError& e) { EXPECT_THAT(e.what(), HasSubstr(std::string("scenes/s.json ") + kind.said)); }
        // Removes a link itself and not its target. The entry has to go before the real scene is
        // written, because the stream would follow a link, wait on the FIFO or fail on the folder.
        fs::remove(scene);

        std::ofstream(scene) << R"({"objects": [{"template": "t"}]})";
        const fs::path templateFile = dir / "templates" / "t.json";
        kind.make(templateFile);
        ContentWorld unused;
        // Stands outside the try block: construction must succeed although the template is already
        // bad, and an exception here would fail the test.
        engine::ContentLibrary library(dir);
        try {
            library.sceneRoots(unused.world(), "s");
            ADD_FAILURE() << "the scene was prepared";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr(std::string("templates/t.json: ") + kind.said));
        }
        fs::remove(scene);
        fs::remove(templateFile);
    }
    fs::remove_all(dir);
}

} // namespace
