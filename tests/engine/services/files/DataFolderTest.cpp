/*
 * Checks the data folder's direct file operations: atomic writing, reading with a size limit,
 * removal and the refusal of names that lead elsewhere. Each test points the static root at its
 * own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/services/files/DataFolder.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tessaro-datafolder-" + std::to_string(::getpid()));
        // The folder is not created here, so writing has to work from a root that was absent.
        fs::remove_all(root_);
        engine::DataFolder::SetRoot(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(DataFolderTest, WriteReplacesWholeFileAndLeavesNoTemporaries) {
    ASSERT_TRUE(engine::DataFolder::WriteAtomic("profile.dat", std::string_view("first version")));
    // The second text is shorter on purpose: writing over the old bytes in place would leave
    // "v2rst version".
    ASSERT_TRUE(engine::DataFolder::WriteAtomic("profile.dat", std::string_view("v2")));
    auto bytes = engine::DataFolder::Read("profile.dat");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "v2");
    int files = 0;
    for (auto& e : fs::directory_iterator(root_)) files += e.is_regular_file() ? 1 : 0;
    // A temporary file left by either write would make this 2.
    EXPECT_EQ(files, 1);
}

TEST_F(DataFolderTest, NamesThatLeaveTheFolderAreRefused) {
    testing_support::LogCapture log;
    // The backslash is refused too, although it is an ordinary character in a Linux file name.
    for (const char* name : {"", "..", "../x", "a/b", "/etc/passwd", "a\\b"}) {
        EXPECT_FALSE(engine::DataFolder::PathOf(name).has_value()) << name;
        EXPECT_FALSE(engine::DataFolder::WriteAtomic(name, std::string_view("x"))) << name;
    }
    EXPECT_TRUE(log.Contains("refused file name"));
}

TEST_F(DataFolderTest, MissingAndOversizedFilesReadAsNothing) {
    EXPECT_FALSE(engine::DataFolder::Read("absent.dat"));
    EXPECT_FALSE(engine::DataFolder::Exists("absent.dat"));
    // Removing a file that is not there counts as success.
    EXPECT_TRUE(engine::DataFolder::Remove("absent.dat"));
    ASSERT_TRUE(engine::DataFolder::WriteAtomic("big.dat", std::string(100, 'x')));
    testing_support::LogCapture log;
    // The limit is inclusive: 100 bytes are refused at 99 and read at 100.
    EXPECT_FALSE(engine::DataFolder::Read("big.dat", 99));
    EXPECT_TRUE(engine::DataFolder::Read("big.dat", 100));
}
