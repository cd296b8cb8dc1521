#pragma once

#include "engine/services/HttpClient.h"

#include <chrono>

namespace platform {

/// engine::HttpClient on libcurl: one plain GET per call, redirects not followed (a 3xx status is the
/// answer), no signals, bounded by a connect and a total time-out. Only as much of the body as asked for
/// is read; the transfer stops there, which is not an error. Once some of the body has come, a pause of
/// `bodyPause` with nothing more also ends the transfer, and so does a close or a time-out: the body
/// that came is the answer, so a stalled server does not hold the caller for the whole time-out.
///
/// `ok` is true whenever an HTTP answer came, whatever its status; false (with the reason in `error`)
/// when none did: connection refused, unknown host, a time-out or a broken transfer before any body.
///
/// Each call uses its own transfer, so one client may be used from several threads.
class CurlHttpClient : public engine::HttpClient {
public:
    explicit CurlHttpClient(std::chrono::milliseconds connectTimeout = std::chrono::milliseconds(2000),
                            std::chrono::milliseconds totalTimeout = std::chrono::milliseconds(3000),
                            std::chrono::milliseconds bodyPause = std::chrono::milliseconds(100));

    /// Throws engine::InvalidUrlError for an address that is empty, not http:// or https://, without a
    /// host, or holding spaces or control characters.
    engine::HttpResponse get(const std::string& url, std::size_t maxBodyBytes) override;

private:
    std::chrono::milliseconds connectTimeout_;
    std::chrono::milliseconds totalTimeout_;
    std::chrono::milliseconds bodyPause_;
};

} // namespace platform
