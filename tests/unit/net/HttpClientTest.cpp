/*
 * Tests HttpClient over real sockets against a loopback server that picks its reply from the
 * request path. A request is sent, its exchange runs in the background, and its completion is
 * posted to the main-thread queue, where it runs only when the test pumps or drains that queue.
 * Most tests go through exchange(), which checks this hand-over every time; the concurrency and
 * destruction tests call send() themselves because they need several requests open at once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "LoopbackServer.h"
#include "MainThreadPump.h"
#include "TestEnvironment.h"
#include "engine/MainThreadQueue.h"
#include "engine/net/HttpClient.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

using vntest::pumpUntil;

using Reply = vntest::LoopbackServer::Reply;

// /ok (200 "hello"), /echo (200, the request itself as body), /fail (500 "server broke"),
// /binary (200, bytes with zeros), /garbage (a reply that is not HTTP), /hang (no answer
// until the server stops), anything else 404.
Reply replyByPath(const vntest::LoopbackServer::Request& request) {
    const std::string path = request.path();
    if (path == "/ok") return Reply::http(200, "hello");
    if (path == "/echo") return Reply::http(200, request.head + "\r\n\r\n" + request.body);
    if (path == "/fail") return Reply::http(500, "server broke");
    // The length is given because a plain C string would end at the first zero; a, 0, b, 0, c
    // makes 5 bytes.
    if (path == "/binary") return Reply::http(200, std::string("a\0b\0c", 5));
    if (path == "/garbage") return Reply::verbatim("\x01\x02 this is not a reply at all\r\n\r\n");
    if (path == "/hang") return Reply::never();
    // Exactly as long as the default limit, to show that the limit itself is still allowed.
    if (path == "/at-limit") return Reply::http(200, std::string(HttpRequest{}.maxBodyBytes, 'x'));
    // 4 << 20 is 4,194,304 bytes, 64 times the limit of 65536.
    if (path == "/huge") return Reply::http(200, std::string(4 << 20, 'x'));
    if (path == "/huge-headers") {
        std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n";
        // 2000 lines of about 30 bytes make some 60,000 bytes of headers, well over the limit of
        // 16384. The body is only 2 bytes, so the body limit cannot be what stops this reply.
        for (int i = 0; i < 2000; ++i) head += "X-Filler-" + std::to_string(i) + ": aaaaaaaaaaaaaaaa\r\n";
        return Reply::verbatim(head + "\r\nok");
    }
    return Reply::http(404, "");
}

HttpRequest get(const std::string& url, const std::string& tag = "T") {
    HttpRequest request;
    request.url = url;
    request.tag = tag;
    // Keeps a stuck exchange short; tests that wait for a time-out set their own value.
    request.timeoutSeconds = 2.0;
    return request;
}

class HttpClientTest : public vntest::EngineTest {
protected:
    // Sends `request` and waits for its completion, which must come on this thread.
    HttpResponse exchange(HttpClient& client, HttpRequest request) {
        // Empty until the completion runs, which tells "no answer yet" from a response with
        // default values.
        std::optional<HttpResponse> got;
        const auto mainThread = std::this_thread::get_id();
        client.send(std::move(request), [&](const HttpResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            got = response;
        });
        // Nothing has pumped the queue yet. This holds for addresses refused at once too, so
        // callers can rely on send() returning before their completion runs.
        EXPECT_FALSE(got.has_value()) << "completion ran inside send()";
        EXPECT_TRUE(pumpUntil([&] { return got.has_value(); }));
        // If the wait ran out, a default response goes back, so the caller's own checks fail
        // instead of an empty optional being read.
        return got.value_or(HttpResponse{});
    }

    // Declared before the client, so it is destroyed after it: the server is still up while the
    // client shuts down.
    vntest::LoopbackServer server{replyByPath};
    HttpClient client;
};

TEST_F(HttpClientTest, GetDeliversStatusBodyAndTagOnTheMainThread) {
    const HttpResponse response = exchange(client, get(server.url("/ok"), "PLUME"));
    EXPECT_TRUE(response.succeeded);
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, "hello");
    EXPECT_EQ(response.tag, "PLUME");
    EXPECT_EQ(response.errorText, "");
    EXPECT_EQ(client.pendingCount(), 0);
}

TEST_F(HttpClientTest, PostSendsHeaderLinesAndExactBodyBytes) {
    HttpRequest request = get(server.url("/echo"));
    request.method = HttpRequest::Method::Post;
    request.headers = {"Authorization: Basic YWRtaW46cHc=", "X-Extra: 1"};
    request.body = "pn=a&pv=1&json=1";
    const HttpResponse response = exchange(client, request);
    ASSERT_TRUE(response.succeeded);
    // rfind with position 0 looks only at the start of the body, so this is a "begins with" check
    // on the echoed request line.
    EXPECT_EQ(response.body.rfind("POST /echo HTTP/1.1\r\n", 0), 0u) << response.body;
    EXPECT_NE(response.body.find("\r\nAuthorization: Basic YWRtaW46cHc=\r\n"), std::string::npos);
    EXPECT_NE(response.body.find("\r\nX-Extra: 1\r\n"), std::string::npos);
    // The test sets no such header: the client adds it from the body, and pn=a&pv=1&json=1 is 16
    // bytes long.
    EXPECT_NE(response.body.find("\r\nContent-Length: 16\r\n"), std::string::npos);
    // Including the blank line in the comparison shows that the body starts right after the
    // headers and that nothing follows it.
    const std::string tail = "\r\n\r\npn=a&pv=1&json=1";
    EXPECT_EQ(response.body.substr(response.body.size() - tail.size()), tail);
}

TEST_F(HttpClientTest, BodyBytesKeepZeros) {
    const HttpResponse response = exchange(client, get(server.url("/binary")));
    EXPECT_EQ(response.body, std::string("a\0b\0c", 5));
}

TEST_F(HttpClientTest, FailuresReportStatusAndErrorText) {
    struct Case {
        std::string url;
        long status;
        std::string errorPart;
        std::string body;
    };
    // An HTTP reply with an error status counts as a failure but keeps its status and body. Where
    // no HTTP reply was obtained (garbage, a refused connection, an unsupported address) the
    // status is 0.
    const Case cases[] = {
        {server.url("/fail"), 500, "HTTP status 500", "server broke"},
        {server.url("/missing"), 404, "HTTP status 404", ""},
        {server.url("/garbage"), 0, "", ""},
        {"http://127.0.0.1:" + std::to_string(vntest::closedLoopbackPort()) + "/ok", 0, "", ""},
        {"ftp://127.0.0.1/file", 0, "unsupported address", ""},
        {"", 0, "unsupported address", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Each case has its own tag, to show that the tag comes back on failures as well.
        const HttpResponse response = exchange(client, get(c.url, "tag-" + c.url));
        EXPECT_FALSE(response.succeeded);
        EXPECT_EQ(response.statusCode, c.status);
        EXPECT_EQ(response.body, c.body);
        EXPECT_EQ(response.tag, "tag-" + c.url);
        EXPECT_FALSE(response.errorText.empty());
        EXPECT_NE(response.errorText.find(c.errorPart), std::string::npos) << response.errorText;
    }
}

TEST_F(HttpClientTest, RepliesBeyondTheBodyOrHeaderLimitFailCleanly) {
    const HttpResponse atLimit = exchange(client, get(server.url("/at-limit")));
    EXPECT_TRUE(atLimit.succeeded);
    EXPECT_EQ(atLimit.body.size(), HttpRequest{}.maxBodyBytes);

    // A reply of 4 MiB once grew the game by its whole size (a 1 GiB one by 3 GB).
    const HttpResponse huge = exchange(client, get(server.url("/huge")));
    EXPECT_FALSE(huge.succeeded);
    EXPECT_EQ(huge.errorText, "the reply body is larger than 65536 bytes");
    // What was read before the limit is not handed over, unlike the body of an error status such
    // as 500.
    EXPECT_TRUE(huge.body.empty());

    const HttpResponse headers = exchange(client, get(server.url("/huge-headers")));
    EXPECT_FALSE(headers.succeeded);
    EXPECT_EQ(headers.errorText, "the reply headers are larger than 16384 bytes");
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
    HttpRequest request = get(server.url("/hang"));
    // Far below the 3 s allowed at the end, so a slow machine does not fail the test, while a
    // time-out that is ignored does.
    request.timeoutSeconds = 0.3;
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse response = exchange(client, request);
    EXPECT_FALSE(response.succeeded);
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_NE(response.errorText.find("timed out"), std::string::npos) << response.errorText;
    // The time-out, not the test's patience, ended the exchange.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}

TEST_F(HttpClientTest, RequestsRunConcurrently) {
    HttpRequest slow = get(server.url("/hang"));
    slow.timeoutSeconds = 1.5;
    bool slowDone = false;
    bool fastDone = false;
    // The flags are plain bools because completions run on this thread, and waiting for both below
    // keeps the captured references valid. The slow request is expected to time out, so its
    // response is ignored.
    client.send(slow, [&](const HttpResponse&) { slowDone = true; });
    client.send(get(server.url("/ok")), [&](const HttpResponse& r) {
        EXPECT_FALSE(slowDone) << "a hanging request held up the next one";
        fastDone = r.succeeded;
    });
    // Still 2 even if /ok has already been answered, since a request counts as pending until its
    // completion has run, and that needs the pump.
    EXPECT_EQ(client.pendingCount(), 2);
    EXPECT_TRUE(pumpUntil([&] { return fastDone && slowDone; }));
    EXPECT_EQ(client.pendingCount(), 0);
}

// Destroying a client must cancel both kinds of leftover work: the three requests still waiting
// for an answer and the completion that is already posted.
TEST_F(HttpClientTest, DestroyedClientWithRequestsInFlightRunsNoCompletion) {
    int completions = 0;
    {
        HttpClient doomed;
        for (int i = 0; i < 3; ++i) doomed.send(get(server.url("/hang")), [&](const HttpResponse&) { ++completions; });
        // This one finishes and is posted, but the queue is not drained before destruction.
        doomed.send(get(server.url("/ok")), [&](const HttpResponse&) { ++completions; });
        // The server is new for this test, so 4 accepted connections mean that the three hanging
        // requests and /ok have all reached it.
        ASSERT_TRUE(pumpUntil([&] { return server.connections() >= 4; }));
        // An accepted connection is not yet an answered one; the pause gives the /ok reply time to
        // arrive and be posted while nothing drains the queue.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Would run the posted completion if it were still tied to the caller; completions lives
    // outside the block, so it can be read after the client is gone.
    engine::MainThreadQueue::drain();
    EXPECT_EQ(completions, 0);
    // The shared queue still works for a live client afterwards.
    EXPECT_TRUE(exchange(client, get(server.url("/ok"))).succeeded);
}

}  // namespace
