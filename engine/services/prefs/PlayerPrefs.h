#pragma once
// The key/value settings store: integer, float and string entries under text keys, kept in an
// SQLite database in the data folder ("prefs.sqlite").
//
// - Every read names the value to return when the key is absent. A read of the wrong kind (an
//   integer read of a string entry, ...) also returns that default and logs a warning; the
//   entry itself stays as it is. A set of another kind replaces the entry and its kind.
// - The store's entries are read into memory when it opens, and every read answers from
//   there; every set, delete and delete-all changes memory at once and is then written as one
//   SQLite transaction, committed to the write-ahead log with synchronous=FULL, so the change
//   survives a crash or power loss once the call has returned true.
// - A write the disk refuses (full, read-only, any input/output error) is not lost: the value
//   stays in memory, is read back as set, and the changes not yet written are written again,
//   in the order they were made, on the next change, by Pump once its back-off is over (0.25 s,
//   doubling up to 30 s) and by Flush (quit and pause call it). The first failure logs one line
//   and tells the failure listener; the first success afterwards logs one and tells it again.
// - A database that cannot be written at start (no room for its log, a read-only folder) is
//   read without writing and its entries kept: an input/output error is not damage.
// - A database that SQLite finds corrupt, or that fails its integrity check, is renamed aside
//   ("prefs.sqlite.damaged-<time>", with its -wal/-shm files), logged, and a fresh store takes
//   its place, holding every entry that could still be read from the damaged one. If the
//   folder does not exist at all, the store lives in memory for this run (logged): settings
//   never keep the game from starting.
// - Keys and values are passed to SQLite as bound parameters; any text is a valid key.
//
// All calls come from the main thread; an internal lock only guards against misuse.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/files/StorageFault.h"

namespace engine {

enum class PrefKind { Int = 0, Float = 1, String = 2 };

const char* ToString(PrefKind kind);

class PlayerPrefs {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite";

    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);

    // True once the value is stored durably (or, living in memory for the run, held); false
    // when the disk refused it: the value is then kept, read back as set, and written later.
    // A NaN float is refused (false, nothing changes): the store keeps real numbers only.
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    // Every key the store holds, in order (diagnostics: the monkey compares whole stores).
    static std::vector<std::string> Keys();
    // The kind of the entry under key, none when absent.
    static std::optional<PrefKind> KindOf(std::string_view key);
    // True when the key is absent afterwards.
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    // Switches to the database file at `file` (closing the current one); the folder must
    // exist. Tests and the game's --data option use it. Without a call, the store opens
    // DataFolder::Root()/kFileName on first use.
    static void OpenAt(const std::filesystem::path& file);
    // Closes the database (checkpointing its log) after one more try at what is not written
    // yet (what still fails is dropped with a log line, as the end of the process would lose
    // it); the next call reopens the same file.
    static void Close();

    // Writes the changes not yet written, back-off or not; true when none is left.
    static bool Flush();
    // Writes the changes not yet written once their back-off is over; called once a frame.
    static void Pump();
    // Changes made and not yet written.
    static std::size_t PendingCount();
    // Why the last write failed while changes wait; None when everything is written.
    static StorageProblem Problem();
    // Told true once when writing starts failing and false once when it works again, through
    // the main-thread queue. Empty removes it.
    static void SetFailureListener(std::function<void(bool failing)> listener);
    // Tests: the clock of the back-off (seconds; empty: a steady clock).
    static void SetClock(std::function<double()> clock);
    // The file in use; empty while the store lives in memory.
    static std::filesystem::path Path();
    // Grows with every set, delete and switch of file, so that a reader caching a value
    // (the current language) can tell cheaply that it may have changed.
    static std::uint64_t ChangeCount();
};

}  // namespace engine
