#include "platform/sdl/ClientSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace platform {

ClientSettings ClientSettings::load(const std::filesystem::path& dataDir, std::string* problem) {
    ClientSettings settings;
    const std::filesystem::path file = dataDir / kFileName;
    std::ifstream in(file, std::ios::binary);
    if (!in) return settings;
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        ClientSettings read;
        if (j.contains("volume")) {
            const double v = j.at("volume").get<double>();
            if (!std::isfinite(v)) throw std::runtime_error("volume is not a number");
            read.volume = std::clamp(static_cast<float>(v), 0.0f, 1.0f);
        }
        if (j.contains("muted")) read.muted = j.at("muted").get<bool>();
        return read;
    } catch (const std::exception& error) {
        if (problem) *problem = "client settings " + file.string() + " ignored: " + error.what();
        return settings;
    }
}

void ClientSettings::save(const std::filesystem::path& dataDir) const {
    const std::filesystem::path file = dataDir / kFileName;
    const std::filesystem::path temporary = dataDir / (std::string(kFileName) + ".new");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"volume", volume}, {"muted", muted}}.dump() << '\n';
        if (!out.flush()) throw std::runtime_error("cannot write the client settings " + temporary.string());
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) throw std::runtime_error("cannot write the client settings " + file.string() + ": " + error.message());
}

} // namespace platform
