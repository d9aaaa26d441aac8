// The feedback receiver on loopback: forms posted to it are stored in SQLite exactly as sent,
// bad ones are refused with their reason and stored nowhere.
#include "tools/feedback-receiver/FeedbackReceiver.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/services/db/Database.h"
#include "engine/services/http/HttpClient.h"
#include "tests/engine/services/http/WaitReal.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// Names one message uniquely: the eighth of client 3 is "c3-7". The dash keeps client 1, message
// 11 ("c1-11") apart from client 11, message 1 ("c11-1").
std::string Ticket(int client, int i) {
    return "c" + std::to_string(client) + "-" + std::to_string(i);
}

// Gives each test a running server over a store in a file of its own. The server holds a reference
// to the store, so the store is opened first and destroyed last; a test that resets them early
// must keep that order.
class FeedbackReceiverTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // processes from sharing a file.
        file_ = fs::temp_directory_path() /
                ("tessaro-feedback-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite");
        fs::remove(file_);
        std::string error;
        store_ = feedback::Store::Open(file_, error);
        ASSERT_TRUE(store_) << error;
        server_ = std::make_unique<feedback::Server>(*store_);
        // Port 0 lets the system pick a free port, which Bind returns. The socket already listens
        // after Bind, so a client that connects before the server's thread accepts simply waits in
        // the backlog.
        port_ = server_->Bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        server_->Start();
    }
    void TearDown() override {
        // Destroying the server stops it and joins its thread while the store its handlers use
        // still exists. Both pointers are already null here after the restart test, which resets
        // them itself.
        server_.reset();
        store_.reset();
        fs::remove(file_);
        EngineTest::TearDown();
    }
    // Passes every check of the parser, so when a test changes one field, that field is what
    // caused the refusal. The comment mixes Chinese text with quotes and SQL comment dashes.
    static httplib::Params Good() {
        return {{"lang", "ZH_TW"},   {"rate", "4"},         {"comment", "很好玩, but 'hard'; --"},
                {"ticketid", "t-1"}, {"os", "Debian 12"},   {"model", "PC"},
                {"package", "com.tessaro.puzzles"},         {"version", "1.0.0"}};
    }
    // Sends the form urlencoded over a new connection. -1 stands for no HTTP answer at all, so it
    // can't be mistaken for a status.
    int PostForm(const httplib::Params& p) {
        httplib::Client c("127.0.0.1", port_);
        auto r = c.Post("/feedback", p);
        return r ? r->status : -1;
    }
    // Params is a multimap: without the erase the good value would stay beside the new one and,
    // coming first, would be the one the receiver keeps.
    static httplib::Params With(const char* field, const std::string& value) {
        httplib::Params p = Good();
        p.erase(field);
        p.emplace(field, value);
        return p;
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
    // Post only starts the request; frames run until the callback has filled in the result.
    ASSERT_TRUE(testing_support::FramesUntil(app, [&] { return result.has_value(); }));
    EXPECT_TRUE(result->ok) << result->error;
    auto rows = store_->All();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].message.lang, "JP");
    EXPECT_EQ(rows[0].message.rate, 5);
    // The "%" and "&" have to be escaped in the form body: a bare "&" would end the comment after
    // "100% ".
    EXPECT_EQ(rows[0].message.comment, "楽しい！ 100% & more");
    EXPECT_EQ(rows[0].message.ticketid, "0f2c");
    EXPECT_FALSE(rows[0].received.empty());
}

TEST_F(FeedbackReceiverTest, TextThatLooksLikeSqlIsStoredAsTextAndTheTableStays) {
    httplib::Params p = Good();
    p.erase("comment");
    // Pasted into an INSERT, the quote and bracket would close the value list and the rest would
    // drop the table. Bound as a parameter it is plain text, and the second post shows that the
    // table still takes rows.
    p.emplace("comment", "x'); DROP TABLE feedback; --");
    EXPECT_EQ(PostForm(p), 200);
    EXPECT_EQ(PostForm(Good()), 200);
    auto rows = store_->All();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].message.comment, "x'); DROP TABLE feedback; --");
}

// One field of the good form replaced or removed, and the status expected for it.
struct BadCase {
    const char* what;
    const char* field;
    std::string value;  // empty name-only marker "<absent>" removes the field
    int status;
};

TEST_F(FeedbackReceiverTest, BadFormsAreRefusedWithTheirReasonAndNotStored) {
    // Ratings 0 and 6 and the comment of kMaxComment + 1 bytes sit one step outside what is
    // allowed. In "not UTF-8", C3 announces a two-byte character but 28 is no continuation byte.
    // In the last case "os" alone fills kMaxBody, so the other fields push the body over the limit
    // and 413 comes before any field is checked.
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
    // The limit is inclusive: exactly kMaxComment bytes pass, one more was refused above.
    p.emplace("comment", std::string(feedback::kMaxComment, 'b'));
    EXPECT_EQ(PostForm(p), 200);
    EXPECT_EQ(store_->All().size(), 1u);
}

