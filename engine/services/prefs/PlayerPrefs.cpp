/*
 * Keeps typed key-value settings in memory and tries to write a change to a SQLite database at
 * once. Public calls that touch the entries lock the one Store, which opens the file on first use,
 * answers reads from its map, and queues changes that go out as one transaction. When a write
 * fails the queue stays, and later changes, Flush or Pump try again; a damaged database is moved
 * aside and rebuilt from memory. SQLite runs over a thin file layer that adds the failures
 * injected through StorageFault. Store methods expect the caller to hold the mutex.
 */
#include "engine/services/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Durability.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/services/files/DataFolder.h"

namespace engine {
namespace {
// Raised by the setters, the deletes, OpenAt and Close, also for a refused NaN or an unchanged
// value, so a higher count means that values may differ, not that they do. It sits outside the
// Store's mutex, hence the atomic.
std::atomic<std::uint64_t> g_changes{0};
}  // namespace

namespace fs = std::filesystem;
namespace {

// Bounds of the retry back-off in seconds. Repeated failures wait 0.25, 0.5, 1, 2, 4, 8, 16 and
// then 30, since doubling 16 gives 32 and the cap cuts it.
constexpr double kFirstRetry = 0.25;
constexpr double kLongestRetry = 30.0;

// One row per key. `kind` is a PrefKind; `value` holds an INTEGER, a REAL or a TEXT.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " value NOT NULL"
    ") WITHOUT ROWID";

// ---------------------------------------------------------------------------------------------
// The file layer under the store: SQLite's own, with StorageFault's injected failures on top,
// so that tests see exactly what a full disk or a read-only folder does to the store.

constexpr const char* kVfsName = "tessaro-prefs";

// What SQLite takes for its file handle. The base must stay the first member, because SQLite
// passes a pointer to it and the methods cast that pointer back to FaultFile.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;  // SQLite's own file, in the same allocation after this one
    const char* name;    // SQLite keeps it alive while the file is open
};

// The platform's default layer, looked up once. FaultVfs registers its own layer as a non-default
// one, so this lookup cannot find the wrapper and make the forwarding calls run in circles.
sqlite3_vfs* RealVfs() {
    static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    return real;
}

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<FaultFile*>(f)->real;
}

// The result a write gets while a problem is injected; SQLITE_OK when none is.
int InjectedWriteRc() {
    switch (StorageFault::Injected()) {
        case StorageProblem::None:
            return SQLITE_OK;
        case StorageProblem::Full:
            return SQLITE_FULL;
        case StorageProblem::ReadOnly:
            return SQLITE_READONLY;
        case StorageProblem::Other:
            return SQLITE_IOERR_WRITE;
    }
    return SQLITE_IOERR_WRITE;
}

// Builds one table of forwarding methods and keeps three copies that differ in iVersion. The
// wrapper must offer the same version as the real file: SQLite reads iVersion to decide whether
// the shared-memory calls (from 2) and the memory-mapping calls (from 3) exist, and forwarding one
// that the real file lacks would jump through a missing pointer.
const sqlite3_io_methods* FaultMethods(int version) {
    static sqlite3_io_methods methods = [] {
        sqlite3_io_methods m{};
        m.xClose = [](sqlite3_file* f) {
            int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
            return rc;
        };
        m.xRead = [](sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
            return Real(f)->pMethods->xRead(Real(f), buf, amount, offset);
        };
        m.xWrite = [](sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
            if (int rc = InjectedWriteRc())
                return rc;
            return Real(f)->pMethods->xWrite(Real(f), buf, amount, offset);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            if (int rc = InjectedWriteRc())
                return rc;
            return Real(f)->pMethods->xTruncate(Real(f), size);
        };
        m.xSync = [](sqlite3_file* f, int flags) {
            return Real(f)->pMethods->xSync(Real(f), flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        };
        m.xLock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); };
        m.xUnlock = [](sqlite3_file* f, int lock) {
            return Real(f)->pMethods->xUnlock(Real(f), lock);
        };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            // A full disk has no room for a shared-memory file that is not there yet.
            if (const char* name = reinterpret_cast<FaultFile*>(f)->name;
                name && StorageFault::Injected() == StorageProblem::Full) {
                int exists = 0;
                // SQLite names the shared-memory file after the main database, so "prefs.db" gives
                // "prefs.db-shm". This is what FaultFile::name is kept for.
                const std::string shm = std::string(name) + "-shm";
                RealVfs()->xAccess(RealVfs(), shm.c_str(), SQLITE_ACCESS_EXISTS, &exists);
                if (!exists)
                    return SQLITE_IOERR_SHMSIZE;
            }
            return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int remove) {
            return Real(f)->pMethods->xShmUnmap(Real(f), remove);
        };
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
            return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* p) {
            return Real(f)->pMethods->xUnfetch(Real(f), offset, p);
        };
        return m;
    }();
    // the version of the file below: SQLite does not call what it does not offer
    static const std::array<sqlite3_io_methods, 3> versions = [] {
        std::array<sqlite3_io_methods, 3> v{methods, methods, methods};
        for (int i = 0; i < 3; ++i)
            v[static_cast<std::size_t>(i)].iVersion = i + 1;
        return v;
    }();
    return &versions[static_cast<std::size_t>(std::clamp(version, 1, 3) - 1)];
}

