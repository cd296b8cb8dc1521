/*
 * Accepts each call without doing anything, as the base class has already recorded it.
 */
#include "platform/headless/ScriptedNativeActivity.h"

namespace platform {

void ScriptedNativeActivity::handle(const std::string&, const std::string&) {}

} // namespace platform
