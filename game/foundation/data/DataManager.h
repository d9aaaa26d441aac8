#pragma once
// The player data store: the profile, the calendar, the Gomoku opponents' states and the level
// progress of each catalogue, each kept in one MS-NRBF file of the data folder, plus the saved
// games written and read whole through SaveObject / LoadObject.
//
// Records are loaded on first request (or all at once by Load), cached for the life of the
// process and handed out by reference: every caller sees the same object. A save call only marks
// its record dirty; Update, once per frame, writes each dirty record once, in the order profile,
// calendar, opponents, progress. A file is replaced atomically (temporary file, flush, rename),
// so a crash during a write leaves the old or the new record, never a torn file.
//
// A missing file gives the default record; a damaged or foreign one is logged and treated as
// missing. All calls come from the main thread; the progress locks only guard against re-entry.
// The bytes go to the data folder's one writer thread (engine/services/files/FileWriter), so no
// frame waits on the disk; quitting, pausing and DeleteAll wait for the writer.
//
// A process-wide singleton component (DataManager::Instance()) that survives scene changes; its
// Update is the frame's write-back. It can also be used as a plain object (tests do).

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/serial/OrderedDictionary.h"
#include "engine/serial/Record.h"
#include "engine/services/files/DataFolder.h"
#include "game/foundation/core/Singleton.h"
#include "game/foundation/data/CalendarData.h"
#include "game/foundation/data/GameProgress.h"
#include "game/foundation/data/NpcStatus.h"
#include "game/foundation/data/PlayerProfile.h"
#include "game/foundation/data/PlayerStats.h"

namespace Tessaro {

using NpcStatusMap = engine::nrbf::OrderedDictionary<std::int32_t, NpcStatus>;

class DataManager : public Singleton<DataManager> {
public:
    static constexpr const char* kProfileFile = "profile.dat";
    static constexpr const char* kCalendarFile = "calendar.dat";
    static constexpr const char* kNpcStatusFile = "npcstatus.dat";
    static constexpr const char* kMineSnapshotFile = "mine_snapshot.dat";
    static constexpr const char* kSudokuSnapshotFile = "sudoku_snapshot.dat";
    static constexpr const char* kGomokuSnapshotFile = "gomoku_snapshot.dat";
    static constexpr const char* kStatsFile = "stats.dat";
    // Notes, time and mistakes of the saved Sudoku game (game/sudoku/play/SudokuGameExtras.h).
    static constexpr const char* kSudokuExtrasFile = "sudoku_extras.dat";
    // The best time of each Sudoku level (game/sudoku/play/SudokuBestTimes.h).
    static constexpr const char* kSudokuTimesFile = "sudoku_times.dat";
    static constexpr int kProgressIds = 7;  // GameProgressId SUDOKU_0 ... GOMOKU
    // Data files larger than this are refused as damaged.
    static constexpr std::size_t kMaxFileBytes = 8u << 20;

    static std::string ProgressFile(int id) { return "game_" + std::to_string(id) + ".dat"; }

    // Hands `record`, serialised, to the data folder's writer as the file's new content and
    // returns at once; the file is replaced on the writer thread, and reads see the new content
    // at once. False only for a refused file name. A write that fails is retried by the writer.
    template <class T>
    bool SaveObject(const T& record, std::string_view fileName) {
        ++fileWrites_;
        return engine::DataFolder::Save(fileName, engine::nrbf::Serialize(record));
    }

    // The file's record; none when the file is missing, and none with a log line when it is
    // damaged or holds another kind of record. An unreadable file is copied aside to
    // "<name>.damaged" first, so that the next save does not destroy what a maintainer could
    // still recover (tools/tessaro-save reads it).
    template <class T>
    std::optional<T> LoadObject(std::string_view fileName) {
        if (!engine::DataFolder::Exists(fileName))
            return std::nullopt;
        auto bytes = engine::DataFolder::Read(fileName, kMaxFileBytes);
        if (!bytes) {
            LogUnreadable(fileName, "the file cannot be opened or is too large");
            return std::nullopt;
        }
        std::string error;
        auto record = engine::nrbf::Deserialize<T>(*bytes, &error);
        if (!record) {
            LogUnreadable(fileName, error);
            KeepDamaged(fileName, *bytes);
        }
        return record;
    }

    PlayerProfile& GetProfile();
    void SaveProfile(const PlayerProfile& profile);
    CalendarData& GetCalendar();
    void SaveCalendar(const CalendarData& calendar);
    NpcStatusMap& GetAllNpcStatus();
    void SaveNpcStatus(const NpcStatus& status);
    // The statistics, brought into range on load (with a log line when that changed them).
    PlayerStats& GetStats();
    void SaveStats(const PlayerStats& stats);
    GameProgress& GetProgress(int id);
    void SaveProgress(int id, const GameProgress& progress);

    // Reads the profile, calendar and opponent states, and removes the temporary files that a
    // process killed in the middle of a save left behind ("profile.dat.tmp-XXXXXX").
    void Load();
    // Deletes every player data file (with the copies of damaged ones); a missing one is no
    // error. The cached records stay, but nothing pending is written back afterwards: the
    // files the player asked to delete are not made again.
    void DeleteAll();
    // Hands the dirty records to the writer; called once per frame (it also lets a writer
    // without a thread retry what failed).
    void Update() override;
    // Loads the records when the singleton is set up.
    void OnAwake() override { Load(); }
    // Write what is still dirty, so that a save in the last frame is not lost when the
    // application ends or is sent to the background (where the system may end it).
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

    // Files written so far (diagnostics; tests count writes with it).
    std::uint64_t FileWrites() const { return fileWrites_; }

private:
    static void LogUnreadable(std::string_view fileName, const std::string& error);
    static void KeepDamaged(std::string_view fileName, const std::vector<std::uint8_t>& bytes);
    static std::vector<std::string> AllFiles();
    static void RemoveStaleTemporaries();
    template <class T>
    T LoadOrDefault(const char* fileName);
    template <class T>
    void WriteBack(const T& record, const std::string& fileName, bool& dirty);

    std::optional<PlayerProfile> profile_;
    std::optional<CalendarData> calendar_;
    std::optional<NpcStatusMap> npcStatus_;
    std::optional<PlayerStats> stats_;
    std::map<int, GameProgress> progress_;
    bool profileDirty_ = false;
    bool calendarDirty_ = false;
    bool npcStatusDirty_ = false;
    bool statsDirty_ = false;
    std::map<int, bool> progressDirty_;
    std::recursive_mutex progressLock_;
    std::recursive_mutex progressDirtyLock_;
    std::uint64_t fileWrites_ = 0;
};

}  // namespace Tessaro