// Opens the real file in the space behind the wrapper, then gives the wrapper a method table. An
// injected read-only folder is imitated by changing the flags, so SQLite itself reports the
// connection as read-only and TryOpen can find out through sqlite3_db_readonly.
int FaultOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapper = reinterpret_cast<FaultFile*>(file);
    wrapper->base.pMethods = nullptr;
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    // Only the main database keeps its name, since xShmMap derives the shared-memory name from it;
    // for journals, logs and temporary files it stays null.
    wrapper->name = (flags & SQLITE_OPEN_MAIN_DB) ? name : nullptr;
    if (StorageFault::Injected() == StorageProblem::ReadOnly && (flags & SQLITE_OPEN_READWRITE) &&
        name) {
        // A read-only folder: an existing file opens for reading only, a new one not at all.
        int exists = 0;
        RealVfs()->xAccess(RealVfs(), name, SQLITE_ACCESS_EXISTS, &exists);
        if (!exists || (flags & SQLITE_OPEN_DELETEONCLOSE))
            return SQLITE_CANTOPEN;
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int rc = RealVfs()->xOpen(RealVfs(), name, wrapper->real, flags, outFlags);
    if (rc != SQLITE_OK || !wrapper->real->pMethods) {
        // SQLite closes a file that failed to open only through its methods, when it has any
        if (wrapper->real->pMethods)
            wrapper->base.pMethods = FaultMethods(wrapper->real->pMethods->iVersion);
        return rc;
    }
    wrapper->base.pMethods = FaultMethods(wrapper->real->pMethods->iVersion);
    return SQLITE_OK;
}

// Registers the file layer once; its name for sqlite3_open_v2.
const char* FaultVfs() {
    static const char* name = [] {
        // Starts as a copy of the real layer, so limits such as the path length and the interface
        // version carry over. It is static because SQLite keeps the pointer after registration.
        static sqlite3_vfs vfs = *RealVfs();
        vfs.pNext = nullptr;
        vfs.zName = kVfsName;
        // SQLite allocates this many bytes per open file: the wrapper first, then room for the
        // real layer's own structure, which is where FaultOpen points real.
        vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + RealVfs()->szOsFile;
        vfs.pAppData = nullptr;
        vfs.xOpen = FaultOpen;
        vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
            // A full disk can still delete, so only the read-only problem blocks it.
            if (StorageFault::Injected() == StorageProblem::ReadOnly)
                return SQLITE_IOERR_DELETE;
            return RealVfs()->xDelete(RealVfs(), name, syncDir);
        };
        vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return RealVfs()->xAccess(RealVfs(), name, flags, out);
        };
        vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
            return RealVfs()->xFullPathname(RealVfs(), name, n, out);
        };
        vfs.xDlOpen = [](sqlite3_vfs*, const char* name) {
            return RealVfs()->xDlOpen(RealVfs(), name);
        };
        vfs.xDlError = [](sqlite3_vfs*, int n, char* out) {
            RealVfs()->xDlError(RealVfs(), n, out);
        };
        vfs.xDlSym = [](sqlite3_vfs*, void* handle, const char* symbol) {
            return RealVfs()->xDlSym(RealVfs(), handle, symbol);
        };
        vfs.xDlClose = [](sqlite3_vfs*, void* handle) { RealVfs()->xDlClose(RealVfs(), handle); };
        vfs.xRandomness = [](sqlite3_vfs*, int n, char* out) {
            return RealVfs()->xRandomness(RealVfs(), n, out);
        };
        vfs.xSleep = [](sqlite3_vfs*, int us) { return RealVfs()->xSleep(RealVfs(), us); };
        vfs.xCurrentTime = [](sqlite3_vfs*, double* out) {
            return RealVfs()->xCurrentTime(RealVfs(), out);
        };
        vfs.xGetLastError = [](sqlite3_vfs*, int n, char* out) {
            return RealVfs()->xGetLastError ? RealVfs()->xGetLastError(RealVfs(), n, out) : 0;
        };
        if (vfs.iVersion >= 2)
            vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* out) {
                return RealVfs()->xCurrentTimeInt64(RealVfs(), out);
            };
        // system-call overrides are SQLite's own business: none through this layer
        if (vfs.iVersion >= 3) {
            vfs.xSetSystemCall = nullptr;
            vfs.xGetSystemCall = nullptr;
            vfs.xNextSystemCall = nullptr;
        }
        sqlite3_vfs_register(&vfs, 0);
        return kVfsName;
    }();
    return name;
}

