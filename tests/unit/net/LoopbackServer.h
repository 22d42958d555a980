#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vntest {

/// A tiny HTTP server on 127.0.0.1 with an ephemeral port, one thread per connection.
/// Paths: /ok (200 "hello"), /echo (200, the raw request as body), /fail (500 "server
/// broke"), /binary (200, bytes with zeros), /garbage (a reply that is not HTTP), /hang
/// (reads the request and never answers until the server stops).
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();

    /// "http://127.0.0.1:<port><path>".
    std::string url(const std::string& path) const;
    int port() const { return port_; }
    /// How many connections were accepted so far.
    int connections() const { return connections_.load(); }

private:
    void acceptLoop();
    void serve(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::thread acceptThread_;
    std::mutex mutex_;
    std::vector<std::thread> handlers_;
};

/// A loopback port with nothing listening on it (connections are refused).
int closedLoopbackPort();

}  // namespace vntest
