#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vntest {

/// An HTTP server on 127.0.0.1 (ephemeral port) for tests of code that talks to a web
/// service: each connection is served on a thread of its own, the handler decides the reply,
/// and every request received is kept. A server that cannot bind or listen fails the
/// running test (and accepts nothing).
class LoopbackServer {
public:
    struct Request {
        std::string head;  ///< request line and header lines, CRLF-separated
        std::string body;

        /// The target of the request line ("/ok?x=1").
        std::string path() const;
        /// The value of header `name` (case as sent), or "".
        std::string header(const std::string& name) const;
    };

    struct Reply {
        enum class Kind { Http, Verbatim, Never };
        Kind kind = Kind::Http;
        int status = 200;
        std::string body;  ///< for Verbatim: the bytes sent as they are

        /// A complete HTTP/1.1 reply with `status` and `body`.
        static Reply http(int status, std::string body);
        /// `bytes` as they are, whatever they are.
        static Reply verbatim(std::string bytes);
        /// No answer at all: the connection stays open until the server stops.
        static Reply never();
    };

    /// Runs on a connection's thread for each request.
    using Handler = std::function<Reply(const Request&)>;

    /// Without a handler every request gets 200 and an empty body.
    explicit LoopbackServer(Handler handler = {});
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// Replaces the handler for the requests that arrive from now on.
    void setHandler(Handler handler);
    /// Answers every later request with `status` and `body`.
    void setReply(int status, const std::string& body);

    /// "http://127.0.0.1:<port><path>".
    std::string url(const std::string& path) const;
    int port() const { return port_; }
    /// How many connections were accepted so far.
    int connections() const { return connections_.load(); }
    /// Requests received so far, in order of arrival.
    std::vector<Request> requests() const;

private:
    void acceptLoop();
    void serve(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    Handler handler_;
    std::vector<Request> requests_;
    std::vector<std::thread> connectionThreads_;
};

/// A loopback port with nothing listening on it (connections are refused); 0 (and the
/// running test fails) when no port could be had.
int closedLoopbackPort();

}  // namespace vntest
