/*
 * Turns one line of JSON into a command, an optional id and the remaining members as arguments,
 * then hands these out by type. Parsing splits the object once, and the accessors afterwards only
 * read what is left. Nearly all of them go through one lookup that throws when the name is absent,
 * and type failures share one function that builds the message. The optional forms test for
 * presence first and then apply the same checks.
 */
#include "app/Request.h"

#include "app/RequestError.h"
#include "engine/core/JsonInput.h"

#include <cmath>
#include <limits>

namespace app {

using nlohmann::json;

namespace {

// Blank lines get their own message before the parser sees them. A syntax error quotes at most the
// first 80 bytes, so a huge line does not end up whole in the error text.
json parseObject(std::string_view line) {
    if (line.find_first_not_of(" \t") == std::string_view::npos) throw RequestError("empty request line");
    json j;
    try {
        j = engine::JsonInput::parse(line);
    } catch (const engine::JsonInputError& error) {
        if (error.kind() == engine::JsonInputError::Kind::Syntax)
            throw RequestError("request is not JSON: " + std::string(line.substr(0, 80)) + " (" + error.what() + ")");
        throw RequestError(std::string("request refused: ") + error.what());
    }
    if (!j.is_object()) throw RequestError("request is not a JSON object: " + j.dump());
    return j;
}

} // namespace

Request::Request(std::string command, std::optional<json> id, json arguments)
    : command_(std::move(command)), id_(std::move(id)), arguments_(std::move(arguments)) {}

// Takes "id" and "cmd" out of the object, so that what remains is exactly the arguments and
// allowOnly need not list either name. Each value is copied before its member is erased, because
// the erase destroys it.
Request Request::parse(std::string_view line) {
    json j = parseObject(line);
    std::optional<json> id;
    if (auto it = j.find("id"); it != j.end()) {
        id = *it;
        j.erase(it);
    }
    auto cmd = j.find("cmd");
    if (cmd == j.end()) throw RequestError("request has no \"cmd\"");
    if (!cmd->is_string()) throw RequestError("\"cmd\" must be a text, got " + cmd->dump());
    std::string command = cmd->get<std::string>();
    j.erase(cmd);
    return Request(std::move(command), std::move(id), std::move(j));
}

json Request::withoutId() const {
    json j = arguments_;
    j["cmd"] = command_;
    return j;
}

std::optional<json> Request::idOf(std::string_view line) { return engine::JsonInput::member(line, "id"); }

// Stops at the first name not listed and tells which ones the command takes; an empty list refuses
// every argument.
void Request::allowOnly(const std::vector<std::string_view>& names) const {
    for (auto it = arguments_.begin(); it != arguments_.end(); ++it) {
        bool known = false;
        for (std::string_view n : names) known = known || n == it.key();
        if (known) continue;
        std::string list;
        for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
        throw RequestError("unknown argument \"" + it.key() + "\" for " + command_ +
                           (list.empty() ? " (it takes none)" : " (it takes " + list + ")"));
    }
}

bool Request::has(std::string_view name) const { return arguments_.contains(name); }

const json& Request::required(std::string_view name) const {
    auto it = arguments_.find(name);
    if (it == arguments_.end()) throw RequestError("missing argument \"" + std::string(name) + "\" for " + command_);
    return *it;
}

// Looks the argument up again to quote its value, so it is called only once the argument is known
// to exist.
void Request::mistyped(std::string_view name, const char* expected) const {
    throw RequestError("argument \"" + std::string(name) + "\" of " + command_ + " must be " + expected + ", got " +
                       required(name).dump());
}

std::string Request::text(std::string_view name) const {
    const json& v = required(name);
    if (!v.is_string()) mistyped(name, "a text");
    return v.get<std::string>();
}

// Absent is the only case that gives nullopt: an argument written as null is present and throws as
// mistyped.
std::optional<std::string> Request::optionalText(std::string_view name) const {
    if (!has(name)) return std::nullopt;
    return text(name);
}

int Request::integer(std::string_view name) const {
    const json& v = required(name);
    if (!v.is_number_integer()) mistyped(name, "an integer");
    // Unsigned values are compared unsigned, since one above the signed 64-bit range would turn
    // negative if read as signed: 18446744073709551615 would pass as -1. 3.0 never gets here, as
    // it is stored as a floating-point number.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                               : (v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                  v.get<std::int64_t>() > std::numeric_limits<int>::max()))
        mistyped(name, "a 32-bit integer");
    return static_cast<int>(v.get<std::int64_t>());
}

std::optional<int> Request::optionalInteger(std::string_view name) const {
    if (!has(name)) return std::nullopt;
    return integer(name);
}

double Request::number(std::string_view name) const {
    const json& v = required(name);
    if (!v.is_number() || !std::isfinite(v.get<double>())) mistyped(name, "a number");
    return v.get<double>();
}

double Request::number(std::string_view name, double fallback) const { return has(name) ? number(name) : fallback; }

bool Request::flag(std::string_view name) const {
    const json& v = required(name);
    if (!v.is_boolean()) mistyped(name, "true or false");
    return v.get<bool>();
}

const json& Request::value(std::string_view name) const { return required(name); }

// Null means absent, while a JSON null gives a pointer to a null value. The pointer refers into
// this request and must not outlive it.
const json* Request::optionalValue(std::string_view name) const {
    auto it = arguments_.find(name);
    return it == arguments_.end() ? nullptr : &*it;
}

} // namespace app