// ---------------------------------------------------------------------------------------------

// A prepared statement that finalizes itself.
class Statement {
public:
    // The first error sticks: a failed prepare or bind turns later binds into nothing and makes
    // Step return that error, so callers check the result of Step alone.
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return rc_ == SQLITE_OK || rc_ == SQLITE_ROW || rc_ == SQLITE_DONE; }
    int Rc() const { return rc_; }
    sqlite3_stmt* Get() const { return stmt_; }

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

// Drops the extended part of a result code first: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is
// 11, which is SQLITE_CORRUPT. Damage leads to moving the file aside, so other errors, such as a
// lock or a full disk, must not count as it.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Local time to the second, 15 characters and so well inside the buffer. Two calls within one
// second give the same text, which RecoverKeeping allows for.
std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Value {
    PrefKind kind = PrefKind::Int;
    std::int64_t i = 0;
    double f = 0;
    std::string s;
};

struct Op {
    enum class Type { Set, Delete, DeleteAll };
    Type type = Type::Set;
    std::string key;
    Value value;
};

using Entries = std::map<std::string, Value, std::less<>>;

// Reads every entry of the prefs table of an open database into `out`; what can be read of a
// damaged one is kept. The result of the last step (SQLITE_DONE when all was read).
int ReadRows(sqlite3* db, Entries& out) {
    Statement rows(db, "SELECT key, kind, value FROM prefs");
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        sqlite3_stmt* r = rows.Get();
        // The text has to be fetched before its byte count, as the count belongs to the converted
        // form. Taking the length from SQLite keeps zero bytes inside a key.
        auto* key = reinterpret_cast<const char*>(sqlite3_column_text(r, 0));
        if (!key)
            continue;
        std::string k(key, static_cast<std::size_t>(sqlite3_column_bytes(r, 0)));
        Value v;
        // These numbers are the ones WritePending stores by casting PrefKind, and the schema's
        // CHECK allows no others; changing them would misread existing files.
        switch (sqlite3_column_int(r, 1)) {
            case 0:
                v.kind = PrefKind::Int;
                v.i = sqlite3_column_int64(r, 2);
                break;
            case 1:
                v.kind = PrefKind::Float;
                v.f = sqlite3_column_double(r, 2);
                break;
            case 2: {
                v.kind = PrefKind::String;
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(r, 2));
                v.s.assign(text ? text : "",
                           text ? static_cast<std::size_t>(sqlite3_column_bytes(r, 2)) : 0);
                break;
            }
            default:
                continue;
        }
        out[std::move(k)] = std::move(v);
    }
    return rows.Ok() ? rc : rows.Rc();
}

// Why a write failed, from SQLite's answer and the system's.
StorageProblem ProblemOf(int rc, int systemErrno) {
    if (StorageProblem injected = StorageFault::Injected(); injected != StorageProblem::None)
        return injected;
    // SQLite's primary code decides when it is clear, then the system's errno, and a bare "cannot
    // open" without either counts as read-only. SQLITE_IOERR_WRITE with ENOSPC, for instance,
    // falls through the switch and becomes Full through FromErrno.
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return StorageProblem::Full;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return StorageProblem::ReadOnly;
        default:
            break;
    }
    if (StorageProblem p = StorageFault::FromErrno(systemErrno); p != StorageProblem::None)
        return p;
    if ((rc & 0xff) == SQLITE_CANTOPEN)
        return StorageProblem::ReadOnly;
    return StorageProblem::Other;
}

// The process-wide store: the entries in memory, what is not written yet, and the connection.
class Store {
public:
    // Closes the connection without a last write; that attempt belongs to CloseLocked, which Close
    // and OpenAt go through.
    ~Store() { CloseDb(); }

    // Taken by the PlayerPrefs functions and never by the Store itself. It is not recursive, so
    // code run under it, such as the clock or a ReadEntry callback, must not call a locking
    // PlayerPrefs function.
    std::mutex mutex;

    // The entries, loading them first.
    Entries& Mem() {
        Ensure();
        return mem_;
    }

    // The old store is closed while path_ still names it, so changes still waiting go to the old
    // file and not to the new one.
    void SetPath(fs::path file) {
        CloseLocked();
        path_ = std::move(file);
    }

    fs::path CurrentPath() {
        Ensure();
        return state_ == State::Memory ? fs::path() : path_;
    }

