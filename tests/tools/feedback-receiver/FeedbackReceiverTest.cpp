// The feedback receiver on loopback: forms posted to it are stored in SQLite exactly as sent,
// bad ones are refused with their reason and stored nowhere.
#include "tools/feedback-receiver/FeedbackReceiver.h"

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/services/http/HttpClient.h"
#include "tests/engine/services/http/WaitReal.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// Runs the receiver's store and HTTP server inside the test process, posts forms over loopback,
// then checks the HTTP status and the rows read back. SetUp gives each test an empty SQLite file
// and a running server, and TearDown takes both away again. Requests go through the game's own
// HttpClient or through httplib, and most of them start from the valid form in Good() with one
// field changed.
class FeedbackReceiverTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The process id and test name keep test programs running at the same time out of each
        // other's file.
        file_ = fs::temp_directory_path() /
                ("tessaro-feedback-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite");
        // A file left behind under the same name would add rows and upset the exact row counts.
        fs::remove(file_);
        std::string error;
        store_ = feedback::Store::Open(file_, error);
        ASSERT_TRUE(store_) << error;
        server_ = std::make_unique<feedback::Server>(*store_);
        // Port 0 lets the system pick a free port; the clients need the number Bind returns.
        port_ = server_->Bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        server_->Start();
    }
    void TearDown() override {
        // The server was built on *store_, so it goes first. This also runs after a failed ASSERT
        // in SetUp, when the pointers may still be null, which reset() accepts.
        server_.reset();
        store_.reset();
        fs::remove(file_);
        EngineTest::TearDown();
    }
    // Params is a multimap: erase a field before emplacing a new value, or both values are sent.
    static httplib::Params Good() {
        return {{"lang", "ZH_TW"},   {"rate", "4"},         {"comment", "很好玩, but 'hard'; --"},
                {"ticketid", "t-1"}, {"os", "Debian 12"},   {"model", "PC"},
                {"package", "com.tessaro.puzzles"},         {"version", "1.0.0"}};
    }
    // Gives -1 when no response arrives, so a failed connection never matches an expected status.
    int PostForm(const httplib::Params& p) {
        httplib::Client c("127.0.0.1", port_);
        auto r = c.Post("/feedback", p);
        return r ? r->status : -1;
    }
    fs::path file_;
    std::unique_ptr<feedback::Store> store_;
    std::unique_ptr<feedback::Server> server_;
    int port_ = 0;
};

TEST_F(FeedbackReceiverTest, TheGamesOwnClientPostsAMessageThatIsStoredAsSent) {
    engine::HttpClient http;
    std::optional<engine::HttpResult> result;
    const std::string url = "http://127.0.0.1:" + std::to_string(port_) + "/feedback";
    ASSERT_TRUE(http.Post(url,
                          {{"lang", "JP"}, {"rate", "5"}, {"comment", "楽しい！ 100% & more"},
                           {"ticketid", "0f2c"}, {"os", "Linux"}, {"model", "PC"},
                           {"package", "com.tessaro.puzzles"}, {"version", "1.0.0"}},
                          [&](const engine::HttpResult& r) { result = r; }));
    ASSERT_TRUE(testing_support::FramesUntil(app, [&] { return result.has_value(); }));
    EXPECT_TRUE(result->ok) << result->error;
    auto rows = store_->All();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].message.lang, "JP");
    EXPECT_EQ(rows[0].message.rate, 5);
    EXPECT_EQ(rows[0].message.comment, "楽しい！ 100% & more");
    EXPECT_EQ(rows[0].message.ticketid, "0f2c");
    // The form has no such field, so the value comes from the receiving side.
    EXPECT_FALSE(rows[0].received.empty());
}

TEST_F(FeedbackReceiverTest, TextThatLooksLikeSqlIsStoredAsTextAndTheTableStays) {
    httplib::Params p = Good();
    p.erase("comment");
    // Spliced into a statement, the quote and bracket would close the value list early and let the
    // DROP run.
    p.emplace("comment", "x'); DROP TABLE feedback; --");
    EXPECT_EQ(PostForm(p), 200);
    // A second post succeeds only if the table is still there.
    EXPECT_EQ(PostForm(Good()), 200);
    auto rows = store_->All();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].message.comment, "x'); DROP TABLE feedback; --");
}

struct BadCase {
    const char* what;
    const char* field;
    std::string value;  // empty name-only marker "<absent>" removes the field
    int status;
};

TEST_F(FeedbackReceiverTest, BadFormsAreRefusedWithTheirReasonAndNotStored) {
    // Bytes C3 28 are invalid because C3 needs a following byte from 80 to BF. The last value
    // alone has kMaxBody bytes, so the names and other fields push the body over the limit, giving
    // 413 rather than 400.
    const BadCase cases[] = {
        {"no rating", "rate", "<absent>", 400},
        {"rating 0", "rate", "0", 400},
        {"rating 6", "rate", "6", 400},
        {"rating not a number", "rate", "five", 400},
        {"empty comment", "comment", "", 400},
        {"comment too long", "comment", std::string(feedback::kMaxComment + 1, 'a'), 400},
        {"no ticket", "ticketid", "<absent>", 400},
        {"not UTF-8", "model", "\xC3\x28", 400},
        {"body over the limit", "os", std::string(feedback::kMaxBody, 'x'), 413},
    };
    for (const BadCase& c : cases) {
        httplib::Params p = Good();
        p.erase(c.field);
        if (c.value != "<absent>")
            p.emplace(c.field, c.value);
        EXPECT_EQ(PostForm(p), c.status) << c.what;
    }
    EXPECT_TRUE(store_->All().empty());
    // the longest comment allowed is stored
    httplib::Params p = Good();
    p.erase("comment");
    // Exactly kMaxComment passes, while one character more was refused above.
    p.emplace("comment", std::string(feedback::kMaxComment, 'b'));
    EXPECT_EQ(PostForm(p), 200);
    EXPECT_EQ(store_->All().size(), 1u);
}

TEST_F(FeedbackReceiverTest, MultipartFormsAndARestartKeepEveryMessage) {
    httplib::Client c("127.0.0.1", port_);
    httplib::MultipartFormDataItems items;
    for (const auto& [k, v] : Good())
        items.push_back({k, v, "", ""});
    auto r = c.Post("/feedback", items);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // With server and store closed, the rows below can only come from the file.
    server_.reset();
    store_.reset();
    std::string error;
    auto reopened = feedback::Store::Open(file_, error);
    ASSERT_TRUE(reopened) << error;
    auto rows = reopened->All();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].message.lang, "ZH_TW");
    EXPECT_EQ(rows[0].message.comment, "很好玩, but 'hard'; --");
}

}  // namespace
