#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// An address for which no HTTP request can be made.
class InvalidUrlError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// The start of an HTTP answer. `ok` is false when no answer came (no connection, time-out, ...).
struct HttpResponse {
    bool ok = false;
    int status = 0;
    /// The first bytes of the body, at most the number asked for: as much as came, also when the body
    /// stopped early (the server closed, stalled or timed out after sending part of it).
    std::string body;
    std::string error;
};

/// A blocking HTTP client: one plain GET, no redirects followed.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    /// Throws InvalidUrlError for an address that is not a plain http:// or https:// address.
    virtual HttpResponse get(const std::string& url, std::size_t maxBodyBytes) = 0;
};

} // namespace engine