    // One more try at what is pending, then forgets everything but the path.
    void CloseLocked() {
        // A closed store is skipped, as FlushLocked would open it. In the Memory state the flush
        // clears the queue and counts as success, so nothing is reported lost.
        if (state_ != State::Closed && !pending_.empty() && !FlushLocked() && !pending_.empty())
            Log::Error(fmt::format(
                "settings store: {} changes could not be written before closing and are lost",
                pending_.size()));
        CloseDb();
        mem_.clear();
        pending_.clear();
        state_ = State::Closed;
        failing_ = false;
        problem_ = StorageProblem::None;
        backoff_ = 0;
        retryAt_ = 0;
    }

    // Records a change made in memory and writes it (with everything before it).
    bool Change(Op op) {
        // Loading must come first, or the entries read from the file later would overwrite the
        // change made in memory.
        Ensure();
        switch (op.type) {
            case Op::Type::DeleteAll:
                mem_.clear();
                pending_.clear();  // nothing before it matters any more
                break;
            case Op::Type::Delete:
                mem_.erase(op.key);
                break;
            case Op::Type::Set:
                mem_[op.key] = op.value;
                break;
        }
        // Setting "volume" to 1, "lang" to 2 and "volume" to 3 while nothing can be written leaves
        // lang = 2, volume = 3 in the queue. A waiting DeleteAll is kept, and as it clears the
        // queue when it arrives, it stands at the front, before the changes made after it.
        if (op.type != Op::Type::DeleteAll) {
            // the newest change of a key decides it: an older waiting one can go
            std::erase_if(pending_, [&](const Op& o) {
                return o.type != Op::Type::DeleteAll && o.key == op.key;
            });
        }
        pending_.push_back(std::move(op));
        // Writes at once, even during a back-off; false means that the change is in memory and
        // waits for a retry, not that it was refused.
        return FlushLocked();
    }

    // Writes what is pending now; true when nothing is left.
    bool FlushLocked() {
        Ensure();
        if (pending_.empty())
            return true;
        if (state_ == State::Memory) {
            pending_.clear();
            return true;
        }
        // No connection is open in this state, so the whole open and its checks run again; a
        // damaged file found now is replaced from memory, which already holds the waiting changes.
        if (state_ == State::Unwritable) {
            std::string error;
            int rc = SQLITE_OK, sys = 0;
            switch (TryOpen(path_.string(), error, rc, sys)) {
                case Opened::Ok:
                    state_ = State::Writable;
                    break;
                case Opened::Damaged:
                    return RecoverKeeping(error);
                case Opened::Unwritable:
                    return NoteFailure(rc, sys, error);
            }
        }
        std::string error;
        int rc = WritePending(error);
        // The queue is emptied only after the commit has succeeded, so a failed transaction leaves
        // it whole for the next try.
        if (rc == SQLITE_OK) {
            pending_.clear();
            Durability::Written();
            NoteSuccess();
            return true;
        }
        // Read before CloseDb, because the system's error number is kept by the connection.
        int sys = db_ ? sqlite3_system_errno(db_) : 0;
        if (IsDamage(rc))
            return RecoverKeeping(error);
        // Dropping the connection makes the next attempt start with a fresh open, which notices
        // whether the folder has become writable again.
        CloseDb();
        state_ = State::Unwritable;
        return NoteFailure(rc, sys, error);
    }

    void Pump() {
        // Leaves a closed store closed, so a call in each frame does not open the file.
        if (pending_.empty() || state_ == State::Closed)
            return;
        if (Now() < retryAt_)
            return;
        FlushLocked();
    }

    std::size_t PendingCount() const { return pending_.size(); }
    // problem_ can be set with nothing waiting, after a start on a read-only file; it is reported
    // only once a change is held back by it.
    StorageProblem Problem() const { return pending_.empty() ? StorageProblem::None : problem_; }

    std::function<void(bool)> listener;
    std::function<double()> clock;

private:
    // Closed means not loaded yet. Writable holds an open connection; Unwritable holds none, and a
    // flush tries to open one; Memory has no folder to write to and stays until the store is
    // closed.
    enum class State { Closed, Writable, Unwritable, Memory };
    enum class Opened { Ok, Damaged, Unwritable };

    double Now() const { return clock ? clock() : SteadySeconds(); }

    fs::path File() {
        if (path_.empty())
            path_ = DataFolder::Root() / fs::path(std::string(PlayerPrefs::kFileName));
        return path_;
    }

