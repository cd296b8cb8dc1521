#pragma once

#include "app/ScratchFolder.h"

namespace app_tests {

/// A fresh folder under the system's temporary folder, removed with everything in it at the end.
using TempFolder = app::ScratchFolder;

} // namespace app_tests
