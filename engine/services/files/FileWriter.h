#pragma once
// The one writer of the data folder's files. Savers hand over a finished byte buffer and go on;
// a writer thread replaces each file atomically and durably (DataFolder's temporary file,
// flush, rename), one file after another in the order they were saved. A newer save of a file
// that is still waiting replaces the waiting one (it moves to the end of the queue), so a file
// saved every frame is written as often as the disk allows and never falls behind.
//
// Reads of a file go through Pending first (DataFolder::Read does), so they see the newest
// saved content even before it is on disk. Flush waits until everything saved so far is on
// disk (quit, pause and deleting the player's data call it); Discard forgets a file's waiting
// content before the file is deleted.
//
// A write that fails stays queued and is tried again after a back-off (0.25 s, doubling up to
// 30 s), while the other files go on being written. The first failure logs one line and tells
// the failure listener once (on the main thread); the first success afterwards logs one line
// and tells it that saving works again.
//
// Synchronous mode (for a platform without threads, and for tests that drive time): nothing
// runs in the background; Save writes at once on the calling thread and Pump, called once per
// frame, retries what failed when its back-off is over. Building with TESSARO_NO_THREADS
// makes it the default.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/files/StorageFault.h"

namespace engine {

class FileWriter {
public:
    enum class Mode { Thread, Synchronous };
    static void SetMode(Mode mode);  // flushes what is queued before switching
    static Mode GetMode();

    // Queues `bytes` as the new content of the file `name` at `path`.
    static void Save(std::string name, std::filesystem::path path, std::vector<std::uint8_t> bytes);
    // The newest content saved for the file and not yet known to be on disk.
    static std::optional<std::vector<std::uint8_t>> Pending(std::string_view name);
    // Forgets the file's waiting content and waits for a write of it in progress.
    static void Discard(std::string_view name);
    // Writes everything saved so far (each waiting file is tried once, back-off or not) and
    // waits for the writer; true when nothing is left waiting.
    static bool Flush();
    // Synchronous mode: writes what is due. Thread mode: nothing (the thread does it).
    static void Pump();

    // Told true once when saving starts failing and false once when it works again; called
    // through the main-thread queue. Empty removes it.
    static void SetFailureListener(std::function<void(bool failing)> listener);
    // Whether the last attempt of some waiting file failed.
    static bool Failing();
    // Why the last failed attempt failed, while some waiting file's last attempt failed;
    // None otherwise.
    static StorageProblem Problem();
    // Files waiting to be written (also those waiting for a retry).
    static std::size_t WaitingCount();
    // Files written, and attempts that failed, since the last Reset (diagnostics, tests).
    static std::uint64_t WrittenCount();
    static std::uint64_t FailedAttempts();

    // Tests: the clock of the back-off (seconds; default a steady clock), and holding the
    // writer so that saved files stay waiting until Release or Flush.
    static void SetClock(std::function<double()> clock);
    static void Hold(bool hold);

    // Flushes, stops the thread and forgets the queue, the counters, the clock and the mode;
    // the failure listener stays (the game installs it once).
    static void Reset();
};

}  // namespace engine
