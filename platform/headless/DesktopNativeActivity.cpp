/*
 * Turns native calls into answers queued with a due time on a clock that only poll moves, so
 * handle itself delivers nothing. cancelVideo rewrites a queued video answer in place, and poll
 * hands over what has come due. Notices and page requests skip the queue and are just kept.
 */
#include "platform/headless/DesktopNativeActivity.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

/// Frame times sum with rounding error (fifty frames of 0.02f fall a hair short of a second); an
/// answer this close to its time is due.
constexpr double kTimeTolerance = 1e-6;

} // namespace

DesktopNativeActivity::DesktopNativeActivity(std::string channelSettings, LogSink log)
    : channelSettings_(std::move(channelSettings)), log_(std::move(log)) {}

void DesktopNativeActivity::handle(const std::string& method, const std::string& argument) {
    if (log_) log_("native call: " + method + " \"" + argument + "\"");
    if (method == "ADShowVideo" || method == "TestADShowVideo") {
        pending_.push_back({clock_ + kVideoSeconds, {"callMsg", "reward:" + argument}});
    } else if (method == "onChannelInfo") {
        pending_.push_back({clock_, {"callChannel", channelSettings_}});
    } else if (method == "ADShowTost") {
        notices_.push_back(argument);
        if (log_) log_("native notice: " + argument);
    } else if (method == "ADShowMoreExciting" || method == "YinSiZhengCe") {
        pageRequests_.push_back(method);
    }
}

std::optional<double> DesktopNativeActivity::videoSecondsLeft() const {
    // Videos all run equally long and the queue keeps call order, so the first "callMsg" is due
    // soonest.
    for (const PendingAnswer& p : pending_)
        if (p.answer.message == "callMsg") return std::max(0.0, p.due - clock_);
    return std::nullopt;
}

bool DesktopNativeActivity::cancelVideo() {
    for (PendingAnswer& p : pending_) {
        if (p.answer.message != "callMsg") continue;
        // Replacing "callMsg" also hides the entry from videoSecondsLeft and from a second
        // cancelVideo.
        p.due = clock_;
        p.answer = {"callFail", "closed"};
        if (log_) log_("native video closed before its end");
        return true;
    }
    return false;
}

void DesktopNativeActivity::poll(float unscaledSeconds, const std::function<void(engine::NativeAnswer)>& deliver) {
    // Checked before the clock moves: a NaN would stay in clock_ and make every later due test
    // false.
    if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0.0f) {
        throw std::invalid_argument("native side polled with an invalid time: " + std::to_string(unscaledSeconds));
    }
    clock_ += unscaledSeconds;
    if (pending_.empty()) return;
    // Take the due answers out first: delivering may lead to new calls.
    std::vector<engine::NativeAnswer> due;
    std::vector<PendingAnswer> waiting;
    for (PendingAnswer& p : pending_) {
        if (p.due <= clock_ + kTimeTolerance) {
            due.push_back(std::move(p.answer));
        } else {
            waiting.push_back(std::move(p));
        }
    }
    // Assigned before delivering, since a call made inside deliver appends to pending_ and would
    // be overwritten afterwards. Even a channel answer queued there, due at once, waits for the
    // next poll.
    pending_ = std::move(waiting);
    for (auto& answer : due) deliver(std::move(answer));
}

} // namespace platform
