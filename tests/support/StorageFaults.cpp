/*
 * Both fault makers share one path: fork, take rights or mounts away in the child, run the body
 * there and send its text back through a pipe. The last helper does not fork; it writes in
 * whichever process calls it, so it belongs inside a body that already runs on the small disk.
 */
#include "tests/support/StorageFaults.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <vector>

namespace storage_faults {

namespace {

/// Runs `body` in a forked child and returns what it wrote back.
std::string inChild(const std::function<std::string()>& body) {
    int channel[2];
    if (pipe(channel) != 0) return "skip: no pipe";
    const pid_t child = fork();
    if (child < 0) return "skip: no fork";
    if (child == 0) {
        close(channel[0]);
        std::string result;
        try {
            result = body();
        } catch (const std::exception& e) { result = std::string("exception: ") + e.what(); }
        // A pipe may take only part of a long text, so the loop goes on from what was sent.
        for (std::size_t sent = 0; sent < result.size();) {
            const ssize_t n = write(channel[1], result.data() + sent, result.size() - sent);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        // Leaves without running the exit handlers and static destructors copied from the test
        // process.
        _exit(0);
    }
    // While the parent held this end open, its read loop would never see the end of the text.
    close(channel[1]);
    std::string result;
    char buffer[4096];
    ssize_t n;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0) result.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    int status = 0;
    // Waiting comes after reading: a child blocked on a full pipe would never exit.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return "exception: the child process died";
    return result;
}

} // namespace

std::string asUnprivileged(const std::function<std::string()>& body) {
    return inChild([&] {
        if (geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            // The user id goes last, since without root the two group calls would fail.
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
                return std::string("skip: cannot become an unprivileged user: ") + std::strerror(errno);
        }
        return body();
    });
}

std::string onSmallDisk(const std::filesystem::path& folder, std::size_t bytes,
                        const std::function<std::string()>& body) {
    return inChild([&] {
        std::filesystem::create_directories(folder);
        const std::string options = "size=" + std::to_string(bytes);
        // The mounts are made private first, so that the tmpfs does not spread to the parent's
        // namespace.
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
            return std::string("skip: cannot mount a small disk: ") + std::strerror(errno);
        return body();
    });
}

void fillDisk(const std::filesystem::path& folder) {
    const int fd = open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    const std::vector<char> block(512, 'x');
    while (write(fd, block.data(), block.size()) > 0) {}
    close(fd);
}

} // namespace storage_faults
