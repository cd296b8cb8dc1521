/*
 * Turns what a person does at the menu into JSON requests to the driver and unpacks the answers
 * for the tests. Requests go through ok() of the base fixture, and the scene or value wanted is
 * picked out of the answer. SetUp and backToMenu end by draining the native calls and the sounds,
 * so a test's first take holds just what it caused itself. A scene switch or a native message
 * needs a frame to land, so clickToScene and answer run one themselves.
 */
#include "MenuDriver.h"

#include <cmath>

namespace app_tests {

using nlohmann::json;

void MenuDriver::SetUp() {
    // The texts as the game writes them, whatever the machine's language.
    ok(startRequest({{"content_dir", DASH_CONTENT_DIR}, {"seed", 5}, {"native", "scripted"}, {"lang", "C"}}));
    ok({{"cmd", "load"}, {"index", 0}});
    ASSERT_EQ(ok({{"cmd", "run"}, {"seconds", 1}, {"until_scene", "MainMenu"}})["scene"], "MainMenu");
    frames(2);
    takeCalls();
    sounds();
}

void MenuDriver::frames(int n, double dt) { ok({{"cmd", "frames"}, {"n", n}, {"dt", dt}}); }

std::string MenuDriver::run(double seconds) { return ok({{"cmd", "run"}, {"seconds", seconds}})["scene"]; }

void MenuDriver::backToMenu() {
    ok({{"cmd", "load"}, {"scene", "MainMenu"}});
    frames(2);
    takeCalls();
    sounds();
}

bool MenuDriver::click(const std::string& object) {
    return ok({{"cmd", "click"}, {"object", object}})["clicked"].get<bool>();
}

bool MenuDriver::inView(const std::string& path) {
    const json o = object(path);
    if (!o.value("exists", false) || !o["active"].get<bool>()) return false;
    const double x = o["position"][0].get<double>();
    const double y = o["position"][1].get<double>();
    // Positions count from the canvas centre, so the limits are half of 1280 and 720: x = 639 is
    // in view, x = 640 is not.
    return std::abs(x) < 640.0 && std::abs(y) < 360.0;
}

std::string MenuDriver::clickToScene(const std::string& object) {
    // EXPECT, since ASSERT needs a void function; after a failed click the frame still runs and
    // its scene is returned.
    EXPECT_TRUE(click(object)) << object;
    return ok({{"cmd", "frames"}, {"n", 1}})["scene"];
}

int MenuDriver::stored(const std::string& key) {
    return ok({{"cmd", "store_get"}, {"key", key}, {"type", "int"}})["value"];
}

std::string MenuDriver::storedText(const std::string& key) {
    return ok({{"cmd", "store_get"}, {"key", key}, {"type", "text"}})["value"];
}

void MenuDriver::store(const std::string& key, int value) { ok({{"cmd", "store_set"}, {"key", key}, {"int", value}}); }

json MenuDriver::object(const std::string& path) { return ok({{"cmd", "object"}, {"name", path}}); }

json MenuDriver::get(const std::string& path, const std::string& component, const std::string& field) {
    return ok({{"cmd", "get"}, {"object", path}, {"component", component}, {"field", field}})["value"];
}

std::vector<std::string> MenuDriver::takeCalls() {
    std::vector<std::string> calls;
    const json answer = ok({{"cmd", "native_calls"}});
    for (const json& call : answer["calls"])
        calls.push_back(call["method"].get<std::string>() + "(" + call["arg"].get<std::string>() + ")");
    return calls;
}

std::vector<std::string> MenuDriver::sounds() {
    std::vector<std::string> played;
    const json answer = ok({{"cmd", "sounds"}});
    for (const json& e : answer["events"])
        if (e["event"] == "play") played.push_back(e["object"]);
    return played;
}

void MenuDriver::answer(const std::string& message) {
    // Any message other than "callMsg" goes out with the text "cancelled".
    ok({{"cmd", "native"}, {"message", message}, {"text", message == "callMsg" ? "reward" : "cancelled"}});
    frames(1);
}

std::string MenuDriver::stage() { return object("Canvas/mainScreen/t_stage")["text"]; }

bool MenuDriver::stageLocked() { return object("StagePanel/level_bg/level_lock")["enabled"]["SpriteRenderer"]; }

std::pair<std::string, std::string> MenuDriver::preview() {
    frames(1);
    const json place = object("SkinPlace");
    // Just one fighter may stand here, since the path below is built from the first child.
    EXPECT_EQ(place["children"].size(), 1u) << place.dump();
    const std::string fighter = "SkinPlace/" + place["children"][0].get<std::string>();
    std::string hat;
    const json worn = ok({{"cmd", "find"}, {"component", "OnHatIcon"}});
    // With several matches the last icon wins; with none the hat stays an empty string.
    for (const json& name : worn["objects"]) hat = get(name, "OnHatIcon", "icon");
    return {get(fighter, "Controll", "Icon"), hat};
}

} // namespace app_tests
