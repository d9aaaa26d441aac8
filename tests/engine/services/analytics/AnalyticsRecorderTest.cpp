/*
 * Checks that analytics calls are appended as JSON lines to analytics.jsonl in the data folder and
 * come back in order through ReadAll. The recorder is static and finds its file through the
 * DataFolder root. The fixture therefore points that root at an empty folder for each test, which
 * makes exact line counts possible.
 */
#include "engine/services/analytics/AnalyticsRecorder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/services/files/DataFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::AnalyticsRecorder;

class AnalyticsRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run in parallel out of each other's
        // folder.
        root_ = fs::temp_directory_path() /
                ("tessaro-analytics-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        engine::DataFolder::SetRoot(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(AnalyticsRecorderTest, CallsBecomeOneJsonLineEachInOrder) {
    AnalyticsRecorder::SdkInit("ABCDEF", "Android");
    AnalyticsRecorder::SdkRegister("id-1", {"id-1", "registered", "male", 18}, "123456");
    AnalyticsRecorder::CustomEvent("level", AnalyticsRecorder::StringMap{{"label", "M3-begin"}});
    AnalyticsRecorder::CustomEvent("plain");
    AnalyticsRecorder::SdkEvent("x", 1, {{"y", "y"}});
    auto lines = AnalyticsRecorder::ReadAll();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["call"], "init");
    EXPECT_EQ(lines[0]["channel"], "Android");
    EXPECT_EQ(lines[1]["profile"]["age"], 18);
    EXPECT_EQ(lines[1]["invitationCode"], "123456");
    EXPECT_EQ(lines[2]["service"], "platform");
    EXPECT_EQ(lines[2]["data"]["label"], "M3-begin");
    // An event without a map leaves the key out instead of storing an empty object.
    EXPECT_FALSE(lines[3].contains("data"));
    EXPECT_EQ(lines[4]["parameters"]["y"], "y");
    // Only the order of the sequence numbers is checked, not where they start.
    EXPECT_LT(lines[0]["seq"].get<long long>(), lines[4]["seq"].get<long long>());
}

TEST_F(AnalyticsRecorderTest, OddTextIsBoundedAndStillRecorded) {
    std::string longText(5000, 'a');
    // The value is 5004 bytes and ends in an invalid UTF-8 byte, a newline and a quote. A raw
    // newline would split the record over two lines, and the text must come back cut to exactly
    // kMaxText.
    AnalyticsRecorder::CustomEvent("e", AnalyticsRecorder::StringMap{{"k", longText + "\xff\n\"q"}});
    auto lines = AnalyticsRecorder::ReadAll();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["data"]["k"].get<std::string>().size(), AnalyticsRecorder::kMaxText);
}

// A line that is not JSON is placed between two good records; reading must skip it and still reach
// the one after it.
TEST_F(AnalyticsRecorderTest, DamagedLinesAreSkippedAndDeleteRemovesTheFile) {
    AnalyticsRecorder::SetUserId("u");
    { std::ofstream(root_ / "analytics.jsonl", std::ios::app) << "{broken\n"; }
    AnalyticsRecorder::SdkPauseSession();
    EXPECT_EQ(AnalyticsRecorder::ReadAll().size(), 2u);
    EXPECT_TRUE(AnalyticsRecorder::DeleteRecord());
    EXPECT_FALSE(fs::exists(root_ / "analytics.jsonl"));
    // A missing file reads as an empty record, not as an error.
    EXPECT_TRUE(AnalyticsRecorder::ReadAll().empty());
}

}  // namespace
