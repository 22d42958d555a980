/*
 * Answers HTTP requests with canned replies over plain sockets. One thread accepts connections and
 * starts a handler thread for each; the handler reads a single request, picks the reply by its
 * path and closes the connection. The waits for connections and for input are short polls that
 * look at the shared stop flag in between, so the destructor can end the threads within moments.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace vntest {
namespace {

// Port 0 makes the system choose a free port, which getsockname then reads back. The socket is
// bound but not listening, so connections are refused until a caller starts to listen.
int bindLoopback(int* port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    *port = ntohs(address.sin_port);
    return fd;
}

void sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
        // connection the client has closed into an error; otherwise the signal would end the test
        // process.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

std::string reply(int status, const std::string& reason, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

LoopbackServer::LoopbackServer() {
    listenFd_ = bindLoopback(&port_);
    // Listening starts before the constructor returns, so a client may connect at once even if the
    // accept thread has not run yet.
    listen(listenFd_, 16);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    // The order matters: the flag ends the loops, joining the accept thread guarantees that no
    // handler is added while the list is walked, and the listening socket is closed once nobody
    // polls it.
    stopping_.store(true);
    acceptThread_.join();
    for (auto& t : handlers_) t.join();
    close(listenFd_);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::acceptLoop() {
    while (!stopping_.load()) {
        pollfd p{listenFd_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        const int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        connections_.fetch_add(1);
        std::lock_guard<std::mutex> lock(mutex_);
        handlers_.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackServer::serve(int fd) {
    std::string request;
    size_t headerEnd = std::string::npos;
    size_t wanted = 0;
    char buffer[4096];
    while (!stopping_.load()) {
        // The request is complete when the headers, their four-byte end mark and the announced
        // body are there: with the mark at 100 and a length of 16, that is 120 bytes. Without a
        // length the body counts as empty.
        if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + wanted) break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
        // The whole text is searched after each read because the end mark can be split between two
        // reads.
        if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
            const size_t at = request.find("Content-Length: ");
            // The field name with its colon and space is 16 characters long, and the number ends
            // at the carriage return.
            if (at != std::string::npos && at < headerEnd) wanted = std::stoul(request.substr(at + 16));
        }
    }
    const size_t space = request.find(' ');
    // For "GET /ok HTTP/1.1" the spaces are at 3 and 7, so three characters from position 4 give
    // "/ok".
    const std::string path = request.substr(space + 1, request.find(' ', space + 1) - space - 1);
    if (path == "/ok") {
        sendAll(fd, reply(200, "OK", "hello"));
    } else if (path == "/echo") {
        sendAll(fd, reply(200, "OK", request));
    } else if (path == "/fail") {
        sendAll(fd, reply(500, "Internal Server Error", "server broke"));
    } else if (path == "/binary") {
        sendAll(fd, reply(200, "OK", std::string("a\0b\0c", 5)));
    } else if (path == "/garbage") {
        sendAll(fd, "\x01\x02 this is not a reply at all\r\n\r\n");
    } else if (path == "/hang") {
        while (!stopping_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } else {
        sendAll(fd, reply(404, "Not Found", ""));
    }
    close(fd);
}

int closedLoopbackPort() {
    int port = 0;
    const int fd = bindLoopback(&port);
    close(fd);
    return port;
}

}  // namespace vntest