    // sqlite3_close_v2 matters here: TryOpen closes from inside blocks where a Statement is still
    // alive, and this variant lets the connection linger until that statement is finalized.
    void CloseDb() {
        if (db_)
            sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    // Posted instead of called, because the caller holds the mutex and a listener may want to read
    // settings. The posted call owns its copy of the listener, so replacing the listener meanwhile
    // does not cancel it.
    void Tell(bool failing) {
        if (auto l = listener)
            MainThread::Post([l, failing] { l(failing); });
    }

    // Common end of the failed paths; returns false so that callers can return it directly. The
    // back-off grows with each failure in a row, including those of changes made during the wait,
    // while the log line and the listener are used only on the first.
    bool NoteFailure(int rc, int sys, const std::string& error) {
        problem_ = ProblemOf(rc, sys);
        backoff_ = backoff_ > 0 ? std::min(backoff_ * 2, kLongestRetry) : kFirstRetry;
        retryAt_ = Now() + backoff_;
        if (!failing_) {
            failing_ = true;
            Log::Error(fmt::format(
                "settings store {}: writing failed ({}, the storage is {}); {} changes are kept "
                "in memory and written again, and further failures are not logged",
                path_.string(), error, ToString(problem_), pending_.size()));
            Tell(true);
        }
        return false;
    }

    void NoteSuccess() {
        backoff_ = 0;
        retryAt_ = 0;
        problem_ = StorageProblem::None;
        if (failing_) {
            failing_ = false;
            Log::Info(fmt::format("settings store {}: writing works again", path_.string()));
            Tell(false);
        }
    }

    // Opens the store on first use: read-write when it can, read-only when the disk refuses
    // writes, a fresh store when the file is damaged.
    void Ensure() {
        if (state_ != State::Closed)
            return;
        fs::path file = File();
        std::string error;
        int rc = SQLITE_OK, sys = 0;
        switch (TryOpen(file.string(), error, rc, sys)) {
            case Opened::Ok: {
                int read = ReadRows(db_, mem_);
                if (read == SQLITE_DONE) {
                    state_ = State::Writable;
                    return;
                }
                error = sqlite3_errmsg(db_);
                if (!IsDamage(read)) {
                    // Not damage: what was read is kept and the rest read again read-only.
                    CloseDb();
                    ReadOnly(file, mem_);
                    state_ = State::Unwritable;
                    NoteFailure(read, 0, error);
                    return;
                }
                CloseDb();
                RecoverAtStart(error);
                return;
            }
            case Opened::Damaged:
                RecoverAtStart(error);
                return;
            case Opened::Unwritable:
                break;
        }
        std::error_code ec;
        // A relative file name without a folder has an empty parent and means the current
        // directory. SQLite does not create folders, so without one a retry would be pointless and
        // the store leaves the disk alone until it is closed and opened again.
        if (!fs::is_directory(file.parent_path().empty() ? fs::path(".") : file.parent_path(),
                              ec)) {
            Log::Error(fmt::format("settings store {} cannot be created: {}", file.string(),
                                   error));
            Log::Error("settings store: keeping settings in memory for this run only");
            state_ = State::Memory;
            return;
        }
        std::size_t read = ReadOnly(file, mem_);
        // Set here and not through NoteFailure, since no change is waiting yet and the log line
        // tells how many settings were read.
        state_ = State::Unwritable;
        problem_ = ProblemOf(rc, sys);
        failing_ = true;
        backoff_ = kFirstRetry;
        retryAt_ = Now() + backoff_;
        Log::Error(fmt::format(
            "settings store {} cannot be written ({}, the storage is {}); {} settings read from "
            "it, changes kept in memory and written once it can be",
            file.string(), error, ToString(problem_), read));
        Tell(true);
    }

    // Reads the entries of `file` without writing anything; how many were read.
    std::size_t ReadOnly(const fs::path& file, Entries& out) {
        // Counts new keys, not rows: with 3 entries in out and 5 rows in the file, 3 of them under
        // those same keys, the result is 2.
        std::size_t before = out.size();
        std::error_code ec;
        if (!fs::exists(file, ec))
            return 0;
        // First as an ordinary reader (which sees the write-ahead log); then, when even that
        // needs to write (no room for the shared-memory file), the main file on its own.
        for (bool immutable : {false, true}) {
            sqlite3* db = nullptr;
            // The second pass sets immutable=1, which makes SQLite take no locks and ignore the
            // log, so it can miss changes that are committed but not yet copied into the main
            // file.
            std::string name = immutable ? "file:" + file.string() + "?immutable=1" : file.string();
            int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
            if (sqlite3_open_v2(name.c_str(), &db, flags, FaultVfs()) == SQLITE_OK) {
                sqlite3_extended_result_codes(db, 1);
                Entries rows;
                int rc = ReadRows(db, rows);
                sqlite3_close_v2(db);
                for (auto& [k, v] : rows)
                    out.insert_or_assign(k, v);
                if (rc == SQLITE_DONE)
                    break;
            } else {
                // SQLite usually hands out a connection even for a failed open, and it has to be
                // closed too.
                sqlite3_close_v2(db);
            }
        }
        return out.size() - before;
    }

    // The file at start is damaged: keeps what can be read, moves it aside, starts afresh.
    void RecoverAtStart(const std::string& reason) {
        fs::path file = File();
        Entries kept;
        // The file must be read before RecoverKeeping renames it, and its entries have to be in
        // mem_ by then, because that is what fills the fresh store.
        ReadOnly(file, kept);
        mem_ = std::move(kept);
        RecoverKeeping(reason);
    }

    // Moves the damaged file aside and writes every entry in memory into a fresh one.
    bool RecoverKeeping(const std::string& reason) {
        CloseDb();
        fs::path file = File();
        std::error_code ec;
        if (fs::exists(file, ec)) {
            fs::path aside = file;
            aside += ".damaged-" + TimeStamp();
            // A second damaged file within the same second gets "-2" after its time stamp, a third
            // "-3", so an earlier one is not overwritten by the rename.
            for (int n = 2; fs::exists(aside, ec); ++n) {
                aside = file;
                aside += fmt::format(".damaged-{}-{}", TimeStamp(), n);
            }
            fs::rename(file, aside, ec);
            if (ec) {
                Log::Error(fmt::format(
                    "settings store {} is unreadable ({}) and cannot be moved aside: {}; "
                    "keeping settings in memory",
                    file.string(), reason, ec.message()));
                // The damaged file is still in place, so nothing is written now; the full contents
                // wait in the queue and NoteFailure sets the time of the next try.
                state_ = State::Unwritable;
                RebuildPending();
                return NoteFailure(SQLITE_CANTOPEN, ec.value(), ec.message());
            }
            // The log and shared-memory files belong to the damaged database; left in place
            // they would be replayed into the fresh one.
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
                "settings store {} is unreadable ({}); moved it to {} and started with fresh "
                "settings, keeping the {} entries that could still be read",
                file.string(), reason, aside.string(), mem_.size()));
        }
        // Waiting changes need no separate care: Change applies them to mem_ first, so writing
        // every entry covers them, and deleted keys are simply absent from the fresh store.
        RebuildPending();
        std::string error;
        int rc = SQLITE_OK, sys = 0;
        if (TryOpen(file.string(), error, rc, sys) != Opened::Ok) {
            Log::Error(fmt::format("settings store {}: fresh database failed too: {}",
                                   file.string(), error));
            CloseDb();
            state_ = State::Unwritable;
            return NoteFailure(rc, sys, error);
        }
        state_ = State::Writable;
        return FlushLocked();
    }

    // Everything in memory, to be written into an empty store.
    void RebuildPending() {
        pending_.clear();
        for (const auto& [k, v] : mem_)
            pending_.push_back(Op{Op::Type::Set, k, v});
    }

    // Writes the pending changes as one transaction; SQLITE_OK or the failing result.
    int WritePending(std::string& error) {
        if (!db_) {
            error = "no database";
            return SQLITE_CANTOPEN;
        }
        // IMMEDIATE takes the write lock now, so another connection's lock shows up here and not
        // halfway through the changes.
        int rc = Exec("BEGIN IMMEDIATE", error);
        for (const Op& op : pending_) {
            if (rc != SQLITE_OK)
                break;
            int step = SQLITE_DONE;
            switch (op.type) {
                case Op::Type::DeleteAll: {
                    Statement s(db_, "DELETE FROM prefs");
                    step = s.Step();
                    break;
                }
                case Op::Type::Delete: {
                    Statement s(db_, "DELETE FROM prefs WHERE key = ?1");
                    s.BindText(1, op.key);
                    step = s.Step();
                    break;
                }
                case Op::Type::Set: {
                    Statement s(db_,
                                "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, "
                                "?3)");
                    s.BindText(1, op.key);
                    s.BindInt(2, static_cast<int>(op.value.kind));
                    if (op.value.kind == PrefKind::Int)
                        s.BindInt(3, op.value.i);
                    else if (op.value.kind == PrefKind::Float)
                        s.BindDouble(3, op.value.f);
                    else
                        s.BindText(3, op.value.s);
                    step = s.Step();
                    break;
                }
            }
            if (step != SQLITE_DONE) {
                rc = step;
                error = fmt::format("{} \"{}\": {}",
                                    op.type == Op::Type::Set ? "writing" : "deleting", op.key,
                                    sqlite3_errmsg(db_));
            }
        }
        if (rc == SQLITE_OK)
            rc = Exec("COMMIT", error);
        if (rc != SQLITE_OK) {
            // After some errors, a full disk among them, SQLite may have rolled back by itself,
            // and a second ROLLBACK would fail. The separate string keeps the first error's text.
            std::string ignore;
            if (!sqlite3_get_autocommit(db_))
                Exec("ROLLBACK", ignore);
        }
        return rc;
    }

    int Exec(const char* sql, std::string& error) {
        char* message = nullptr;
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            error = message ? message : sqlite3_errstr(rc);
            if (db_)
                rc = sqlite3_extended_errcode(db_);
        }
        sqlite3_free(message);
        return rc;
    }

    // Opens `name` read-write, checks that it is a sound settings database and prepares it.
    // On failure the connection is closed and `rc`, `sys` and `error` say why.
    Opened TryOpen(const std::string& name, std::string& error, int& rc, int& sys) {
        CloseDb();
        rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             FaultVfs());
        auto fail = [&](Opened how) {
            if (db_) {
                error = sqlite3_errmsg(db_);
                sys = sqlite3_system_errno(db_);
            } else {
                error = sqlite3_errstr(rc);
            }
            CloseDb();
            return how;
        };
        auto classify = [&](int code) { return IsDamage(code) ? Opened::Damaged : Opened::Unwritable; };
        if (rc != SQLITE_OK)
            return fail(classify(rc));
        sqlite3_extended_result_codes(db_, 1);
        // Waits up to 2 seconds for another connection's lock before giving up; the calling thread
        // holds the mutex during that time.
        sqlite3_busy_timeout(db_, 2000);
        {
            // Write-ahead log: a commit appends to the log, readers never see half a change.
            Statement mode(db_, "PRAGMA journal_mode=WAL");
            int step = mode.Step();
            if (step != SQLITE_ROW) {
                rc = step;
                return fail(classify(step));
            }
        }
        // FULL makes every commit sync the log before returning, so a set survives power
        // loss, not only a crash of the process. Settings change rarely; the cost is one
        // fsync per change.
        if (int r = Exec("PRAGMA synchronous=FULL", error); r != SQLITE_OK) {
            rc = r;
            return fail(classify(r));
        }
        {
            Statement check(db_, "PRAGMA quick_check");
            // A sound database gives the single row "ok"; otherwise the first row describes a
            // problem. The check is part of opening, so retries that reopen the file pay for it
            // again.
            int step = check.Step();
            if (step != SQLITE_ROW) {
                rc = step;
                return fail(classify(step));
            }
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
            if (!text || std::string_view(text) != "ok") {
                std::string what = fmt::format("integrity check: {}", text ? text : "no answer");
                rc = SQLITE_CORRUPT;
                // fail replaces error with SQLite's own message, which knows nothing of the
                // check's finding, so the finding is put back after it.
                fail(Opened::Damaged);
                error = what;
                return Opened::Damaged;
            }
        }
        {
            // A table of this name made by something else has other columns.
            Statement probe(db_, "SELECT key, kind, value FROM prefs LIMIT 1");
            int step = probe.Step();
            if (step != SQLITE_ROW && step != SQLITE_DONE) {
                // A missing table is normal for a new file and is created below. Another
                // SQLITE_ERROR, such as a missing column, means that the file is not this store's
                // and goes the way of a damaged one.
                const bool noTable = (step & 0xff) == SQLITE_ERROR &&
                                     std::string_view(sqlite3_errmsg(db_)).find("no such table") !=
                                         std::string_view::npos;
                if (!noTable) {
                    rc = step;
                    return fail((step & 0xff) == SQLITE_ERROR ? Opened::Damaged : classify(step));
                }
            }
        }
        // SQLite falls back to read-only when the file is write-protected and still reports a
        // successful open. The schema statement below would not notice, as it does nothing when
        // the table exists.
        if (sqlite3_db_readonly(db_, "main") == 1) {
            rc = SQLITE_READONLY;
            return fail(Opened::Unwritable);
        }
        if (int r = Exec(kSchema, error); r != SQLITE_OK) {
            rc = r;
            return fail(classify(r));
        }
        return Opened::Ok;
    }

    sqlite3* db_ = nullptr;
    fs::path path_;
    State state_ = State::Closed;
    Entries mem_;
    std::deque<Op> pending_;
    bool failing_ = false;
    StorageProblem problem_ = StorageProblem::None;
    double backoff_ = 0;
    double retryAt_ = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

