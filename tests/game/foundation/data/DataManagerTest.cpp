// The store: defaults, caching by reference, write-back once per frame, damaged files,
// DeleteAll, and crash safety of the file writes.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/core/Random.h"
#include "engine/services/app/Application.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/files/FileWriter.h"
#include "game/foundation/data/DataManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

using namespace Tessaro;
namespace fs = std::filesystem;

// Runs the store by itself, without an app: no frames go by, so a test calls Update where a frame
// would.
class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name make the folder the test's own, so tests running side by side
        // do not share files.
        root_ = fs::temp_directory_path() /
                ("tessaro-data-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, and an earlier run that crashed may have left a folder of
        // the same name.
        fs::remove_all(root_);
        fs::create_directories(root_);
        engine::DataFolder::SetRoot(root_);
        // the store's own logic: what Update hands over is on disk when it returns
        engine::FileWriter::SetMode(engine::FileWriter::Mode::Synchronous);
    }
    void TearDown() override {
        // The writer is reset while the folder still exists, before it is removed.
        engine::FileWriter::Reset();
        fs::remove_all(root_);
    }

    // On disk, not merely saved.
    bool Exists(const std::string& f) const { return fs::exists(root_ / f); }
    // Goes past the store, so a test can plant bytes that the store itself would never write.
    void WriteRaw(const std::string& f, std::string_view bytes) {
        std::ofstream(root_ / f, std::ios::binary) << bytes;
    }

    fs::path root_;
};

// A record without a file is given with its default values. Handing it out does not mark it for
// writing, so the first Update leaves the folder as it was.
TEST_F(DataManagerTest, FirstStartGivesANewProfileAndWritesNothingUntilSaved) {
    DataManager data;
    data.Load();
    PlayerProfile& p = data.GetProfile();
    EXPECT_EQ(p.gems, 20);
    EXPECT_EQ(p.coins, 100);
    EXPECT_EQ(p.energy, 100);
    EXPECT_EQ(p.hints, 3);
    EXPECT_TRUE(data.GetCalendar().m_dates.empty());
    EXPECT_TRUE(data.GetAllNpcStatus().empty());
    EXPECT_TRUE(data.GetProgress(5).stars.empty());
    data.Update();
    EXPECT_FALSE(Exists("profile.dat"));
    EXPECT_EQ(data.FileWrites(), 0u);

    data.SaveProfile(p);
    EXPECT_FALSE(Exists("profile.dat"));  // written on the next frame
    data.Update();
    EXPECT_TRUE(Exists("profile.dat"));
}

TEST_F(DataManagerTest, TwoSavesInOneFrameWriteOnce) {
    DataManager data;
    // No Load came before: the first Get reads the record, or makes its default, by itself.
    PlayerProfile& p = data.GetProfile();
    p.coins += 10;
    data.SaveProfile(p);
    p.coins += 5;
    data.SaveProfile(p);
    data.Update();
    // Saving only marks the record, and Update then writes its latest state once: 100 + 10 + 5
    // coins. The second Update finds no mark and writes nothing.
    EXPECT_EQ(data.FileWrites(), 1u);
    data.Update();
    EXPECT_EQ(data.FileWrites(), 1u);

    // A new store has nothing cached, so the 115 can only come from the file.
    DataManager fresh;
    EXPECT_EQ(fresh.GetProfile().coins, 115);
}

// Callers change the record through the reference and then save it, which works only while each
// Get gives the same object.
TEST_F(DataManagerTest, GetHandsOutTheCachedObject) {
    DataManager data;
    EXPECT_EQ(&data.GetProfile(), &data.GetProfile());
    EXPECT_EQ(&data.GetProgress(2), &data.GetProgress(2));
    PlayerProfile other;
    other.gems = 99;
    // Saving an object that is not the cached one must bring its values into the cache, or the
    // next Get would return the old ones.
    data.SaveProfile(other);
    EXPECT_EQ(data.GetProfile().gems, 99);
}

