/*
 * A small HTTP server for tests that listens on the loopback interface only. The constructor
 * starts an accept thread, which gives each connection a thread of its own; that thread reads one
 * request, records it, asks the handler for a reply and closes. The handler, the recorded requests
 * and the list of threads are guarded by one mutex, while an atomic flag ends the loops on
 * destruction.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace vntest {
namespace {

// A socket bound to an ephemeral loopback port, or -1 (the test fails, saying why).
[[nodiscard]] int bindLoopback(int* port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        ADD_FAILURE() << "LoopbackServer: socket failed: " << std::strerror(errno);
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname then reads back which one it chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "LoopbackServer: bind to 127.0.0.1 failed: " << std::strerror(errno);
        ::close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    // The caller owns the descriptor, which is bound but not yet listening.
    return fd;
}

void sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection
        // closed by the client into an error return, where SIGPIPE would end the test process.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

std::string reasonFor(int status) {
    switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Reply";
    }
}

}  // namespace

// Takes what lies between the first two spaces of the request line: "GET /a?b=1 HTTP/1.1" gives
// "/a?b=1", query included.
std::string LoopbackServer::Request::path() const {
    const size_t start = head.find(' ');
    if (start == std::string::npos) return std::string();
    const size_t end = head.find(' ', start + 1);
    return head.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

// The leading line break ties the match to the start of a header line, so the name cannot match
// inside a value. The name must be spelled as sent, including case; an absent header gives "".
std::string LoopbackServer::Request::header(const std::string& name) const {
    const std::string prefix = "\r\n" + name + ": ";
    const size_t at = head.find(prefix);
    if (at == std::string::npos) return std::string();
    const size_t start = at + prefix.size();
    // The head is stored without its closing blank line, so the last header has no line break
    // after it and runs to the end.
    const size_t end = head.find("\r\n", start);
    return head.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

LoopbackServer::Reply LoopbackServer::Reply::http(int status, std::string body) {
    return Reply{Kind::Http, status, std::move(body)};
}

LoopbackServer::Reply LoopbackServer::Reply::verbatim(std::string bytes) {
    return Reply{Kind::Verbatim, 0, std::move(bytes)};
}

LoopbackServer::Reply LoopbackServer::Reply::never() { return Reply{Kind::Never, 0, std::string()}; }

LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    listenFd_ = bindLoopback(&port_);
    // After a failure no thread is started, and the destructor copes with that through its
    // joinable and descriptor checks.
    if (listenFd_ < 0) return;
    if (::listen(listenFd_, 16) != 0) {
        ADD_FAILURE() << "LoopbackServer: listen on port " << port_ << " failed: " << std::strerror(errno);
        ::close(listenFd_);
        listenFd_ = -1;
        return;
    }
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

// The order matters: once the accept thread has ended, no connection thread can be added, so the
// list is walked without the lock. The listening socket is closed last because the accept loop
// polls it. A handler that does not return would block the join.
LoopbackServer::~LoopbackServer() {
    stopping_.store(true);
    if (acceptThread_.joinable()) acceptThread_.join();
    for (auto& thread : connectionThreads_) thread.join();
    if (listenFd_ >= 0) ::close(listenFd_);
}

// Applies to requests whose handler has not been copied yet; a call already running finishes with
// the old one.
void LoopbackServer::setHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = std::move(handler);
}

void LoopbackServer::setReply(int status, const std::string& body) {
    setHandler([status, body](const Request&) { return Reply::http(status, body); });
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Returns a copy, so the caller can inspect it while connections keep adding requests.
std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

// Polling with a short timeout lets the destructor stop the loops.
void LoopbackServer::acceptLoop() {
    while (!stopping_.load()) {
        pollfd waiting{listenFd_, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        connections_.fetch_add(1);
        // The lock covers adding to the thread list; the new thread needs the same mutex only once
        // it has read its request.
        std::lock_guard<std::mutex> lock(mutex_);
        connectionThreads_.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackServer::serve(int fd) {
    std::string data;
    char buffer[4096];
    size_t headEnd = std::string::npos;
    size_t wanted = 0;
    while (!stopping_.load()) {
        // The 4 is the length of the blank line's "\r\n\r\n": a 100 byte head with a
        // Content-Length of 20 is complete at 124 bytes.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + wanted) break;
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, 20) <= 0) continue;
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        // The client closed or the read failed. If the head had arrived, the request is still
        // recorded, with whatever part of the body came.
        if (got <= 0) break;
        data.append(buffer, static_cast<size_t>(got));
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            // Wraps the head in a temporary request to reuse header(). Without a Content-Length
            // the text is empty, strtoul gives 0, and the request ends with its head.
            const Request probe{data.substr(0, headEnd), std::string()};
            wanted = static_cast<size_t>(std::strtoul(probe.header("Content-Length").c_str(), nullptr, 10));
        }
    }
    // Without a complete head there is no request to record, and the handler is not called.
    if (headEnd == std::string::npos) {
        ::close(fd);
        return;
    }
    const Request request{data.substr(0, headEnd), data.substr(headEnd + 4, wanted)};
    Handler handler;
    {
        // The request is recorded before the reply goes out, so a client holding its answer finds
        // it in requests(). The handler is copied and run outside the lock, which lets it call
        // setHandler or requests() without deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
        handler = handler_;
    }
    const Reply reply = handler ? handler(request) : Reply::http(200, std::string());
    switch (reply.kind) {
        case Reply::Kind::Http:
            sendAll(fd, "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonFor(reply.status) +
                            "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                            reply.body);
            break;
        case Reply::Kind::Verbatim: sendAll(fd, reply.body); break;
        // Keeps the connection open and silent until the server is destroyed, so a client sees
        // neither data nor a close.
        case Reply::Kind::Never:
            while (!stopping_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            break;
    }
    ::close(fd);
}

// Binding finds a port that was free, and closing it again leaves no listener of ours there. 0
// means the bind failed, which has already been added as a test failure.
int closedLoopbackPort() {
    int port = 0;
    const int fd = bindLoopback(&port);
    if (fd < 0) return 0;
    ::close(fd);
    return port;
}

}  // namespace vntest
