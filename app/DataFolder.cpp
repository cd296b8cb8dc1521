/*
 * Derives the data folder from environment variables, read through a function the caller can
 * replace to supply its own values.
 */
#include "app/DataFolder.h"

#include <cstdlib>

namespace app {

namespace {

std::optional<std::filesystem::path> absolute(const std::optional<std::string>& value) {
    if (!value || value->empty()) return std::nullopt;
    std::filesystem::path p(*value);
    // A relative value counts as unset, so XDG_DATA_HOME=data falls through to HOME.
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

} // namespace

std::optional<std::filesystem::path> DataFolder::defaultPath(const Environment& environment) {
    if (auto xdg = absolute(environment("XDG_DATA_HOME"))) return *xdg / "dash-arena";
    if (auto home = absolute(environment("HOME"))) return *home / ".local" / "share" / "dash-arena";
    return std::nullopt;
}

std::optional<std::string> DataFolder::processEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // Tested first, because a std::string must not be built from a null pointer.
    if (!value) return std::nullopt;
    return std::string(value);
}

} // namespace app
