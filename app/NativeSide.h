#pragma once

#include <optional>
#include <string_view>

namespace app {

/// Which native side a game process runs on.
/// - Scripted: every call recorded and succeeds; answers only when the driver posts them.
/// - Desktop: recorded and answered as a phone would (videos, channel request, notices).
/// - None: every call fails, as on a platform without a native side.
enum class NativeSide { Scripted, Desktop, None };

/// "scripted", "desktop" or "none"; nullopt for any other text.
std::optional<NativeSide> parseNativeSide(std::string_view name);
/// The name parseNativeSide reads back.
std::string_view nativeSideName(NativeSide side);

} // namespace app
