#pragma once

#include "app/replay/Recording.h"

#include <filesystem>
#include <stdexcept>

namespace app {

/// A recording that cannot be played: unreadable, not a recording, cut short, changed after it was made,
/// or made by another build or on other content. The text says which.
class RecordingRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads a recording that RecordingWriter wrote, checking all of it before anything is played.
class RecordingReader {
public:
    /// Throws RecordingRefused naming the file and the fault: a file that cannot be read, is no recording
    /// or of another format version, stops before its closing line (truncated), does not match its
    /// checksum (changed after it was written), or holds a line that is not one a recording has.
    static Recording read(const std::filesystem::path& file);
};

} // namespace app
