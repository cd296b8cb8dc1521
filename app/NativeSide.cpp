/*
 * Translates between native sides and their names through one table searched both ways, so that
 * reading and writing cannot drift apart.
 */
#include "app/NativeSide.h"

#include <array>
#include <utility>

namespace app {

namespace {
constexpr std::array<std::pair<NativeSide, std::string_view>, 3> kNames{{
    {NativeSide::Scripted, "scripted"},
    {NativeSide::Desktop, "desktop"},
    {NativeSide::None, "none"},
}};
} // namespace

std::optional<NativeSide> parseNativeSide(std::string_view name) {
    // The text must match exactly, so "Desktop" gives nullopt.
    for (const auto& [side, text] : kNames)
        if (text == name) return side;
    return std::nullopt;
}

std::string_view nativeSideName(NativeSide side) {
    for (const auto& [known, text] : kNames)
        if (known == side) return text;
    return "unknown";
}

} // namespace app
