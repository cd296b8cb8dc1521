#pragma once

#include <deque>
#include <string>

namespace app {

/// The window's short notices ("toasts"): each shows for its time, the newest at the bottom, at most
/// kShown at once; the older ones wait their turn rather than being dropped.
class ToastQueue {
public:
    static constexpr std::size_t kShown = 3;
    static constexpr float kSeconds = 3.0f;
    /// Longer texts are broken into lines of about this many characters, at spaces.
    static constexpr std::size_t kLineCharacters = 70;

    struct Toast {
        std::string text;
        float secondsLeft;
    };

    /// A new toast, shown after those already waiting; a long text is broken into lines.
    void add(const std::string& text, float seconds = kSeconds);
    /// Lets unscaled time pass for the toasts that show; those whose time is over go.
    void update(float seconds);
    /// The ones showing are the first min(size, kShown).
    const std::deque<Toast>& toasts() const { return toasts_; }

private:
    std::deque<Toast> toasts_;
};

} // namespace app
