/*
 * Runs a driver inside the test process and turns its line protocol into JSON values that tests
 * can compare. Requests go through sendLine to driver_.handle; ok and error add a check of the
 * "ok" flag on top, and probe builds on ok. snapshot goes past the protocol and reads the
 * session's world directly, so taking one sends no request. Probe is registered as the fixture is
 * built, before any test can load a scene that holds it.
 */
#include "DriverFixture.h"

#include "app/ObjectReport.h"
#include "engine/reflect/TypeRegistry.h"

namespace app_tests {

using nlohmann::json;

std::filesystem::path fixtureContent() { return std::filesystem::path(DASH_TEST_FIXTURES) / "app/fixtures/content"; }

namespace {

// No data folder is set, so a start request has to name one.
app::SessionOptions fixtureDefaults() {
    app::SessionOptions defaults;
    defaults.contentDir = fixtureContent();
    return defaults;
}

} // namespace

DriverFixture::DriverFixture() : driver_(fixtureDefaults()) { engine::TypeRegistry::global().ensure<Probe>(); }

json DriverFixture::sendLine(const std::string& line) {
    const json answer = json::parse(driver_.handle(line));
    // Repeated after each line because a start puts a new session, with a log of its own, in place
    // of the old one.
    if (app::GameSession* session = driver_.session()) session->world().log().setEcho(false);
    return answer;
}

json DriverFixture::ok(const json& request) {
    json answer = send(request);
    // A failed expectation does not stop the test, so the caller still gets the answer.
    EXPECT_EQ(answer.value("ok", false), true) << request.dump() << " -> " << answer.dump();
    answer.erase("ok");
    return answer;
}

std::string DriverFixture::error(const json& request) {
    const json answer = send(request);
    EXPECT_EQ(answer.value("ok", true), false) << request.dump() << " -> " << answer.dump();
    return answer.value("error", "");
}

json DriverFixture::startRequest(const json& extra) const {
    json request = {{"cmd", "start"}, {"data_dir", data_.path().string()}};
    // update() overwrites equal keys, so `extra` can also replace the data folder.
    request.update(extra);
    return request;
}

json DriverFixture::probe(const std::string& field, const std::string& object) {
    return ok({{"cmd", "get"}, {"object", object}, {"component", "Probe"}, {"field", field}})["value"];
}

json DriverFixture::snapshot() {
    app::GameSession* session = driver_.session();
    if (!session) return nullptr;
    engine::World& world = session->world();
    json objects = json::array();
    for (const auto& o : world.objects()) {
        json fields = json::object();
        for (const auto& c : o->components()) {
            json values = {{"enabled", c->enabled()}};
            for (const engine::FieldInfo& f : c->type().fields) values[f.name] = f.get(*c);
            // A list for each type name, so two components of one type on an object are both kept.
            fields[c->type().name].push_back(values);
        }
        objects.push_back({{"path", o->path()}, {"report", app::ObjectReport::describe(*o)}, {"fields", fields}});
    }
    return {{"scene", world.activeScene()},
            {"frame", world.time().frameCount()},
            {"time", world.time().time()},
            {"objects", objects}};
}

} // namespace app_tests