// The entry under key, read by `read` while the lock is held.
template <class Read>
bool ReadEntry(std::string_view key, Read&& read) {
    // read runs with the mutex held and gets a reference into the map, so it has to copy what it
    // needs. The map's transparent comparison finds a string_view without building a string.
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Entries& mem = store.Mem();
    auto it = mem.find(key);
    if (it == mem.end())
        return false;
    read(it->second);
    return true;
}

void WrongKind(std::string_view key, PrefKind stored, PrefKind wanted) {
    Log::Warning(
        fmt::format("settings store: \"{}\" holds a {} entry, read as {}; using the "
                    "default",
                    key, ToString(stored), ToString(wanted)));
}

bool WriteEntry(std::string_view key, Value value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.Change(Op{Op::Type::Set, std::string(key), std::move(value)});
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
    ReadEntry(key, [&](const Value& v) {
        if (v.kind != PrefKind::Int)
            return WrongKind(key, v.kind, PrefKind::Int);
        // Storage is 64 bits wide: with a 32-bit int, a stored 3000000000 is above 2147483647 and
        // gives the default instead of a wrapped number.
        if (v.i < std::numeric_limits<int>::min() || v.i > std::numeric_limits<int>::max()) {
            Log::Warning(
                fmt::format("settings store: \"{}\" holds an out-of-range integer; "
                            "using the default",
                            key));
            return;
        }
        result = static_cast<int>(v.i);
    });
    return result;
}

