/*
 * Locates the game's content by looking for an installed copy relative to the running executable,
 * with a path fixed at build time as the fallback.
 */
#include "app/ContentFolder.h"

#include <system_error>

namespace app {

std::filesystem::path ContentFolder::defaultPath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(DASH_CONTENT_DIR) : forExecutable(self);
}

std::filesystem::path ContentFolder::forExecutable(const std::filesystem::path& executable) {
    // Two levels up from /usr/bin/dash-arena is /usr, and the installed folder is joined to that.
    const std::filesystem::path installed = executable.parent_path().parent_path() / DASH_INSTALLED_CONTENT_DIR;
    std::error_code error;
    // With an error code passed, a failing lookup counts as not installed and does not throw.
    if (std::filesystem::is_regular_file(installed / "build.json", error)) return installed;
    return DASH_CONTENT_DIR;
}

} // namespace app