TEST_F(DataManagerTest, EveryDirtyRecordIsWrittenAndReadBackByANewStore) {
    {
        DataManager data;
        data.GetCalendar().AddScore(std::chrono::year_month_day{std::chrono::year{2024} / 12 / 5},
                                    0, 12);
        data.SaveCalendar(data.GetCalendar());
        // This status and the Gomoku progress below are made here and not taken from the store, so
        // saving must also take in records it has not handed out.
        NpcStatus s{4};
        s.unlocked = true;
        data.SaveNpcStatus(s);
        GameProgress& g = data.GetProgress(0);
        g.UpdateLevelStar(0, 3);
        data.SaveProgress(0, g);
        GameProgress gomoku;
        gomoku.UpdateLevelStar(0, 1);
        data.SaveProgress(6, gomoku);
        data.Update();
        // Four records were saved, the calendar, the opponents' status and two games, and each has
        // a file of its own.
        EXPECT_EQ(data.FileWrites(), 4u);
    }
    DataManager data;
    data.Load();
    // Days are kept under the date written as digits: 5 December 2024 is 20241205.
    EXPECT_EQ(data.GetCalendar().m_dates.Get(20241205)->GetGameScore(0), 12);
    ASSERT_TRUE(data.GetAllNpcStatus().Get(4));
    EXPECT_TRUE(data.GetAllNpcStatus().Get(4)->unlocked);
    EXPECT_EQ(data.GetProgress(0).stars, std::vector<std::int32_t>{3});
    EXPECT_EQ(data.GetProgress(6).stars, std::vector<std::int32_t>{1});
    EXPECT_TRUE(Exists("game_0.dat"));
    EXPECT_TRUE(Exists("game_6.dat"));
    // A game that was never saved leaves no file, although its neighbours have theirs.
    EXPECT_FALSE(Exists("game_1.dat"));
}

TEST_F(DataManagerTest, DamagedOrForeignFilesGiveDefaultsWithALogLine) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    PlayerProfile rich;
    // Far from the default of 100, so a record that was read cannot be taken for a default one.
    rich.coins = 5000;
    auto good = engine::nrbf::Serialize(rich);
    std::string goodText(good.begin(), good.end());
    auto calendar = engine::nrbf::Serialize(CalendarData{});
    // The last case is whole and well formed but holds a calendar, so the reader must also check
    // which record it has before it. Half a file must not give a half-filled profile either.
    for (const Case& c : {Case{"empty", ""}, Case{"text", "coins=5000\n"},
                          Case{"truncated", goodText.substr(0, goodText.size() / 2)},
                          Case{"another record", std::string(calendar.begin(), calendar.end())}}) {
        WriteRaw("profile.dat", c.bytes);
        testing_support::LogCapture log;
        DataManager data;
        EXPECT_EQ(data.GetProfile(), PlayerProfile{}) << c.what;
        EXPECT_TRUE(log.Contains("profile.dat cannot be read")) << c.what;
        // The unreadable file is kept aside for a maintainer.
        std::ifstream kept(root_ / "profile.dat.damaged", std::ios::binary);
        // The copy must match byte for byte, even when the file was empty.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.bytes) << c.what;
    }
    // Bytes after the end of a complete record are ignored, so this file still gives its 5000
    // coins and counts as readable.
    WriteRaw("profile.dat", goodText + "old tail of a longer record");
    DataManager data;
    EXPECT_EQ(data.GetProfile().coins, 5000);
}

// Counts below zero are read as 0 and counts above the limit as kMaxAssetCount. Each is corrected
// by itself, so one bad count does not cost the player the rest of the profile.
TEST_F(DataManagerTest, AssetCountsOutOfRangeAreBroughtIntoRangeWithALogLine) {
    PlayerProfile hostile;
    hostile.gems = -777519422;
    hostile.hints = -1;
    hostile.coins = std::numeric_limits<std::int32_t>::max();
    // In range but not the default of 100, so finding 55 shows that the value was read and not
    // replaced.
    hostile.energy = 55;
    auto bytes = engine::nrbf::Serialize(hostile);
    WriteRaw("profile.dat", std::string(bytes.begin(), bytes.end()));
    testing_support::LogCapture log;
    DataManager data;
    EXPECT_EQ(data.GetProfile().gems, 0);
    EXPECT_EQ(data.GetProfile().hints, 0);
    EXPECT_EQ(data.GetProfile().coins, DataManager::kMaxAssetCount);
    EXPECT_EQ(data.GetProfile().energy, 55) << "a value in range stays";
    // The line names the file, the value found, the field and the value used instead, so that the
    // lost figure can still be found in the log.
    EXPECT_TRUE(log.Contains("profile.dat holds -777519422 gems, out of range; read as 0"));
    EXPECT_TRUE(log.Contains("holds -1 hints"));
    EXPECT_TRUE(log.Contains("coins, out of range"));
    // A value that was left alone must not be logged.
    EXPECT_FALSE(log.Contains("energy"));
}

