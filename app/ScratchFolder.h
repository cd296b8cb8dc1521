#pragma once

#include <filesystem>

namespace app {

/// A fresh folder under the system's temporary folder, removed with everything in it at the end: the
/// data folder of a sim run that names none, and of tests.
class ScratchFolder {
public:
    /// Throws std::runtime_error when no folder can be made.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace app
