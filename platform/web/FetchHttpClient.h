#pragma once

#include "engine/services/HttpClient.h"

#include <deque>
#include <map>

namespace platform {

/// The browser build's HTTP: the page's own fetch, never waited for. A page can read only answers from its
/// own origin, so every request asks the page's origin for `probe` (web/serve.mjs answers it; the address
/// asked for goes along as `?for=`); an address that is not http:// or https:// is refused as on the desktop.
/// `get` cannot wait inside a frame and answers at once with no answer.
class FetchHttpClient : public engine::HttpClient {
public:
    FetchHttpClient() = default;
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    engine::HttpResponse get(const std::string& url, std::size_t maxBodyBytes) override;
    void fetch(const std::string& url, std::size_t maxBodyBytes, Answer answer) override;
    void deliver() override;

private:
    struct Pending {
        std::size_t maxBodyBytes;
        Answer answer;
    };
    void ended(unsigned id, engine::HttpResponse response);

    unsigned nextId_ = 1;
    std::map<unsigned, Pending> pending_;
    std::deque<std::pair<unsigned, engine::HttpResponse>> done_;
};

} // namespace platform
