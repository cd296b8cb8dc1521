#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A tiny HTTP server on 127.0.0.1 (a port the system picks) for client tests. It answers every request
/// with one canned response (whole, or with a body that stops early), or accepts connections and never
/// answers, or holds a port that refuses connections. The server thread stops when the object goes.
class LoopbackHttpServer {
public:
    enum class Behaviour {
        Answer, ///< sends the canned response, then closes the connection
        Silent, ///< reads the request and keeps the connection open without a word
        Refuse, ///< the port is bound but not listening: connections are refused
        /// announces a body of kAnnouncedLength bytes, sends the (shorter) canned body, then closes
        CutShort,
        /// announces a body of kAnnouncedLength bytes, sends the (shorter) canned body, then keeps the
        /// connection open without another word
        Stall,
    };
    static constexpr std::size_t kAnnouncedLength = 1000;

    /// `extraHeaders` are whole header lines, each ending in "\r\n".
    LoopbackHttpServer(Behaviour behaviour, int status = 200, std::string body = {}, std::string extraHeaders = {});
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::uint16_t port() const { return port_; }
    /// "http://127.0.0.1:<port><path>".
    std::string url(const std::string& path = "/") const;
    /// The request lines received so far ("GET / HTTP/1.1"), oldest first.
    std::vector<std::string> requestLines() const;

private:
    void serve();
    void handle(int connection);

    Behaviour behaviour_;
    std::string response_;
    int listener_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::uint16_t port_ = 0;
    std::vector<int> heldOpen_;
    mutable std::mutex mutex_;
    std::vector<std::string> requestLines_;
    std::thread thread_;
};
