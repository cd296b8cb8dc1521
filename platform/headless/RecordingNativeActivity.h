#pragma once

#include "engine/services/NativeActivity.h"

#include <string>
#include <vector>

namespace platform {

/// The common part of the windowless native sides: every call is recorded, failed ones too, before the
/// side handles it, so the driver and tests can see what the game asked for. Answers nothing on its own
/// unless a side overrides poll.
class RecordingNativeActivity : public engine::NativeActivity {
public:
    struct Call {
        std::string method;
        std::string argument;
        bool operator==(const Call&) const = default;
    };

    void call(const std::string& method, const std::string& argument) final;
    void poll(float unscaledSeconds, const std::function<void(engine::NativeAnswer)>& deliver) override;

    /// The calls made since the last take, oldest first.
    std::vector<Call> takeCalls();

protected:
    /// What the side does with a call that has been recorded; throws engine::NativeCallError when it fails.
    virtual void handle(const std::string& method, const std::string& argument) = 0;

private:
    std::vector<Call> calls_;
};

} // namespace platform
