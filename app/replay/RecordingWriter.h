#pragma once

#include "app/Fnv1a.h"
#include "app/replay/Recording.h"

#include <filesystem>
#include <fstream>
#include <string_view>

namespace app {

/// Writes a recording as JSON lines (docs/replay.md): the header, then frames, requests, native answers
/// and hashes as they come, and a closing line with the frame count and a checksum of every line before
/// it. Runs of frames with the same frame time and input are one line, so a 90-second match takes a few
/// hundred kilobytes at most. Writing a frame allocates nothing.
class RecordingWriter {
public:
    /// Creates (or replaces) the file and writes the header. Throws std::runtime_error naming the file
    /// when it cannot be written.
    RecordingWriter(const std::filesystem::path& file, const RecordingHeader& header);
    /// Closes the recording when close() was not called.
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    void frame(float frameTime, const engine::InputState& input);
    void request(const nlohmann::json& request);
    void answer(const engine::NativeAnswer& answer);
    void hash(int second, std::string_view hash);
    /// Writes the closing line; nothing can be added after it. Throws std::runtime_error when the file
    /// could not be written whole.
    void close();

    static constexpr std::string_view kFormat = "dash-arena recording";
    static constexpr int kVersion = 1;

private:
    void flushFrames();
    void line(std::string_view text);

    std::filesystem::path file_;
    std::ofstream out_;
    Fnv1a checksum_;
    std::int64_t frames_ = 0;
    int runCount_ = 0;
    float runFrameTime_ = 0.0f;
    engine::InputState runInput_;
    bool closed_ = false;
};

} // namespace app
