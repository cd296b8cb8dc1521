#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace engine {

/// The platform has no native side, or the native method failed.
class NativeCallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An answer of the native side: a named message with one text, for the receiver object.
struct NativeAnswer {
    std::string message;
    std::string text;
};

/// The native side of the app (a phone's activity, a desktop stand-in, or nothing): public methods called
/// by name with one text. Answers come later through `poll`, which the world calls at the start of every
/// frame and whose answers it queues for the receiver object.
class NativeActivity {
public:
    /// The scene object that native answers are addressed to.
    static constexpr const char* kReceiverObject = "NativeReceiver";

    virtual ~NativeActivity() = default;
    /// Calls the method; throws NativeCallError when there is no such method or no native side.
    virtual void call(const std::string& method, const std::string& argument) = 0;
    /// Lets time pass (unscaled seconds) and hands over the answers that are due.
    virtual void poll(float unscaledSeconds, const std::function<void(NativeAnswer)>& deliver) = 0;
};

} // namespace engine
