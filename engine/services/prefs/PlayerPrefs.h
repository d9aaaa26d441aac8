#pragma once
// The key/value settings store: integer, float and string entries under text keys, kept in an
// SQLite database in the data folder ("prefs.sqlite").
//
// - Every read names the value to return when the key is absent. A read of the wrong kind (an
//   integer read of a string entry, ...) also returns that default and logs a warning; the
//   entry itself stays as it is. A set of another kind replaces the entry and its kind.
// - Every set, delete and delete-all is one SQLite transaction, committed to the write-ahead
//   log with synchronous=FULL, so the change survives a crash or power loss once the call has
//   returned true.
// - A database that cannot be opened or fails its integrity check is renamed aside
//   ("prefs.sqlite.damaged-<time>", with its -wal/-shm files), logged, and a fresh store takes
//   its place. If no file can be used at all, the store lives in memory for this run (logged):
//   settings never keep the game from starting.
// - Keys and values are passed to SQLite as bound parameters; any text is a valid key.
//
// All calls come from the main thread; an internal lock only guards against misuse.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class PrefKind { Int = 0, Float = 1, String = 2 };

const char* ToString(PrefKind kind);

class PlayerPrefs {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite";

    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);

    // True once the value is stored durably; false (and a log line) when it could not be.
    // A NaN float is refused: the store keeps real numbers only.
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    // The kind of the entry under key, none when absent.
    static std::optional<PrefKind> KindOf(std::string_view key);
    // True when the key is absent afterwards.
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    // Switches to the database file at `file` (closing the current one); the folder must
    // exist. Tests and the game's --data option use it. Without a call, the store opens
    // DataFolder::Root()/kFileName on first use.
    static void OpenAt(const std::filesystem::path& file);
    // Closes the database (checkpointing its log); the next call reopens the same file.
    static void Close();
    // The file in use; empty while the store lives in memory.
    static std::filesystem::path Path();
    // Grows with every set, delete and switch of file, so that a reader caching a value
    // (the current language) can tell cheaply that it may have changed.
    static std::uint64_t ChangeCount();
};

}  // namespace engine
