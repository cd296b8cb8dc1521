#pragma once

#include "platform/headless/RecordingNativeActivity.h"

namespace platform {

/// A native side steered from outside: every call succeeds and is recorded; answers come only when the
/// driver or a test posts them to the world.
class ScriptedNativeActivity : public RecordingNativeActivity {
protected:
    void handle(const std::string& method, const std::string& argument) override;
};

} // namespace platform
