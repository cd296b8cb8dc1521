/*
 * Frames are held back as a run, while requests, answers and hashes are written at once. A frame
 * equal to the one before only raises the run's count. Any other call first writes the pending
 * run, so the lines keep the order of the calls. All but the closing line goes through line(),
 * which gives the file and the checksum the same characters.
 */
#include "app/replay/RecordingWriter.h"

#include <cstdio>
#include <stdexcept>

namespace app {

namespace {

/// The pointer of one frame as a number: 0 up, 1 held, 2 pressed this frame, 3 released this frame.
int pointerCode(const engine::InputState& input) {
    if (input.pointerDown) return 2;
    if (input.pointerUp) return 3;
    return input.pointerHeld ? 1 : 0;
}

bool sameInput(const engine::InputState& a, const engine::InputState& b) {
    return pointerCode(a) == pointerCode(b) && a.horizontal == b.horizontal && a.vertical == b.vertical;
}

// Stays on one line because the indent is -1; bytes that are not UTF-8 are replaced instead of
// making dump() throw.
std::string dump(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

} // namespace

RecordingWriter::RecordingWriter(const std::filesystem::path& file, const RecordingHeader& header)
    : file_(file), out_(file, std::ios::binary | std::ios::trunc) {
    if (!out_) throw std::runtime_error("cannot write the recording \"" + file.string() + "\"");
    // An ordered_json keeps its keys in the order they are set, so the format and version lead the
    // line; plain json would sort them.
    nlohmann::ordered_json first;
    first["format"] = kFormat;
    first["version"] = kVersion;
    first["front"] = header.front;
    first["seed"] = header.seed;
    first["lang"] = header.lang;
    first["native"] = nativeSideName(header.native);
    first["build"] = header.build;
    first["content"] = header.content;
    first["settings"] = header.settings;
    first["details"] = header.details;
    line(first.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

RecordingWriter::~RecordingWriter() {
    if (closed_) return;
    try {
        close();
    } catch (const std::exception&) {
        // A recording that could not be finished reads as truncated.
    }
}

void RecordingWriter::frame(float frameTime, const engine::InputState& input) {
    ++frames_;
    // A count of 0 means no run is pending, so the first frame is never matched against the
    // default values.
    if (runCount_ > 0 && frameTime == runFrameTime_ && sameInput(input, runInput_)) {
        ++runCount_;
        return;
    }
    flushFrames();
    runCount_ = 1;
    runFrameTime_ = frameTime;
    runInput_ = input;
}

void RecordingWriter::request(const nlohmann::json& request) {
    flushFrames();
    line(dump({{"a", request}}));
}

void RecordingWriter::answer(const engine::NativeAnswer& answer) {
    flushFrames();
    line(dump({{"n", {answer.message, answer.text}}}));
}

void RecordingWriter::hash(int second, std::string_view hash) {
    flushFrames();
    char text[64];
    const int n =
        std::snprintf(text, sizeof text, "{\"h\":[%d,\"%.*s\"]}", second, static_cast<int>(hash.size()), hash.data());
    line(std::string_view(text, static_cast<std::size_t>(n)));
}

void RecordingWriter::close() {
    if (closed_) return;
    flushFrames();
    // Set after the flush, because line() refuses a closed recording, and before the writing, so
    // the destructor does not try again after a failure here.
    closed_ = true;
    // The checksum covers every line before this one.
    char text[96];
    const int n = std::snprintf(text, sizeof text, "{\"end\":%lld,\"checksum\":\"%s\"}\n",
                                static_cast<long long>(frames_), checksum_.hex().c_str());
    out_.write(text, n);
    out_.close();
    // Stream errors stick, so this one test also finds a write that failed earlier.
    if (!out_) throw std::runtime_error("the recording \"" + file_.string() + "\" could not be written whole");
}

void RecordingWriter::flushFrames() {
    if (runCount_ == 0) return;
    // Nine significant digits give back every float exactly.
    char text[128];
    // Three frames of 1/60 s with the pointer held and both axes at 0 give
    // {"f":[3,0.0166666675,0,0,1]}.
    const int n = std::snprintf(text, sizeof text, "{\"f\":[%d,%.9g,%.9g,%.9g,%d]}", runCount_,
                                static_cast<double>(runFrameTime_), static_cast<double>(runInput_.horizontal),
                                static_cast<double>(runInput_.vertical), pointerCode(runInput_));
    runCount_ = 0;
    line(std::string_view(text, static_cast<std::size_t>(n)));
}

void RecordingWriter::line(std::string_view text) {
    if (closed_) throw std::logic_error("the recording is closed");
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    out_.put('\n');
    checksum_.add(text);
    checksum_.add("\n");
}

} // namespace app
