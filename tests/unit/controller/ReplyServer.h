#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vntest {

/// An HTTP server on 127.0.0.1 (ephemeral port) that answers every request with the reply
/// set last and keeps each request it received (head and body), for tests of code that
/// talks to a web service.
class ReplyServer {
public:
    struct Request {
        std::string head;  ///< request line and header lines, CRLF-separated
        std::string body;

        /// The value of header `name` (case as sent), or "".
        std::string header(const std::string& name) const;
    };

    ReplyServer();
    ~ReplyServer();
    ReplyServer(const ReplyServer&) = delete;
    ReplyServer& operator=(const ReplyServer&) = delete;

    /// The reply for the next requests: status code and body.
    void setReply(int status, const std::string& body);
    /// "http://127.0.0.1:<port><path>".
    std::string url(const std::string& path) const;
    /// Requests received so far, in order.
    std::vector<Request> requests() const;

private:
    void acceptLoop();
    void serve(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    int status_ = 200;
    std::string body_;
    std::vector<Request> requests_;
};

}  // namespace vntest
