#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// The content's named text sizes, in reference-canvas pixels (content/type-scale.json:
/// {"small": 20, "body": 24, ...}): a text label's `fontSize` is written as one of the names, so every text
/// of the game keeps to one scale. A folder without the file has no names.
class TypeScale {
public:
    /// Reads the folder's type-scale.json; throws ContentError naming the entry that is wrong.
    static TypeScale read(const std::filesystem::path& contentDir);

    std::optional<float> size(std::string_view name) const;
    /// The names, in the file's order, for error messages: "small, body, ...".
    std::string names() const;

private:
    std::vector<std::pair<std::string, float>> sizes_;
};

} // namespace engine
