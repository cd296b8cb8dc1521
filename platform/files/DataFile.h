#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

/// A file the game writes into its data folder, opened so that a symbolic link in its place is never
/// followed: whatever a link points at is left untouched. Writes go straight to the file descriptor.
class DataFile {
public:
    /// Creates `file`, which must not exist yet: an existing file or a link of that name is refused.
    /// Throws std::system_error naming the file; its code is EEXIST when the name is taken.
    static DataFile createNew(const std::filesystem::path& file);
    /// Creates `file` afresh as a scratch file of ours: a file or link already of that name is removed
    /// first (a link's target is kept), then the file is made as with `createNew`.
    static DataFile replaceScratch(const std::filesystem::path& file);

    DataFile(DataFile&& other) noexcept;
    DataFile& operator=(DataFile&& other) noexcept;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    ~DataFile();

    /// Writes all of `data`; throws std::system_error naming the file when it cannot.
    void write(const void* data, std::size_t size);
    void write(const std::string& text) { write(text.data(), text.size()); }
    /// Closes the file, reporting a failed close (a late write error) as write() does.
    void close();

    const std::filesystem::path& path() const { return path_; }

private:
    DataFile(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}

    std::filesystem::path path_;
    int fd_ = -1;
};

} // namespace platform
