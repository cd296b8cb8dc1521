/*
 * Puts HTTP requests through the browser's fetch by asking the page's own origin to probe the
 * address, which travels escaped in the query of a relative URL. A request's callback waits in
 * pending_ under its number; when the browser finishes, the response is only queued in done_.
 * Callbacks run when deliver is called, so without that call no answer arrives.
 */
#include "platform/web/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <cctype>
#include <cstring>
#include <string>

namespace platform {

namespace {

constexpr unsigned long kTimeoutMs = 10000; // the desktop's time-out too

void checkAddress(const std::string& url) {
    const bool http = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!http) throw engine::InvalidUrlError("\"" + url + "\" is not an http:// or https:// address");
    // The unsigned type keeps bytes from 0x80 up above the limit; as negative chars they would
    // count as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) throw engine::InvalidUrlError("\"" + url + "\" holds a space or control character");
}

// Percent-encodes by byte: ':' is 0x3A, so its halves 3 and 10 give "%3A". A zero byte would match
// strchr's terminator and pass unescaped, but checkAddress has already refused it.
std::string escaped(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || std::strchr("-._~", c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The fetch's user data: the client and the request's number.
struct Ticket {
    FetchHttpClient* client;
    unsigned id;
};

} // namespace

FetchHttpClient::~FetchHttpClient() = default;

engine::HttpResponse FetchHttpClient::get(const std::string& url, std::size_t) {
    checkAddress(url);
    return {false, 0, {}, "the browser cannot wait for an answer inside a frame"};
}

void FetchHttpClient::fetch(const std::string& url, std::size_t maxBodyBytes, Answer answer) {
    checkAddress(url);
    const unsigned id = nextId_++;
    pending_[id] = {maxBodyBytes, std::move(answer)};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = kTimeoutMs;
    attr.userData = new Ticket{this, id};
    // Serves success and error alike: ok means that some status came back, so a 404 is still an
    // answer, and only status 0 is a failure.
    const auto finish = [](emscripten_fetch_t* f) {
        auto* ticket = static_cast<Ticket*>(f->userData);
        engine::HttpResponse response;
        response.status = f->status;
        response.ok = f->status != 0;
        if (!response.ok) response.error = "no answer from the page's origin";
        response.body.assign(f->data ? f->data : "", static_cast<std::size_t>(f->numBytes));
        ticket->client->ended(ticket->id, std::move(response));
        delete ticket;
        emscripten_fetch_close(f);
    };
    attr.onsuccess = finish;
    attr.onerror = finish;
    emscripten_fetch(&attr, ("probe?for=" + escaped(url)).c_str());
}

void FetchHttpClient::ended(unsigned id, engine::HttpResponse response) { done_.emplace_back(id, std::move(response)); }

void FetchHttpClient::deliver() {
    while (!done_.empty()) {
        auto [id, response] = std::move(done_.front());
        done_.pop_front();
        const auto it = pending_.find(id);
        if (it == pending_.end()) continue;
        Pending request = std::move(it->second);
        // The entry is removed before the callback runs, so the callback may start another fetch,
        // which changes pending_.
        pending_.erase(it);
        if (response.body.size() > request.maxBodyBytes) response.body.resize(request.maxBodyBytes);
        request.answer(std::move(response));
    }
}

} // namespace platform
