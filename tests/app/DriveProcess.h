#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace app_tests {

/// The real dash-arena executable run as a child process, its standard input and output on pipes and
/// its standard error in a file.
class DriveProcess {
public:
    /// Starts DASH_EXECUTABLE with these arguments.
    explicit DriveProcess(const std::vector<std::string>& arguments);
    ~DriveProcess();
    DriveProcess(const DriveProcess&) = delete;
    DriveProcess& operator=(const DriveProcess&) = delete;

    /// Writes one line and reads the answer line.
    std::string exchange(const std::string& line);
    nlohmann::json send(const nlohmann::json& request) { return nlohmann::json::parse(exchange(request.dump())); }
    /// Everything written to standard output until it closes.
    std::string readRest();
    void closeInput();
    /// Waits for the end of the process: its exit status, or -1 when it did not exit normally.
    int wait();
    std::string errorOutput() const;

private:
    /// One line of standard output; throws when it ends first or nothing comes for a long while.
    std::string readLine();
    bool fill();

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffered_;
    std::filesystem::path errorFile_;
    int status_ = -2;
};

} // namespace app_tests
