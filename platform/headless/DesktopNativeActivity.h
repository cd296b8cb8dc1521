#pragma once

#include "platform/headless/RecordingNativeActivity.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// A desktop stand-in for a phone's native side. Every call is recorded, logged and succeeds, and is
/// answered as the phone would:
/// - a video request ("ADShowVideo", "TestADShowVideo") gets "callMsg" with "reward:<argument>" once
///   kVideoSeconds of unscaled time have passed in poll after the call;
/// - the channel request ("onChannelInfo") gets "callChannel" with the channel settings text, at the next
/// poll;
/// - a notice ("ADShowTost") is kept in notices() for the window to show, and logged;
/// - any other method does nothing.
class DesktopNativeActivity : public RecordingNativeActivity {
public:
    static constexpr double kVideoSeconds = 1.0;
    using LogSink = std::function<void(std::string)>;

    /// `channelSettings` is the text of the content's desktop channel file, passed on as it is; `log` gets
    /// one line per call and one more per notice (may be empty for none).
    DesktopNativeActivity(std::string channelSettings, LogSink log);

    /// Throws std::invalid_argument for a negative or non-finite time.
    void poll(float unscaledSeconds, const std::function<void(engine::NativeAnswer)>& deliver) override;

    /// Every notice shown so far, oldest first.
    const std::vector<std::string>& notices() const { return notices_; }
    /// The more-games ("ADShowMoreExciting") and privacy ("YinSiZhengCe") requests so far, by method
    /// name, oldest first: the phone opens a page for them, the window shows a notice.
    const std::vector<std::string>& pageRequests() const { return pageRequests_; }

    /// Unscaled seconds until the oldest video that is playing answers; nullopt when none is playing.
    std::optional<double> videoSecondsLeft() const;
    /// The person closes the oldest playing video before its end: it answers "callFail" at the next poll
    /// instead of its reward. False when no video is playing.
    bool cancelVideo();

protected:
    void handle(const std::string& method, const std::string& argument) override;

private:
    struct PendingAnswer {
        double due;
        engine::NativeAnswer answer;
    };

    std::string channelSettings_;
    LogSink log_;
    std::vector<std::string> notices_;
    std::vector<std::string> pageRequests_;
    std::vector<PendingAnswer> pending_;
    double clock_ = 0.0; ///< unscaled seconds polled so far
};

} // namespace platform
