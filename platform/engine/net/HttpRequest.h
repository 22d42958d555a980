#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// One HTTP request as the game describes it. Value type; any thread.
struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    /// Absolute http:// or https:// address; other schemes are refused.
    std::string url;
    /// Free text handed back with the response, so one handler can serve several requests.
    std::string tag;
    /// Complete header lines, "Name: value".
    std::vector<std::string> headers;
    /// Request body as raw bytes (POST); sent as is, no terminating zero.
    std::string body;
    /// Seconds allowed to establish the connection.
    double connectTimeoutSeconds = 10.0;
    /// Seconds allowed for the whole exchange, connection included.
    double timeoutSeconds = 30.0;
    /// The largest reply body taken; a longer one fails the request (the game's replies are
    /// a few hundred bytes, so this is generous and still keeps a hostile server from filling
    /// the memory).
    size_t maxBodyBytes = 64 * 1024;
    /// The largest total of the reply's header lines taken; more fails the request.
    size_t maxHeaderBytes = 16 * 1024;
};

/// What came back. Value type; any thread.
struct HttpResponse {
    /// The exchange completed and the server answered with a 2xx status.
    bool succeeded = false;
    /// The HTTP status, or 0 when no answer was received.
    long statusCode = 0;
    /// The reply body as raw bytes (may hold zero bytes).
    std::string body;
    /// Why it failed: the transfer library's error text, or "HTTP status N" for an answer
    /// outside 2xx. Empty on success.
    std::string errorText;
    /// The request's tag.
    std::string tag;
};

}  // namespace engine
