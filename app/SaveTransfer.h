#pragma once

#include "app/SaveFile.h"

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace platform {
class SqliteSettingsStore;
}

namespace app {

/// `dash-arena save export|import`: a data folder's stored progress to a save file and back.
class SaveTransfer {
public:
    SaveTransfer(std::filesystem::path dataDir, SaveFile::Wardrobe wardrobe)
        : dataDir_(std::move(dataDir)), wardrobe_(wardrobe) {}

    /// Writes the stored progress to `file`, which must not exist yet; returns how many entries it holds.
    /// Stored keys the game does not use are left out, each named on `notes`. Throws SaveError.
    int exportTo(const std::filesystem::path& file, std::ostream& notes);

    /// The stored progress as a save file's entries; throws engine::SettingsError when the settings cannot be read.
    nlohmann::json currentEntries() const;

    struct Imported {
        int entries = 0;
        /// Where the progress it replaced was saved; nullopt when the folder held none.
        std::optional<std::filesystem::path> backup;
    };
    /// Takes the save in `file` after checking all of it. Over existing progress only with `replace`: the
    /// progress is first saved beside the settings ("settings-before-import-<UTC time>.json"), then the store
    /// holds exactly the file's entries, in one step. Any fault throws SaveError and changes nothing.
    Imported importFrom(const std::filesystem::path& file, bool replace);
    /// As importFrom, for entries already checked (SaveFile::problem finds none).
    Imported importEntries(const nlohmann::json& entries, bool replace);

private:
    std::filesystem::path settingsFile() const { return dataDir_ / "settings.db"; }
    /// The game's entries as stored, for a save file.
    nlohmann::json storedEntries(platform::SqliteSettingsStore& store, std::ostream* notes) const;
    /// Writes a save of `entries` as a new file; false when the name is taken.
    static bool writeNew(const std::filesystem::path& file, const nlohmann::json& entries);
    std::filesystem::path writeBackup(const nlohmann::json& entries) const;

    std::filesystem::path dataDir_;
    SaveFile::Wardrobe wardrobe_;
};

} // namespace app
