#include "platform/curl/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace platform {

namespace {

void initialiseCurlOnce() {
    // A function-local static is initialised exactly once even when clients are made on several threads.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) {
        throw std::runtime_error(std::string("cannot initialise libcurl: ") + curl_easy_strerror(result));
    }
}

/// The address as it can be shown in a message: control characters as \xNN.
std::string printable(std::string_view url) {
    std::string shown;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

void checkUrl(const std::string& url) {
    if (url.empty()) throw engine::InvalidUrlError("empty address: an http:// or https:// address is needed");
    const std::string quoted = "address \"" + printable(url) + "\"";
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto byte = static_cast<unsigned char>(url[i]);
        if (byte <= 0x20 || byte == 0x7f) {
            throw engine::InvalidUrlError(quoted + " holds a space or control character at position " +
                                          std::to_string(i));
        }
    }
    std::string scheme = url.substr(0, url.find(':'));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (url.find("://") != scheme.size() || (scheme != "http" && scheme != "https")) {
        throw engine::InvalidUrlError(quoted + " is not an http:// or https:// address");
    }

    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (!parsed) throw std::bad_alloc();
    if (const CURLUcode result = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0); result != CURLUE_OK) {
        throw engine::InvalidUrlError(quoted + " is not a valid address: " + curl_url_strerror(result));
    }
}

/// How often a transfer looks whether its client is going.
constexpr int kStopCheckMs = 100;

/// Where the write callback puts the body: at most `limit` bytes, then the transfer is stopped.
struct BodySink {
    std::string& body;
    std::size_t limit;
    bool cutShort = false;
};

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<BodySink*>(user);
    const std::size_t bytes = size * count;
    const std::size_t room = sink.limit - sink.body.size();
    if (bytes > room) {
        sink.body.append(data, room);
        sink.cutShort = true;
        return 0; // anything but `bytes` makes libcurl stop the transfer
    }
    sink.body.append(data, bytes);
    return bytes;
}

/// Runs the transfer until it ends (its result) or its body pauses for `bodyPause` after some of it came
/// (nullopt: what came is the answer).
/// `stop` ends it early too (CURLE_ABORTED_BY_CALLBACK), seen within kStopCheck.
std::optional<CURLcode> runTransfer(CURLM* multi, CURL* handle, const BodySink& sink,
                                    std::chrono::milliseconds bodyPause, const std::atomic<bool>& stop) {
    using Clock = std::chrono::steady_clock;
    if (curl_multi_add_handle(multi, handle) != CURLM_OK) return CURLE_FAILED_INIT;
    std::size_t bodySeen = 0;
    Clock::time_point lastBody{};
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) return CURLE_FAILED_INIT;
        if (running == 0) break;
        if (stop.load()) return CURLE_ABORTED_BY_CALLBACK;
        int waitMs = kStopCheckMs; // libcurl shortens the wait to its own next deadline (the time-outs)
        if (sink.body.size() != bodySeen) {
            bodySeen = sink.body.size();
            lastBody = Clock::now();
        }
        if (bodySeen > 0) {
            const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastBody);
            if (quiet >= bodyPause) return std::nullopt;
            waitMs = std::min(waitMs, static_cast<int>((bodyPause - quiet).count()));
        }
        if (curl_multi_poll(multi, nullptr, 0, waitMs, nullptr) != CURLM_OK) return CURLE_FAILED_INIT;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued))
        if (message->msg == CURLMSG_DONE && message->easy_handle == handle) return message->data.result;
    return CURLE_FAILED_INIT;
}

} // namespace

CurlHttpClient::CurlHttpClient(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds totalTimeout,
                               std::chrono::milliseconds bodyPause)
    : connectTimeout_(connectTimeout), totalTimeout_(totalTimeout), bodyPause_(bodyPause) {
    // libcurl reads a zero time-out as "the default", minutes long.
    if (connectTimeout_.count() <= 0 || totalTimeout_.count() <= 0) {
        throw std::invalid_argument("HTTP time-outs must be positive (connect " +
                                    std::to_string(connectTimeout_.count()) + " ms, total " +
                                    std::to_string(totalTimeout_.count()) + " ms)");
    }
    if (bodyPause_.count() < 0) {
        throw std::invalid_argument("the pause that ends a body must not be negative (" +
                                    std::to_string(bodyPause_.count()) + " ms)");
    }
    initialiseCurlOnce();
}

CurlHttpClient::~CurlHttpClient() {
    stopping_.store(true);
    for (Fetch& f : fetches_) f.thread.join();
}

engine::HttpResponse CurlHttpClient::get(const std::string& url, std::size_t maxBodyBytes) {
    checkUrl(url);
    return transfer(url, maxBodyBytes);
}

void CurlHttpClient::fetch(const std::string& url, std::size_t maxBodyBytes, Answer answer) {
    checkUrl(url);
    std::lock_guard lock(mutex_);
    Fetch& f = fetches_.emplace_back();
    f.answer = std::move(answer);
    f.thread = std::thread([this, &f, url, maxBodyBytes] {
        engine::HttpResponse response;
        try {
            response = transfer(url, maxBodyBytes);
        } catch (const std::exception& error) { response = {false, 0, {}, error.what()}; }
        std::lock_guard done(mutex_);
        f.response = std::move(response);
    });
}

void CurlHttpClient::deliver() {
    // One at a time and outside the lock, so an answer may start another fetch.
    for (;;) {
        std::optional<Fetch> ended;
        {
            std::lock_guard lock(mutex_);
            if (fetches_.empty() || !fetches_.front().response) return;
            ended.emplace(std::move(fetches_.front()));
            fetches_.pop_front();
        }
        ended->thread.join();
        ended->answer(std::move(*ended->response));
    }
}

engine::HttpResponse CurlHttpClient::transfer(const std::string& url, std::size_t maxBodyBytes) const {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
    if (!curl || !multi) return {false, 0, {}, "cannot start an HTTP transfer"};

    engine::HttpResponse response;
    BodySink sink{response.body, maxBodyBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout_.count()));
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "dash-arena");
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);

    const std::optional<CURLcode> result = runTransfer(multi.get(), handle, sink, bodyPause_, stopping_);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi.get(), handle);
    response.status = static_cast<int>(status);
    // Body text that came is the answer, whatever followed it: enough of it, its end, a pause, or a
    // transfer that broke or timed out after it.
    const bool bodyCame = status != 0 && !response.body.empty();
    if (!result || *result == CURLE_OK || (*result == CURLE_WRITE_ERROR && sink.cutShort) || bodyCame) {
        response.ok = true;
    } else {
        response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(*result);
    }
    return response;
}

} // namespace platform
