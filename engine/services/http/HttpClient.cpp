/*
 * Posts a form through libcurl on a detached worker thread and hands the outcome back to the main
 * thread. Post checks the request, marks the client busy and starts Run, which owns copies of what
 * it needs and does the blocking transfer. The two sides share only a Shared block, whose
 * abandoned flag outlives the client, so the worker never touches the client itself; the lambda it
 * queues does so, after checking that flag.
 */
#include "engine/services/http/HttpClient.h"

#include <mutex>
#include <thread>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/services/http/HttpForm.h"

namespace engine {

struct HttpClient::Shared {
    std::shared_ptr<std::atomic<bool>> abandoned;
    HttpClient* owner = nullptr;  // read on the main thread only, and only while not abandoned
    Completion done;
};

namespace {

// Runs once however many clients exist, and before the worker starts, because curl_easy_init would
// otherwise do this setup itself on whichever thread came first.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// With 60000 bytes held and 10000 arriving, room is 5536, so 5536 are kept and 10000 is returned;
// libcurl treats a smaller return as a write error and ends the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    size_t n = size * count;
    size_t room = HttpClient::kMaxBodyBytes - std::min(body->size(), HttpClient::kMaxBodyBytes);
    body->append(data, std::min(n, room));
    return n;  // the rest is read and dropped, so the exchange still completes
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* abandoned = static_cast<std::atomic<bool>*>(user);
    return abandoned->load() ? 1 : 0;  // non-zero aborts the transfer
}

}  // namespace

bool HttpClient::Post(const std::string& url, const std::vector<FormField>& fields,
                      Completion done) {
    if (busy_) {
        Log::Warning("HTTP: a post is already under way; the new one is refused");
        return false;
    }
    if (!http_detail::IsHttpAddress(url)) {
        Log::Error("HTTP: refused to post to an address that is not http or https");
        return false;
    }
    GlobalInit();
    auto shared = std::make_shared<Shared>();
    shared->abandoned = abandoned_;
    shared->owner = this;
    shared->done = std::move(done);
    busy_ = true;
    // Run gets a copy of the timeouts, so SetTimeouts affects the next post, not this one.
    std::thread(&HttpClient::Run, shared, url, EncodeForm(fields), timeouts_).detach();
    return true;
}

void HttpClient::Run(std::shared_ptr<Shared> shared, std::string url, std::string body,
                     Timeouts timeouts) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "curl_easy_init failed";
    } else {
        char errbuf[CURL_ERROR_SIZE] = {0};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // Without this libcurl may use signals for time-outs, which does not suit a program with
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(timeouts.connect.count()));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl keeps only this pointer, so body has to live until the transfer returns.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, shared->abandoned.get());
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
        CURLcode code = curl_easy_perform(curl);
        if (code != CURLE_OK) {
            result.error = errbuf[0] ? errbuf : curl_easy_strerror(code);
        } else {
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
            result.ok = result.status >= 200 && result.status < 300;
            if (!result.ok)
                result.error = fmt::format("HTTP {}", result.status);
        }
        curl_easy_cleanup(curl);
    }
    // Queued on every path, a failed curl_easy_init included, since only this lambda clears busy_.
    MainThread::Post([shared, result = std::move(result)] {
        if (shared->abandoned->load())
            return;
        // Cleared before the completion runs, so the completion may start the next post on the
        // same client.
        shared->owner->busy_ = false;
        if (!result.ok)
            Log::Warning(fmt::format("HTTP: post failed: {}", result.error));
        if (shared->done)
            shared->done(result);
    });
}

}  // namespace engine
