/*
 * Returns the text the build defines as DASH_BUILD_VERSION.
 */
#include "app/replay/BuildVersion.h"

namespace app {

std::string buildVersion() { return DASH_BUILD_VERSION; }

} // namespace app
