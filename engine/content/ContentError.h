#pragma once

#include <stdexcept>

namespace engine {

/// A content file (build list, scene or template) that cannot be loaded. The text names the file, the
/// object path and the component field where it went wrong, and what was wrong.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
