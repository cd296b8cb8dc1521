#pragma once

#include "engine/services/HttpClient.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

/// An HTTP client that answers every request with the scripted response, or throws the scripted failure,
/// and records the addresses asked for.
class ScriptedHttpClient : public engine::HttpClient {
public:
    engine::HttpResponse response{true, 200, {}, {}};
    /// When set, thrown instead of answering.
    std::function<void()> failure;
    std::vector<std::string> requests;
    std::size_t lastMaxBodyBytes = 0;

    engine::HttpResponse get(const std::string& url, std::size_t maxBodyBytes) override {
        requests.push_back(url);
        lastMaxBodyBytes = maxBodyBytes;
        if (failure) failure();
        engine::HttpResponse r = response;
        if (r.body.size() > maxBodyBytes) r.body.resize(maxBodyBytes);
        return r;
    }
};

} // namespace testing_support
