#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// One driver request, {"cmd": NAME, "id": ..., arguments...}, with typed access to its arguments.
/// Every accessor throws RequestError naming the argument when it is missing or of the wrong type.
class Request {
public:
    /// Throws RequestError when the line is not JSON, not an object, or has no text "cmd", and when it is
    /// read from outside as no JSON is (engine::JsonInput): nested too deep, a NUL byte, a key written twice.
    /// The id, when present, is kept even then (see idOf).
    static Request parse(std::string_view line);
    /// The "id" of a line when it is a JSON object that has it once, however the rest of the line is refused.
    static std::optional<nlohmann::json> idOf(std::string_view line);

    const std::string& command() const { return command_; }
    const std::optional<nlohmann::json>& id() const { return id_; }
    /// The request as one JSON object again, without its id: what a recording keeps of it.
    nlohmann::json withoutId() const;

    /// Throws for any argument not in `names`.
    void allowOnly(const std::vector<std::string_view>& names) const;
    bool has(std::string_view name) const;

    std::string text(std::string_view name) const;
    std::optional<std::string> optionalText(std::string_view name) const;
    int integer(std::string_view name) const;
    std::optional<int> optionalInteger(std::string_view name) const;
    /// Any finite JSON number.
    double number(std::string_view name) const;
    double number(std::string_view name, double fallback) const;
    bool flag(std::string_view name) const;
    /// The argument as JSON, whatever it holds.
    const nlohmann::json& value(std::string_view name) const;
    const nlohmann::json* optionalValue(std::string_view name) const;

private:
    Request(std::string command, std::optional<nlohmann::json> id, nlohmann::json arguments);
    const nlohmann::json& required(std::string_view name) const;
    [[noreturn]] void mistyped(std::string_view name, const char* expected) const;

    std::string command_;
    std::optional<nlohmann::json> id_;
    nlohmann::json arguments_;
};

} // namespace app
