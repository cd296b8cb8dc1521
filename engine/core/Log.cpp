/*
 * Keeps the newest written lines and counts the unread ones, which takeNew copies off the tail.
 */
#include "engine/core/Log.h"

#include <iostream>

namespace engine {

void Log::write(std::string line) {
    if (echo_) {
        if (sink_) sink_(line);
        else std::cerr << line << '\n';
    }
    lines_.push_back(std::move(line));
    ++unread_;
    if (lines_.size() > kKept) lines_.pop_front();
    // Keeps takeNew's start iterator inside the deque after an unread line is dropped.
    if (unread_ > lines_.size()) unread_ = lines_.size();
}

std::vector<std::string> Log::takeNew() {
    std::vector<std::string> out(lines_.end() - static_cast<std::ptrdiff_t>(unread_), lines_.end());
    unread_ = 0;
    return out;
}

} // namespace engine
