/*
 * Exercises the static PlayerPrefs store against real SQLite files in a temporary folder made for
 * each test. The basic tests set, read and delete entries through the open store; others close it,
 * change or reopen the file, and check what survives. The damage cases fill a good database,
 * rewrite its bytes while it is closed and expect the next open to set it aside and start empty.
 * Since the store is one shared state, the fixture opens it before each test and closes it before
 * the folder is removed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/services/prefs/PlayerPrefs.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::PrefKind;

namespace {

// Reads in binary up to the end of the stream, so zero bytes and line ends come back unchanged; a
// file that can't be opened gives an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // Truncation matters when the new content is shorter than the old: without it the tail of the
    // good database would remain after the damaged bytes.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Files in `dir` whose name starts with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    // With position 0, rfind can match only at the start of the name, which makes it a prefix
    // test.
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(e.path());
    return found;
}

}  // namespace

// Gives each test an open, empty store on its own file. Tests that reopen it must use file_ again
// to see the same entries.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart, and the test name keeps tests within
        // one process apart.
        dir_ = fs::temp_directory_path() /
               ("tessaro-prefs-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can be reused, so a folder left behind by an earlier run is cleared first.
        fs::remove_all(dir_);
        // The name of a parameterized test contains a slash, so more than one folder level may
        // have to be created.
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.sqlite";
        PlayerPrefs::OpenAt(file_);
    }
    void TearDown() override {
        // The store is closed first so that it no longer holds the file when the folder goes.
        PlayerPrefs::Close();
        fs::remove_all(dir_);
    }
    fs::path dir_;
    fs::path file_;
};

TEST_F(PlayerPrefsTest, AbsentKeysReadTheDefaultTheCallerNames) {
    // The same absent key is read with two defaults, which shows that the first read did not store
    // its default.
    EXPECT_EQ(PlayerPrefs::GetInt("MineDifficulty", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("MineDifficulty", 10), 10);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume", 0.25f), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("TicketId", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("MineDifficulty"));
    // KindOf gives a result that tests false when the key is absent, so it needs no separate kind
    // for "none".
    EXPECT_FALSE(PlayerPrefs::KindOf("MineDifficulty"));
    // Reading never creates an entry.
    EXPECT_FALSE(PlayerPrefs::HasKey("TicketId"));
    EXPECT_EQ(PlayerPrefs::Path(), file_);
}

TEST_F(PlayerPrefsTest, StoredValuesReadBackExactlyWhateverTheDefault) {
    // The default passed below, 12345, is not in this list, so a read that fell back to the
    // default could not pass unnoticed.
    const int ints[] = {0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (int v : ints) {
        ASSERT_TRUE(PlayerPrefs::SetInt("i", v));
        EXPECT_EQ(PlayerPrefs::GetInt("i", 12345), v);
    }
    // Covers values that a conversion through decimal text or a range check could lose: the signed
    // zero, infinity and the smallest denormal.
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
        // -0.0f compares equal to 0.0f, so the comparison above can't tell them apart; the sign
        // bit can.
        EXPECT_EQ(std::signbit(back), std::signbit(v));
    }
    // The explicit length 3 keeps the zero byte inside "a\0b"; built from the literal alone, the
    // string would end after the "a".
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
    // The refused write must report false and leave 1.5 in place, not delete the entry or store a
    // null.
    EXPECT_FALSE(PlayerPrefs::SetFloat("f", std::nanf("")));
    EXPECT_EQ(PlayerPrefs::GetFloat("f", 0), 1.5f);
    EXPECT_TRUE(log.Contains("NaN"));
}

TEST_F(PlayerPrefsTest, ReadOfTheWrongKindGivesTheDefaultAndLogs) {
    ASSERT_TRUE(PlayerPrefs::SetString("Music", "1"));
    ASSERT_TRUE(PlayerPrefs::SetInt("Count", 7));
    // Capture starts after the writes, so the messages counted below come from the reads.
    testing_support::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("Count", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Count", "d"), "d");
    // The whole message is matched, so a change to its wording in the store has to be made here
    // too. It is expected once, for the single wrong read of "Music".
    EXPECT_EQ(log.Count("settings store: \"Music\" holds a string entry, read as integer; using "
                        "the default"),
              1);
    EXPECT_TRUE(log.Contains("\"Count\" holds a integer entry, read as float"));
    // The entries themselves are untouched.
    EXPECT_EQ(PlayerPrefs::GetString("Music", ""), "1");
    EXPECT_EQ(PlayerPrefs::GetInt("Count", 0), 7);
}

TEST_F(PlayerPrefsTest, SetOfAnotherKindReplacesTheEntry) {
    ASSERT_TRUE(PlayerPrefs::SetInt("k", 3));
    // A key has one entry with one kind: writing another kind replaces both, so no integer is left
    // behind under "k".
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
    // Deleting an absent key counts as success, so callers need not ask HasKey first.
    EXPECT_TRUE(PlayerPrefs::DeleteKey("never-there"));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::DeleteAll());
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    // DeleteAll empties the store but leaves it open for new entries.
    EXPECT_TRUE(PlayerPrefs::SetInt("a", 4));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 4);
}

TEST_F(PlayerPrefsTest, SqlLookingKeysAndValuesAreStoredVerbatim) {
    // Each value is built from its key and its index, for example "%|3" for the fourth key. Two
    // keys that fell together would therefore show up as a wrong value in the second loop.
    const std::string keys[] = {
        "'; DROP TABLE prefs; --", "x' OR '1'='1", "\"quoted\"", "%",   "_", "?1",
        "key with spaces",         "L0.a",         "",           "ключ"};
    int i = 0;
    for (const auto& key : keys)
        ASSERT_TRUE(PlayerPrefs::SetString(key, key + "|" + std::to_string(i++)));
    // Restarts the count so that the second loop rebuilds the same numbers in the same order.
    i = 0;
    for (const auto& key : keys) {
        EXPECT_EQ(PlayerPrefs::GetString(key, "absent"), key + "|" + std::to_string(i++)) << key;
    }
    // Wildcards and quotes match nothing but themselves.
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    // As a pattern, "L0_a" would match the stored "L0.a", because an underscore stands for one
    // arbitrary character in SQL LIKE.
    EXPECT_FALSE(PlayerPrefs::HasKey("L0_a"));
    // As a pattern, "%" would match every key and remove them all; the check on "_" shows that the
    // others stay.
    EXPECT_TRUE(PlayerPrefs::DeleteKey("%"));
    EXPECT_TRUE(PlayerPrefs::HasKey("_"));
    EXPECT_FALSE(PlayerPrefs::HasKey("%"));
}

TEST_F(PlayerPrefsTest, ValuesSurviveCloseAndReopenOfTheFile) {
    ASSERT_TRUE(PlayerPrefs::SetInt("MineDifficulty", 14));
    ASSERT_TRUE(PlayerPrefs::SetFloat("Volume", 0.7f));
    ASSERT_TRUE(PlayerPrefs::SetString("TicketId", "0f3c2a8e-1b2c-4d5e-8f90-a1b2c3d4e5f6"));
    // Closing and reopening forces the reads below to come from the file and not from anything
    // held in memory.
    PlayerPrefs::Close();
    ASSERT_TRUE(fs::exists(file_));
    PlayerPrefs::OpenAt(file_);
    EXPECT_EQ(PlayerPrefs::GetInt("MineDifficulty", -1), 14);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume", 0), 0.7f);
    EXPECT_EQ(PlayerPrefs::GetString("TicketId", ""), "0f3c2a8e-1b2c-4d5e-8f90-a1b2c3d4e5f6");
}

TEST_F(PlayerPrefsTest, SetIsDurableWhenItReturnsEvenIfTheProcessDiesRightAfter) {
    // An open SQLite connection must not be carried across a fork, so the store is closed before
    // the child is made, and each process opens its own.
    PlayerPrefs::Close();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A separate process writes and is killed without closing anything.
        PlayerPrefs::OpenAt(file_);
        // The child reports through its exit code, 0 for success and 3 for a failed write. _exit
        // skips destructors and exit handlers, so nothing gets a later chance to flush the values.
        bool ok = PlayerPrefs::SetInt("MineCellSize", 40) && PlayerPrefs::SetString("S", "kept");
        ::_exit(ok ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only for a child that exited normally, so that is asserted first.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    PlayerPrefs::OpenAt(file_);
    EXPECT_EQ(PlayerPrefs::GetInt("MineCellSize", 0), 40);
    EXPECT_EQ(PlayerPrefs::GetString("S", ""), "kept");
}

// One way to damage a database. The name also becomes the test's suffix, after its spaces are
// replaced.
struct Damage {
    const char* name;
    // Turns the bytes of a good database (holding many entries) into the damaged file.
    std::string (*make)(const std::string& good);
};

class PlayerPrefsDamageTest : public PlayerPrefsTest,
                              public ::testing::WithParamInterface<Damage> {};

TEST_P(PlayerPrefsDamageTest, DamagedDatabaseIsMovedAsideAndAFreshStoreUsed) {
    // Stores 40 values of 1000 bytes, about ten pages of 4096, so that the cuts and overwrites at
    // fixed offsets fall inside real content.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(PlayerPrefs::SetString("key" + std::to_string(i), std::string(1000, 'v')));
    // The store must be closed before the file is read, so that the bytes are complete and no open
    // connection works on a file rewritten beneath it.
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
    // Log and shared-memory files set aside with the database can carry the same prefix, so they
    // are filtered out before counting. Exactly one database file must remain.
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
    // Drops the messages of the first open; otherwise the check below would find its "unreadable"
    // again.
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
                   std::string bad = good;
                   // Starts at byte 4104, inside the second page, and sets every 97th byte (4104,
                   // 4201, 4298 and so on). The first page stays intact, so the header alone does
                   // not reveal the damage.
                   for (std::size_t i = 4096 + 8; i < bad.size(); i += 97)
                       bad[i] = '\xff';
                   return bad;
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "short garbage" becomes
        // "short_garbage". The cast to unsigned char is needed because isalnum is undefined for
        // negative values.
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(PlayerPrefsTest, EmptyFileIsAFreshStoreNotDamage) {
    PlayerPrefs::Close();
    // Leaves a file of zero length, which SQLite treats as a new database, so it must not be
    // reported or moved aside.
    WriteBytes(file_, "");
    testing_support::LogCapture log;
    PlayerPrefs::OpenAt(file_);
    EXPECT_FALSE(log.Contains("unreadable"));
    EXPECT_TRUE(PlayerPrefs::SetInt("a", 1));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 1);
}

TEST_F(PlayerPrefsTest, UnusableFolderFallsBackToMemoryForTheRun) {
    testing_support::LogCapture log;
    // The parent folder does not exist, so no file can be opened there. The fixture's store is
    // still open at this point, so the call also has to replace it.
    PlayerPrefs::OpenAt(dir_ / "no-such-folder" / "prefs.sqlite");
    EXPECT_TRUE(log.Contains("in memory for this run"));
    // An empty path is how a caller can tell that no file backs the store; reads and writes go on
    // working.
    EXPECT_EQ(PlayerPrefs::Path(), fs::path());
    EXPECT_EQ(PlayerPrefs::GetInt("MineDifficulty", -1), -1);
    EXPECT_TRUE(PlayerPrefs::SetInt("MineDifficulty", 9));
    EXPECT_EQ(PlayerPrefs::GetInt("MineDifficulty", -1), 9);
}
