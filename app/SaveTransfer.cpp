/*
 * Moves stored progress between a data folder's settings database and a save file. Export collects
 * the stored entries the game knows and puts them in a newly created file. Import checks the file
 * first, backs up whatever the store holds, then swaps the contents within one settings step.
 * Export and backup share the same key filter and the same create-only writer, so neither
 * overwrites an existing file.
 */
#include "app/SaveTransfer.h"

#include "engine/services/SettingsStore.h"
#include "platform/files/DataFile.h"
#include "platform/sqlite/SqliteSettingsStore.h"

#include <cerrno>
#include <ctime>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <system_error>

namespace app {

namespace {

// Sixteen characters without colons or spaces, so the text suits a file name. It is only exact to
// the second; writeBackup() numbers the names that collide.
std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::string readSave(const std::filesystem::path& file) {
    // The overloads taking an error code don't throw filesystem_error, so these failures reach the
    // caller as SaveError.
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) throw SaveError("save file \"" + file.string() + "\" does not exist");
    if (!std::filesystem::is_regular_file(status)) throw SaveError("save file \"" + file.string() + "\" is not a file");
    const auto size = std::filesystem::file_size(file, error);
    // Checked before reading, so an oversized file is refused without being loaded into memory.
    if (!error && size > SaveFile::kMaxBytes)
        throw SaveError("save file \"" + file.string() + "\" has " + std::to_string(size) +
                        " bytes, far more than a save (at most " + std::to_string(SaveFile::kMaxBytes) + ")");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open leaves the stream failed without end-of-file and is caught here. An empty file
    // passes and yields an empty string.
    if (!in && !in.eof()) throw SaveError("save file \"" + file.string() + "\" cannot be read");
    return text.str();
}

} // namespace

nlohmann::json SaveTransfer::storedEntries(platform::SqliteSettingsStore& store, std::ostream* notes) const {
    const std::vector<std::string> known = SaveFile::knownKeys(wardrobe_);
    const std::set<std::string> knownSet(known.begin(), known.end());
    nlohmann::json entries = nlohmann::json::object();
    for (const std::string& key : store.keys()) {
        if (knownSet.count(key) == 0) {
            if (notes) *notes << "left out \"" << key << "\", which the game does not use\n";
            continue;
        }
        // The key decides the JSON type, string or integer, and importEntries() later picks
        // setText() or setInt() from that type alone.
        if (SaveFile::isText(key)) entries[key] = store.getText(key);
        else entries[key] = store.getInt(key);
    }
    return entries;
}

bool SaveTransfer::writeNew(const std::filesystem::path& file, const nlohmann::json& entries) {
    std::optional<platform::DataFile> out;
    try {
        out.emplace(platform::DataFile::createNew(file));
    } catch (const std::system_error& error) {
        // A taken name is an ordinary answer: exportTo() turns it into an error, writeBackup()
        // tries the next name.
        if (error.code().value() == EEXIST) return false;
        throw SaveError(error.what());
    }
    // Kept apart from the creation above, so that the removal only ever hits a file this call
    // made. Closing belongs inside, as an error there must also discard the file.
    try {
        out->write(SaveFile::write(entries));
        out->close();
    } catch (const std::system_error& error) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored); // a save cut short is no save
        throw SaveError(error.what());
    }
    return true;
}

std::filesystem::path SaveTransfer::writeBackup(const nlohmann::json& entries) const {
    const std::string base = "settings-before-import-" + utcStamp();
    for (int n = 1; n <= 100; ++n) {
        // The first try has no suffix: with base.json and base-2.json taken, the third try gives
        // base-3.json.
        const std::filesystem::path file = dataDir_ / (base + (n == 1 ? "" : "-" + std::to_string(n)) + ".json");
        if (writeNew(file, entries)) return file;
    }
    throw SaveError("cannot name a backup of the progress in \"" + dataDir_.string() + "\": every name is taken");
}

int SaveTransfer::exportTo(const std::filesystem::path& file, std::ostream& notes) {
    if (!std::filesystem::exists(settingsFile()))
        throw SaveError("no stored progress in \"" + dataDir_.string() + "\" (no settings.db there)");
    platform::SqliteSettingsStore store(settingsFile());
    // Read before the file is created, so a failing read leaves no file behind.
    const nlohmann::json entries = storedEntries(store, &notes);
    if (!writeNew(file, entries))
        throw SaveError("\"" + file.string() + "\" already exists: choose another name or remove it first");
    return static_cast<int>(entries.size());
}

nlohmann::json SaveTransfer::currentEntries() const {
    platform::SqliteSettingsStore store(settingsFile());
    return storedEntries(store, nullptr);
}

SaveTransfer::Imported SaveTransfer::importFrom(const std::filesystem::path& file, bool replace) {
    return importEntries(SaveFile::read(readSave(file), wardrobe_, file.string()), replace);
}

SaveTransfer::Imported SaveTransfer::importEntries(const nlohmann::json& entries, bool replace) {
    std::filesystem::create_directories(dataDir_);
    platform::SqliteSettingsStore store(settingsFile());
    // Asked before the backup, so a store that cannot be written leaves no backup file either.
    if (!store.writeProblem().empty())
        throw SaveError("the progress in \"" + dataDir_.string() + "\" cannot be written: " + store.writeProblem());
    Imported imported;
    imported.entries = static_cast<int>(entries.size());
    // Any stored key counts as progress here, even one the game does not use.
    if (!store.keys().empty()) {
        if (!replace)
            throw SaveError("\"" + dataDir_.string() +
                            "\" already holds a player's progress: give --replace to replace it (it is kept as a "
                            "backup beside the settings)");
        // Must come before clear(): if the backup fails, the exception leaves the store untouched.
        imported.backup = writeBackup(storedEntries(store, nullptr));
    }
    engine::SettingsStep step(store);
    // Without clearing, keys absent from the save would survive and the result would be a mix of
    // both.
    store.clear();
    for (const auto& [key, value] : entries.items()) {
        if (value.is_string()) store.setText(key, value.get<std::string>());
        else store.setInt(key, value.get<int>());
    }
    step.commit();
    return imported;
}

} // namespace app
