#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The log of a world: every line goes to standard error and is kept for tests and the driver.
class Log {
public:
    void write(std::string line);
    const std::deque<std::string>& lines() const { return lines_; }
    /// The lines written since the last call.
    std::vector<std::string> takeNew();
    void setEcho(bool echo) { echo_ = echo; }
    /// Takes the echoed lines instead of standard error (a front end that keeps its own line on the
    /// terminal clears it first); an empty one gives them back to standard error.
    void setEchoSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

private:
    static constexpr std::size_t kKept = 10000;
    std::deque<std::string> lines_;
    std::size_t unread_ = 0;
    bool echo_ = true;
    std::function<void(const std::string&)> sink_;
};

} // namespace engine
