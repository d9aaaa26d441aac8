/*
 * Drives the settings store through its static interface against a real database file in a
 * temporary folder, one folder per test. The plain tests cover reading, writing, deleting and
 * reopening; the parameterized ones damage the file's bytes or make the storage refuse writes. The
 * two failures call for opposite reactions: a damaged file is moved aside and a fresh store
 * started, while a refusing disk leaves the file in place and keeps the changes waiting. Since the
 * store, the injected fault and the clock are shared by the whole process, each fixture has to put
 * back what it changed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/MainThread.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::PrefKind;

namespace {

// Binary mode keeps the bytes exact, so damaged files can be compared byte for byte. A file that
// can't be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The stream closes on return, so the bytes are written out before a test
// opens the store on them.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Files in `dir` whose name starts with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    // Searching backwards from position 0 can match only at the start of the name. Directory order
    // is unspecified, so callers look at how many files were found, not at their order.
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(e.path());
    return found;
}

}  // namespace

// Gives each test an open, empty store. Tests that need to prepare the file first close the store
// and open it again themselves.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs apart. The name of a parameterized
        // test contains a slash, so this can be a nested path, which create_directories builds in
        // full.
        dir_ = fs::temp_directory_path() /
               ("tessaro-prefs-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a folder left by a killed run could otherwise supply old
        // settings.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.sqlite";
        PlayerPrefs::OpenAt(file_);
    }
    void TearDown() override {
        // Closed first, so that the store no longer has a file open in the folder being removed.
        PlayerPrefs::Close();
        fs::remove_all(dir_);
    }
    fs::path dir_;
    fs::path file_;
};

TEST_F(PlayerPrefsTest, AbsentKeysReadTheDefaultTheCallerNames) {
    EXPECT_EQ(PlayerPrefs::GetInt("MineDifficulty", -1), -1);
    // A second default for the same key shows that the first read did not store its own.
    EXPECT_EQ(PlayerPrefs::GetInt("MineDifficulty", 10), 10);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume", 0.25f), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("TicketId", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("MineDifficulty"));
    EXPECT_FALSE(PlayerPrefs::KindOf("MineDifficulty"));
    // Reading never creates an entry.
    EXPECT_FALSE(PlayerPrefs::HasKey("TicketId"));
    EXPECT_EQ(PlayerPrefs::Path(), file_);
}

// The defaults passed to the reads differ from the stored values, so a read that fell back to its
// default would be noticed.
TEST_F(PlayerPrefsTest, StoredValuesReadBackExactlyWhateverTheDefault) {
    const int ints[] = {0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (int v : ints) {
        ASSERT_TRUE(PlayerPrefs::SetInt("i", v));
        EXPECT_EQ(PlayerPrefs::GetInt("i", 12345), v);
    }
    const float floats[] = {0.0f,
                            -0.0f,
                            0.7f,
                            1e-38f,
                            -3.4e38f,
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min()};
    for (float v : floats) {
        ASSERT_TRUE(PlayerPrefs::SetFloat("f", v));
        float back = PlayerPrefs::GetFloat("f", 42.0f);
        EXPECT_EQ(back, v);
        // -0.0f equals 0.0f in a comparison, so a lost sign shows up only here.
        EXPECT_EQ(std::signbit(back), std::signbit(v));
    }
    const std::string strings[] = {
        "", "true", "3,17", "Grüße 你好 🎉", std::string("a\0b", 3), std::string(10000, 'x')};
    for (const auto& v : strings) {
        ASSERT_TRUE(PlayerPrefs::SetString("s", v));
        EXPECT_EQ(PlayerPrefs::GetString("s", "default"), v);
    }
    // An empty string is a stored value, not an absent key.
    ASSERT_TRUE(PlayerPrefs::SetString("empty", ""));
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
}

TEST_F(PlayerPrefsTest, NanIsRefusedAndTheOldValueKept) {
    ASSERT_TRUE(PlayerPrefs::SetFloat("f", 1.5f));
    testing_support::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::SetFloat("f", std::nanf("")));
    // A refused write leaves the entry as it was, rather than removing it or storing a substitute.
    EXPECT_EQ(PlayerPrefs::GetFloat("f", 0), 1.5f);
    EXPECT_TRUE(log.Contains("NaN"));
}

// Kinds are not converted, even where it would be easy: the text "1" is not read as the integer 1,
// nor the integer 7 as 7.0. The caller gets its default and the log names the key and both kinds.
TEST_F(PlayerPrefsTest, ReadOfTheWrongKindGivesTheDefaultAndLogs) {
    ASSERT_TRUE(PlayerPrefs::SetString("Music", "1"));
    ASSERT_TRUE(PlayerPrefs::SetInt("Count", 7));
    testing_support::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("Count", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Count", "d"), "d");
    EXPECT_EQ(log.Count("settings store: \"Music\" holds a string entry, read as integer; using "
                        "the default"),
              1);
    EXPECT_TRUE(log.Contains("\"Count\" holds a integer entry, read as float"));
    // The entries themselves are untouched.
    EXPECT_EQ(PlayerPrefs::GetString("Music", ""), "1");
    EXPECT_EQ(PlayerPrefs::GetInt("Count", 0), 7);
}

// A key has one entry whatever its kind, so the last write decides both kind and value and no
// older entry of another kind remains behind it.
TEST_F(PlayerPrefsTest, SetOfAnotherKindReplacesTheEntry) {
    ASSERT_TRUE(PlayerPrefs::SetInt("k", 3));
    ASSERT_TRUE(PlayerPrefs::SetString("k", "three"));
    EXPECT_EQ(PlayerPrefs::KindOf("k"), PrefKind::String);
    EXPECT_EQ(PlayerPrefs::GetString("k", ""), "three");
    ASSERT_TRUE(PlayerPrefs::SetFloat("k", 3.0f));
    EXPECT_EQ(PlayerPrefs::KindOf("k"), PrefKind::Float);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 0), 3.0f);
}

TEST_F(PlayerPrefsTest, DeleteKeyRemovesOneAndDeleteAllRemovesEvery) {
    ASSERT_TRUE(PlayerPrefs::SetInt("a", 1));
    ASSERT_TRUE(PlayerPrefs::SetFloat("b", 2));
    ASSERT_TRUE(PlayerPrefs::SetString("c", "3"));
    EXPECT_TRUE(PlayerPrefs::DeleteKey("a"));
    // True means the key is absent afterwards, not that something was removed.
    EXPECT_TRUE(PlayerPrefs::DeleteKey("never-there"));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::DeleteAll());
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_TRUE(PlayerPrefs::SetInt("a", 4));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 4);
}

// Each value is its key plus a running number, such as "%|3", so an entry returned for the wrong
// key fails the comparison.
TEST_F(PlayerPrefsTest, SqlLookingKeysAndValuesAreStoredVerbatim) {
    const std::string keys[] = {
        "'; DROP TABLE prefs; --", "x' OR '1'='1", "\"quoted\"", "%",   "_", "?1",
        "key with spaces",         "L0.a",         "",           "ключ"};
    int i = 0;
    for (const auto& key : keys)
        ASSERT_TRUE(PlayerPrefs::SetString(key, key + "|" + std::to_string(i++)));
    i = 0;
    for (const auto& key : keys) {
        EXPECT_EQ(PlayerPrefs::GetString(key, "absent"), key + "|" + std::to_string(i++)) << key;
    }
    // Wildcards and quotes match nothing but themselves.
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    // "L0.a" is stored, and a pattern match would let the underscore stand for its dot.
    EXPECT_FALSE(PlayerPrefs::HasKey("L0_a"));
    // Taken as a pattern, "%" would match every key and delete "_" as well.
    EXPECT_TRUE(PlayerPrefs::DeleteKey("%"));
    EXPECT_TRUE(PlayerPrefs::HasKey("_"));
    EXPECT_FALSE(PlayerPrefs::HasKey("%"));
}

TEST_F(PlayerPrefsTest, ValuesSurviveCloseAndReopenOfTheFile) {
    ASSERT_TRUE(PlayerPrefs::SetInt("MineDifficulty", 14));
    ASSERT_TRUE(PlayerPrefs::SetFloat("Volume", 0.7f));
    ASSERT_TRUE(PlayerPrefs::SetString("TicketId", "0f3c2a8e-1b2c-4d5e-8f90-a1b2c3d4e5f6"));
    // After this the values can come only from the file.
    PlayerPrefs::Close();
    ASSERT_TRUE(fs::exists(file_));
    PlayerPrefs::OpenAt(file_);
    EXPECT_EQ(PlayerPrefs::GetInt("MineDifficulty", -1), 14);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume", 0), 0.7f);
    EXPECT_EQ(PlayerPrefs::GetString("TicketId", ""), "0f3c2a8e-1b2c-4d5e-8f90-a1b2c3d4e5f6");
}

TEST_F(PlayerPrefsTest, SetIsDurableWhenItReturnsEvenIfTheProcessDiesRightAfter) {
    // An SQLite connection must not be carried across a fork, so the parent lets go of the file
    // first and opens it again after the child has ended.
    PlayerPrefs::Close();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A separate process writes and is killed without closing anything.
        PlayerPrefs::OpenAt(file_);
        // The child leaves through _exit, which skips destructors and exit handlers, so nothing
        // gets a late chance to write. Exit code 3 tells the parent that a write was refused.
        bool ok = PlayerPrefs::SetInt("MineCellSize", 40) && PlayerPrefs::SetString("S", "kept");
        ::_exit(ok ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells a normal exit from death by a signal; the exit code means something only in the first
    // case.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    PlayerPrefs::OpenAt(file_);
    EXPECT_EQ(PlayerPrefs::GetInt("MineCellSize", 0), 40);
    EXPECT_EQ(PlayerPrefs::GetString("S", ""), "kept");
}

// One way of ruining a database file. `make` is a plain function pointer, so the lambdas given for
// it can't capture anything.
struct Damage {
    const char* name;
    // Turns the bytes of a good database (holding many entries) into the damaged file.
    std::string (*make)(const std::string& good);
};

class PlayerPrefsDamageTest : public PlayerPrefsTest,
                              public ::testing::WithParamInterface<Damage> {};

TEST_P(PlayerPrefsDamageTest, DamagedDatabaseIsMovedAsideAndAFreshStoreUsed) {
    // Forty values of 1000 bytes make at least 40,000 bytes, so the cut at 8192 + 100 and the
    // overwriting from 4096 + 8 both fall inside real content.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(PlayerPrefs::SetString("key" + std::to_string(i), std::string(1000, 'v')));
    // Closing first gets the entries into the main file; while the store is open, recent writes
    // may still sit in the log beside it.
    PlayerPrefs::Close();
    const std::string damaged = GetParam().make(ReadBytes(file_));
    WriteBytes(file_, damaged);
    // A stale log beside the damaged file must not be replayed into the fresh one.
    WriteBytes(fs::path(file_.string() + "-wal"), std::string(64, '\x7f'));

    testing_support::LogCapture log;
    PlayerPrefs::OpenAt(file_);
    EXPECT_TRUE(log.Contains("is unreadable")) << GetParam().name;
    EXPECT_TRUE(log.Contains("started with fresh settings"));
    EXPECT_EQ(PlayerPrefs::Path(), file_);

    // The damaged file is kept, byte for byte, under another name.
    auto aside = FilesStartingWith(dir_, "prefs.sqlite.damaged-");
    // Log files may be moved aside under the same prefix, so they are filtered out and exactly one
    // database must remain.
    std::vector<fs::path> main;
    for (auto& p : aside)
        if (p.extension() != ".sqlite-wal" && p.string().find("-wal") == std::string::npos &&
            p.string().find("-shm") == std::string::npos)
            main.push_back(p);
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(ReadBytes(main[0]), damaged);

    // The fresh store is empty and works, also after a restart.
    EXPECT_FALSE(PlayerPrefs::HasKey("key0"));
    EXPECT_EQ(PlayerPrefs::GetInt("MineDifficulty", -1), -1);
    ASSERT_TRUE(PlayerPrefs::SetInt("MineDifficulty", 12));
    PlayerPrefs::Close();
    // Drops the messages of the first open, so the check below judges the second open alone.
    log.Clear();
    PlayerPrefs::OpenAt(file_);
    EXPECT_EQ(PlayerPrefs::GetInt("MineDifficulty", -1), 12);
    EXPECT_FALSE(log.Contains("unreadable"));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, PlayerPrefsDamageTest,
    ::testing::Values(
        Damage{"garbage", [](const std::string& good) { return std::string(good.size(), '\x5a'); }},
        Damage{"short garbage", [](const std::string&) { return std::string("not a database"); }},
        Damage{"truncated inside the header",
               [](const std::string& good) { return good.substr(0, 60); }},
        Damage{"truncated after two pages",
               [](const std::string& good) { return good.substr(0, 8192 + 100); }},
        Damage{"pages overwritten",
               [](const std::string& good) {
                   // Starting at byte 4104 leaves the first 4096 bytes intact, including the
                   // database header, so the file still looks valid at its beginning. From there
                   // one byte in 97 is replaced, about 42 in each 4096.
                   std::string bad = good;
                   for (std::size_t i = 4096 + 8; i < bad.size(); i += 97)
                       bad[i] = '\xff';
                   return bad;
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) {
        // Test names may hold only letters, digits and underscores, so "short garbage" becomes
        // short_garbage. The cast is needed because isalnum is undefined for negative char values.
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// SQLite treats a file of zero length as a valid empty database, so there is nothing to move
// aside.
TEST_F(PlayerPrefsTest, EmptyFileIsAFreshStoreNotDamage) {
    PlayerPrefs::Close();
    WriteBytes(file_, "");
    testing_support::LogCapture log;
    PlayerPrefs::OpenAt(file_);
    EXPECT_FALSE(log.Contains("unreadable"));
    EXPECT_TRUE(PlayerPrefs::SetInt("a", 1));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 1);
}

// The parent folder doesn't exist and opening doesn't create it. An empty Path() tells that no
// file is in use; writes still report success, though nothing outlasts the run.
TEST_F(PlayerPrefsTest, UnusableFolderFallsBackToMemoryForTheRun) {
    testing_support::LogCapture log;
    PlayerPrefs::OpenAt(dir_ / "no-such-folder" / "prefs.sqlite");
    EXPECT_TRUE(log.Contains("in memory for this run"));
    EXPECT_EQ(PlayerPrefs::Path(), fs::path());
    EXPECT_EQ(PlayerPrefs::GetInt("MineDifficulty", -1), -1);
    EXPECT_TRUE(PlayerPrefs::SetInt("MineDifficulty", 9));
    EXPECT_EQ(PlayerPrefs::GetInt("MineDifficulty", -1), 9);
}

// --- a disk that refuses writes

using engine::StorageFault;
using engine::StorageProblem;

// `name` is used unchanged as the test's suffix, so it may hold only letters, digits and
// underscores.
struct Refusal {
    const char* name;
    StorageProblem problem;
};

// Adds an injected storage fault and a hand-driven clock to the basic fixture.
class PlayerPrefsRefusedTest : public PlayerPrefsTest,
                               public ::testing::WithParamInterface<Refusal> {
protected:
    // The fault and the clock would outlive the test, so they are reset here even if an assertion
    // ended it early. The clock function captures this fixture and must be gone before the fixture
    // is destroyed.
    void TearDown() override {
        StorageFault::Inject(StorageProblem::None);
        PlayerPrefs::SetClock(nullptr);
        PlayerPrefsTest::TearDown();
    }
    // The store as a normal quit leaves it: a few settings and no log files beside it.
    void WriteSettingsAndQuit() {
        ASSERT_TRUE(PlayerPrefs::SetInt("MineDifficulty", 14));
        ASSERT_TRUE(PlayerPrefs::SetInt("MineCellSize", 40));
        ASSERT_TRUE(PlayerPrefs::SetString("MineStateBackup", "0,3"));
        ASSERT_TRUE(PlayerPrefs::SetString("GDPRTip", "true"));
        PlayerPrefs::Close();
        ASSERT_FALSE(fs::exists(file_.string() + "-wal"));
    }
    // The time the store sees once SetClock is given a function reading it. Tests move it by hand,
    // so back-offs pass without real waiting.
    double now_ = 0;
};

TEST_P(PlayerPrefsRefusedTest, StartOnARefusingDiskKeepsTheStoreAndWritesChangesOnceItCan) {
    WriteSettingsAndQuit();
    // Injected before opening, so that the open itself meets the refusal.
    StorageFault::Inject(GetParam().problem);
    PlayerPrefs::SetClock([this] { return now_; });
    testing_support::LogCapture log;
    PlayerPrefs::OpenAt(file_);
    // Nothing is moved aside or forgotten: the refusal is not damage.
    EXPECT_TRUE(FilesStartingWith(dir_, "prefs.sqlite.damaged").empty());
    EXPECT_FALSE(log.Contains("unreadable"));
    EXPECT_EQ(PlayerPrefs::Path(), file_);
    EXPECT_EQ(PlayerPrefs::GetInt("MineDifficulty", -1), 14);
    EXPECT_EQ(PlayerPrefs::GetString("MineStateBackup", ""), "0,3");
    EXPECT_EQ(PlayerPrefs::GetString("GDPRTip", ""), "true");

    // Changes are refused by the disk but kept, read back, and waiting in order.
    EXPECT_FALSE(PlayerPrefs::SetInt("MineCellSize", 44));
    EXPECT_FALSE(PlayerPrefs::SetString("MineStateBackup", "1,7"));
    EXPECT_FALSE(PlayerPrefs::DeleteKey("GDPRTip"));
    EXPECT_FALSE(PlayerPrefs::SetString("GDPRTip", "again"));
    EXPECT_EQ(PlayerPrefs::GetInt("MineCellSize", 0), 44);
    EXPECT_EQ(PlayerPrefs::GetString("MineStateBackup", ""), "1,7");
    EXPECT_EQ(PlayerPrefs::GetString("GDPRTip", ""), "again");
    // Four refused changes, but three keys: deleting GDPRTip and setting it again count as one
    // waiting change, and the later one wins.
    EXPECT_EQ(PlayerPrefs::PendingCount(), 3u);
    EXPECT_EQ(PlayerPrefs::Problem(), GetParam().problem);
    EXPECT_TRUE(log.Contains(std::string("the storage is ") + ToString(GetParam().problem)));

    // Still refused: the retries wait out their back-off and keep everything.
    now_ += 1;
    PlayerPrefs::Pump();
    EXPECT_EQ(PlayerPrefs::PendingCount(), 3u);

    // The disk takes writes again: the next retry writes everything.
    StorageFault::Inject(StorageProblem::None);
    PlayerPrefs::Pump();  // within the back-off: nothing yet
    EXPECT_EQ(PlayerPrefs::PendingCount(), 3u);
    // Moves the clock from 1 to 61, beyond the back-off, so this Pump is allowed to try again.
    now_ += 60;
    PlayerPrefs::Pump();
    EXPECT_EQ(PlayerPrefs::PendingCount(), 0u);
    EXPECT_EQ(PlayerPrefs::Problem(), StorageProblem::None);
    EXPECT_TRUE(log.Contains("writing works again"));

    // Reopening shows that the waiting changes reached the file and did not just stay readable in
    // memory.
    PlayerPrefs::Close();
    PlayerPrefs::OpenAt(file_);
    EXPECT_EQ(PlayerPrefs::GetInt("MineDifficulty", -1), 14);
    EXPECT_EQ(PlayerPrefs::GetInt("MineCellSize", 0), 44);
    EXPECT_EQ(PlayerPrefs::GetString("MineStateBackup", ""), "1,7");
    EXPECT_EQ(PlayerPrefs::GetString("GDPRTip", ""), "again");
}

// Here the disk starts refusing after the store has opened normally, and recovery comes from an
// explicit Flush instead of a timed retry, so no clock is needed.
TEST_P(PlayerPrefsRefusedTest, WritesRefusedDuringTheRunAreWrittenByFlush) {
    ASSERT_TRUE(PlayerPrefs::SetInt("MineDifficulty", 14));
    ASSERT_TRUE(PlayerPrefs::SetString("MineStateBackup", "0,3"));
    std::vector<bool> told;
    PlayerPrefs::SetFailureListener([&](bool failing) { told.push_back(failing); });
    StorageFault::Inject(GetParam().problem);
    EXPECT_FALSE(PlayerPrefs::SetString("MineStateBackup", ""));
    EXPECT_FALSE(PlayerPrefs::SetString("MineStateBackup", "2,9"));
    EXPECT_FALSE(PlayerPrefs::DeleteKey("MineDifficulty"));
    // A failed Flush drops nothing: the checks below still see the newest text and the deletion.
    EXPECT_FALSE(PlayerPrefs::Flush());
    EXPECT_EQ(PlayerPrefs::GetString("MineStateBackup", ""), "2,9");
    EXPECT_FALSE(PlayerPrefs::HasKey("MineDifficulty"));
    StorageFault::Inject(StorageProblem::None);
    EXPECT_TRUE(PlayerPrefs::Flush());
    // Runs what is queued for the main thread, so the listener's calls have arrived before `told`
    // is compared. Three refused changes and a failed Flush give a single true, and the recovery a
    // single false.
    engine::MainThread::Drain();
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    // The listener refers to the local `told`, so it has to be removed before this function
    // returns.
    PlayerPrefs::SetFailureListener(nullptr);
    PlayerPrefs::Close();
    PlayerPrefs::OpenAt(file_);
    EXPECT_EQ(PlayerPrefs::GetString("MineStateBackup", ""), "2,9");
    EXPECT_FALSE(PlayerPrefs::HasKey("MineDifficulty"));
}

INSTANTIATE_TEST_SUITE_P(Refusals, PlayerPrefsRefusedTest,
                         ::testing::Values(Refusal{"Full", StorageProblem::Full},
                                           Refusal{"ReadOnly", StorageProblem::ReadOnly}),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PlayerPrefsTest, ADamagedStoreKeepsTheEntriesThatCanStillBeRead) {
    // Enough entries for several pages; the last pages are overwritten, the first stay good.
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(PlayerPrefs::SetString(fmt::format("key{:02}", i), std::string(900, 'a' + i % 26)));
    PlayerPrefs::Close();
    std::string bytes = ReadBytes(file_);
    // Sixty values of 900 bytes are at least 54,000 bytes, over 13 pages of 4096. The check
    // ensures that overwriting the last three pages leaves more than five untouched.
    ASSERT_GT(bytes.size(), 8u * 4096);
    for (std::size_t i = bytes.size() - 3 * 4096; i < bytes.size(); ++i)
        bytes[i] = '\x5a';
    WriteBytes(file_, bytes);
    testing_support::LogCapture log;
    PlayerPrefs::OpenAt(file_);
    EXPECT_TRUE(log.Contains("is unreadable"));
    EXPECT_FALSE(FilesStartingWith(dir_, "prefs.sqlite.damaged-").empty());
    // Which entries survive depends on how the database laid out its pages, so the test doesn't
    // name them. It asks that each survivor is whole and holds its own letter: key27, for
    // instance, must be all 'b'.
    int kept = 0;
    for (int i = 0; i < 60; ++i) {
        const std::string key = fmt::format("key{:02}", i);
        if (!PlayerPrefs::HasKey(key))
            continue;
        ++kept;
        EXPECT_EQ(PlayerPrefs::GetString(key, ""), std::string(900, 'a' + i % 26)) << key;
    }
    // Above 0 shows that entries were rescued; below 60 shows that the damage really hit some of
    // them.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 60);
    // What was kept is in the fresh file.
    PlayerPrefs::Close();
    PlayerPrefs::OpenAt(file_);
    int again = 0;
    for (int i = 0; i < 60; ++i)
        again += PlayerPrefs::HasKey(fmt::format("key{:02}", i)) ? 1 : 0;
    EXPECT_EQ(again, kept);
}

// The real thing: a data folder on a 1 MB file system that is filled up (needs root to mount).
TEST_F(PlayerPrefsTest, AFullFileSystemAtStartIsNotDamage) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    const fs::path mnt = dir_ / "small";
    fs::create_directories(mnt);
    if (std::system(("mount -t tmpfs -o size=1m tmpfs " + mnt.string() + " 2>/dev/null").c_str()) !=
        0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    // Unmounts on each way out of the test, including a failed ASSERT, which returns early. The
    // object is created only after the mount succeeded, and it is destroyed before TearDown
    // removes the folder.
    struct Unmount {
        fs::path p;
        ~Unmount() { std::system(("umount " + p.string()).c_str()); }
    } unmount{mnt};
    const fs::path file = mnt / "prefs.sqlite";
    PlayerPrefs::OpenAt(file);
    ASSERT_TRUE(PlayerPrefs::SetInt("MineDifficulty", 14));
    ASSERT_TRUE(PlayerPrefs::SetString("MineStateBackup", "0,3"));
    PlayerPrefs::Close();
    // With this file gone, the next open can't count on one already being there, and the disk will
    // have no room for a new one.
    ASSERT_FALSE(fs::exists(file.string() + "-shm"));
    // fill every byte that is left
    {
        // Writes blocks until the stream fails. The enclosing scope closes the file before the
        // store is opened on the full disk.
        std::ofstream fill(mnt / "fill", std::ios::binary);
        std::string block(4096, 'f');
        while (fill.write(block.data(), block.size()))
            ;
    }
    testing_support::LogCapture log;
    PlayerPrefs::OpenAt(file);
    EXPECT_FALSE(log.Contains("unreadable"));
    EXPECT_TRUE(FilesStartingWith(mnt, "prefs.sqlite.damaged").empty());
    EXPECT_EQ(PlayerPrefs::GetInt("MineDifficulty", -1), 14);
    // The old settings stay readable on the full disk, but a new one can only wait.
    EXPECT_FALSE(PlayerPrefs::SetInt("MineCellSize", 44));
    EXPECT_EQ(PlayerPrefs::Problem(), StorageProblem::Full);
    // Frees the space; Flush then writes the waiting change at once, without waiting for a retry.
    fs::remove(mnt / "fill");
    EXPECT_TRUE(PlayerPrefs::Flush());
    PlayerPrefs::Close();
    PlayerPrefs::OpenAt(file);
    EXPECT_EQ(PlayerPrefs::GetInt("MineDifficulty", -1), 14);
    EXPECT_EQ(PlayerPrefs::GetInt("MineCellSize", 0), 44);
    EXPECT_EQ(PlayerPrefs::GetString("MineStateBackup", ""), "0,3");
    // Must come before `unmount` is destroyed, because a file still open would keep the mount
    // busy.
    PlayerPrefs::Close();
}
