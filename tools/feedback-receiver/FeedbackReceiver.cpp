/*
 * Takes feedback forms over HTTP and keeps them in SQLite, answering "stored" only after the
 * commit. A request handler gathers the fields, Parse turns them into a checked Message, and
 * Store::Add queues it and sleeps until the store's single writer thread has committed it together
 * with whatever else was waiting. One mutex guards the queue, the stop flag and the counters; a
 * second guards the database connection, which the writer shares with All. Bind has to come before
 * Run or Start, and the Store must outlive the Server that refers to it.
 */
#include "tools/feedback-receiver/FeedbackReceiver.h"

#include <sys/socket.h>

#include <cstdio>
#include <utility>

#include <fmt/format.h>
#include <httplib.h>

namespace feedback {

namespace {

// IF NOT EXISTS lets an existing file be reopened with its rows. Inserts leave out id and
// received: AUTOINCREMENT never reuses an id, even of a deleted row, and datetime('now') fills in
// the time in UTC.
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
        // The top bits of the first byte give the length: E6 >> 4 is E, so three bytes. A
        // continuation byte (80 to BF) in this place matches nothing and gives 0.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > n)
            return false;
        // Keeps the payload bits of the first byte, and the loop adds six from each that follows.
        // For E6 97 A5: E6 & 0F = 6, then (6 << 6) | 17 = 197, then (197 << 6) | 25 = 65E5, all in
        // hex.
        unsigned cp = len == 1 ? c : c & (0xFFu >> (len + 1));
        for (std::size_t k = 1; k < len; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Each length has a smallest code point, and anything below it is an overlong form: C0 AF
        // would decode to 2F, which fits in one byte.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

}  // namespace

// Gives the message, or nothing with the first fault found in why. Fields it doesn't know are
// ignored.
std::optional<Message> Parse(const std::map<std::string, std::string>& fields, std::string& why) {
    // Copies one field out after checking that it is present, within max and valid UTF-8. The size
    // is in bytes, not characters.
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
    // The || chain stops at the first field that fails, so why keeps the reason for that one.
    if (!get("lang", kMaxField, m.lang) || !get("rate", kMaxField, rate) ||
        !get("comment", kMaxComment, m.comment) || !get("ticketid", kMaxField, m.ticketid) ||
        !get("os", kMaxField, m.os) || !get("model", kMaxField, m.model) ||
        !get("package", kMaxField, m.package) || !get("version", kMaxField, m.version))
        return std::nullopt;
    // Exactly one digit is accepted, so "05", "5 " and "4.5" are refused and no number conversion
    // can fail.
    if (rate.size() != 1 || rate[0] < '1' || rate[0] > '5') {
        why = "rate must be 1 to 5";
        return std::nullopt;
    }
    m.rate = rate[0] - '0';
    // The other text fields may be empty; they just have to be present.
    if (m.comment.empty()) {
        why = "the comment is empty";
        return std::nullopt;
    }
    return m;
}

// Returns null, with the reason in error, when the database can't be opened or set up. The writer
// thread starts last, once nothing can fail before it.
std::unique_ptr<Store> Store::Open(const std::filesystem::path& file, std::string& error) {
    auto db = engine::Database::Open(file, error);
    if (!db)
        return nullptr;
    // WAL: a commit appends to the log instead of rewriting pages through a rollback journal,
    // and readers never wait for the writer. FULL: each commit reaches the disk before it is
    // acknowledged (one sync per batch, not per message).
    auto mode = db->Query("PRAGMA journal_mode=WAL", {}, error);
    if (!mode)
        return nullptr;
    if (mode->empty() || mode->front().empty() || mode->front().front() != "wal")
        std::fprintf(stderr, "feedback: %s stays in journal mode %s (no WAL there)\n",
                     file.string().c_str(),
                     mode->empty() || mode->front().empty() ? "?" : mode->front().front().c_str());
    // SQLite keeps the synchronous setting per connection, not in the file, so it is set at each
    // opening.
    if (!db->Exec("PRAGMA synchronous=FULL", error) || !db->Exec(kSchema, error))
        return nullptr;
    std::unique_ptr<Store> store(new Store());
    // The connection must be in place before the thread starts, since WriteLoop uses it. The
    // thread's plain pointer stays good because the destructor joins it.
    store->db_ = std::move(db);
    store->writer_ = std::thread([s = store.get()] { s->WriteLoop(); });
    return store;
}

// Messages already queued are still written: the writer leaves only when the queue is empty. The
// flag is set under the mutex so that the writer can't miss it between its check and its sleep.
Store::~Store() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable())
        writer_.join();
}

// Blocks until the message's batch is committed or has failed. The queue holds a pointer to a
// record on this stack, which in turn points at the caller's message; both stay valid because the
// function doesn't return before done is set.
std::optional<long long> Store::Add(const Message& m, std::string& error) {
    Pending pending;
    pending.message = &m;
    std::unique_lock lock(mutex_);
    // Without this check a message queued after the writer has left would wait forever.
    if (stopping_) {
        error = "the store is closing";
        return std::nullopt;
    }
    queue_.push_back(&pending);
    wake_.notify_one();
    // A commit wakes every waiting sender, and each goes on only if its own record is done.
    committed_.wait(lock, [&] { return pending.done; });
    if (!pending.id)
        error = pending.error;
    return pending.id;
}

