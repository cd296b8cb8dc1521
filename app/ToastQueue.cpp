#include "app/ToastQueue.h"

#include <algorithm>

namespace app {

void ToastQueue::add(std::string text, float seconds) { toasts_.push_back({std::move(text), seconds}); }

void ToastQueue::update(float seconds) {
    const std::size_t shown = std::min(toasts_.size(), kShown);
    for (std::size_t i = 0; i < shown; ++i) toasts_[i].secondsLeft -= seconds;
    for (auto it = toasts_.begin(); it != toasts_.end();) it = it->secondsLeft <= 0.0f ? toasts_.erase(it) : std::next(it);
}

} // namespace app