TEST_F(FeedbackReceiverTest, MultipartFormsAndARestartKeepEveryMessage) {
    httplib::Client c("127.0.0.1", port_);
    httplib::MultipartFormDataItems items;
    // The empty file name and content type make each item a plain form field.
    for (const auto& [k, v] : Good())
        items.push_back({k, v, "", ""});
    auto r = c.Post("/feedback", items);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // The writer thread has to end and the file has to close before a second store opens it.
    server_.reset();
    store_.reset();
    std::string error;
    // Opening runs the CREATE TABLE again, whose IF NOT EXISTS leaves the stored row in place.
    auto reopened = feedback::Store::Open(file_, error);
    ASSERT_TRUE(reopened) << error;
    auto rows = reopened->All();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].message.lang, "ZH_TW");
    EXPECT_EQ(rows[0].message.comment, "很好玩, but 'hard'; --");
}

// The longest comment the game's form lets through, in scripts of one to four bytes a
// character; posted urlencoded, every byte of the last three becomes three.
TEST_F(FeedbackReceiverTest, TheLongestCommentTheGameSendsIsStoredInEveryScript) {
    struct Script {
        const char* name;
        const char* character;
    } scripts[] = {{"Latin", "a"}, {"Cyrillic", "ж"}, {"Japanese", "日"}, {"emoji", "😀"}};
    std::vector<std::string> sent;
    for (const Script& s : scripts) {
        std::string comment;
        // kCommentChars counts characters while kMaxComment counts bytes, so the emoji comment
        // takes 4 × kCommentChars bytes and, percent-encoded, 12 × kCommentChars in the body.
        for (std::size_t i = 0; i < Tessaro::FeedbackLimits::kCommentChars; ++i)
            comment += s.character;
        ASSERT_LE(comment.size(), feedback::kMaxComment) << s.name;
        EXPECT_EQ(PostForm(With("comment", comment)), 200) << s.name;
        sent.push_back(comment);
    }
    auto rows = store_->All();
    // The posts went out one after another, so rows ordered by id line up with the sent comments.
    // The size is asserted first because the loop below indexes the rows by it.
    ASSERT_EQ(rows.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(rows[i].message.comment, sent[i]) << scripts[i].name;
}

TEST_F(FeedbackReceiverTest, EveryRefusalSaysWhyAndOtherMethodsAre405) {
    httplib::Client c("127.0.0.1", port_);
    struct Case {
        const char* what;
        std::function<httplib::Result()> send;
        int status;
        const char* reason;  // part of the answer's text
    };
    const std::string tooLong(feedback::kMaxBody + 1, 'x');
    // "lang=EN&rate=3" is answered with "comment" because the parser stops at the first field it
    // misses, in its own order: lang, rate, comment. The form sent to another path is a good one,
    // so the path alone causes the 404.
    const Case cases[] = {
        {"urlencoded body over the limit",
         [&] { return c.Post("/feedback", With("os", tooLong)); }, 413, "longer than"},
        {"multipart body over the limit",
         [&] {
             return c.Post("/feedback", httplib::MultipartFormDataItems{{"os", tooLong, "", ""}});
         },
         413, "longer than"},
        {"multipart without its boundary",
         [&] { return c.Post("/feedback", "--x\r\nhalf a part", "multipart/form-data; boundary=x"); },
         400, "multipart form is broken"},
        {"multipart without a boundary parameter",
         [&] { return c.Post("/feedback", "lang=EN", "multipart/form-data"); }, 400,
         "multipart form is broken"},
        {"a field missing", [&] { return c.Post("/feedback", "lang=EN&rate=3",
                                                "application/x-www-form-urlencoded"); },
         400, "missing field comment"},
        {"GET", [&] { return c.Get("/feedback"); }, 405, "POST"},
        {"PUT", [&] { return c.Put("/feedback", "lang=EN", "application/x-www-form-urlencoded"); },
         405, "POST"},
        {"DELETE", [&] { return c.Delete("/feedback"); }, 405, "POST"},
        {"another path", [&] { return c.Post("/elsewhere", Good()); }, 404, "POST /feedback"},
    };
    for (const Case& k : cases) {
        httplib::Result r = k.send();
        // Even a body refused part-way must end in a readable answer, not in a dropped connection.
        ASSERT_TRUE(r) << k.what;
        EXPECT_EQ(r->status, k.status) << k.what;
        EXPECT_NE(r->body.find(k.reason), std::string::npos) << k.what << ": " << r->body;
        // HTTP wants a 405 answer to list the permitted methods in Allow.
        if (k.status == 405) {
            EXPECT_EQ(r->get_header_value("Allow"), "POST") << k.what;
        }
    }
    EXPECT_TRUE(store_->All().empty());
    // The connection still serves after the refusals.
    EXPECT_EQ(PostForm(Good()), 200);
}

TEST_F(FeedbackReceiverTest, ConcurrentSendersAreEachStoredOnceWithTheirOwnId) {
    constexpr int kClients = 20, kEach = 10;
    std::atomic<int> ok{0};
    std::vector<std::thread> clients;
    for (int t = 0; t < kClients; ++t)
        clients.emplace_back([&, t] {
            httplib::Client c("127.0.0.1", port_);
            c.set_keep_alive(true);
            for (int i = 0; i < kEach; ++i) {
                // Each ticket is sent once, which makes 20 × 10 = 200 different ones.
                auto r = c.Post("/feedback", With("ticketid", Ticket(t, i)));
                if (r && r->status == 200)
                    ++ok;
            }
        });
    for (std::thread& t : clients)
        t.join();
    EXPECT_EQ(ok.load(), kClients * kEach);
    auto rows = store_->All();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kClients * kEach));
    std::set<std::string> tickets;
    std::set<long long> ids;
    for (const auto& row : rows) {
        tickets.insert(row.message.ticketid);
        ids.insert(row.id);
    }
    // A set drops duplicates, so equal sizes mean that no message was stored twice and no id was
    // given out twice.
    EXPECT_EQ(tickets.size(), rows.size());
    EXPECT_EQ(ids.size(), rows.size());
    // The writer raises this counter before it releases the senders, so after the joins it has
    // reached 200.
    EXPECT_EQ(store_->Totals().stored, kClients * kEach);
}