void Store::WriteLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return;  // stopping, and nothing waits
        // Everything that arrived during the last commit goes into this one.
        const std::size_t n = std::min(queue_.size(), kMaxBatch);
        std::vector<Pending*> batch(queue_.begin(), queue_.begin() + static_cast<long>(n));
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(n));
        // Released during the slow disk write so that senders can go on queueing; what they add
        // forms the next batch.
        lock.unlock();
        Write(batch);
        lock.lock();
        for (Pending* p : batch) {
            if (p->id)
                ++counters_.stored;
            p->done = true;
        }
        // A batch is stored whole or not at all, so its first record speaks for it. This must be
        // read before the mutex is released: after that a sender may return and its record is
        // gone.
        if (batch.front()->id)
            ++counters_.commits;
        committed_.notify_all();
    }
}

void Store::Write(std::vector<Pending*>& batch) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(batch.size());
    // The order of the values must match ?1 to ?8 in the INSERT below.
    for (const Pending* p : batch) {
        const Message& m = *p->message;
        rows.push_back({m.lang, std::to_string(m.rate), m.comment, m.ticketid, m.os, m.model,
                        m.package, m.version});
    }
    // Keeps All from reading on the same connection in the middle of the transaction, where it
    // would see rows not yet committed.
    std::lock_guard lock(dbMutex_);
    std::string error;
    std::vector<long long> ids;
    ids.reserve(rows.size());
    // IMMEDIATE takes the write lock at once, so a conflict with another writer shows up before
    // any insert. The chain stops at the first step that fails.
    const bool ok =
        db_->Exec("BEGIN IMMEDIATE", error) &&
        db_->RunEach("INSERT INTO feedback (lang, rate, comment, ticketid, os, model, package, "
                     "version) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                     rows, &ids, error) &&
        db_->Exec("COMMIT", error);
    if (!ok) {
        // None of the batch is kept, and each of its senders hears why.
        std::string ignored;
        // Ends a transaction that may still be open, as the next BEGIN would fail inside it. Its
        // own error goes to a separate string so that the senders get the original reason.
        db_->Exec("ROLLBACK", ignored);
        for (Pending* p : batch)
            p->error = error;
        return;
    }
    // Relies on one id per row, in the order of the rows.
    for (std::size_t i = 0; i < batch.size(); ++i)
        batch[i]->id = ids[i];
}

Store::Counters Store::Totals() {
    std::lock_guard lock(mutex_);
    return counters_;
}

// Rows come in the order they were stored. A failed query also gives an empty list.
std::vector<Store::Row> Store::All() {
    std::lock_guard lock(dbMutex_);
    std::string error;
    auto rows = db_->Query(
        "SELECT id, received, lang, rate, comment, ticketid, os, model, package, version "
        "FROM feedback ORDER BY id",
        {}, error);
    std::vector<Row> out;
    if (!rows)
        return out;
    for (const auto& r : *rows) {
        Row row;
        row.id = std::stoll(r[0]);
        row.received = r[1];
        // The rating is the fourth column but the last member of Message, so r[3] goes to the end.
        row.message = {r[2], r[4], r[5], r[6], r[7], r[8], r[9], std::stoi(r[3])};
        out.push_back(std::move(row));
    }
    return out;
}

class Server::Http : public httplib::Server {
public:
    // The library listens with a backlog of five connections: of fifty clients connecting at
    // once, most would be turned away and try again a second later. Listening again on the
    // bound socket widens the backlog.
    bool WidenBacklog(int backlog) { return ::listen(svr_sock_.load(), backlog) == 0; }
};

