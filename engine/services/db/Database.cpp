/*
 * Wraps one SQLite connection and turns each failed call into a false or empty result with
 * SQLite's message in `error`. Run, RunEach and Query share the same path: Prepare compiles the
 * statement and binds its texts, then the rows are stepped through, and a local Statement
 * finalises the handle on every way out. Exec goes its own way through sqlite3_exec, which accepts
 * several statements but no parameters.
 */
#include "engine/services/db/Database.h"

#include <sqlite3.h>

namespace engine {

namespace {

// A prepared statement with its parameters bound; finalised when it goes.
struct Statement {
    // Stays null when preparing fails, which sqlite3_finalize accepts. Pass a Statement by
    // reference: a copy would finalise the same handle twice.
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

bool Bind(sqlite3* db, const std::vector<std::string>& params, Statement& st,
          std::string& error) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] goes to ?1. SQLITE_TRANSIENT makes SQLite
        // copy the text, so the strings need not outlive this call. More values than placeholders
        // fail here, while placeholders without a value stay NULL.
        if (sqlite3_bind_text(st.stmt, static_cast<int>(i + 1), params[i].data(),
                              static_cast<int>(params[i].size()), SQLITE_TRANSIENT) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return false;
        }
    }
    return true;
}

bool Prepare(sqlite3* db, std::string_view sql, const std::vector<std::string>& params,
             Statement& st, std::string& error) {
    // The length is passed, so `sql` needs no terminator. With a null tail pointer, only the first
    // statement of the text is compiled and the rest goes unnoticed.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &st.stmt, nullptr) !=
        SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    return Bind(db, params, st, error);
}

// Runs a statement to its end (rows it yields are passed over).
bool Step(sqlite3* db, Statement& st, std::string& error) {
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        // A failed open usually still yields a handle, which carries the message and has to be
        // closed. The message is copied into `error` first, since it belongs to the handle.
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    return std::unique_ptr<Database>(new Database(db));
}

Database::~Database() {
    sqlite3_close(db_);
}

bool Database::Exec(std::string_view sql, std::string& error) {
    char* message = nullptr;
    std::string text(sql);
    // Statements ahead of the failing one have already run; their effects stay unless the caller
    // has a transaction to roll back.
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool Database::Run(std::string_view sql, const std::vector<std::string>& params,
                   std::string& error) {
    Statement st;
    return Prepare(db_, sql, params, st, error) && Step(db_, st, error);
}

bool Database::RunEach(std::string_view sql, const std::vector<std::vector<std::string>>& params,
                       std::vector<long long>* ids, std::string& error) {
    Statement st;
    if (!Prepare(db_, sql, {}, st, error))
        return false;
    for (const std::vector<std::string>& row : params) {
        // A stepped statement must be reset before it takes new bindings. Resetting keeps the old
        // values, so they are cleared too: after {"a", "b"}, a row {"c"} leaves ?2 NULL instead of
        // "b".
        sqlite3_reset(st.stmt);
        sqlite3_clear_bindings(st.stmt);
        if (!Bind(db_, row, st, error) || !Step(db_, st, error))
            return false;
        // Ids are appended without clearing the vector. If the third row fails, the ids of the
        // first two remain in it.
        if (ids)
            ids->push_back(sqlite3_last_insert_rowid(db_));
    }
    return true;
}

std::optional<std::vector<Database::Row>> Database::Query(std::string_view sql,
                                                          const std::vector<std::string>& params,
                                                          std::string& error) {
    Statement st;
    if (!Prepare(db_, sql, params, st, error))
        return std::nullopt;
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        Row row;
        int n = sqlite3_column_count(st.stmt);
        for (int c = 0; c < n; ++c) {
            // Text is fetched before its byte count, because the fetch may convert the value and
            // so change its length. The pointer lasts only until the next step, hence the copy;
            // using the length keeps embedded zero bytes.
            const unsigned char* v = sqlite3_column_text(st.stmt, c);
            int len = sqlite3_column_bytes(st.stmt, c);
            row.emplace_back(v ? std::string(reinterpret_cast<const char*>(v),
                                             static_cast<std::size_t>(len))
                               : std::string());
        }
        rows.push_back(std::move(row));
    }
    // An error midway discards the rows read so far. A query that matches nothing returns an empty
    // vector, not nullopt.
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return std::nullopt;
    }
    return rows;
}

long long Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

}  // namespace engine
