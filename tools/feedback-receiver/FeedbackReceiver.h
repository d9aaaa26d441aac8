#pragma once
// The receiver of the game's feedback form: POST /feedback with the fields lang, rate,
// comment, ticketid, os, model, package and version (form-urlencoded, as the game sends them,
// or multipart). Each valid message becomes one row of the SQLite table "feedback"; an
// invalid one is answered 400 with the reason and stored nowhere.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/db/Database.h"

namespace httplib {
class Server;
}

namespace feedback {

struct Message {
    std::string lang, comment, ticketid, os, model, package, version;
    int rate = 0;
};

// Limits of one message (bytes).
inline constexpr std::size_t kMaxComment = 4000;
inline constexpr std::size_t kMaxField = 256;
inline constexpr std::size_t kMaxBody = 16 * 1024;

// A message from the form's fields; none with the reason when a field is missing or bad.
std::optional<Message> Parse(const std::map<std::string, std::string>& fields, std::string& why);

class Store {
public:
    struct Row {
        long long id;
        std::string received;  // UTC, "2026-12-24 21:33:36"
        Message message;
    };
    static std::unique_ptr<Store> Open(const std::filesystem::path& file, std::string& error);
    // The new row's id; none with the reason.
    std::optional<long long> Add(const Message& m, std::string& error);
    std::vector<Row> All();

private:
    std::unique_ptr<engine::Database> db_;
    std::mutex mutex_;
};

class Server {
public:
    explicit Server(Store& store);
    ~Server();
    // Binds host:port (port 0: any free one); the port bound, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop (blocks).
    void Run();
    // Serves on a thread of its own until Stop.
    void Start();
    void Stop();

private:
    Store& store_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
};

}  // namespace feedback
