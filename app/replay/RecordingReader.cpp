/*
 * Loads a recording whole and checks it from the outside in before returning anything. The first
 * line must show the right format and version, the last must be a complete closing line, and its
 * checksum must match all the bytes before it; only then are the header and the entries decoded.
 * The helpers throw plain errors about a single line, and read rethrows them as RecordingRefused
 * with the file's name and, for entries, the line number. Last, the frames are added up and
 * compared with the closing line's count.
 */
#include "app/replay/RecordingReader.h"

#include "app/Fnv1a.h"
#include "app/replay/RecordingWriter.h"

#include <fstream>
#include <sstream>
#include <string_view>

namespace app {

using nlohmann::json;

namespace {

/// What a frame line's pointer number says (RecordingWriter's pointer code).
engine::InputState pointerState(int code) {
    // Code 2 is the frame of the press, so it sets both down and held; 1 sets held alone, 3 sets
    // up alone, and 0 sets none.
    engine::InputState input;
    input.pointerDown = code == 2;
    input.pointerUp = code == 3;
    input.pointerHeld = code == 1 || code == 2;
    return input;
}

/// Reads one line after the header; throws std::runtime_error saying what is wrong with it.
RecordingEntry entryOf(const json& j) {
    // Text that is not JSON arrives as a discarded value, which is no object, and is refused here
    // too. Exactly one member is required, so begin() below is that member.
    if (!j.is_object() || j.size() != 1) throw std::runtime_error("not an entry of a recording");
    RecordingEntry e;
    const auto only = j.begin();
    const std::string& key = only.key();
    const json& value = only.value();
    if (key == "f") {
        // Types are tested before the values are read, and the || chain stops at the first
        // failure. [60, 0.02, 0, 1, 2] passes: 60 frames of 0.02 s with the vertical axis at 1 and
        // the pointer pressed.
        if (!value.is_array() || value.size() != 5 || !value[0].is_number_integer() || value[0].get<int>() < 1 ||
            !value[1].is_number() || !value[2].is_number() || !value[3].is_number() || !value[4].is_number_integer() ||
            value[4].get<int>() < 0 || value[4].get<int>() > 3)
            throw std::runtime_error("a frame line needs [count, frame time, horizontal, vertical, pointer 0-3]");
        e.kind = RecordingEntry::Kind::Frames;
        e.count = value[0].get<int>();
        e.frameTime = value[1].get<float>();
        e.input = pointerState(value[4].get<int>());
        e.input.horizontal = value[2].get<float>();
        e.input.vertical = value[3].get<float>();
        // Written as negated comparisons so that NaN, which fails every comparison, is refused as
        // well.
        if (!(e.frameTime >= 0.0f && e.frameTime <= 10.0f) || !(e.input.horizontal >= -1.0f) ||
            !(e.input.horizontal <= 1.0f) || !(e.input.vertical >= -1.0f) || !(e.input.vertical <= 1.0f))
            throw std::runtime_error("a frame time outside [0, 10] or an axis outside [-1, 1]");
    } else if (key == "a") {
        // Only "cmd" is checked; the rest of the request is kept as it stands.
        if (!value.is_object() || !value.contains("cmd") || !value["cmd"].is_string())
            throw std::runtime_error("a request line needs an object with a text \"cmd\"");
        e.kind = RecordingEntry::Kind::Request;
        e.request = value;
    } else if (key == "n") {
        if (!value.is_array() || value.size() != 2 || !value[0].is_string() || !value[1].is_string())
            throw std::runtime_error("an answer line needs [message, text]");
        e.kind = RecordingEntry::Kind::Answer;
        e.answer = {value[0].get<std::string>(), value[1].get<std::string>()};
    } else if (key == "h") {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_string())
            throw std::runtime_error("a hash line needs [second, hash]");
        e.kind = RecordingEntry::Kind::Hash;
        e.second = value[0].get<int>();
        e.hash = value[1].get<std::string>();
    } else {
        throw std::runtime_error("no entry of a recording is called \"" + key + "\"");
    }
    return e;
}

// A missing key makes at() throw and a wrong type makes get() throw, so each field here is
// required; read reports either as a bad header.
RecordingHeader headerOf(const json& j) {
    RecordingHeader h;
    h.front = j.at("front").get<std::string>();
    h.seed = j.at("seed").get<std::uint64_t>();
    h.lang = j.at("lang").get<std::string>();
    const auto side = parseNativeSide(j.at("native").get<std::string>());
    if (!side) throw std::runtime_error("native side \"" + j.at("native").get<std::string>() + "\" is none");
    h.native = *side;
    h.build = j.at("build").get<std::string>();
    h.content = j.at("content").get<std::string>();
    h.settings = j.at("settings");
    h.details = j.at("details");
    if (!h.settings.is_object() || !h.details.is_object()) throw std::runtime_error("settings and details are objects");
    return h;
}

// With exceptions off, malformed text gives a discarded value, which fails the callers'
// is_object() checks. Broken JSON thus takes the same path as JSON of the wrong shape.
json parseLine(std::string_view text) { return json::parse(text.begin(), text.end(), nullptr, false); }

} // namespace

