#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Names of scenes and templates: paths of '/'-separated segments inside their folder
/// ("MainMenu", "fighters/base"), so a name can never reach a file outside the content.
class ContentName {
public:
    /// Empty when `name` is a good name, otherwise what is wrong with it ("it has a ...").
    static std::string problem(std::string_view name);
    static bool valid(std::string_view name) { return problem(name).empty(); }
};

} // namespace engine
