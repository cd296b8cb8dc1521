#pragma once

#include "engine/services/HttpClient.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

/// An HTTP client that answers every request with the scripted response, or throws the scripted failure,
/// and records the addresses asked for. A fetch's answer comes at the next `deliver`, or, while `holding`,
/// waits like one on a slow network.
class ScriptedHttpClient : public engine::HttpClient {
public:
    engine::HttpResponse response{true, 200, {}, {}};
    /// When set, thrown instead of answering.
    std::function<void()> failure;
    std::vector<std::string> requests;
    std::size_t lastMaxBodyBytes = 0;
    /// While true, fetches stay under way.
    bool holding = false;

    engine::HttpResponse get(const std::string& url, std::size_t maxBodyBytes) override {
        requests.push_back(url);
        lastMaxBodyBytes = maxBodyBytes;
        if (failure) failure();
        engine::HttpResponse r = response;
        if (r.body.size() > maxBodyBytes) r.body.resize(maxBodyBytes);
        return r;
    }

    void fetch(const std::string& url, std::size_t maxBodyBytes, Answer answer) override {
        engine::HttpResponse r;
        try {
            r = get(url, maxBodyBytes);
        } catch (const engine::InvalidUrlError&) { throw; } catch (const std::exception& error) {
            r = {false, 0, {}, error.what()};
        }
        underWay_.emplace_back(std::move(answer), std::move(r));
    }

    void deliver() override {
        if (holding) return;
        auto ended = std::move(underWay_);
        underWay_.clear();
        for (auto& [answer, r] : ended) answer(std::move(r));
    }

    std::size_t underWay() const { return underWay_.size(); }

private:
    std::vector<std::pair<Answer, engine::HttpResponse>> underWay_;
};

} // namespace testing_support
