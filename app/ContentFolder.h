#pragma once

#include <filesystem>

namespace app {

/// The game's content folder when --content-dir names none. An installed game keeps it under the
/// installation's data folder, found from where the executable lies (<prefix>/bin/dash-arena and
/// <prefix>/share/dash-arena/content, as installed), so it runs wherever it is installed and never from the source
/// tree; a game run from its build folder has none there and takes the source tree's content.
class ContentFolder {
public:
    static std::filesystem::path defaultPath();
    /// For an executable at `executable`: the installed content beside it when it holds a build list, else
    /// the source tree's.
    static std::filesystem::path forExecutable(const std::filesystem::path& executable);
};

} // namespace app