// An integer entry is not converted: a key written by SetInt and read here logs a warning and
// gives the default.
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    float result = defaultValue;
    ReadEntry(key, [&](const Value& v) {
        if (v.kind != PrefKind::Float)
            return WrongKind(key, v.kind, PrefKind::Float);
        result = static_cast<float>(v.f);
    });
    return result;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string result(defaultValue);
    ReadEntry(key, [&](const Value& v) {
        if (v.kind != PrefKind::String)
            return WrongKind(key, v.kind, PrefKind::String);
        result = v.s;
    });
    return result;
}

std::uint64_t PlayerPrefs::ChangeCount() {
    return g_changes.load(std::memory_order_relaxed);
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
    g_changes.fetch_add(1, std::memory_order_relaxed);
    Value v;
    v.kind = PrefKind::Int;
    v.i = value;
    return WriteEntry(key, std::move(v));
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    g_changes.fetch_add(1, std::memory_order_relaxed);
    // SQLite stores NaN as NULL, which the value column refuses. Such a change would fail on every
    // retry and, as the queue goes out as one transaction, hold back the others.
    if (std::isnan(value)) {
        Log::Warning(fmt::format("settings store: refused NaN for \"{}\"", key));
        return false;
    }
    Value v;
    v.kind = PrefKind::Float;
    v.f = value;
    return WriteEntry(key, std::move(v));
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    g_changes.fetch_add(1, std::memory_order_relaxed);
    Value v;
    v.kind = PrefKind::String;
    v.s = std::string(value);
    return WriteEntry(key, std::move(v));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return KindOf(key).has_value();
}

