#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

/// A save that cannot be written or taken; the text names the file and what is wrong with it.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A player's stored progress as one small JSON file that moves between machines:
///
///     {"format": "dash-arena save", "version": 1,
///      "entries": {"Gold": 300, "Level": 1, "Nickname": "Player1234", "Skin0": 1, ...},
///      "checksum": "<FNV-1a 64 of the entries' compact JSON text, 16 hex digits>"}
///
/// The entries are those the game stores, each with its type and the range of values the game writes;
/// "Skin" and "Hat" indices (and "CurSkin", "CurHat") are bounded by the content's wardrobe.
class SaveFile {
public:
    static constexpr char kFormat[] = "dash-arena save";
    static constexpr int kVersion = 1;
    /// A save is a few hundred bytes; anything far beyond that is not one and is not read whole.
    static constexpr std::uintmax_t kMaxBytes = 64 * 1024;

    /// How many skins and hats the content offers.
    struct Wardrobe {
        int skins = 0;
        int hats = 0;
        /// Read from the match manager's template in the content folder; throws SaveError when it cannot be.
        static Wardrobe fromContent(const std::filesystem::path& contentDir);
    };

    /// The file's text for these entries (an object of key to integer or text).
    static std::string write(const nlohmann::json& entries);
    /// The entries of a save's text; throws SaveError naming the first fault (not JSON or cut short, an
    /// unknown member, the wrong version, a checksum that does not match, an unknown key, a value of the
    /// wrong type or outside the game's range). `fileName` is how errors name the file.
    static nlohmann::json read(const std::string& text, const Wardrobe& wardrobe, const std::string& fileName);
    /// Why this entry is not one the game stores, or empty when it is.
    static std::string problem(const std::string& key, const nlohmann::json& value, const Wardrobe& wardrobe);
    /// True for an entry the game stores as a text.
    static bool isText(const std::string& key);
    /// Every key the game stores, for this wardrobe, the fixed ones first.
    static std::vector<std::string> knownKeys(const Wardrobe& wardrobe);

    static std::string checksum(const nlohmann::json& entries);
};

} // namespace app
