#pragma once

#include <stdexcept>

namespace app {

/// A driver request that cannot be carried out; the text says what was wrong. Thrown before the request
/// has changed anything.
class RequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace app
