#pragma once

#include <cstddef>
#include <functional>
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

/// An HTTP client: one plain GET, no redirects followed, either waited for (`get`) or off the frame loop
/// (`fetch`, whose answer `deliver` hands over; the world calls it at the start of every frame).
class HttpClient {
public:
    using Answer = std::function<void(HttpResponse)>;

    virtual ~HttpClient() = default;
    /// Waits for the answer. Throws InvalidUrlError for an address that is not a plain http:// or https://
    /// address.
    virtual HttpResponse get(const std::string& url, std::size_t maxBodyBytes) = 0;
    /// Starts the same GET and returns at once; `answer` gets the response (`ok` false for a failure or the
    /// client's time-out) from a later `deliver`, on the thread that calls it. Every fetch ends in exactly
    /// one answer, unless the client goes first. Throws InvalidUrlError at once, as `get` does.
    virtual void fetch(const std::string& url, std::size_t maxBodyBytes, Answer answer) = 0;
    /// Hands the answers of the fetches that have ended to their callbacks, oldest first.
    virtual void deliver() = 0;
};

} // namespace engine
