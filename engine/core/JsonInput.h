#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string_view>

namespace engine {

/// JSON text from outside the game that cannot be taken; the text says why.
class JsonInputError : public std::runtime_error {
public:
    enum class Kind {
        Syntax,       ///< not JSON: the text gives line, column and what was read
        TooDeep,      ///< nested beyond JsonInput::kMaxDepth
        NulByte,      ///< a raw NUL byte, which is JSON nowhere
        DuplicateKey, ///< a key written twice in one object
    };
    JsonInputError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

/// Reads JSON that comes from outside the game: driver request lines, the native side's reports, scene
/// files. All of them share one bound on nesting, enforced while reading, before anything walks the value
/// recursively (copying, printing, destroying), so no text can exhaust the stack. Plain JSON readers take a
/// NUL byte for the end of the text and keep the last of a key written twice; both are refused here, so
/// what is read is exactly what was written.
class JsonInput {
public:
    /// Arrays and objects nested deeper than this are refused.
    static constexpr int kMaxDepth = 128;

    /// Throws JsonInputError.
    static nlohmann::json parse(std::string_view text);
    /// As parse, keeping the keys of objects in the order written.
    static nlohmann::ordered_json parseOrdered(std::string_view text);

    /// The member `key` of a text that is a JSON object, even when the rest of it is refused (nested too
    /// deep, keys written twice), so that an answer to a refused request can still be matched with it.
    /// nullopt when the text is not a JSON object, has no such member or has it twice, or when the member
    /// itself is beyond the bounds.
    static std::optional<nlohmann::json> member(std::string_view text, std::string_view key);
};

} // namespace engine
