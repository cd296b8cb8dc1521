#pragma once

#include "app/RequestLineReader.h"

#include <chrono>
#include <cstddef>

namespace app {

/// What one driver request may cost beyond the bounds of its arguments.
struct DriverLimits {
    /// Bytes of one request line; a longer one is refused unread.
    std::size_t lineBytes = RequestLineReader::kDefaultLimit;
    /// Wall time of one request: `frames` and `run` stop between frames once it has passed.
    std::chrono::duration<double> requestTime = std::chrono::minutes(10);
};

} // namespace app
