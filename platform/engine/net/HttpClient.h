#pragma once
#include <functional>
#include <memory>

#include "engine/net/HttpRequest.h"

namespace engine {

/// Sends HTTP(S) requests on a worker thread and hands each completion to the main thread.
///
/// Transfers run concurrently on one background thread. Every completion is posted to
/// engine::MainThreadQueue, so it runs on the main thread when the frame loop drains the
/// queue, never inside send(). Certificates and host names are verified for https.
///
/// Destroying a client aborts its transfers; completions that have not run yet are dropped,
/// so a handler never runs after its client is gone.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    /// The client the game shares; lives until the process ends. Main thread.
    static HttpClient& shared();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts `request`; `completion` (may be empty) runs later on the main thread with the
    /// response, also when the request fails or is refused. Main thread.
    void send(HttpRequest request, Completion completion);

    /// How many requests were sent whose completion has not been delivered yet. Main thread.
    int pendingCount() const;

private:
    struct Worker;
    std::shared_ptr<Worker> worker_;
};

}  // namespace engine
