#pragma once

#include "app/NativeSide.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

/// What one game process state is made from.
struct SessionOptions {
    /// Where the stored settings live (settings.db inside); created when missing.
    std::filesystem::path dataDir;
    std::uint64_t seed = 0;
    NativeSide native = NativeSide::Scripted;
    /// A language code forced instead of the environment's; empty: from the environment.
    std::string lang;
    /// The content folder: build.json, scenes/, templates/, native/desktop-channel.json.
    std::filesystem::path contentDir;
};

} // namespace app
