#pragma once

#include <filesystem>
#include <string>

namespace platform {

/// The window's own settings, kept in a small JSON file beside the stored settings
/// (<data-dir>/client.json): {"volume": 0.8, "muted": false, "musicVolume": 0.5, "musicMuted": false,
/// "language": "fr"}. They belong to this
/// computer's client, not to the game's progress.
class ClientSettings {
public:
    static constexpr const char* kFileName = "client.json";

    float volume = 0.8f; ///< 0 to 1
    bool muted = false;
    float musicVolume = 0.5f; ///< 0 to 1, the music's own beside the sounds'
    bool musicMuted = false;
    /// The language the player chose in the menu ("C" or a language the game speaks); empty: the system's.
    std::string language;

    /// The settings in `dataDir`; defaults when there is no file. A file that cannot be read as settings
    /// gives the defaults too, with the reason in `problem` (the file is left for the next save to replace).
    static ClientSettings load(const std::filesystem::path& dataDir, std::string* problem = nullptr);
    /// Writes the file whole (through a temporary file, so a crash never leaves half of one).
    /// Throws std::runtime_error naming the file when it cannot be written.
    void save(const std::filesystem::path& dataDir) const;
};

} // namespace platform
