/*
 * Takes feedback posts over HTTP and keeps them in SQLite. The handler set up in the Server
 * constructor gathers the form fields into a map, Parse checks them and builds a Message, and
 * Store::Add inserts it; a refusal by Parse becomes status 400 and a storage error 500. httplib
 * runs handlers on several threads, so Store guards its database with a mutex. The Store must
 * outlive the Server, which holds only a reference, and Bind has to succeed before Run or Start.
 */
#include "tools/feedback-receiver/FeedbackReceiver.h"

#include <cstdio>

#include <fmt/format.h>
#include <httplib.h>

namespace feedback {

namespace {

// Runs at each Open and leaves an existing table as it is, so a column added here does not reach
// databases that already have the table.
const char* const kSchema = R"(
CREATE TABLE IF NOT EXISTS feedback (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  received TEXT NOT NULL DEFAULT (datetime('now')),
  lang TEXT NOT NULL, rate INTEGER NOT NULL, comment TEXT NOT NULL, ticketid TEXT NOT NULL,
  os TEXT NOT NULL, model TEXT NOT NULL, package TEXT NOT NULL, version TEXT NOT NULL
);)";

// Whether s is valid UTF-8 (no overlong forms, no surrogates).
bool Utf8(const std::string& s) {
    std::size_t i = 0, n = s.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the length of the sequence. 0 marks a byte that
        // cannot start one, such as a continuation byte.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > n)
            return false;
        // Keeps the payload bits of the first byte: 5, 4 or 3 for lengths 2, 3 and 4. For C3 A9
        // this gives 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
        unsigned cp = len == 1 ? c : c & (0xFFu >> (len + 1));
        for (std::size_t k = 1; k < len; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // The length alone does not prove the form valid: C0 AF decodes to 0x2F, which fits in one
        // byte, so it is refused as overlong.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

}  // namespace

std::optional<Message> Parse(const std::map<std::string, std::string>& fields, std::string& why) {
    // Copies a field to out only after all checks pass; otherwise it sets why. The limit counts
    // bytes, so text outside ASCII reaches it with fewer characters.
    auto get = [&](const char* name, std::size_t max, std::string& out) {
        auto it = fields.find(name);
        if (it == fields.end()) {
            why = fmt::format("missing field {}", name);
            return false;
        }
        if (it->second.size() > max) {
            why = fmt::format("field {} is longer than {} bytes", name, max);
            return false;
        }
        if (!Utf8(it->second)) {
            why = fmt::format("field {} is not UTF-8 text", name);
            return false;
        }
        out = it->second;
        return true;
    };
    Message m;
    std::string rate;
    // The chain stops at the first bad field, so why names that one, in this order and not in the
    // order sent.
    if (!get("lang", kMaxField, m.lang) || !get("rate", kMaxField, rate) ||
        !get("comment", kMaxComment, m.comment) || !get("ticketid", kMaxField, m.ticketid) ||
        !get("os", kMaxField, m.os) || !get("model", kMaxField, m.model) ||
        !get("package", kMaxField, m.package) || !get("version", kMaxField, m.version))
        return std::nullopt;
    // Exactly one digit is accepted, so "05" and "4.5" are refused, and the subtraction below
    // gives 1 to 5.
    if (rate.size() != 1 || rate[0] < '1' || rate[0] > '5') {
        why = "rate must be 1 to 5";
        return std::nullopt;
    }
    m.rate = rate[0] - '0';
    if (m.comment.empty()) {
        why = "the comment is empty";
        return std::nullopt;
    }
    return m;
}

std::unique_ptr<Store> Store::Open(const std::filesystem::path& file, std::string& error) {
    auto db = engine::Database::Open(file, error);
    if (!db || !db->Exec(kSchema, error))
        return nullptr;
    auto store = std::make_unique<Store>();
    store->db_ = std::move(db);
    return store;
}

std::optional<long long> Store::Add(const Message& m, std::string& error) {
    // The lock covers the insert and LastInsertId together. Otherwise an insert from another
    // thread could come between them and the wrong id would be returned.
    std::lock_guard lock(mutex_);
    // The values are bound to the placeholders, so quotes in a comment stay plain text. The rate
    // goes in as text, and the INTEGER column turns it back into a number.
    if (!db_->Run("INSERT INTO feedback (lang, rate, comment, ticketid, os, model, package, "
                  "version) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                  {m.lang, std::to_string(m.rate), m.comment, m.ticketid, m.os, m.model,
                   m.package, m.version},
                  error))
        return std::nullopt;
    return db_->LastInsertId();
}

std::vector<Store::Row> Store::All() {
    std::lock_guard lock(mutex_);
    std::string error;
    auto rows = db_->Query(
        "SELECT id, received, lang, rate, comment, ticketid, os, model, package, version "
        "FROM feedback ORDER BY id",
        {}, error);
    std::vector<Row> out;
    // A failed query gives an empty list, the same as an empty table.
    if (!rows)
        return out;
    for (const auto& r : *rows) {
        Row row;
        row.id = std::stoll(r[0]);
        row.received = r[1];
        // The order follows the members of Message, where rate is last, so column 3 of the query
        // moves to the end.
        row.message = {r[2], r[4], r[5], r[6], r[7], r[8], r[9], std::stoi(r[3])};
        out.push_back(std::move(row));
    }
    return out;
}

Server::Server(Store& store) : store_(store), http_(std::make_unique<httplib::Server>()) {
    // httplib refuses a larger body itself, before the handler runs.
    http_->set_payload_max_length(kMaxBody);
    http_->Post("/feedback", [this](const httplib::Request& req, httplib::Response& res) {
        // emplace does not replace an existing name, so a multipart field cannot override a
        // parameter of the same name either.
        std::map<std::string, std::string> fields;
        for (const auto& [name, value] : req.params)
            fields.emplace(name, value);  // the first of a repeated field counts
        for (const auto& [name, file] : req.files)
            fields.emplace(name, file.content);
        std::string why;
        std::optional<Message> m = Parse(fields, why);
        if (!m) {
            std::fprintf(stderr, "feedback: refused from %s: %s\n", req.remote_addr.c_str(),
                         why.c_str());
            res.status = 400;
            res.set_content(why + "\n", "text/plain");
            return;
        }
        std::string error;
        std::optional<long long> id = store_.Add(*m, error);
        if (!id) {
            std::fprintf(stderr, "feedback: not stored: %s\n", error.c_str());
            res.status = 500;
            res.set_content("not stored\n", "text/plain");
            return;
        }
        std::fprintf(stderr, "feedback: #%lld stored (%s, %d stars)\n", *id, m->lang.c_str(),
                     m->rate);
        res.set_content("stored\n", "text/plain");
    });
}

Server::~Server() {
    // A std::thread destroyed while still joinable ends the program, so the thread started by
    // Start is joined here.
    Stop();
}

int Server::Bind(const std::string& host, int port) {
    if (port == 0)
        return http_->bind_to_any_port(host.c_str());
    // bind_to_port only reports success, so the port is passed back here; bind_to_any_port already
    // returns the port or -1.
    return http_->bind_to_port(host.c_str(), port) ? port : -1;
}

void Server::Run() {
    http_->listen_after_bind();
}

void Server::Start() {
    thread_ = std::thread([this] { Run(); });
}

void Server::Stop() {
    // stop() must come before join(), because the thread ends only when listening ends. After a
    // direct Run there is no thread to join.
    http_->stop();
    if (thread_.joinable())
        thread_.join();
}

}  // namespace feedback
