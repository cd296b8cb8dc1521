/*
 * Wraps each text once, when it is added, and then runs down the time of the toasts at the front
 * only, so a waiting one keeps its full time until it moves up.
 */
#include "app/ToastQueue.h"

#include <algorithm>

namespace app {

void ToastQueue::add(const std::string& text, float seconds) {
    std::string wrapped;
    std::size_t lineLength = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        const std::string_view word(text.data() + i, end - i);
        std::size_t characters = 0;
        for (unsigned char c : word) characters += (c & 0xC0) != 0x80;
        // The 1 is the space before the word: 65 characters plus a word of 4 fill the line
        // exactly, a word of 5 starts a new one. A word longer than a line is not split.
        if (lineLength > 0 && lineLength + 1 + characters > kLineCharacters) {
            wrapped += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += characters;
        i = end + 1;
    }
    toasts_.push_back({std::move(wrapped), seconds});
}

void ToastQueue::update(float seconds) {
    const std::size_t shown = std::min(toasts_.size(), kShown);
    for (std::size_t i = 0; i < shown; ++i) toasts_[i].secondsLeft -= seconds;
    // Erasing comes after the countdown, so a toast that moves up now loses no time in this call.
    for (auto it = toasts_.begin(); it != toasts_.end();)
        it = it->secondsLeft <= 0.0f ? toasts_.erase(it) : std::next(it);
}

} // namespace app
