/*
 * Keeps typed settings in one SQLite table, through one process-wide connection behind one mutex.
 * Getters go through ReadEntry and setters through WriteEntry; both lock the store, ask Db() for
 * the connection, which opens the file on first use, and run one statement. A getter falls back to
 * the caller's default when the key is absent, has another kind or cannot be read. A statement
 * that fails goes to Store::Failed, which replaces a damaged file with a fresh one for later
 * calls. New code must take the mutex before touching the store and not call PlayerPrefs accessors
 * while holding it.
 */
#include "engine/services/prefs/PlayerPrefs.h"

#include <atomic>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <mutex>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Durability.h"
#include "engine/core/Log.h"
#include "engine/services/files/DataFolder.h"

namespace engine {
namespace {
// Counts calls that may change what a getter returns, failed ones included. Relaxed order is
// enough because the entries themselves are guarded by the store's mutex.
std::atomic<std::uint64_t> g_changes{0};
}  // namespace

namespace fs = std::filesystem;
namespace {

// One row per key. `kind` is a PrefKind; `value` holds an INTEGER, a REAL or a TEXT.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " value NOT NULL"
    ") WITHOUT ROWID";

// A prepared statement that finalizes itself.
class Statement {
public:
    // A prepare error stays in rc_, which turns the later binds and Step into no-ops that keep it,
    // so callers need to check only the result of Step.
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return rc_ == SQLITE_OK || rc_ == SQLITE_ROW || rc_ == SQLITE_DONE; }
    int Rc() const { return rc_; }
    sqlite3_stmt* Get() const { return stmt_; }

