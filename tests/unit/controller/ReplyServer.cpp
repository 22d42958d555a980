/*
 * Runs a small blocking HTTP server on a background thread. The constructor binds a loopback
 * socket and starts acceptLoop, which passes each connection to serve; serve reads one request,
 * stores it and answers with the status and body current at that moment. The test thread and the
 * server thread share those values and the request list under mutex_, while the atomic stopping_
 * is polled by both reading loops so that the destructor can end them.
 */
#include "ReplyServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace vntest {

std::string ReplyServer::Request::header(const std::string& name) const {
    // The leading CRLF ties the match to the start of a line, so "Length" does not match inside
    // "Content-Length: 5".
    const std::string prefix = "\r\n" + name + ": ";
    const size_t at = head.find(prefix);
    if (at == std::string::npos) return std::string();
    const size_t start = at + prefix.size();
    const size_t end = head.find("\r\n", start);
    // The last header has no CRLF behind it, because head stops before the blank line.
    return head.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

ReplyServer::ReplyServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back.
    address.sin_port = 0;
    ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listenFd_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

ReplyServer::~ReplyServer() {
    stopping_ = true;
    // Joined before the close, so the loop is not still using listenFd_.
    acceptThread_.join();
    ::close(listenFd_);
}

void ReplyServer::setReply(int status, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
    body_ = body;
}

std::string ReplyServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<ReplyServer::Request> ReplyServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

// One connection at a time is enough for these tests; polling lets the destructor stop it.
void ReplyServer::acceptLoop() {
    while (!stopping_) {
        pollfd waiting{listenFd_, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd >= 0) serve(fd);
    }
}

void ReplyServer::serve(int fd) {
    std::string data;
    char buffer[4096];
    size_t headEnd = std::string::npos;
    size_t wanted = 0;
    while (!stopping_) {
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, 20) <= 0) continue;
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        data.append(buffer, static_cast<size_t>(got));
        // The whole buffer is searched, since the blank line may arrive split over two reads.
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            Request probe{data.substr(0, headEnd), std::string()};
            // Without a Content-Length header this is 0, so a GET is complete at its blank line.
            wanted = static_cast<size_t>(std::strtoul(probe.header("Content-Length").c_str(), nullptr, 10));
        }
        // The 4 is the blank line's CRLFCRLF: a head of 50 bytes with a body of 10 is complete at
        // 64.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + wanted) break;
    }
    if (headEnd == std::string::npos) {
        ::close(fd);
        return;
    }
    std::string reply;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stored before the reply goes out, so a client that has its answer also finds its request
        // in requests().
        requests_.push_back(Request{data.substr(0, headEnd), data.substr(headEnd + 4, wanted)});
        reply = "HTTP/1.1 " + std::to_string(status_) + " Reply\r\nContent-Length: " + std::to_string(body_.size()) +
                "\r\nConnection: close\r\n\r\n" + body_;
    }
    size_t sent = 0;
    while (sent < reply.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the test process.
        const ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    ::close(fd);
}

}  // namespace vntest