std::vector<std::string> PlayerPrefs::Keys() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    std::vector<std::string> keys;
    // The map keeps keys sorted by byte value, so the list comes out in that order.
    for (const auto& [k, v] : store.Mem())
        keys.push_back(k);
    return keys;
}

std::optional<PrefKind> PlayerPrefs::KindOf(std::string_view key) {
    std::optional<PrefKind> result;
    ReadEntry(key, [&](const Value& v) { result = v.kind; });
    return result;
}

// A key that does not exist is not an error: the delete is still queued and written, and removes
// no row.
bool PlayerPrefs::DeleteKey(std::string_view key) {
    g_changes.fetch_add(1, std::memory_order_relaxed);
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.Change(Op{Op::Type::Delete, std::string(key), {}});
}

bool PlayerPrefs::DeleteAll() {
    g_changes.fetch_add(1, std::memory_order_relaxed);
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.Change(Op{Op::Type::DeleteAll, {}, {}});
}

void PlayerPrefs::OpenAt(const fs::path& file) {
    g_changes.fetch_add(1, std::memory_order_relaxed);
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // SetPath writes out and closes the old store; Mem is called for its side effect of opening
    // the new file now, so problems show here and not at the first read.
    store.SetPath(file);
    store.Mem();
}

void PlayerPrefs::Close() {
    g_changes.fetch_add(1, std::memory_order_relaxed);
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // The path is kept, so the next call that needs the entries opens the same file again.
    store.CloseLocked();
}

// Ignores the back-off, and opens a store that is still closed.
bool PlayerPrefs::Flush() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.FlushLocked();
}

void PlayerPrefs::Pump() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.Pump();
}

// Counts waiting changes, not calls: several sets of the same key are one, and so is a DeleteAll.
std::size_t PlayerPrefs::PendingCount() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.PendingCount();
}

StorageProblem PlayerPrefs::Problem() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.Problem();
}

// The listener survives Close and OpenAt. One installed while writing already fails is not told of
// that failure, only of what follows.
void PlayerPrefs::SetFailureListener(std::function<void(bool)> listener) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.listener = std::move(listener);
}

// An empty function brings back the steady clock. The clock is called with the mutex held.
void PlayerPrefs::SetClock(std::function<double()> clock) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.clock = std::move(clock);
}

fs::path PlayerPrefs::Path() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.CurrentPath();
}

}  // namespace engine
