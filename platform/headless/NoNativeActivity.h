#pragma once

#include "platform/headless/RecordingNativeActivity.h"

namespace platform {

/// A platform without a native side: every call is recorded and then fails with engine::NativeCallError;
/// no answer ever comes.
class NoNativeActivity : public RecordingNativeActivity {
protected:
    void handle(const std::string& method, const std::string& argument) override;
};

} // namespace platform
