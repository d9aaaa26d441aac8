/*
 * Caches each player record in memory and writes it back later. A getter fills its record on first
 * use and returns a reference into the cache; a save call puts the new content there and sets a
 * dirty flag. Update turns the set flags into SaveObject calls, and quit and pause run Update and
 * then Flush, because Flush can wait only for writes already handed over. A record is always in
 * the cache before its flag is set, so Update can dereference it unchecked.
 */
#include "game/foundation/data/DataManager.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/services/files/FileWriter.h"

namespace Tessaro {

void DataManager::LogUnreadable(std::string_view fileName, const std::string& error) {
    engine::Log::Warning(fmt::format(
        "DataManager: {} cannot be read ({}); it is treated as missing", fileName, error));
}

void DataManager::KeepDamaged(std::string_view fileName, const std::vector<std::uint8_t>& bytes) {
    std::string copy = std::string(fileName) + ".damaged";
    if (engine::DataFolder::WriteAtomic(copy, bytes))
        engine::Log::Info(
            fmt::format("DataManager: the unreadable {} is kept as {}", fileName, copy));
}

template <class T>
T DataManager::LoadOrDefault(const char* fileName) {
    // A missing file and an unreadable one both arrive here as none, so callers get T{} in either
    // case and cannot tell them apart.
    auto record = LoadObject<T>(fileName);
    return record ? std::move(*record) : T{};
}

template <class T>
void DataManager::WriteBack(const T& record, const std::string& fileName, bool& dirty) {
    // The writer keeps a file whose write failed and retries it with a back-off.
    dirty = false;
    SaveObject(record, fileName);
}

PlayerProfile& DataManager::GetProfile() {
    if (!profile_)
        profile_ = LoadOrDefault<PlayerProfile>(kProfileFile);
    return *profile_;
}

void DataManager::SaveProfile(const PlayerProfile& profile) {
    PlayerProfile& cached = GetProfile();
    // A caller that edited the reference from GetProfile and passes it back has already changed
    // the cache, so nothing is copied. Any other object replaces the whole record in place, and
    // references handed out earlier see the new content.
    if (&cached != &profile)
        cached = profile;
    profileDirty_ = true;
}

CalendarData& DataManager::GetCalendar() {
    if (!calendar_)
        calendar_ = LoadOrDefault<CalendarData>(kCalendarFile);
    return *calendar_;
}

void DataManager::SaveCalendar(const CalendarData& calendar) {
    CalendarData& cached = GetCalendar();
    if (&cached != &calendar)
        cached = calendar;
    calendarDirty_ = true;
}

NpcStatusMap& DataManager::GetAllNpcStatus() {
    if (!npcStatus_)
        npcStatus_ = LoadOrDefault<NpcStatusMap>(kNpcStatusFile);
    return *npcStatus_;
}

void DataManager::SaveNpcStatus(const NpcStatus& status) {
    NpcStatus copy = status;  // `status` may be the cached entry itself
    GetAllNpcStatus()[copy.id] = copy;
    npcStatusDirty_ = true;
}

PlayerStats& DataManager::GetStats() {
    if (!stats_) {
        stats_ = LoadOrDefault<PlayerStats>(kStatsFile);
        const std::string fixed = stats_->Normalize();
        // With no file the record is a default one, and a warning about the file's values would
        // mislead. The corrected values stay in memory until a SaveStats call, since the dirty
        // flag is not set here.
        if (!fixed.empty() && engine::DataFolder::Exists(kStatsFile))
            engine::Log::Warning(
                fmt::format("DataManager: {} held values out of range ({}); they were reset",
                            kStatsFile, fixed));
    }
    return *stats_;
}

void DataManager::SaveStats(const PlayerStats& stats) {
    PlayerStats& cached = GetStats();
    if (&cached != &stats)
        cached = stats;
    statsDirty_ = true;
}

GameProgress& DataManager::GetProgress(int id) {
    std::lock_guard lock(progressLock_);
    auto it = progress_.find(id);
    // Inserting into a std::map leaves its other elements in place, so references returned for
    // other ids stay valid.
    if (it == progress_.end())
        it = progress_.emplace(id, LoadOrDefault<GameProgress>(ProgressFile(id).c_str())).first;
    return it->second;
}

void DataManager::SaveProgress(int id, const GameProgress& progress) {
    {
        std::lock_guard lock(progressLock_);
        auto it = progress_.find(id);
        // Unlike the other save calls, this one does not load the file first: the given record
        // replaces it whole.
        if (it == progress_.end())
            progress_.emplace(id, progress);
        else if (&it->second != &progress)
            it->second = progress;
    }
    // The flag is set only after the record is in progress_, which is what lets Update use at(id)
    // without a throw.
    std::lock_guard lock(progressDirtyLock_);
    progressDirty_[id] = true;
}

// DeleteAll and RemoveStaleTemporaries both work from this list, so a new data file must be added
// here. With kProgressIds at 7 the loop adds game_0.dat to game_6.dat.
std::vector<std::string> DataManager::AllFiles() {
    std::vector<std::string> files = {kProfileFile, kCalendarFile, kNpcStatusFile, kStatsFile};
    for (int id = 0; id < kProgressIds; ++id)
        files.push_back(ProgressFile(id));
    files.insert(files.end(),
                 {kMineSnapshotFile, kSudokuSnapshotFile, kGomokuSnapshotFile, kSudokuExtrasFile,
                  kSudokuTimesFile});
    return files;
}

void DataManager::RemoveStaleTemporaries() {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto files = AllFiles();
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(engine::DataFolder::Root(), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        // rfind with position 0 tests for a prefix: "stats.dat.tmp-a1" matches,
        // "old_stats.dat.tmp-a1" does not.
        for (const auto& f : files)
            if (name.rfind(f + ".tmp-", 0) == 0 || name.rfind(f + ".damaged.tmp-", 0) == 0)
                stale.push_back(it->path());
    }
    // Removal waits until the scan is over, so the folder does not change under the iterator.
    for (const auto& path : stale)
        fs::remove(path, ec);
    if (!stale.empty())
        engine::Log::Info(fmt::format(
            "DataManager: removed {} temporary files of interrupted saves", stale.size()));
}

void DataManager::Load() {
    RemoveStaleTemporaries();
    GetProfile();
    GetCalendar();
    GetAllNpcStatus();
    GetStats();
}

void DataManager::OnApplicationQuit() {
    Singleton<DataManager>::OnApplicationQuit();
    Update();
    engine::DataFolder::Flush();
}

void DataManager::OnApplicationPause(bool paused) {
    if (!paused)
        return;
    Update();
    engine::DataFolder::Flush();  // the system may end a paused application without a word
}

void DataManager::DeleteAll() {
    profileDirty_ = calendarDirty_ = npcStatusDirty_ = statsDirty_ = false;
    {
        std::lock_guard lock(progressDirtyLock_);
        progressDirty_.clear();
    }
    for (const auto& f : AllFiles()) {
        engine::DataFolder::Remove(f);
        engine::DataFolder::Remove(f + ".damaged");
    }
}

void DataManager::Update() {
    if (profileDirty_)
        WriteBack(*profile_, kProfileFile, profileDirty_);
    if (calendarDirty_)
        WriteBack(*calendar_, kCalendarFile, calendarDirty_);
    if (npcStatusDirty_)
        WriteBack(*npcStatus_, kNpcStatusFile, npcStatusDirty_);
    if (statsDirty_)
        WriteBack(*stats_, kStatsFile, statsDirty_);
    std::lock_guard lock(progressLock_);
    std::lock_guard dirtyLock(progressDirtyLock_);
    // Written entries stay in the map with a false flag, so later frames pass over them.
    for (auto& [id, dirty] : progressDirty_) {
        if (!dirty)
            continue;
        bool stillDirty = false;
        WriteBack(progress_.at(id), ProgressFile(id), stillDirty);
        dirty = stillDirty;
    }
    engine::FileWriter::Pump();
}

}  // namespace Tessaro
