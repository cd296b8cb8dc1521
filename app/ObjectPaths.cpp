/*
 * Walks an object path name by name: the first is looked up in the whole world, each later one
 * below the object just reached. get() and resolve() both rely on find() and put its reason into
 * the exception of their own kind.
 */
#include "app/ObjectPaths.h"

#include "app/RequestError.h"
#include "engine/reflect/FieldError.h"

namespace app {

engine::GameObject* ObjectPaths::find(std::string_view path, std::string* why) const {
    auto fail = [&](std::string reason) -> engine::GameObject* {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    if (first.empty()) return fail("an object path starts with an object's name");
    engine::GameObject* at = world_.findAny(first);
    if (!at) return fail("no object named \"" + std::string(first) + "\"");
    // For "place3/t_num" the slash is at 6, so seven characters are dropped and "t_num" remains;
    // it holds no slash, which makes this the last round.
    while (slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // An empty name, as in "place3/" or "a//b", counts as a child that does not exist.
        engine::GameObject* next = part.empty() ? nullptr : at->transform().find(part);
        if (!next) return fail("\"" + at->path() + "\" has no child \"" + std::string(part) + "\"");
        at = next;
    }
    return at;
}

engine::GameObject& ObjectPaths::get(std::string_view path) const {
    std::string why;
    engine::GameObject* o = find(path, &why);
    if (!o) throw RequestError("no object \"" + std::string(path) + "\": " + why);
    return *o;
}

engine::GameObject* ObjectPaths::resolve(const nlohmann::json& value) const {
    if (value.is_null()) return nullptr;
    if (!value.is_string()) throw engine::FieldError("expected an object name or null, got " + value.dump());
    std::string why;
    engine::GameObject* o = find(value.get<std::string>(), &why);
    if (!o) throw engine::FieldError("no object " + value.dump() + ": " + why);
    return o;
}

} // namespace app
