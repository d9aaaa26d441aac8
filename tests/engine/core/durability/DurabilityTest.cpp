/*
 * Counts how often the durability listener fires while data files and preferences are written in a
 * temporary folder. DataFolder, PlayerPrefs and the listener are set through static calls, so
 * SetUp points them at the fixture's folder and counter, and TearDown detaches the listener and
 * closes the database. The counter is read straight after a write returns, so the signal has to
 * arrive before then.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Durability.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;
using engine::DataFolder;
using engine::PlayerPrefs;

// Every write that reached the disk raises the signal once; a refused or failed write and a
// no-op do not (the browser would otherwise copy for nothing, or, worse, not copy at all).
class DurabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tessaro-durability-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The process id and test name keep simultaneous runs apart. An id can be reused, so
        // leftovers are cleared before the folder is made.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        DataFolder::SetRoot(dir_);
        PlayerPrefs::OpenAt(dir_ / "prefs.sqlite");
        // Attached last, so that nothing done while opening the database is counted.
        engine::Durability::SetListener([this] { ++signals_; });
    }
    void TearDown() override {
        // The listener holds `this`, so it must go before the fixture does. The database is closed
        // before its folder is deleted.
        engine::Durability::SetListener(nullptr);
        PlayerPrefs::Close();
        fs::remove_all(dir_);
    }
    fs::path dir_;
    int signals_ = 0;
};

TEST_F(DurabilityTest, EachWriteThatLandsSignalsOnceAndNothingElseDoes) {
    testing_support::LogCapture log;  // the refused name logs
    struct Case {
        const char* what;
        std::function<bool()> write;
        bool succeeds;
        int signals;
    };
    // The rows run in order and build on each other: the fourth removes the file the first two
    // wrote, so the fifth finds none and succeeds without a signal. "name" is still stored when
    // everything is deleted, because only "coins" was removed before.
    const std::vector<Case> cases = {
        {"data file written", [] { return DataFolder::WriteAtomic("profile.dat", std::string_view("v1")); }, true, 1},
        {"data file replaced", [] { return DataFolder::WriteAtomic("profile.dat", std::string_view("v2")); }, true, 1},
        {"name refused", [] { return DataFolder::WriteAtomic("../escape.dat", std::string_view("x")); }, false, 0},
        {"data file removed", [] { return DataFolder::Remove("profile.dat"); }, true, 1},
        {"absent file removed", [] { return DataFolder::Remove("profile.dat"); }, true, 0},
        {"setting set", [] { return PlayerPrefs::SetInt("coins", 5); }, true, 1},
        {"setting of text set", [] { return PlayerPrefs::SetString("name", "x"); }, true, 1},
        {"setting deleted", [] { return PlayerPrefs::DeleteKey("coins"); }, true, 1},
        {"every setting deleted", [] { return PlayerPrefs::DeleteAll(); }, true, 1},
    };
    for (const auto& c : cases) {
        // Reset for each row, so a row's count does not include the writes before it.
        signals_ = 0;
        EXPECT_EQ(c.write(), c.succeeds) << c.what;
        EXPECT_EQ(signals_, c.signals) << c.what;
    }
}

TEST_F(DurabilityTest, WithoutAListenerWritesGoOnAsBefore) {
    // Replaces the listener from SetUp, so the count stays at 0 although both writes succeed.
    engine::Durability::SetListener(nullptr);
    EXPECT_TRUE(DataFolder::WriteAtomic("calendar.dat", std::string_view("c")));
    EXPECT_TRUE(PlayerPrefs::SetFloat("volume", 0.5f));
    EXPECT_EQ(signals_, 0);
}