namespace {

// Logs the refusal and answers with its reason. The body it sets also tells the error handler that
// nothing is left to add.
void Refuse(const httplib::Request& req, httplib::Response& res, int status,
            const std::string& why) {
    std::fprintf(stderr, "feedback: refused %s %s from %s (%d): %s\n", req.method.c_str(),
                 req.path.c_str(), req.remote_addr.c_str(), status, why.c_str());
    res.status = status;
    res.set_content(why + "\n", "text/plain");
}

std::string TooLong() {
    return fmt::format("the message is longer than {} bytes", kMaxBody);
}

// The form's fields from the body; false when the body could not be read (the answer is set).
bool ReadFields(const httplib::Request& req, httplib::Response& res,
                const httplib::ContentReader& read, std::map<std::string, std::string>& fields) {
    if (req.is_multipart_form_data()) {
        std::vector<httplib::MultipartFormData> parts;
        const bool ok = read(
            [&](const httplib::MultipartFormData& part) {
                // The library reports a part's headers first and its content afterwards, possibly
                // in several pieces, which are appended to the latest part.
                parts.push_back(part);
                return true;
            },
            [&](const char* data, std::size_t n) {
                if (parts.empty())
                    return false;
                parts.back().content.append(data, n);
                return true;
            });
        if (!ok) {
            if (res.status == 413)
                Refuse(req, res, 413, TooLong());
            else
                Refuse(req, res, 400, "the multipart form is broken (boundary or part headers)");
            return false;
        }
        for (const httplib::MultipartFormData& part : parts)
            fields.emplace(part.name, part.content);  // the first of a repeated field counts
        return true;
    }
    std::string body;
    // Returning false stops the reading as soon as the limit is passed, so a huge body is not
    // collected in full.
    const bool ok = read([&](const char* data, std::size_t n) {
        body.append(data, n);
        return body.size() <= kMaxBody;
    });
    if (!ok || body.size() > kMaxBody) {
        if (res.status == 413 || body.size() > kMaxBody)
            Refuse(req, res, 413, TooLong());
        else
            Refuse(req, res, 400, "the body could not be read");
        return false;
    }
    // Matching the start also accepts a suffix such as "; charset=UTF-8". A body of another type
    // adds no fields, and Parse then reports what is missing.
    if (req.get_header_value("Content-Type").find("application/x-www-form-urlencoded") == 0) {
        httplib::Params params;
        httplib::detail::parse_query_text(body, params);
        for (const auto& [name, value] : params)
            fields.emplace(name, value);
    }
    return true;
}

}  // namespace

Server::Server(Store& store) : store_(store), http_(std::make_unique<Http>()) {
    http_->set_payload_max_length(kMaxBody);
    // A worker stays blocked in Store::Add until the commit, so the number of workers also bounds
    // how many messages can share a batch.
    http_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    http_->set_keep_alive_max_count(1000);
    http_->set_tcp_nodelay(true);
    http_->Post("/feedback", [this](const httplib::Request& req, httplib::Response& res,
                                    const httplib::ContentReader& read) {
        std::map<std::string, std::string> fields;
        if (!ReadFields(req, res, read, fields))
            return;
        // emplace leaves a name that is already there alone, so the body wins over the address.
        for (const auto& [name, value] : req.params)
            fields.emplace(name, value);  // fields in the address, after the body's
        std::string why;
        std::optional<Message> m = Parse(fields, why);
        if (!m) {
            Refuse(req, res, 400, why);
            return;
        }
        std::string error;
        std::optional<long long> id = store_.Add(*m, error);
        if (!id) {
            // The database's reason goes to the log; the sender just learns that the message was
            // not stored.
            std::fprintf(stderr, "feedback: not stored: %s\n", error.c_str());
            res.status = 500;
            res.set_content("not stored\n", "text/plain");
            return;
        }
        std::fprintf(stderr, "feedback: #%lld stored (%s, %d stars)\n", *id, m->lang.c_str(),
                     m->rate);
        res.set_content("stored\n", "text/plain");
    });
    auto onlyPost = [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("Allow", "POST");
        Refuse(req, res, 405, "feedback is sent with POST");
    };
    http_->Get("/feedback", onlyPost);
    http_->Put("/feedback", onlyPost);
    http_->Patch("/feedback", onlyPost);
    http_->Delete("/feedback", onlyPost);
    // Whatever else the library refuses (an unknown path, a body over the limit read before
    // any handler) says so in words too.
    http_->set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        // Refuse has already written and logged this answer.
        if (!res.body.empty())
            return;
        if (res.status == 404)
            res.set_content("nothing here: feedback goes to POST /feedback\n", "text/plain");
        else if (res.status == 413)
            res.set_content(TooLong() + "\n", "text/plain");
        else
            res.set_content(fmt::format("refused ({})\n", res.status), "text/plain");
        std::fprintf(stderr, "feedback: refused %s %s from %s (%d)\n", req.method.c_str(),
                     req.path.c_str(), req.remote_addr.c_str(), res.status);
    });
}

Server::~Server() {
    Stop();
}

// Returns the port in use, or -1 on failure. A backlog that can't be widened is logged but doesn't
// fail the call.
int Server::Bind(const std::string& host, int port) {
    int bound = port == 0 ? http_->bind_to_any_port(host.c_str())
                          : (http_->bind_to_port(host.c_str(), port) ? port : -1);
    if (bound > 0 && !http_->WidenBacklog(1024))
        std::fprintf(stderr, "feedback: the listen backlog stays at the library's\n");
    return bound;
}

// Blocks the calling thread until Stop is called from another; Start runs it on a thread of its
// own.
void Server::Run() {
    http_->listen_after_bind();
}

void Server::Start() {
    thread_ = std::thread([this] { Run(); });
}

// Can be called again, as the destructor does after an explicit Stop: a joined thread is no longer
// joinable. After Run there is no thread to join.
void Server::Stop() {
    http_->stop();
    if (thread_.joinable())
        thread_.join();
}

}  // namespace feedback