    // SQLITE_TRANSIENT makes SQLite copy the text, so the view needs to live only for this call.
    void BindText(int index, std::string_view text) {
        if (Ok())
            rc_ = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                      SQLITE_UTF8);
    }
    void BindInt(int index, sqlite3_int64 value) {
        if (Ok())
            rc_ = sqlite3_bind_int64(stmt_, index, value);
    }
    void BindDouble(int index, double value) {
        if (Ok())
            rc_ = sqlite3_bind_double(stmt_, index, value);
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() {
        if (!Ok())
            return rc_;
        rc_ = sqlite3_step(stmt_);
        return rc_;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// TryOpen turns on extended result codes, which keep the primary code in the low byte:
// SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff gives 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Local time to the second, so two calls within a second give the same text; Recover adds a number
// for that case.
std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// The process-wide connection. Opened lazily; reopened after damage.
class Store {
public:
    ~Store() { CloseLocked(); }

    // Guards the members below, and is taken by the callers, not by the methods here. It is not
    // recursive, so taking it again on the same thread would deadlock.
    std::mutex mutex;

    // The open connection, opening (and if need be recovering) the database first.
    sqlite3* Db() {
        // Stays null when not even a memory database could be opened; the next call then tries
        // again from the file.
        if (!db_)
            OpenLocked();
        return db_;
    }

    void SetPath(fs::path file) {
        CloseLocked();
        path_ = std::move(file);
    }

    fs::path CurrentPath() {
        // Opening first settles whether the store fell back to memory, which is reported as an
        // empty path.
        Db();
        return inMemory_ ? fs::path() : path_;
    }

    void CloseLocked() {
        // Failed can get here while its caller's Statement is still alive; sqlite3_close_v2 then
        // defers the real close until that statement is finalized, where sqlite3_close would
        // refuse. path_ is kept, so the next Db() reopens the same file.
        if (db_)
            sqlite3_close_v2(db_);
        db_ = nullptr;
        inMemory_ = false;
    }

    // Called with the result of a failed statement: logs it and, when the database turns out
    // to be damaged, moves it aside and starts a fresh one.
    void Failed(int rc, std::string_view what) {
        // Copied now, because the text belongs to the connection that may be closed below.
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Log::Error(fmt::format("settings store: {} failed: {}", what, message));
        if (IsDamage(rc) && !inMemory_) {
            CloseLocked();
            Recover(message);
        }
    }

private:
    fs::path File() {
        if (path_.empty())
            path_ = DataFolder::Root() / fs::path(std::string(PlayerPrefs::kFileName));
        return path_;
    }

    void OpenLocked() {
        fs::path file = File();
        std::string error;
        if (TryOpen(file.string(), error))
            return;
        Recover(error);
    }

    // Moves the damaged file aside and opens a fresh one; memory as the last resort.
    void Recover(const std::string& reason) {
        fs::path file = File();
        std::error_code ec;
        bool present = fs::exists(file, ec);
        if (present) {
            fs::path aside = file;
            aside += ".damaged-" + TimeStamp();
            // A second rescue within the same second gets the suffix -2, the next -3, so an
            // earlier rescued file is not overwritten.
            for (int n = 2; fs::exists(aside, ec); ++n) {
                aside = file;
                aside += fmt::format(".damaged-{}-{}", TimeStamp(), n);
            }
            fs::rename(file, aside, ec);
            if (!ec) {
                // The log and shared-memory files belong to the damaged database; left in
                // place they would be replayed into the fresh one.
                for (const char* suffix : {"-wal", "-shm"}) {
                    fs::path from = file;
                    from += suffix;
                    fs::path to = aside;
                    to += suffix;
                    std::error_code ignore;
                    if (fs::exists(from, ignore))
                        fs::rename(from, to, ignore);
                }
                Log::Warning(fmt::format(
                    "settings store {} is unreadable ({}); moved it to {} and started with "
                    "fresh settings",
                    file.string(), reason, aside.string()));
                std::string error;
                if (TryOpen(file.string(), error))
                    return;
                Log::Error(fmt::format("settings store {}: fresh database failed too: {}",
                                       file.string(), error));
            } else {
                Log::Error(
                    fmt::format("settings store {} is unreadable ({}) and cannot be "
                                "moved aside: {}",
                                file.string(), reason, ec.message()));
            }
        } else {
            Log::Error(
                fmt::format("settings store {} cannot be created: {}", file.string(), reason));
        }
        std::string error;
        if (TryOpen(":memory:", error)) {
            // Set after TryOpen, which clears it through CloseLocked.
            inMemory_ = true;
            Log::Error("settings store: keeping settings in memory for this run only");
        } else {
            Log::Error(fmt::format("settings store: no store available: {}", error));
        }
    }

    bool Exec(const char* sql, std::string& error) {
        char* message = nullptr;
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            error = message ? message : sqlite3_errstr(rc);
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    // Opens `name`, checks that it is a sound settings database and prepares it.
    bool TryOpen(const std::string& name, std::string& error) {
        CloseLocked();
        int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        if (rc != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails; it carries the message
            // and still has to be closed.
            error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            CloseLocked();
            return false;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);
        // Each step below runs only while ok holds, so error keeps the text of the first failure,
        // and a failure at any step closes the connection again.
        bool ok = true;
        {
            // Write-ahead log: a commit appends to the log, readers never see half a change.
            Statement mode(db_, "PRAGMA journal_mode=WAL");
            // SQLite reads the file lazily, so a file that is no database tends to show here and
            // not at the open. Only the presence of an answer is checked: a memory database
            // answers "memory" and passes.
            int step = mode.Step();
            if (step != SQLITE_ROW) {
                error = sqlite3_errmsg(db_);
                ok = false;
            }
        }
        // FULL makes every commit sync the log before returning, so a set survives power
        // loss, not only a crash of the process. Settings change rarely; the cost is one
        // fsync per change.
        ok = ok && Exec("PRAGMA synchronous=FULL", error);
        if (ok) {
            Statement check(db_, "PRAGMA quick_check");
            // A sound database gives the single row "ok"; otherwise the first row describes the
            // damage and becomes the error.
            int step = check.Step();
            if (step != SQLITE_ROW) {
                error = sqlite3_errmsg(db_);
                ok = false;
            } else {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
                if (!text || std::string_view(text) != "ok") {
                    error = fmt::format("integrity check: {}", text ? text : "no answer");
                    ok = false;
                }
            }
        }
        ok = ok && Exec(kSchema, error);
        if (ok) {
            // A table of this name made by something else has other columns.
            Statement probe(db_, "SELECT key, kind, value FROM prefs LIMIT 1");
            // A missing column already fails in the prepare, and Step returns that error; an empty
            // table gives SQLITE_DONE and is accepted.
            int step = probe.Step();
            if (step != SQLITE_ROW && step != SQLITE_DONE) {
                error = sqlite3_errmsg(db_);
                ok = false;
            }
        }
        if (!ok) {
            CloseLocked();
            return false;
        }
        return true;
    }

    sqlite3* db_ = nullptr;
    fs::path path_;
    bool inMemory_ = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

// The entry under key: its kind and its value column, read by `read` while the row is live.
template <class Read>
bool ReadEntry(std::string_view key, Read&& read) {
    // True only when a row was found. `read` runs under the mutex, at most once, and must copy
    // what it needs, since column text dies with the statement.
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    sqlite3* db = store.Db();
    if (!db)
        return false;
    // Declared after the lock, so the statement is finalized before the mutex is released.
    Statement stmt(db, "SELECT kind, value FROM prefs WHERE key = ?1");
    stmt.BindText(1, key);
    int rc = stmt.Step();
    if (rc == SQLITE_ROW) {
        read(static_cast<int>(sqlite3_column_int(stmt.Get(), 0)), stmt.Get());
        return true;
    }
    if (rc != SQLITE_DONE)
        store.Failed(rc, fmt::format("reading \"{}\"", key));
    return false;
}

void WrongKind(std::string_view key, int stored, PrefKind wanted) {
    const char* storedName =
        stored >= 0 && stored <= 2 ? ToString(static_cast<PrefKind>(stored)) : "unknown";
    Log::Warning(
        fmt::format("settings store: \"{}\" holds a {} entry, read as {}; using the "
                    "default",
                    key, storedName, ToString(wanted)));
}

template <class Bind>
bool WriteEntry(std::string_view key, PrefKind kind, Bind&& bind) {
    // `bind` fills slot 3 with the value in the SQL type that suits kind. No transaction is open,
    // so the statement commits by itself and SQLITE_DONE means the entry is stored. REPLACE
    // overwrites the kind too, so a key can change from integer to string.
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    sqlite3* db = store.Db();
    if (!db)
        return false;
    Statement stmt(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    stmt.BindText(1, key);
    stmt.BindInt(2, static_cast<int>(kind));
    bind(stmt);
    int rc = stmt.Step();
    if (rc == SQLITE_DONE) {
        Durability::Written();
        return true;
    }
    store.Failed(rc, fmt::format("writing \"{}\"", key));
    return false;
}

}  // namespace

const char* ToString(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "integer";
        case PrefKind::Float:
            return "float";
        case PrefKind::String:
            return "string";
    }
    return "unknown";
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    int result = defaultValue;
    ReadEntry(key, [&](int kind, sqlite3_stmt* row) {
        if (kind != static_cast<int>(PrefKind::Int))
            return WrongKind(key, kind, PrefKind::Int);
        sqlite3_int64 v = sqlite3_column_int64(row, 1);
        // SQLite integers have 64 bits: 3000000000 exceeds the usual int maximum of 2147483647 and
        // gives the default instead of a wrapped number.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            Log::Warning(
                fmt::format("settings store: \"{}\" holds an out-of-range integer; "
                            "using the default",
                            key));
            return;
        }
        result = static_cast<int>(v);
    });
    return result;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    float result = defaultValue;
    ReadEntry(key, [&](int kind, sqlite3_stmt* row) {
        if (kind != static_cast<int>(PrefKind::Float))
            return WrongKind(key, kind, PrefKind::Float);
        result = static_cast<float>(sqlite3_column_double(row, 1));
    });
    return result;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string result(defaultValue);
    ReadEntry(key, [&](int kind, sqlite3_stmt* row) {
        if (kind != static_cast<int>(PrefKind::String))
            return WrongKind(key, kind, PrefKind::String);
        // The text is fetched before its size, so the size counts UTF-8 bytes; assigning by size
        // keeps embedded zero bytes.
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        int size = sqlite3_column_bytes(row, 1);
        result.assign(text ? text : "", text ? static_cast<std::size_t>(size) : 0);
    });
    return result;
}

std::uint64_t PlayerPrefs::ChangeCount() {
    return g_changes.load(std::memory_order_relaxed);
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
    g_changes.fetch_add(1, std::memory_order_relaxed);
    return WriteEntry(key, PrefKind::Int, [&](Statement& s) { s.BindInt(3, value); });
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    g_changes.fetch_add(1, std::memory_order_relaxed);
    // SQLite stores NaN as NULL, which the value column forbids, so it is refused here with a
    // clearer message. Infinities pass.
    if (std::isnan(value)) {
        Log::Warning(fmt::format("settings store: refused NaN for \"{}\"", key));
        return false;
    }
    return WriteEntry(key, PrefKind::Float, [&](Statement& s) { s.BindDouble(3, value); });
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    g_changes.fetch_add(1, std::memory_order_relaxed);
    return WriteEntry(key, PrefKind::String, [&](Statement& s) { s.BindText(3, value); });
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return KindOf(key).has_value();
}

std::optional<PrefKind> PlayerPrefs::KindOf(std::string_view key) {
    std::optional<PrefKind> result;
    ReadEntry(key, [&](int kind, sqlite3_stmt*) {
        // An entry with an unknown kind is reported as absent, so HasKey gives false for it as
        // well.
        if (kind >= 0 && kind <= 2)
            result = static_cast<PrefKind>(kind);
    });
    return result;
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
    g_changes.fetch_add(1, std::memory_order_relaxed);
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    sqlite3* db = store.Db();
    if (!db)
        return false;
    Statement stmt(db, "DELETE FROM prefs WHERE key = ?1");
    stmt.BindText(1, key);
    int rc = stmt.Step();
    // Deleting a key that is not there also ends in SQLITE_DONE and returns true.
    if (rc == SQLITE_DONE) {
        Durability::Written();
        return true;
    }
    store.Failed(rc, fmt::format("deleting \"{}\"", key));
    return false;
}

bool PlayerPrefs::DeleteAll() {
    g_changes.fetch_add(1, std::memory_order_relaxed);
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    sqlite3* db = store.Db();
    if (!db)
        return false;
    Statement stmt(db, "DELETE FROM prefs");
    int rc = stmt.Step();
    if (rc == SQLITE_DONE) {
        Durability::Written();
        return true;
    }
    store.Failed(rc, "deleting all entries");
    return false;
}

void PlayerPrefs::OpenAt(const fs::path& file) {
    g_changes.fetch_add(1, std::memory_order_relaxed);
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.SetPath(file);
    // Opened right away, so a damaged file is moved aside here and not at the first read.
    store.Db();
}

void PlayerPrefs::Close() {
    g_changes.fetch_add(1, std::memory_order_relaxed);
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // Not final: the next access opens the same path again. After a fallback to memory the entries
    // held there are gone, and the file is tried anew.
    store.CloseLocked();
}

fs::path PlayerPrefs::Path() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.CurrentPath();
}

}  // namespace engine
