#pragma once

#include <string>

namespace app {

/// What makes this build play a recording as it was played: its build type, sanitizers, compiler and
/// machine. A recording is refused by a build whose text differs, since floating-point steps and the
/// physics engine may round differently there.
std::string buildVersion();

} // namespace app
