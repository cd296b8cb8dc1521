#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// A value that does not fit a reflected field or operation; the text says what was wrong.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
