#pragma once

#include "engine/services/NativeActivity.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

/// A native side that records every call; told to fail, it throws after recording, as a platform without
/// the method would.
class NativeCallRecorder : public engine::NativeActivity {
public:
    struct Call {
        std::string method;
        std::string argument;
        friend bool operator==(const Call&, const Call&) = default;
    };

    std::vector<Call> calls;
    bool failing = false;
    /// Runs inside every call, before it fails or returns.
    std::function<void()> onCall;

    void call(const std::string& method, const std::string& argument) override {
        calls.push_back({method, argument});
        if (onCall) onCall();
        if (failing) throw engine::NativeCallError("no method " + method);
    }
    void poll(float, const std::function<void(engine::NativeAnswer)>&) override {}
};

} // namespace testing_support
