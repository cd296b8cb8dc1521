/*
 * Turns written names of keys and controller buttons into enum values. Each public lookup owns a
 * constant table and hands it to one shared helper, which lower-cases the name and scans for an
 * exact match, so unknown names give nullopt.
 */
#include "platform/sdl/WindowEvent.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace platform {

namespace {

/// The value of a name in a table of lower-case names, the name read in any letter case.
template <class T, std::size_t N>
std::optional<T> named(const std::array<std::pair<std::string_view, T>, N>& table, std::string_view name) {
    // Only the input is lowered, so a table entry with a capital letter could never match.
    // "Escape" becomes "escape" and finds Key::Escape.
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [n, value] : table)
        if (n == lower) return value;
    return std::nullopt;
}

} // namespace

std::optional<ControllerButton> controllerButtonNamed(std::string_view name) {
    // Kept apart from the key table because names overlap: "a" is button A here but Key::Left
    // there.
    static constexpr std::array<std::pair<std::string_view, ControllerButton>, 7> kNames{{
        {"a", ControllerButton::A},
        {"b", ControllerButton::B},
        {"start", ControllerButton::Start},
        {"up", ControllerButton::Up},
        {"down", ControllerButton::Down},
        {"left", ControllerButton::Left},
        {"right", ControllerButton::Right},
    }};
    return named(kNames, name);
}

std::optional<Key> keyNamed(std::string_view name) {
    // Several names may share one key, as "w" and "up" do. The array size must equal the number of
    // entries: a larger one would leave blank names at the end, and an empty input would then
    // match Key::Up.
    static constexpr std::array<std::pair<std::string_view, Key>, 25> kNames{{
        {"up", Key::Up},
        {"w", Key::Up},
        {"down", Key::Down},
        {"s", Key::Down},
        {"left", Key::Left},
        {"a", Key::Left},
        {"right", Key::Right},
        {"d", Key::Right},
        {"space", Key::Space},
        {"return", Key::Enter},
        {"enter", Key::Enter},
        {"escape", Key::Escape},
        {"backspace", Key::Backspace},
        {"tab", Key::Tab},
        {"m", Key::M},
        {"+", Key::Plus},
        {"=", Key::Plus},
        {"-", Key::Minus},
        {"n", Key::N},
        {"[", Key::LeftBracket},
        {"]", Key::RightBracket},
        {"f11", Key::F11},
        {"f12", Key::F12},
        {"keypad enter", Key::Enter},
        {"keypad +", Key::Plus},
    }};
    return named(kNames, name);
}

} // namespace platform
