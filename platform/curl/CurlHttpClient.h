#pragma once

#include "engine/services/HttpClient.h"

#include <atomic>
#include <chrono>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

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
/// Each call uses its own transfer, so one client may be used from several threads. A `fetch` runs its
/// transfer on a thread of its own; `deliver` joins the threads that have ended and hands their answers
/// over. When the client goes, transfers still under way are stopped and their threads joined.
class CurlHttpClient : public engine::HttpClient {
public:
    explicit CurlHttpClient(std::chrono::milliseconds connectTimeout = std::chrono::milliseconds(2000),
                            std::chrono::milliseconds totalTimeout = std::chrono::milliseconds(3000),
                            std::chrono::milliseconds bodyPause = std::chrono::milliseconds(100));

    /// Throws engine::InvalidUrlError for an address that is empty, not http:// or https://, without a
    /// host, or holding spaces or control characters.
    engine::HttpResponse get(const std::string& url, std::size_t maxBodyBytes) override;
    void fetch(const std::string& url, std::size_t maxBodyBytes, Answer answer) override;
    void deliver() override;

    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

private:
    /// A fetch under way: its thread, and its answer once the thread has written it.
    struct Fetch {
        std::thread thread;
        Answer answer;
        std::optional<engine::HttpResponse> response; ///< guarded by mutex_
    };

    engine::HttpResponse transfer(const std::string& url, std::size_t maxBodyBytes) const;

    std::chrono::milliseconds connectTimeout_;
    std::chrono::milliseconds totalTimeout_;
    std::chrono::milliseconds bodyPause_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::list<Fetch> fetches_; ///< oldest first; a list, so a running thread's entry never moves
};

} // namespace platform
