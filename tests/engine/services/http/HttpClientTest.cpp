/*
 * Posts forms through HttpClient to a real loopback server and checks the encoded body, the
 * reported result and when the completion runs. The exchange happens off the main thread, but the
 * completion is delivered by the app's frames. A test therefore posts, runs frames until its
 * counter moves, and only then reads the stored result. Failure cases go through the same path
 * with a bad status, a closed port or a server that holds its answer.
 */
#include "engine/services/http/HttpClient.h"

#include <optional>

#include <gtest/gtest.h>

#include "tests/engine/services/http/FormServer.h"
#include "tests/engine/services/http/WaitReal.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::HttpClient;
using engine::HttpResult;
using testing_support::FormServer;
using testing_support::FramesUntil;

class HttpClientTest : public testing_support::EngineTest {
protected:
    // Both time-outs are far below the ten seconds FramesUntil allows by default, so a silent
    // server ends in a reported failure and not in an expired wait.
    HttpClient::Timeouts Quick() {
        return {std::chrono::milliseconds(500), std::chrono::milliseconds(400)};
    }
    // Empty until a completion stores its argument, so a test may dereference it only after the
    // wait for completions has been asserted.
    std::optional<HttpResult> result;
    int completions = 0;
};

TEST(HttpClientFormTest, EncodesFieldsInOrderAsUtf8Bytes) {
    // A space becomes %20 and not a plus sign, and text is escaped byte by byte: é gives two
    // escapes (C3 A9), 中 gives three (E4 B8 AD).
    EXPECT_EQ(HttpClient::EncodeForm({{"lang", "ZH_TW"}, {"comment", "a b&c=d/é中"}}),
              "lang=ZH_TW&comment=a%20b%26c%3Dd%2F%C3%A9%E4%B8%AD");
    EXPECT_EQ(HttpClient::EncodeForm({}), "");
    // A field with an empty value keeps its equals sign, and the four unreserved marks pass
    // through unescaped.
    EXPECT_EQ(HttpClient::EncodeForm({{"x", ""}, {"y", "-._~"}}), "x=&y=-._~");
}

TEST_F(HttpClientTest, PostsTheFormAndCompletesOnTheMainThread) {
    FormServer server;
    HttpClient http(Quick());
    ASSERT_TRUE(http.Post(server.Url(), {{"a", "1"}, {"b", "zwei drei"}},
                          [this](const HttpResult& r) {
                              result = r;
                              ++completions;
                          }));
    EXPECT_TRUE(http.Busy());
    // The completion is never run inside Post; it waits for a frame.
    EXPECT_EQ(completions, 0);
    // Asserted, not just expected, because the lines below dereference result.
    ASSERT_TRUE(FramesUntil(app, [&] { return completions > 0; }));
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "ok");
    EXPECT_FALSE(http.Busy());
    ASSERT_EQ(server.Bodies().size(), 1u);
    EXPECT_EQ(server.Bodies()[0], "a=1&b=zwei%20drei");
    EXPECT_EQ(server.ContentTypes()[0], "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, SecondPostWhileBusyIsRefused) {
    FormServer server;
    HttpClient http(Quick());
    ASSERT_TRUE(http.Post(server.Url(), {{"n", "1"}}, [this](const HttpResult&) { ++completions; }));
    EXPECT_FALSE(http.Post(server.Url(), {{"n", "2"}}, [this](const HttpResult&) { ++completions; }));
    ASSERT_TRUE(FramesUntil(app, [&] { return completions > 0; }));
    // The extra frames give a wrongly queued second completion the chance to run before the count
    // is checked.
    for (int i = 0; i < 5; ++i) app.Frame();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(server.Bodies().size(), 1u);
    // Free again once the completion ran.
    EXPECT_TRUE(http.Post(server.Url(), {{"n", "3"}}, [this](const HttpResult&) { ++completions; }));
    ASSERT_TRUE(FramesUntil(app, [&] { return completions > 1; }));
}

struct FailureCase {
    const char* name;
    int status;       // server status, 0 for no server
    bool hang;        // server never answers
};

class HttpClientFailureTest : public HttpClientTest,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpClientFailureTest, FailureIsReportedNotSuccess) {
    const FailureCase& c = GetParam();
    std::optional<FormServer> server;
    std::string url;
    // Status 0 selects a port with no listener, so no server is created and the connection itself
    // has to fail.
    if (c.status) {
        server.emplace();
        server->SetStatus(c.status);
        server->SetHang(c.hang);
        url = server->Url();
    } else {
        url = "http://127.0.0.1:" + std::to_string(FormServer::ClosedPort()) + "/feedback";
    }
    HttpClient http(Quick());
    ASSERT_TRUE(http.Post(url, {{"x", "y"}}, [this](const HttpResult& r) {
        result = r;
        ++completions;
    }));
    ASSERT_TRUE(FramesUntil(app, [&] { return completions > 0; }));
    EXPECT_FALSE(result->ok);
    EXPECT_FALSE(result->error.empty());
    EXPECT_FALSE(http.Busy());
    // Wakes the handler that NeverAnswers still holds, so that the server thread can be joined.
    // The later call from the destructor finds the thread no longer joinable.
    if (server) server->Stop();
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpClientFailureTest,
                         ::testing::Values(FailureCase{"ServerError", 500, false},
                                           FailureCase{"NotFound", 404, false},
                                           FailureCase{"Refused", 0, false},
                                           FailureCase{"NeverAnswers", 200, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, OtherSchemesAreRefused) {
    HttpClient http(Quick());
    // Refusal shows in the return value alone: no exchange starts, so there is no completion to
    // wait for and the client stays idle.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://x", ""}) {
        EXPECT_FALSE(http.Post(url, {}, [this](const HttpResult&) { ++completions; })) << url;
    }
    EXPECT_FALSE(http.Busy());
}

TEST_F(HttpClientTest, AbandonedPostNeverCompletes) {
    FormServer server;
    server.SetHang(true);
    {
        // The inner scope destroys the client while the server still holds the request, which
        // leaves the completion without its owner.
        HttpClient http(Quick());
        ASSERT_TRUE(http.Post(server.Url(), {{"x", "y"}}, [this](const HttpResult&) { ++completions; }));
    }
    // The worker gives up at its time-out; its completion finds the client gone.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < deadline) app.Frame();
    // Frames ran for 1500 ms, longer than both of Quick's time-outs together (500 + 400), so a
    // late completion would have had frames to run in.
    EXPECT_EQ(completions, 0);
    server.Stop();
}

}  // namespace