// The receiver as its own process, killed while fifty senders post: every message it
// answered "stored" is in the file afterwards.
TEST(FeedbackReceiverProcessTest, AKilledReceiverHasStoredEveryMessageItAcknowledged) {
    const fs::path db = fs::temp_directory_path() /
                        ("tessaro-feedback-kill-" + std::to_string(::getpid()) + ".sqlite");
    // SQLite keeps its write-ahead log and shared index beside the database. A log left by an
    // earlier run must not meet a new file of the same name.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(db.string() + suffix);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child only rewires its descriptors and execs. If that fails, _exit ends it without
    // running the test process's exit handlers or flushing its copied buffers.
    if (child == 0) {
        ::dup2(out[1], 1);
        // one line a message: not wanted in the test's output
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull >= 0)
            ::dup2(devNull, 2);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(TESSARO_FEEDBACK_RECEIVER, TESSARO_FEEDBACK_RECEIVER, "--db", db.c_str(),
                "--port", "0", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    // "listening on http://127.0.0.1:PORT/feedback, ..."
    FILE* text = ::fdopen(out[0], "r");
    // Blocks until the receiver announces its port. The parent has closed its own write end, so a
    // child that dies early ends the read and fails the test instead of hanging it.
    char line[512] = {};
    ASSERT_TRUE(std::fgets(line, sizeof line, text));
    std::fclose(text);
    int port = 0;
    ASSERT_EQ(std::sscanf(line, "listening on http://127.0.0.1:%d", &port), 1) << line;

    constexpr int kClients = 50, kKillAfter = 300;
    // The second counter falls as senders lose the receiver, which ends the wait below even if 300
    // is never reached.
    std::atomic<int> acknowledged{0}, running{kClients};
    std::mutex mutex;
    std::vector<std::string> stored;
    std::vector<std::thread> clients;
    for (int t = 0; t < kClients; ++t)
        clients.emplace_back([&, t] {
            httplib::Client c("127.0.0.1", port);
            c.set_keep_alive(true);
            // Runs until a post gets no answer, which is what the kill brings about.
            for (int i = 0;; ++i) {
                httplib::Params p = {{"lang", "EN"},     {"rate", "3"},  {"comment", "kill test"},
                                     {"ticketid", Ticket(t, i)}, {"os", "x"}, {"model", "x"},
                                     {"package", "x"},   {"version", "x"}};
                auto r = c.Post("/feedback", p);
                if (!r) {
                    --running;
                    return;  // the receiver is gone
                }
                if (r->status == 200) {
                    // The ticket is recorded before the counter rises, so once 300 is read there,
                    // at least 300 tickets are in the list.
                    std::lock_guard lock(mutex);
                    stored.push_back(Ticket(t, i));
                    ++acknowledged;
                }
            }
        });
    while (acknowledged.load() < kKillAfter && running.load() > 0)
        std::this_thread::yield();
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (std::thread& t : clients)
        t.join();

    std::string error;
    // SQLite recovers the commits that the killed process left in its log when the database is
    // next used.
    auto file = engine::Database::Open(db, error);
    ASSERT_TRUE(file) << error;
    auto rows = file->Query("SELECT ticketid FROM feedback", {}, error);
    ASSERT_TRUE(rows) << error;
    std::set<std::string> inFile;
    for (const auto& r : *rows)
        inFile.insert(r[0]);
    // The check goes one way: the file may hold more than the senders know of, such as a message
    // committed just before the kill whose answer never went out.
    ASSERT_GE(stored.size(), static_cast<std::size_t>(kKillAfter));
    for (const std::string& ticket : stored)
        EXPECT_TRUE(inFile.count(ticket)) << ticket << " was acknowledged but is not stored";
    file.reset();
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(db.string() + suffix);
}

}  // namespace