// These two work on a file at once, by its name, with no Update between them. The file name says
// nothing about the kind of record; that is checked against the content when it is read.
TEST_F(DataManagerTest, SaveObjectAndLoadObjectCarryAnyRecord) {
    DataManager data;
    // A missing file gives an empty result.
    EXPECT_FALSE(data.LoadObject<GameProgress>("mine_snapshot.dat"));
    GameProgress g;
    g.stars = {1, 2, 3};
    ASSERT_TRUE(data.SaveObject(g, "mine_snapshot.dat"));
    EXPECT_EQ(data.LoadObject<GameProgress>("mine_snapshot.dat"), g);
    testing_support::LogCapture log;
    EXPECT_FALSE(data.LoadObject<PlayerProfile>("mine_snapshot.dat"));  // another kind
    EXPECT_TRUE(log.Contains("mine_snapshot.dat cannot be read"));
}

// The files hold just "x", so deleting must not depend on being able to read them. The copies of
// damaged files go too, because they hold player data as well.
TEST_F(DataManagerTest, DeleteAllRemovesThePresentFilesAndSkipsMissingOnes) {
    for (const char* f : {"profile.dat", "game_3.dat", "sudoku_snapshot.dat", "gomoku_snapshot.dat",
                          "calendar.dat.damaged", "settings.db"})
        WriteRaw(f, "x");
    testing_support::LogCapture log;
    DataManager data;
    data.DeleteAll();
    for (const char* f : {"profile.dat", "game_3.dat", "sudoku_snapshot.dat", "gomoku_snapshot.dat",
                          "calendar.dat.damaged"})
        EXPECT_FALSE(Exists(f)) << f;
    EXPECT_TRUE(Exists("settings.db"));  // not a player data file
    // Most of the player files do not exist here, and skipping them must not be logged as an
    // error.
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(DataManagerTest, DeleteAllDropsPendingWritesSoDeletedFilesStayDeleted) {
    DataManager data;
    data.SaveProfile(data.GetProfile());
    data.SaveProgress(2, data.GetProgress(2));
    // Both records are still marked for writing at this point. If DeleteAll left the marks, the
    // Update below would bring the files back.
    data.DeleteAll();
    data.Update();
    EXPECT_FALSE(Exists("profile.dat"));
    EXPECT_FALSE(Exists("game_2.dat"));
    EXPECT_EQ(data.GetProfile().coins, 100);  // the records in memory stay
}

// A process saving in a loop is killed at random moments; every time, the file afterwards holds
// one of the two records whole. The records are larger than a write buffer and differ all
// along, so writing over the old file in place would leave a torn mix of the two. The child
// saves on the main thread or hands the saves to the writer thread.
class DataManagerKillTest : public DataManagerTest,
                            public ::testing::WithParamInterface<engine::FileWriter::Mode> {};

TEST_P(DataManagerKillTest, KilledWhileSavingLeavesTheOldOrTheNewRecord) {
    // no writer thread in this process before fork: the child starts its own
    engine::FileWriter::SetMode(engine::FileWriter::Mode::Synchronous);
    // A process crash is what is tested, not the disk: on a memory file system the thousand
    // flushes cost nothing, where the shared disk would make them take seconds.
    fs::path shm = fs::path("/dev/shm") / root_.filename();
    std::error_code ec;
    // Without such a file system, or if the folder cannot be newly made there, the test stays in
    // the temporary folder. Changing root_ also makes TearDown remove the new one.
    if (fs::create_directories(shm, ec) && !ec) {
        fs::remove_all(root_);
        root_ = shm;
        engine::DataFolder::SetRoot(root_);
    }
    PlayerProfile a;
    a.coins = 1;
    // Each name is one letter repeated, so a mix of the two records shows wherever the tear falls.
    a.playerName = std::string(12000, 'a');
    PlayerProfile b;
    b.coins = 2;
    b.playerName = std::string(12000, 'b');
    {
        // A whole record is on disk before the first kill, so the file can be read even if a child
        // dies before its first save is done.
        DataManager data;
        ASSERT_TRUE(data.SaveObject(a, "profile.dat"));
    }
    int saves = 0;
    int kills = 0;
    while (saves < 1000) {
        // The child sends one byte through the pipe after each save, which lets the parent count
        // the saves and time the kill.
        int pipeFd[2];
        ASSERT_EQ(::pipe(pipeFd), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFd[0]);
            engine::FileWriter::SetMode(GetParam());
            DataManager data;
            for (std::uint64_t i = 0;; ++i) {
                // Starts with b, as a is on disk in the first round, and then alternates, so that
                // saves keep replacing one record by the other.
                data.SaveObject(i % 2 ? a : b, "profile.dat");
                char tick = 1;
                // _exit leaves without running the exit handlers and destructors that the child
                // copied from the test process.
                if (::write(pipeFd[1], &tick, 1) != 1)
                    ::_exit(0);
            }
        }
        ::close(pipeFd[1]);
        int wanted = engine::Random::Range(1, 40);
        // Large enough for the largest wanted, as a read never asks for more than wanted - got.
        char buf[64];
        int got = 0;
        // A read may return fewer bytes than asked for, hence the loop. The parent has closed its
        // own writing end, so a child that is gone ends the loop with 0 and does not block it.
        while (got < wanted) {
            ssize_t n = ::read(pipeFd[0], buf, static_cast<std::size_t>(wanted - got));
            if (n <= 0)
                break;
            got += static_cast<int>(n);
        }
        // Somewhere inside the next save (or a few saves later): the kill moment is random.
        ::usleep(static_cast<useconds_t>(engine::Random::Range(0, 1500)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(pipeFd[0]);
        // One more than was counted, for the save that may have been under way at the kill.
        saves += got + 1;
        ++kills;

        // A new store in each round, so nothing cached can stand in for what is on disk.
        DataManager reader;
        auto p = reader.LoadObject<PlayerProfile>("profile.dat");
        ASSERT_TRUE(p) << "after kill " << kills;
        // Compares whole records: the coins alone would miss a tear further on in the name.
        ASSERT_TRUE(*p == a || *p == b) << "a torn record after kill " << kills;
    }
    // A round counts about 21 saves on average, so a thousand of them come to around 48 kills.
    EXPECT_GT(kills, 40);

    // The next start clears the temporary files that the killed saves left.
    DataManager next;
    // Load does the clearing. Afterwards the folder may hold profile.dat and nothing else, so a
    // stray file of any name fails the loop.
    next.Load();
    for (const auto& e : fs::directory_iterator(root_))
        EXPECT_EQ(e.path().filename(), "profile.dat") << "left behind: " << e.path();
    EXPECT_TRUE(next.GetProfile() == a || next.GetProfile() == b);
    engine::FileWriter::Reset();
}

INSTANTIATE_TEST_SUITE_P(Modes, DataManagerKillTest,
                         ::testing::Values(engine::FileWriter::Mode::Synchronous,
                                           engine::FileWriter::Mode::Thread),
                         [](const auto& info) {
                             // Gives the two runs readable names in place of an index; such names
                             // may hold only letters, digits and underscores.
                             return info.param == engine::FileWriter::Mode::Thread
                                        ? "WriterThread"
                                        : "MainThread";
                         });

// As the scene's singleton, the store writes a saved record on the next frame, once.
class DataManagerSingletonTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        root_ =
            fs::temp_directory_path() / ("tessaro-data-singleton-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        engine::DataFolder::SetRoot(root_);
    }
    void TearDown() override {
        // The app is taken down first, so whatever the store still writes while ending is removed
        // together with the folder.
        EngineTest::TearDown();
        fs::remove_all(root_);
    }
    fs::path root_;
};

// Nobody calls Update here: the engine's frame does, which shows that the singleton is really part
// of the running app.
TEST_F(DataManagerSingletonTest, WritesOnTheFrameAfterTheSave) {
    DataManager* data = DataManager::Instance();
    ASSERT_TRUE(data);
    app.Frame();
    PlayerProfile& p = data->GetProfile();
    p.hints = 9;
    data->SaveProfile(p);
    data->SaveProfile(p);
    EXPECT_FALSE(fs::exists(root_ / "profile.dat"));
    app.Frame();
    EXPECT_TRUE(fs::exists(root_ / "profile.dat"));
    app.Frame();
    // Two saves and two further frames give a single write.
    EXPECT_EQ(data->FileWrites(), 1u);
    EXPECT_EQ(data->LoadObject<PlayerProfile>("profile.dat")->hints, 9);
}

// By the end of the frame the record has left the store but still waits for the writer thread.
// Pausing and quitting must both wait until it is on disk, since the process may be ended right
// after.
TEST_F(DataManagerSingletonTest, SavesStillWaitingForTheWriterAreOnDiskWhenTheAppQuitsOrPauses) {
    struct Case {
        const char* name;
        void (*end)();
    };
    const Case cases[] = {
        {"pause", [] { engine::Engine::NotifyApplicationPause(true); }},
        {"quit", [] { engine::Application::Quit(); }},
    };
    for (const auto& c : cases) {
        // Set again in each round, because the Reset further down ends the previous round's
        // settings.
        engine::FileWriter::SetMode(engine::FileWriter::Mode::Thread);
        engine::FileWriter::Hold(true);  // the writer has not got to it yet
        DataManager* data = DataManager::Instance();
        app.Frame();
        data->GetProfile().coins = 4321;
        data->SaveProfile(data->GetProfile());
        app.Frame();
        // Shows that the save is really still waiting; otherwise the check after the end would
        // prove nothing.
        EXPECT_FALSE(fs::exists(root_ / "profile.dat")) << c.name;
        c.end();
        ASSERT_TRUE(fs::exists(root_ / "profile.dat")) << c.name;
        DataManager reader;
        engine::FileWriter::Reset();  // what the reader sees is what is on disk
        EXPECT_EQ(reader.LoadObject<PlayerProfile>("profile.dat")->coins, 4321) << c.name;
        // The second case needs a fresh app and store, and no file, or its check that nothing is
        // written yet would find the file of the first.
        engine::Engine::Reset();
        fs::remove(root_ / "profile.dat");
    }
}

TEST_F(DataManagerSingletonTest, ASaveInTheLastFrameIsWrittenAtQuit) {
    DataManager* data = DataManager::Instance();
    app.Frame();
    data->GetProfile().coins = 777;
    data->SaveProfile(data->GetProfile());
    // No frame runs between the save and this call, so the record is still only marked in the
    // store. Quitting has to write it without waiting for another Update.
    engine::Engine::NotifyApplicationQuit();
    EXPECT_EQ(data->LoadObject<PlayerProfile>("profile.dat")->coins, 777);
}

namespace {

// Files shaped like those .NET writes when an entry is null (the same class names, with a
// nullable where the game's record has a plain one), read by the store.
struct CalendarWithNulls {
    // The same name as the game's own calendar, so the store takes the file for one.
    static constexpr std::string_view kRecordName = "CalendarData";
    engine::nrbf::OrderedDictionary<std::int32_t, std::optional<GameDateRecord>> m_dates;
    template <class V>
    void VisitFields(V& v) {
        v.Field("m_dates", m_dates);
    }
};

TEST_F(DataManagerTest, NullEntriesReadAsAbsentAndEveryOtherEntryIsKept) {
    GameDateRecord played;
    played.SetGameScore(0, 12);
    CalendarWithNulls calendar;
    calendar.m_dates[20250101] = played;
    calendar.m_dates[20250102] = std::nullopt;
    calendar.m_dates[20250103] = played;
    engine::nrbf::OrderedDictionary<std::int32_t, std::optional<NpcStatus>> npcs;
    npcs[1] = NpcStatus(1);
    npcs[1]->unlocked = true;
    npcs[2] = std::nullopt;
    {
        // SaveObject writes these shapes to the files directly, past the typed calendar and status
        // records of the store, which have no place for a null.
        DataManager writer;
        writer.SaveObject(calendar, DataManager::kCalendarFile);
        writer.SaveObject(npcs, DataManager::kNpcStatusFile);
    }
    testing_support::LogCapture log;
    DataManager data;
    data.Load();
    // Of three days the null one is dropped, and the day after it is still read, so a null does
    // not end or shift the reading.
    ASSERT_EQ(data.GetCalendar().m_dates.size(), 2u) << "a null day is no day";
    EXPECT_EQ(data.GetCalendar().m_dates.Get(20250103)->TotalScore(), 12);
    ASSERT_EQ(data.GetAllNpcStatus().size(), 1u) << "a null status is a locked opponent";
    EXPECT_TRUE(data.GetAllNpcStatus().Get(1)->unlocked);
    // A null entry is no damage: the file is neither set aside nor reported as unreadable.
    EXPECT_FALSE(Exists("calendar.dat.damaged"));
    EXPECT_FALSE(log.Contains("cannot be read"));
}

}  // namespace
