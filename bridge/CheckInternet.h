#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/services/HttpClient.h"

#include <string>

/// Probes the connection every 50 seconds of game time by fetching the start of a public page over
/// plain HTTP. The fetch runs off the frame loop: the frame it falls in goes on at once, and the answer
/// (offline when the client times out) sets the flag at the start of a later frame. While a probe is
/// still under way when the next is due (game time far ahead of the clock), that one is not started.
class CheckInternet : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "CheckInternet";
    static void describe(engine::ClassBuilder<CheckInternet>& b);

    static constexpr float kProbeInterval = 50.0f;
    static constexpr std::size_t kProbeCharacters = 80;
    /// A character takes at most four bytes, so this many bytes hold the characters read.
    static constexpr std::size_t kMaxProbeBytes = 4 * kProbeCharacters;

    /// True when the last probe got text back.
    bool InternetStatus = false;
    /// The probe page.
    std::string probeAddress = "http://www.baidu.com/";

    void update() override;

    /// The first 80 characters of the page's body, NUL-filled when the body is shorter, or the empty
    /// text when no answer with a status from 200 to 298 came; waits for the answer. Throws
    /// engine::InvalidUrlError for an address no request can be made for.
    std::string GetHtmlFromUri(const std::string& resource);

    /// True from a probe's start until its answer has come.
    bool probing() const { return probing_; }

private:
    /// What an answer gives GetHtmlFromUri: 80 characters, or the empty text.
    static std::string pageText(const engine::HttpResponse& response);
    void probeAnswered(const engine::HttpResponse& response);

    float timer = 0.0f;
    bool probing_ = false;
};
