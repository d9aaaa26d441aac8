#pragma once
// Asynchronous HTTP form posts. A post runs on a worker thread of its own through libcurl
// (TLS verification on, http and https only, no redirects followed); its completion is
// handed to the main thread's queue (MainThread::Post) and runs there, so no frame ever waits
// for the network.
//
// One HttpClient carries at most one post at a time: a second Post while one is under way is
// refused. Destroying the client while a post runs abandons it: the completion never runs, and
// the worker stops at its next progress check or time-out.
//
//   engine::HttpClient http;
//   http.Post(url, {{"lang", "EN"}, {"rate", "5"}}, [this](const HttpResult& r) { ... });

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct FormField {
    std::string name;
    std::string value;  // UTF-8 text
};

struct HttpResult {
    // True for a completed exchange with a 2xx status.
    bool ok = false;
    // The HTTP status, 0 when no response arrived.
    long status = 0;
    // The response body, at most kMaxBodyBytes.
    std::string body;
    // Why the post failed (curl's description or "HTTP 500"); empty on success.
    std::string error;
};

class HttpClient {
public:
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    struct Timeouts {
        std::chrono::milliseconds connect{10000};
        std::chrono::milliseconds total{20000};
    };

    using Completion = std::function<void(const HttpResult&)>;

    HttpClient();
    explicit HttpClient(Timeouts timeouts);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The body of an application/x-www-form-urlencoded form: the fields in order,
    // name=value joined by '&', each percent-encoded byte by byte (RFC 3986 unreserved kept).
    static std::string EncodeForm(const std::vector<FormField>& fields);

    // Starts posting the form to `url`. False (with a log line) when a post of this client is
    // under way or the address is not http(s); the completion then never runs.
    bool Post(const std::string& url, const std::vector<FormField>& fields, Completion done);

    // Whether a post has started and its completion has not yet run on the main thread.
    bool Busy() const { return busy_; }

    void SetTimeouts(Timeouts timeouts) { timeouts_ = timeouts; }
    Timeouts GetTimeouts() const { return timeouts_; }

private:
    struct Shared;
    static void Run(std::shared_ptr<Shared> shared, std::string url, std::string body,
                    Timeouts timeouts);

    Timeouts timeouts_;
    bool busy_ = false;
    // Per-client flag the workers watch; set when the client goes away.
    std::shared_ptr<std::atomic<bool>> abandoned_;
};

}  // namespace engine
