/*
 * Reads and writes the client's preferences as one JSON object. Loading fills a separate object
 * and returns it only once every key it looks for has passed, so a bad value never yields a
 * half-read mixture; absent keys keep their defaults. Saving writes a scratch file and renames it
 * over the real one.
 */
#include "platform/sdl/ClientSettings.h"

#include "engine/core/Translations.h"
#include "platform/files/DataFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace {

/// A volume from 0 to 1 under `key`, clamped into that range; left as it is when the key is absent.
void readVolume(const nlohmann::json& j, const char* key, float& volume) {
    if (!j.contains(key)) return;
    const double v = j.at(key).get<double>();
    if (!std::isfinite(v)) throw std::runtime_error(std::string(key) + " is not a number");
    // A stored 1.7 becomes 1 and -0.2 becomes 0; being out of range does not reject the file.
    volume = std::clamp(static_cast<float>(v), 0.0f, 1.0f);
}

} // namespace

ClientSettings ClientSettings::load(const std::filesystem::path& dataDir, std::string* problem) {
    ClientSettings settings;
    const std::filesystem::path file = dataDir / kFileName;
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened is treated like one that does not exist: defaults, with problem
    // left untouched.
    if (!in) return settings;
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        ClientSettings read;
        readVolume(j, "volume", read.volume);
        readVolume(j, "musicVolume", read.musicVolume);
        if (j.contains("muted")) read.muted = j.at("muted").get<bool>();
        if (j.contains("musicMuted")) read.musicMuted = j.at("musicMuted").get<bool>();
        if (j.contains("language")) {
            read.language = j.at("language").get<std::string>();
            if (!engine::Translations::speaks(read.language))
                throw std::runtime_error("language \"" + read.language + "\" is not one the game speaks");
        }
        return read;
    } catch (const std::exception& error) {
        if (problem) *problem = "client settings " + file.string() + " ignored: " + error.what();
        // Nothing was read into settings, so these are the plain defaults even if some keys had
        // already passed.
        return settings;
    }
}

void ClientSettings::save(const std::filesystem::path& dataDir) const {
    const std::filesystem::path file = dataDir / kFileName;
    // Kept in the same directory as the real file, because a rename cannot cross file systems.
    const std::filesystem::path temporary = dataDir / (std::string(kFileName) + ".new");
    try {
        // The scratch file is made afresh, so a link planted under its name is removed, never written through;
        // the rename then replaces the name "client.json" itself, whatever it was.
        DataFile out = DataFile::replaceScratch(temporary);
        nlohmann::json j{
            {"volume", volume}, {"muted", muted}, {"musicVolume", musicVolume}, {"musicMuted", musicMuted}};
        // With no chosen language the key is left out, and the next load then keeps the empty
        // default.
        if (!language.empty()) j["language"] = language;
        out.write(j.dump() + "\n");
        out.close();
    } catch (const std::system_error& error) {
        // Leaving here skips the rename, so the previous client.json stays as it was.
        throw std::runtime_error("cannot write the client settings: " + std::string(error.what()));
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) throw std::runtime_error("cannot write the client settings " + file.string() + ": " + error.message());
}

} // namespace platform