Recording RecordingReader::read(const std::filesystem::path& file) {
    const std::string name = "\"" + file.string() + "\"";
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecordingRefused("cannot read the recording " + name);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string bytes = std::move(text).str();

    // Without a line break this is npos and the first line is the whole text; such a file is
    // refused below for lacking a closing line, so firstEnd is a real position once the entries
    // are read.
    const std::size_t firstEnd = bytes.find('\n');
    const json first = parseLine(std::string_view(bytes).substr(0, firstEnd));
    // A missing key yields null, which equals neither constant, so it is refused like a wrong
    // value.
    if (!first.is_object() || first.value("format", json()) != RecordingWriter::kFormat)
        throw RecordingRefused(name + " is not a dash-arena recording");
    // Checked ahead of the closing line and checksum, so a recording of another version is named
    // as that and not as damaged.
    if (first.value("version", json()) != RecordingWriter::kVersion)
        throw RecordingRefused(name + " is a recording of format version " + first.value("version", json()).dump() +
                               "; this game reads version " + std::to_string(RecordingWriter::kVersion));

    // The closing line: the last one, ended by its line break.
    const bool ended = !bytes.empty() && bytes.back() == '\n';
    // Searching from size - 2 skips the final line break. In "A\nB\n" it finds the break at 1, so
    // the last line starts at 2. With a single line rfind gives npos, and adding 1 wraps to 0,
    // which the next line treats as having no closing line.
    const std::size_t lastStart = ended ? bytes.rfind('\n', bytes.size() - 2) + 1 : std::string::npos;
    const json last = ended && lastStart > 0 ? parseLine(std::string_view(bytes).substr(lastStart)) : json();
    if (!last.is_object() || !last.contains("end") || !last["end"].is_number_integer() || !last.contains("checksum") ||
        !last["checksum"].is_string())
        throw RecordingRefused(name + " is truncated: it stops before its closing line (the recording was cut "
                                      "short, or the game that made it did not end)");
    Fnv1a checksum;
    // Covers the header and all entries with their line breaks, but not the closing line, which
    // holds the sum itself.
    checksum.add(std::string_view(bytes).substr(0, lastStart));
    if (last["checksum"] != checksum.hex())
        throw RecordingRefused(name + " does not match its checksum: it was changed or damaged after it was recorded");

    Recording recording;
    try {
        recording.header = headerOf(first);
    } catch (const std::exception& error) {
        throw RecordingRefused(name + " has a header that is not a recording's: " + error.what());
    }
    std::int64_t frames = 0;
    int lineNumber = 1;
    // The byte before lastStart is a line break, so find always succeeds inside this range. A
    // recording with no entries has firstEnd + 1 equal to lastStart and skips the loop.
    for (std::size_t at = firstEnd + 1; at < lastStart;) {
        const std::size_t end = bytes.find('\n', at);
        ++lineNumber;
        try {
            recording.entries.push_back(entryOf(parseLine(std::string_view(bytes).substr(at, end - at))));
        } catch (const std::exception& error) {
            throw RecordingRefused("line " + std::to_string(lineNumber) + " of " + name + ": " + error.what());
        }
        // One line can stand for many frames, so the counts are added and not the lines: entries
        // of 60 and 30 must meet a closing count of 90.
        if (recording.entries.back().kind == RecordingEntry::Kind::Frames) frames += recording.entries.back().count;
        at = end + 1;
    }
    recording.frames = last["end"].get<std::int64_t>();
    if (frames != recording.frames)
        throw RecordingRefused(name + " holds " + std::to_string(frames) + " frames, but its closing line counts " +
                               std::to_string(recording.frames));
    return recording;
}

} // namespace app
