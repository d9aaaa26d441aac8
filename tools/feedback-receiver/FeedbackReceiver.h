#pragma once
// The receiver of the game's feedback form: POST /feedback with the fields lang, rate,
// comment, ticketid, os, model, package and version (form-urlencoded, as the game sends them,
// or multipart). Each valid message becomes one row of the SQLite table "feedback"; an
// invalid one is answered 400 (413 when the body is too long) with the reason and stored
// nowhere. Other methods on /feedback are answered 405.
//
// Storing: the database is in WAL mode, and the messages that arrive while one commit is
// under way are written together in the next transaction (one commit for many requests).
// A request is answered "stored" only after the transaction holding it has committed, so a
// receiver killed at any moment has stored every message it acknowledged.

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/db/Database.h"
#include "game/shell/FeedbackLimits.h"

namespace feedback {

struct Message {
    std::string lang, comment, ticketid, os, model, package, version;
    int rate = 0;
};

// Limits of one message (bytes), the ones the game's form keeps to.
inline constexpr std::size_t kMaxComment = Tessaro::FeedbackLimits::kCommentBytes;
inline constexpr std::size_t kMaxField = Tessaro::FeedbackLimits::kFieldBytes;
inline constexpr std::size_t kMaxBody = Tessaro::FeedbackLimits::kBodyBytes;

// A message from the form's fields; none with the reason when a field is missing or bad.
std::optional<Message> Parse(const std::map<std::string, std::string>& fields, std::string& why);

class Store {
public:
    struct Row {
        long long id;
        std::string received;  // UTC, "2026-12-24 21:33:36"
        Message message;
    };
    // Most messages written in one transaction.
    static constexpr std::size_t kMaxBatch = 512;

    static std::unique_ptr<Store> Open(const std::filesystem::path& file, std::string& error);
    // Writes what is waiting, then closes.
    ~Store();
    // Stores the message and returns once it is committed: the new row's id, or none with the
    // reason (nothing of it stored). Safe from any number of threads at once.
    std::optional<long long> Add(const Message& m, std::string& error);
    std::vector<Row> All();

    struct Counters {
        long long stored = 0;  // messages committed
        long long commits = 0;  // transactions committed
    };
    Counters Totals();

private:
    struct Pending {
        const Message* message = nullptr;
        bool done = false;
        std::optional<long long> id;
        std::string error;
    };
    Store() = default;
    void WriteLoop();
    void Write(std::vector<Pending*>& batch);

    std::unique_ptr<engine::Database> db_;
    std::mutex dbMutex_;  // the connection: the writer and All

    std::mutex mutex_;  // everything below
    std::condition_variable wake_;       // the writer: something waits, or stop
    std::condition_variable committed_;  // the senders: a batch is done
    std::vector<Pending*> queue_;
    bool stopping_ = false;
    Counters counters_;
    std::thread writer_;
};

class Server {
public:
    // Connections served at once (each holds one worker while it is open).
    static constexpr std::size_t kWorkers = 128;

    explicit Server(Store& store);
    ~Server();
    // Binds host:port (port 0: any free one); the port bound, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop (blocks).
    void Run();
    // Serves on a thread of its own until Stop.
    void Start();
    void Stop();

    class Http;

private:
    Store& store_;
    std::unique_ptr<Http> http_;
    std::thread thread_;
};

}  // namespace feedback
