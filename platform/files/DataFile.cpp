#include "platform/files/DataFile.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

[[noreturn]] void fail(int code, const std::string& what, const std::filesystem::path& file) {
    throw std::system_error(code, std::generic_category(), what + " " + file.string());
}

} // namespace

DataFile DataFile::createNew(const std::filesystem::path& file) {
    // O_EXCL makes the create refuse any name already taken, a link included, without looking through it;
    // O_NOFOLLOW says the same for systems that would not.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) fail(errno, "cannot create", file);
    return DataFile(file, fd);
}

DataFile DataFile::replaceScratch(const std::filesystem::path& file) {
    // unlink removes a link itself, never its target; a folder of that name stays and the create fails.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT && errno != EISDIR && errno != EPERM)
        fail(errno, "cannot remove the old", file);
    return createNew(file);
}

DataFile::DataFile(DataFile&& other) noexcept : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

DataFile& DataFile::operator=(DataFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFile::~DataFile() {
    if (fd_ >= 0) ::close(fd_);
}

void DataFile::write(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd_, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            fail(errno, "cannot write", path_);
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void DataFile::close() {
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && ::close(fd) != 0) fail(errno, "cannot write", path_);
}

} // namespace platform
