#include "bridge/CheckInternet.h"

#include "engine/core/World.h"
#include "engine/services/HttpClient.h"

#include <exception>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one character at `at` and moves past it. A malformed sequence gives U+FFFD for its longest
// valid start (at least one byte), so decoding goes on at the first byte that broke it.
char32_t decodeUtf8(const std::string& bytes, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at++);
    if (lead < 0x80) return lead;
    int extra;
    char32_t c;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;  // no overlong forms
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F; // nothing past U+10FFFF
    } else {
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        if (at >= bytes.size()) return kReplacement;
        const unsigned char next = byte(at);
        if (next < low || next > high) return kReplacement;
        c = (c << 6) | (next & 0x3F);
        ++at;
        low = 0x80;
        high = 0xBF;
    }
    return c;
}

// One read of up to `count` characters into a buffer of `count` NUL characters, all of it kept.
std::string firstCharacters(const std::string& body, std::size_t count) {
    std::string out;
    std::size_t at = 0;
    std::size_t read = 0;
    for (; read < count && at < body.size(); ++read) appendUtf8(out, decodeUtf8(body, at));
    out.append(count - read, '\0');
    return out;
}

} // namespace

void CheckInternet::describe(engine::ClassBuilder<CheckInternet>& b) {
    b.field("InternetStatus", &CheckInternet::InternetStatus).field("probeAddress", &CheckInternet::probeAddress);
}

void CheckInternet::update() {
    timer -= world().time().deltaTime();
    if (timer >= 0) return;
    // Set before the fetch, so a failing fetch is not retried earlier.
    timer = kProbeInterval;
    if (probing_) return;
    try {
        world().http().fetch(probeAddress, kMaxProbeBytes,
                             [self = engine::Ref<CheckInternet>(this)](const engine::HttpResponse& response) {
                                 if (CheckInternet* probe = self.get()) probe->probeAnswered(response);
                             });
        probing_ = true;
    } catch (const engine::InvalidUrlError& e) {
        // The flag keeps its value; the next probe comes after the full interval.
        world().log().write("CheckInternet: no request can be made for \"" + probeAddress + "\": " + e.what());
    }
}

void CheckInternet::probeAnswered(const engine::HttpResponse& response) {
    probing_ = false;
    InternetStatus = !pageText(response).empty();
}

std::string CheckInternet::GetHtmlFromUri(const std::string& resource) {
    engine::HttpResponse response;
    try {
        response = world().http().get(resource, kMaxProbeBytes);
    } catch (const engine::InvalidUrlError&) { throw; } catch (const std::exception&) {
        return {};
    }
    return pageText(response);
}

std::string CheckInternet::pageText(const engine::HttpResponse& response) {
    if (!response.ok || response.status < 200 || response.status > 298) return {};
    return firstCharacters(response.body, kProbeCharacters);
}
