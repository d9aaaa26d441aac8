#pragma once
// A small SQLite database for tools: open a file, run statements with text parameters bound to
// ?1..?n (never spliced into the SQL), read rows back as text. One connection, used from one
// thread at a time (the owner serialises).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace engine {

class Database {
public:
    using Row = std::vector<std::string>;

    // Opens (creating) the file; none with the reason in error.
    static std::unique_ptr<Database> Open(const std::filesystem::path& file, std::string& error);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one or more statements without parameters (a schema).
    bool Exec(std::string_view sql, std::string& error);
    // Runs one statement with its parameters; false with the reason in error.
    bool Run(std::string_view sql, const std::vector<std::string>& params, std::string& error);
    // Runs one statement once for each set of parameters, prepared once; the row id of each
    // insert goes to `ids` when given. Stops at the first failure (false with the reason);
    // the caller's transaction decides what stays.
    bool RunEach(std::string_view sql, const std::vector<std::vector<std::string>>& params,
                 std::vector<long long>* ids, std::string& error);
    // The rows of one query, every column as text (NULL as ""); none on error.
    std::optional<std::vector<Row>> Query(std::string_view sql,
                                          const std::vector<std::string>& params,
                                          std::string& error);
    // The row id of the last insert.
    long long LastInsertId() const;

private:
    explicit Database(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
};

}  // namespace engine
