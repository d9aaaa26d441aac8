/*
 * Tests the writer that stands between DataFolder::Save and the disk. A save is kept by file name
 * until it is written, reads see that waiting content first, and Flush forces it out. Failed
 * writes stay waiting and are retried with growing delays. Tests freeze the queue with Hold,
 * replace the clock and call Pump to decide when a retry may happen. The writer's state is static,
 * so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/files/FileWriter.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;
using engine::DataFolder;
using engine::FileWriter;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tessaro-filewriter-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        DataFolder::SetRoot(root_);
        FileWriter::Reset();
    }
    void TearDown() override {
        // The listener goes first because it refers to a test's local variables. Reports still
        // queued for the main thread are dropped for the same reason, before the folder is
        // removed.
        FileWriter::SetFailureListener(nullptr);
        FileWriter::Reset();
        engine::MainThread::Clear();
        fs::remove_all(root_);
    }
    // What is on disk, not what the writer holds.
    std::string OnDisk(const std::string& name) {
        std::ifstream in(root_ / name, std::ios::binary);
        if (!in)
            return "<absent>";
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Goes through DataFolder, so it also sees content that is still waiting; comparing it with
    // OnDisk shows whether a save has been written.
    std::string Read(const std::string& name) {
        auto bytes = DataFolder::Read(name);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<absent>";
    }
    fs::path root_;
};

// Both modes keep the same promises; the thread mode is held so that saves are still waiting.
class FileWriterModeTest : public FileWriterTest,
                           public ::testing::WithParamInterface<FileWriter::Mode> {};

TEST_P(FileWriterModeTest, TheNewerOfTwoWaitingSavesIsWhatReachesTheDisk) {
    FileWriter::SetMode(GetParam());
    // Keeps the saves waiting in both modes, so that the queue can be examined before anything is
    // written.
    FileWriter::Hold(true);
    ASSERT_TRUE(DataFolder::Save("profile.dat", Bytes("older")));
    ASSERT_TRUE(DataFolder::Save("profile.dat", Bytes("newer")));
    ASSERT_TRUE(DataFolder::Save("calendar.dat", Bytes("days")));
    // The count is by file: three saves of two names leave two waiting.
    EXPECT_EQ(FileWriter::WaitingCount(), 2u) << "the newer save replaced the older one";
    EXPECT_EQ(OnDisk("profile.dat"), "<absent>");
    EXPECT_EQ(Read("profile.dat"), "newer") << "reads see the newest saved content";
    EXPECT_TRUE(DataFolder::Exists("calendar.dat"));
    // Flush writes even while the writer is held.
    EXPECT_TRUE(DataFolder::Flush());
    EXPECT_EQ(OnDisk("profile.dat"), "newer");
    EXPECT_EQ(OnDisk("calendar.dat"), "days");
    EXPECT_EQ(FileWriter::WrittenCount(), 2u);
    EXPECT_EQ(FileWriter::WaitingCount(), 0u);
}

TEST_P(FileWriterModeTest, RemovingAFileForgetsItsWaitingContent) {
    FileWriter::SetMode(GetParam());
    // A real file is written first, so Remove has to deal with both the disk and the waiting
    // content.
    ASSERT_TRUE(DataFolder::WriteAtomic("profile.dat", std::string_view("on disk")));
    FileWriter::Hold(true);
    DataFolder::Save("profile.dat", Bytes("waiting"));
    EXPECT_TRUE(DataFolder::Remove("profile.dat"));
    EXPECT_FALSE(DataFolder::Exists("profile.dat"));
    EXPECT_TRUE(DataFolder::Flush());
    EXPECT_EQ(OnDisk("profile.dat"), "<absent>") << "a deleted file is not made again";
}

// Nothing is held here, so in thread mode the worker writes while new saves arrive. Each read must
// still give the newest value, whether it is waiting, being written or already on disk.
TEST_P(FileWriterModeTest, ManySavesOfOneFileEndWithTheLastOnDisk) {
    FileWriter::SetMode(GetParam());
    for (int i = 0; i < 200; ++i) {
        DataFolder::Save("game_5.dat", Bytes("v" + std::to_string(i)));
        ASSERT_EQ(Read("game_5.dat"), "v" + std::to_string(i));
    }
    EXPECT_TRUE(DataFolder::Flush());
    EXPECT_EQ(OnDisk("game_5.dat"), "v199");
    // An upper limit, because saves replaced before their turn are not written.
    EXPECT_LE(FileWriter::WrittenCount(), 200u);
}

INSTANTIATE_TEST_SUITE_P(Modes, FileWriterModeTest,
                         ::testing::Values(FileWriter::Mode::Synchronous, FileWriter::Mode::Thread),
                         [](const auto& info) {
                             // Gives the two runs readable names instead of the numbers 0 and 1.
                             return info.param == FileWriter::Mode::Thread ? "Thread"
                                                                            : "Synchronous";
                         });

// A directory where the file should be makes every write of it fail, as a full disk would,
// until it is taken away.
TEST_F(FileWriterTest, AFailingSaveIsRetriedWithBackOffLoggedOnceAndReportedOnce) {
    FileWriter::SetMode(FileWriter::Mode::Synchronous);
    double now = 0;
    // The test moves this clock itself, so the back-off is checked without real waiting.
    FileWriter::SetClock([&] { return now; });
    std::vector<bool> reports;
    FileWriter::SetFailureListener([&](bool failing) { reports.push_back(failing); });
    fs::create_directories(root_ / "profile.dat" / "in-the-way");
    testing_support::LogCapture log;

    DataFolder::Save("profile.dat", Bytes("coins"));
    // In synchronous mode the first attempt happens inside Save.
    EXPECT_EQ(FileWriter::FailedAttempts(), 1u);
    EXPECT_TRUE(FileWriter::Failing());
    EXPECT_EQ(Read("profile.dat"), "coins") << "the content is kept while it cannot be written";
    DataFolder::Save("calendar.dat", Bytes("days"));
    EXPECT_EQ(OnDisk("calendar.dat"), "days") << "other files are still written";

    // The times come in pairs, just before a retry is due and exactly when it is. Failing at 0
    // makes the next due at 0.25, then 0.25 + 0.5 = 0.75, then 1.75 and 3.75.
    struct Step {
        double at;
        std::uint64_t attempts;  // failed attempts so far
    };
    // retries after 0.25, 0.5, 1, 2 ... seconds
    const Step steps[] = {{0.2, 1}, {0.25, 2}, {0.7, 2}, {0.75, 3}, {1.7, 3},
                          {1.75, 4}, {3.7, 4}, {3.75, 5}};
    for (const auto& s : steps) {
        now = s.at;
        FileWriter::Pump();
        EXPECT_EQ(FileWriter::FailedAttempts(), s.attempts) << "at " << s.at;
    }
    int errors = 0;
    for (const auto& l : log.Lines())
        errors += l.level == engine::LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 1) << "one log line for the whole run of failures";

    fs::remove_all(root_ / "profile.dat");
    // The last failure was at 3.75 and the delay has grown to 4 s.
    now = 7.75;  // the next retry
    FileWriter::Pump();
    EXPECT_EQ(OnDisk("profile.dat"), "coins");
    EXPECT_FALSE(FileWriter::Failing());
    EXPECT_TRUE(log.Contains("saving works again"));
    // Reports travel through the main thread's queue, so the list stays empty until it is drained.
    engine::MainThread::Drain();
    EXPECT_EQ(reports, (std::vector<bool>{true, false})) << "told once each way";
}

// Unlimited doubling would wait 32 s and then 64 s. The attempts at 93.75 and 123.75 are 30 s
// apart, which only the limit allows.
TEST_F(FileWriterTest, BackOffStopsDoublingAtThirtySeconds) {
    FileWriter::SetMode(FileWriter::Mode::Synchronous);
    double now = 0;
    FileWriter::SetClock([&] { return now; });
    fs::create_directories(root_ / "profile.dat" / "in-the-way");
    testing_support::LogCapture log;
    DataFolder::Save("profile.dat", Bytes("x"));
    // 0.25 + 0.5 + ... + 16 = 31.75; then 30, 30
    for (double t : {0.25, 0.75, 1.75, 3.75, 7.75, 15.75, 31.75, 63.75, 93.75, 123.75}) {
        now = t;
        FileWriter::Pump();
    }
    // One attempt inside Save and one for each of the ten pumps.
    EXPECT_EQ(FileWriter::FailedAttempts(), 11u);
    // After the attempt at 123.75 the next is due at 153.75, so this is just too early.
    now = 153.7;
    FileWriter::Pump();
    EXPECT_EQ(FileWriter::FailedAttempts(), 11u);
}

TEST_F(FileWriterTest, FlushTriesAFailingFileOnceAndSaysItIsStillWaiting) {
    FileWriter::SetMode(FileWriter::Mode::Thread);
    // Keeps the worker thread from trying by itself, so the one failed attempt counted below is
    // Flush's own.
    FileWriter::Hold(true);
    fs::create_directories(root_ / "profile.dat" / "in-the-way");
    testing_support::LogCapture log;
    DataFolder::Save("profile.dat", Bytes("x"));
    EXPECT_FALSE(DataFolder::Flush());
    EXPECT_EQ(FileWriter::FailedAttempts(), 1u);
    // The content stays queued after the failed flush instead of being dropped.
    EXPECT_EQ(FileWriter::WaitingCount(), 1u);
}

// A refused name fails at once in Save; queued, it would be retried without end.
TEST_F(FileWriterTest, RefusedNamesAreNotQueued) {
    testing_support::LogCapture log;
    EXPECT_FALSE(DataFolder::Save("../profile.dat", Bytes("x")));
    EXPECT_EQ(FileWriter::WaitingCount(), 0u);
}

}  // namespace
