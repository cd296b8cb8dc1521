#include "platform/sdl/WindowEvent.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace platform {

std::optional<Key> keyNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Key>, 22> kNames{{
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
        {"f11", Key::F11},
        {"f12", Key::F12},
        {"keypad enter", Key::Enter},
        {"keypad +", Key::Plus},
    }};
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [n, key] : kNames)
        if (n == lower) return key;
    return std::nullopt;
}

} // namespace platform
