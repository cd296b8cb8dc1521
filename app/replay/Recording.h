#pragma once

#include "app/NativeSide.h"
#include "engine/services/InputSource.h"
#include "engine/services/NativeActivity.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace app {

/// What a game was made from, as the first line of a recording keeps it.
struct RecordingHeader {
    /// The front end that played: "sim", "drive" or "play".
    std::string front;
    std::uint64_t seed = 0;
    /// The game's language at the start ("C" or a language code).
    std::string lang;
    NativeSide native = NativeSide::Scripted;
    /// buildVersion() and contentVersion() of the game that recorded.
    std::string build;
    std::string content;
    /// The stored settings at the start, as a save file's entries hold them.
    nlohmann::json settings = nlohmann::json::object();
    /// The front end's own: the scene a sim played, its cap.
    nlohmann::json details = nlohmann::json::object();
};

/// One line of a recording after the header, in the order the game met them.
struct RecordingEntry {
    enum class Kind {
        /// `count` frames of `frameTime` unscaled seconds, each polling `input`.
        Frames,
        /// A request that changed the game between two frames, in the driver's words (docs/driver.md), the
        /// sim's own {"cmd": "hold"}, or the window's canvas size {"cmd": "canvas", "width", "height"}.
        Request,
        /// An answer of the native side, delivered at the start of the next frame.
        Answer,
        /// After the frame that ended simulated second `second`: the hash of the fighters' positions.
        Hash,
    };
    Kind kind = Kind::Frames;
    int count = 0;
    float frameTime = 0.0f;
    engine::InputState input;
    nlohmann::json request;
    engine::NativeAnswer answer;
    int second = 0;
    std::string hash;
};

/// A recording read back whole: see RecordingReader.
struct Recording {
    RecordingHeader header;
    std::vector<RecordingEntry> entries;
    /// Frames in all, as the closing line counts them.
    std::int64_t frames = 0;
};

} // namespace app
