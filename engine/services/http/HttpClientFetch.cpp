// HttpClient in the browser: the post goes through the browser's fetch (emscripten_fetch),
// which calls back on the main thread between frames; the completion is still queued with
// MainThread::Post so that it runs at the start of a frame, as on the desktop.
//
// Differences the browser imposes: the page's origin must be allowed by the server (CORS),
// redirects are followed by the browser, and there is no separate connect time-out (the total
// one covers the whole exchange).
#include "engine/services/http/HttpClient.h"

#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/services/http/HttpForm.h"

namespace engine {

struct HttpClient::Shared {
    std::shared_ptr<std::atomic<bool>> abandoned;
    HttpClient* owner = nullptr;  // read only while not abandoned
    Completion done;
    std::string body;             // kept until the request is sent
};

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
    auto shared = std::make_shared<Shared>();
    shared->abandoned = abandoned_;
    shared->owner = this;
    shared->done = std::move(done);
    busy_ = true;
    Run(shared, url, EncodeForm(fields), timeouts_);
    return true;
}

void HttpClient::Run(std::shared_ptr<Shared> shared, std::string url, std::string body,
                     Timeouts timeouts) {
    shared->body = std::move(body);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    static const char* const kHeaders[] = {"Content-Type", "application/x-www-form-urlencoded",
                                           nullptr};
    attr.requestHeaders = kHeaders;
    attr.requestData = shared->body.data();
    attr.requestDataSize = shared->body.size();
    attr.timeoutMSecs = static_cast<unsigned long>(std::max<long long>(0, timeouts.total.count()));
    // The fetch owns one reference to the shared state until it calls back.
    attr.userData = new std::shared_ptr<Shared>(shared);
    auto finish = [](emscripten_fetch_t* fetch) {
        auto* held = static_cast<std::shared_ptr<Shared>*>(fetch->userData);
        std::shared_ptr<Shared> s = std::move(*held);
        delete held;
        HttpResult result;
        result.status = fetch->status;
        if (fetch->data && fetch->numBytes > 0)
            result.body.assign(fetch->data, static_cast<std::size_t>(std::min<unsigned long long>(
                                                fetch->numBytes, kMaxBodyBytes)));
        result.ok = result.status >= 200 && result.status < 300;
        if (!result.ok)
            result.error = result.status == 0 ? std::string("no response (network, CORS or time-out)")
                                              : fmt::format("HTTP {}", result.status);
        emscripten_fetch_close(fetch);
        MainThread::Post([s, result = std::move(result)] {
            if (s->abandoned->load())
                return;
            s->owner->busy_ = false;
            if (!result.ok)
                Log::Warning(fmt::format("HTTP: post failed: {}", result.error));
            if (s->done)
                s->done(result);
        });
    };
    attr.onsuccess = finish;
    attr.onerror = finish;
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace engine
