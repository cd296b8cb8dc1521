/*
 * Stands between a page and the driver and lets only reading commands through. Those on the list
 * go to the driver as they came, "where" is answered here through the locator, and other commands
 * get an error.
 */
#include "app/PageHook.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace app {

namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 5> kReads = {"scene", "object", "get", "store_get", "find"};

json failure(const json& request, const std::string& error) {
    json answer = {{"ok", false}, {"error", error}};
    // The id is copied back as it came, whatever its type, so that the caller can match the answer
    // to its request.
    if (request.contains("id")) answer["id"] = request["id"];
    return answer;
}

} // namespace

std::string PageHook::answer(std::string_view line) {
    // With exceptions turned off, text that is not JSON becomes a discarded value, which is no
    // object and so goes to the driver below.
    const json request = json::parse(line, nullptr, false);
    // A line that is not an object, or names no command, is worded by the driver itself.
    if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string()) return driver_.handle(line);
    const std::string cmd = request["cmd"].get<std::string>();
    if (cmd == "where") {
        if (!request.contains("object") || !request["object"].is_string())
            return failure(request, "where: \"object\" must be the name of an interface object").dump();
        const std::string name = request["object"].get<std::string>();
        const std::optional<engine::Vec2> at = locate_(name);
        if (!at) return failure(request, "where: no active interface object \"" + name + "\"").dump();
        json answer = {{"ok", true}, {"x", at->x}, {"y", at->y}};
        if (request.contains("id")) answer["id"] = request["id"];
        return answer.dump();
    }
    // Names are compared exactly, and a new driver command stays refused until it is listed.
    if (std::find(kReads.begin(), kReads.end(), cmd) == kReads.end())
        return failure(request, "the page's hook answers only scene, object, get, store_get, find and where, not \"" +
                                    cmd + "\"")
            .dump();
    return driver_.handle(line);
}

} // namespace app
