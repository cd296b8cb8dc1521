#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace app {

/// The player's data folder when none is given: $XDG_DATA_HOME/dash-arena, or ~/.local/share/dash-arena
/// when XDG_DATA_HOME is unset, empty or not absolute (as the XDG base directory rules say).
class DataFolder {
public:
    /// Reads one environment variable; nullopt when it is not set.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    /// nullopt when neither XDG_DATA_HOME nor HOME gives an absolute folder.
    static std::optional<std::filesystem::path> defaultPath(const Environment& environment = processEnvironment);
    static std::optional<std::string> processEnvironment(const std::string& name);
};

} // namespace app
