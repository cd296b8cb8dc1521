/*
 * Serves one canned HTTP response to local test clients from a background thread. The constructor
 * builds the response and binds the socket, then starts the thread unless connections are to be
 * refused. That thread polls the listener together with a pipe and handles one connection at a
 * time; a byte written to the pipe by the destructor ends it. Request lines are shared with the
 * test's thread under a mutex, while the list of held connections needs no lock, because the
 * destructor reads it only after the join.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/time.h>
#include <system_error>
#include <unistd.h>

namespace {

[[noreturn]] void failSystem(const char* what) { throw std::system_error(errno, std::system_category(), what); }

/// Waits until `fd` is readable; false on time-out.
bool readable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    // A time-out gives 0 and an error -1, and both count as not readable. A hang-up counts as
    // readable, and the following recv reports it.
    return poll(&p, 1, timeoutMs) > 0;
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Behaviour behaviour, int status, std::string body, std::string extraHeaders)
    : behaviour_(behaviour) {
    const bool cutShort = behaviour_ == Behaviour::CutShort || behaviour_ == Behaviour::Stall;
    // A body of 1000 bytes or more would fill the announced length, and the client would see no
    // early stop; 999 is the longest allowed.
    if (cutShort && body.size() >= kAnnouncedLength)
        throw std::invalid_argument("a body that stops early must be shorter than the announced length");
    // A 5-byte body is announced as 5 when answered whole, but as 1000 when cut short or stalled,
    // leaving the client 995 bytes short.
    const std::size_t announced = cutShort ? kAnnouncedLength : body.size();
    response_ = "HTTP/1.1 " + std::to_string(status) + " Canned\r\nContent-Length: " + std::to_string(announced) +
                "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;

    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) failSystem("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one.
    address.sin_port = 0;
    if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) failSystem("bind");
    socklen_t length = sizeof address;
    if (getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) failSystem("getsockname");
    port_ = ntohs(address.sin_port);
    // A bound socket that never listens holds the port, and the system refuses connections to it.
    if (behaviour_ == Behaviour::Refuse) return;

    // Listening starts before the constructor returns, so a client may connect at once and wait in
    // the queue until the thread accepts it.
    if (listen(listener_, 16) != 0) failSystem("listen");
    int wake[2];
    if (pipe2(wake, O_CLOEXEC) != 0) failSystem("pipe2");
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    if (thread_.joinable()) {
        const char stop = 's';
        [[maybe_unused]] const ssize_t written = write(wakeWrite_, &stop, 1);
        // The join comes before any close, because the thread still uses the listener, the pipe
        // and heldOpen_ until it ends.
        thread_.join();
    }
    for (const int fd : heldOpen_) close(fd);
    for (const int fd : {listener_, wakeRead_, wakeWrite_}) {
        if (fd >= 0) close(fd);
    }
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackHttpServer::requestLines() const {
    const std::lock_guard lock(mutex_);
    return requestLines_;
}

void LoopbackHttpServer::serve() {
    for (;;) {
        pollfd watched[2] = {{listener_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked before the listener, so a stop request wins over a waiting connection.
        if (watched[1].revents != 0) return;
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) handle(connection);
    }
}

void LoopbackHttpServer::handle(int connection) {
    // Read the request head, bounded in size and in time.
    constexpr std::size_t kMaxHead = 64 * 1024;
    std::string head;
    // The whole head is searched each time, since the blank line may arrive split over two reads.
    // The 2000 ms limit applies to each wait, not to the whole request.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxHead && readable(connection, 2000)) {
        char buffer[4096];
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        head.append(buffer, static_cast<std::size_t>(got));
    }
    {
        const std::lock_guard lock(mutex_);
        // Recorded before anything is sent, so a client that has its answer finds its request in
        // the list. With no line end in the head, all that arrived is stored.
        requestLines_.push_back(head.substr(0, head.find("\r\n")));
    }
    if (behaviour_ == Behaviour::Silent) {
        heldOpen_.push_back(connection);
        return;
    }

    // A client that stops reading early closes its end; the send then fails, which ends the answer.
    const timeval sendLimit{2, 0};
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
    std::size_t sent = 0;
    while (sent < response_.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the test process. A send may take only part of the data, hence the
        // loop.
        const ssize_t put = send(connection, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
        if (put <= 0) break;
        sent += static_cast<std::size_t>(put);
    }
    if (behaviour_ == Behaviour::Stall) {
        heldOpen_.push_back(connection);
        return;
    }
    // For CutShort, this close before the announced length is reached is what shows the client a
    // truncated body.
    close(connection);
}
