/*
 * Runs HTTP transfers on one worker thread through a libcurl multi handle and hands the results
 * back on the main thread. send() wraps a request in a Transfer and queues it; run() configures it
 * and drives the active ones together; finish() turns the outcome into a response, which deliver()
 * posts. The mutex guards only the queue and the stop flag, because the curl handles are left to
 * the worker thread while it runs, apart from the wake-up call. Posted completions share the
 * Delivery, so they can still check it after the client is gone.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/StringUtils.h"

namespace engine {
namespace {

// The setup is process-wide and has to precede other curl use, so the Worker constructor calls
// this before it creates its handle and thread.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool hasWebScheme(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}


// 2.5 becomes 2500. Zero or less becomes 0, which libcurl takes as no limit for a whole transfer
// and as its own default of 300 seconds for connecting.
long millis(double seconds) { return seconds > 0.0 ? static_cast<long>(seconds * 1000.0) : 0L; }

// State shared by the client, its worker thread and the completions already posted.
struct Delivery {
    std::atomic<bool> clientAlive{true};
    std::atomic<int> pending{0};
};

void deliver(const std::shared_ptr<Delivery>& delivery, HttpClient::Completion completion, HttpResponse response) {
    MainThreadQueue::post([delivery, completion = std::move(completion), response = std::move(response)] {
        if (!delivery->clientAlive.load()) return;
        // The count drops before the callback runs, so pendingCount() asked from inside it no
        // longer includes this request.
        delivery->pending.fetch_sub(1);
        if (completion) completion(response);
    });
}

}  // namespace

struct HttpClient::Worker {
    // One request with its buffers. Curl keeps raw pointers to this object, so it stays behind a
    // unique_ptr: moving that from queue to list to finish() leaves the address unchanged.
    struct Transfer {
        HttpRequest request;
        Completion completion;
        CURL* easy = nullptr;
        curl_slist* headerList = nullptr;
        std::string body;
        size_t headerBytes = 0;
        // Why the reply was cut off by the client (too large); empty otherwise.
        std::string refused;
        char errorBuffer[CURL_ERROR_SIZE] = {};
    };

    // Returning less than was given makes the transfer library stop the transfer.
    static size_t appendBody(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // Compares with the room left, which cannot wrap below zero: with a limit of 1000 and 900
        // bytes held, a piece of 100 still fits and one of 150 is refused.
        if (bytes > t.request.maxBodyBytes - std::min(t.body.size(), t.request.maxBodyBytes)) {
            t.refused = format("the reply body is larger than %zu bytes", t.request.maxBodyBytes);
            return 0;
        }
        t.body.append(data, bytes);
        return bytes;
    }

    static size_t countHeader(char*, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        t.headerBytes += bytes;
        if (t.headerBytes > t.request.maxHeaderBytes) {
            t.refused = format("the reply headers are larger than %zu bytes", t.request.maxHeaderBytes);
            return 0;
        }
        return bytes;
    }

    std::shared_ptr<Delivery> delivery = std::make_shared<Delivery>();
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming;
    bool stopping = false;
    CURLM* multi = nullptr;
    std::thread thread;

    Worker() {
        initCurlOnce();
        multi = curl_multi_init();
        thread = std::thread([this] { run(); });
    }

    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        delivery->clientAlive.store(false);
        // Cuts short a poll that could otherwise hold up the join for as long as a second. The
        // multi handle is cleaned up only after the join, since the worker uses it until then.
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void enqueue(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            incoming.push_back(std::move(transfer));
        }
        // Without this a new request could wait out the poll's timeout. A wake-up sent while the
        // worker is not polling makes its next poll return at once, so it is not lost.
        curl_multi_wakeup(multi);
    }

    static void configure(Transfer& t) {
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps libcurl from using signals for timeouts, which does not work in a program with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, millis(t.request.connectTimeoutSeconds));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, millis(t.request.timeoutSeconds));
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, countHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        for (const auto& line : t.request.headers) t.headerList = curl_slist_append(t.headerList, line.c_str());
        if (t.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
        if (t.request.method == HttpRequest::Method::Post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // The explicit length lets a body contain zero bytes. The next option does not copy
            // the data, so request.body has to stay unchanged until the transfer is over.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
    }

    static void release(Transfer& t) {
        // The easy handle goes first because it still refers to the header list.
        if (t.easy) curl_easy_cleanup(t.easy);
        if (t.headerList) curl_slist_free_all(t.headerList);
        t.easy = nullptr;
        t.headerList = nullptr;
    }

    void finish(std::unique_ptr<Transfer> t, CURLcode code) {
        HttpResponse response;
        response.tag = t->request.tag;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
        // A refusal also reaches here as a curl write error, so it is checked first to report the
        // real cause, and the cut-off body is dropped. Other failures keep what was received, such
        // as the page sent with a 404. Redirects are not followed, so a 302 counts as a failure
        // too.
        if (!t->refused.empty()) {
            response.errorText = t->refused;
            t->body.clear();
        } else if (code != CURLE_OK) {
            response.errorText = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code);
        } else if (response.statusCode < 200 || response.statusCode > 299) {
            response.errorText = format("HTTP status %ld", response.statusCode);
        } else {
            response.succeeded = true;
        }
        response.body = std::move(t->body);
        release(*t);
        deliver(delivery, std::move(t->completion), std::move(response));
    }

    void run() {
        std::list<std::unique_ptr<Transfer>> active;
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping) break;
                // Takes the whole queue in one step, so the lock is not held during the curl calls
                // and send() does not wait for them.
                fresh.swap(incoming);
            }
            for (auto& t : fresh) {
                t->easy = curl_easy_init();
                if (!t->easy) {
                    HttpResponse response;
                    response.tag = t->request.tag;
                    response.errorText = "could not create a transfer";
                    deliver(delivery, std::move(t->completion), std::move(response));
                    continue;
                }
                configure(*t);
                curl_multi_add_handle(multi, t->easy);
                active.push_back(std::move(t));
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                CURL* easy = message->easy_handle;
                // Copied out before the handle is removed, because the removal makes the message
                // invalid.
                const CURLcode code = message->data.result;
                curl_multi_remove_handle(multi, easy);
                for (auto it = active.begin(); it != active.end(); ++it) {
                    if ((*it)->easy != easy) continue;
                    auto t = std::move(*it);
                    active.erase(it);
                    finish(std::move(t), code);
                    break;
                }
            }
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Stopping: abort what is still under way; nobody is left to hear about it.
        for (auto& t : active) {
            curl_multi_remove_handle(multi, t->easy);
            release(*t);
        }
    }
};

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : worker_(std::make_shared<Worker>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest request, Completion completion) {
    // Counted before either path below, so the decrement in deliver() always has its match. A
    // refused address is answered through the queue as well, never from inside this call.
    worker_->delivery->pending.fetch_add(1);
    if (!hasWebScheme(request.url)) {
        HttpResponse response;
        response.tag = request.tag;
        response.errorText = "unsupported address: " + request.url;
        deliver(worker_->delivery, std::move(completion), std::move(response));
        return;
    }
    auto transfer = std::make_unique<Worker::Transfer>();
    transfer->request = std::move(request);
    transfer->completion = std::move(completion);
    worker_->enqueue(std::move(transfer));
}

// Includes answers that are posted but have not run yet.
int HttpClient::pendingCount() const { return worker_->delivery->pending.load(); }

}  // namespace engine
