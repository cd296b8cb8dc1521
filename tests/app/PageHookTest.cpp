// The browser page's test hook over a running game: reads pass to the driver, anything else is refused.

#include "DriverFixture.h"

#include "app/PageHook.h"

#include <gmock/gmock.h>

namespace app_tests {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Runs a game in the Lab scene with a hook on its session. There are two ways in, ask() through
// the hook and send() straight to the driver, so the tests can compare their answers.
class PageHookLab : public DriverFixture {
protected:
    void SetUp() override {
        ok(startRequest());
        ok({{"cmd", "load"}, {"scene", "Lab"}});
        // Made after the start, since the hook is built on the running session. The finder given
        // to it knows b_Play alone and has no place for other names.
        hook_.emplace(*driver_.session(), [](const std::string& name) -> std::optional<engine::Vec2> {
            if (name == "b_Play") return engine::Vec2(120.0f, 480.0f);
            return std::nullopt;
        });
    }
    json ask(const json& request) { return json::parse(hook_->answer(request.dump())); }

    // Empty until SetUp; as a member of the derived class it is destroyed before the driver in the
    // base.
    std::optional<app::PageHook> hook_;
};

TEST_F(PageHookLab, ReadsAreAnsweredAsTheDriverAnswersThem) {
    for (const json& request : {json{{"cmd", "scene"}}, json{{"cmd", "object"}, {"name", "Probe"}},
                                json{{"cmd", "get"}, {"object", "Probe"}, {"component", "Probe"}, {"field", "count"}},
                                json{{"cmd", "store_get"}, {"key", "Gold"}, {"type", "int"}},
                                json{{"cmd", "find"}, {"component", "Probe"}}}) {
        // Whole answers are compared, so an extra or reworded field fails too.
        EXPECT_EQ(ask(request), send(request)) << request.dump();
    }
}

// Three things show the refusal: an error naming the command, a snapshot equal to the one taken
// before, and a driver still running after "quit".
TEST_F(PageHookLab, EveryOtherRequestIsRefusedAndChangesNothing) {
    const json before = snapshot();
    for (const json& request :
         {json{{"cmd", "frames"}, {"n", 5}}, json{{"cmd", "click"}, {"object", "Probe"}},
          json{{"cmd", "set"}, {"object", "Probe"}, {"component", "Probe"}, {"field", "count"}, {"value", 9}},
          json{{"cmd", "store_set"}, {"key", "Gold"}, {"type", "int"}, {"value", 1}}, json{{"cmd", "quit"}}}) {
        const json answer = ask(request);
        EXPECT_EQ(answer["ok"], false) << request.dump();
        EXPECT_THAT(answer["error"].get<std::string>(), HasSubstr("not \"" + request["cmd"].get<std::string>() + "\""));
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(driver_.finished());
}

TEST_F(PageHookLab, WhereGivesAnInterfaceObjectsPlaceOnThePage) {
    EXPECT_EQ(ask({{"cmd", "where"}, {"object", "b_Play"}, {"id", 7}}),
              json::parse(R"({"ok": true, "x": 120.0, "y": 480.0, "id": 7})"));
    // A failed lookup carries the request's id as well, so the answer can still be matched to its
    // question.
    const json missing = ask({{"cmd", "where"}, {"object", "b_Nothing"}, {"id", 8}});
    EXPECT_EQ(missing["ok"], false);
    EXPECT_EQ(missing["id"], 8);
    EXPECT_THAT(missing["error"].get<std::string>(), HasSubstr("\"b_Nothing\""));
    // An object name that is absent, or is a number, gets a refusal as its answer.
    EXPECT_EQ(ask({{"cmd", "where"}})["ok"], false);
    EXPECT_EQ(ask({{"cmd", "where"}, {"object", 3}})["ok"], false);
}

// Covers text that is not JSON and JSON that is not an object.
TEST_F(PageHookLab, LinesThatAreNoRequestAreWordedByTheDriver) {
    EXPECT_EQ(json::parse(hook_->answer("{not json")), sendLine("{not json"));
    EXPECT_EQ(ask(json::array({1, 2})), send(json::array({1, 2})));
}

} // namespace
} // namespace app_tests
