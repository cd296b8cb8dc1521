#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>

/// Probes the connection every 50 seconds of game time by fetching the start of a public page over
/// plain HTTP. The fetch blocks the frame it falls in.
class CheckInternet : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "CheckInternet";
    static void describe(engine::ClassBuilder<CheckInternet>& b);

    static constexpr float kProbeInterval = 50.0f;
    static constexpr std::size_t kProbeCharacters = 80;

    /// True when the last probe got text back.
    bool InternetStatus = false;
    /// The probe page.
    std::string probeAddress = "http://www.baidu.com/";

    void update() override;

    /// The first 80 characters of the page's body, NUL-filled when the body is shorter, or the empty
    /// text when no answer with a status from 200 to 298 came. Throws engine::InvalidUrlError for an
    /// address no request can be made for.
    std::string GetHtmlFromUri(const std::string& resource);

private:
    float timer = 0.0f;
};
