/*
 * Runs the executable as a child process and talks to it line by line. The constructor forks it
 * with pipes on standard input and output; exchange() writes a line, and readLine() takes the
 * answer from buffered_, which fill() tops up from the pipe. Standard error goes to a file, so the
 * child cannot block on a pipe nobody is reading. A status_ of -2 means the child has not been
 * waited for; wait() stores the result, so it is collected once and the destructor knows whether
 * to kill.
 */
#include "DriveProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace app_tests {

namespace {

// Long enough for any request of these tests on a loaded machine; only there so a broken driver fails
// the test instead of hanging it.
constexpr int kPatienceMs = 60'000;

} // namespace

DriveProcess::DriveProcess(const std::vector<std::string>& arguments) {
    // A writable array, because mkstemp replaces the X characters in place with the name it chose.
    char pattern[] = "/tmp/dash-drive-stderr-XXXXXX";
    const int errorFd = mkstemp(pattern);
    if (errorFd < 0) throw std::runtime_error("cannot make the standard error file");
    errorFile_ = pattern;
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("cannot make pipes");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot fork");
    if (pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(errorFd, STDERR_FILENO);
        // The child must drop its copy of in[1] above all: while it held that end open, it would
        // never see the end of its own input.
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        close(errorFd);
        std::vector<char*> argv;
        std::string program = DASH_EXECUTABLE;
        argv.push_back(program.data());
        // execv wants pointers to non-const characters, so the arguments are copied, and copies
        // must stay alive until the call.
        std::vector<std::string> copies = arguments;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and stream buffers inherited
        // from the test process.
        _exit(127);
    }
    close(in[0]);
    // If the parent kept this end, reading would not reach the end of output after the child
    // exits.
    close(out[1]);
    close(errorFd);
    toChild_ = in[1];
    fromChild_ = out[0];
    // A child that dies must not kill the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
}

DriveProcess::~DriveProcess() {
    closeInput();
    if (fromChild_ >= 0) close(fromChild_);
    if (status_ == -2 && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove(errorFile_, ignored);
}

std::string DriveProcess::exchange(const std::string& line) {
    const std::string data = line + "\n";
    std::size_t written = 0;
    while (written < data.size()) {
        // A pipe may accept only part of the data, so the loop carries on from what has been
        // written.
        const ssize_t n = write(toChild_, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("the driver's input is closed");
        written += static_cast<std::size_t>(n);
    }
    return readLine();
}

bool DriveProcess::fill() {
    // The time limit applies to each wait for data, not to a whole answer.
    pollfd p{fromChild_, POLLIN, 0};
    const int ready = poll(&p, 1, kPatienceMs);
    if (ready == 0) throw std::runtime_error("no answer from the driver");
    char chunk[4096];
    const ssize_t n = read(fromChild_, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffered_.append(chunk, static_cast<std::size_t>(n));
    return true;
}

std::string DriveProcess::readLine() {
    std::size_t end;
    // A chunk can end in the middle of a line or hold several; what follows the newline stays
    // buffered for the next call.
    while ((end = buffered_.find('\n')) == std::string::npos)
        if (!fill()) throw std::runtime_error("the driver's output ended; stderr:\n" + errorOutput());
    std::string line = buffered_.substr(0, end);
    buffered_.erase(0, end + 1);
    return line;
}

std::string DriveProcess::readRest() {
    while (fill()) {}
    return std::exchange(buffered_, {});
}

void DriveProcess::closeInput() {
    if (toChild_ >= 0) close(toChild_);
    // Makes a second call harmless, such as the destructor's after a test has closed the input
    // itself.
    toChild_ = -1;
}

int DriveProcess::wait() {
    if (status_ == -2) {
        int raw = 0;
        waitpid(pid_, &raw, 0);
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    return status_;
}

std::string DriveProcess::errorOutput() const {
    std::ifstream in(errorFile_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace app_tests
