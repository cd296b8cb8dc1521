/*
 * Appends each call to a list before handing it to the derived class, so one that throws still
 * appears in the next takeCalls, which empties the list.
 */
#include "platform/headless/RecordingNativeActivity.h"

#include <utility>

namespace platform {

void RecordingNativeActivity::call(const std::string& method, const std::string& argument) {
    calls_.push_back({method, argument});
    handle(method, argument);
}

void RecordingNativeActivity::poll(float, const std::function<void(engine::NativeAnswer)>&) {}

std::vector<RecordingNativeActivity::Call> RecordingNativeActivity::takeCalls() { return std::exchange(calls_, {}); }

} // namespace platform
