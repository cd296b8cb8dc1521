/*
 * Forwards each poll to the side underneath and, while a listener is set, wraps the delivery so
 * the listener hears each answer too.
 */
#include "app/replay/AnswerTap.h"

namespace app {

void AnswerTap::poll(float unscaledSeconds, const std::function<void(engine::NativeAnswer)>& deliver) {
    if (!listener_) {
        side_->poll(unscaledSeconds, deliver);
        return;
    }
    side_->poll(unscaledSeconds, [&](engine::NativeAnswer answer) {
        // Must come before the delivery, which moves the answer away.
        listener_(answer);
        deliver(std::move(answer));
    });
}

} // namespace app
