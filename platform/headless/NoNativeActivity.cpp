/*
 * Fails each call by throwing an error that names the requested method.
 */
#include "platform/headless/NoNativeActivity.h"

namespace platform {

void NoNativeActivity::handle(const std::string& method, const std::string&) {
    throw engine::NativeCallError("no native side on this platform to call \"" + method + "\"");
}

} // namespace platform
