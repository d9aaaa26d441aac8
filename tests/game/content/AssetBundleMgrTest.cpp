/*
 * Checks the asset bundle manager against a scratch directory that stands in for the streaming
 * assets. Tests write a manifest and bundle files, initialize the manager, and then ask for assets
 * by bundle type and name. The manager's state is static, so the fixture resets it before and
 * after each test, and the path must be set before initialization.
 */
#include "game/content/AssetBundleMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Tessaro::AssetBundleMgr;

class AssetBundleMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test's name go into the directory name, so that different tests
        // do not share files.
        dir = fs::temp_directory_path() /
              ("tessaro_bundles_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        AssetBundleMgr::Reset();
        AssetBundleMgr::SetStreamingAssetsPath(dir.string());
    }
    void TearDown() override {
        AssetBundleMgr::Reset();
        fs::remove_all(dir);
    }
    void Write(const fs::path& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel, std::ios::binary) << text;
    }

    fs::path dir;
    testing_support::LogCapture log;
};

TEST_F(AssetBundleMgrTest, WithoutAManifestBundlesAreSkipped) {
    AssetBundleMgr::InitlizeAssetBundle();
    EXPECT_TRUE(log.Contains("no asset bundle manifest"));
    EXPECT_FALSE(AssetBundleMgr::GetAssetObject(AssetBundleMgr::kTable, "GomokuNpc"));
}

TEST_F(AssetBundleMgrTest, ManifestOpensItsBundlesAndAssetsAreFoundInLowerCase) {
    // The manifest lists one bundle per line. The last entry would leave the root directory and
    // has to be refused without stopping the two before it.
    Write("StreamingAssets", "table\nui\n../escape\n");
    Write("table/gomokunpc", "bytes");
    AssetBundleMgr::InitlizeAssetBundle();
    EXPECT_TRUE(log.Contains("bundle ../escape cannot be opened"));
    EXPECT_EQ(AssetBundleMgr::GetAssetObject(AssetBundleMgr::kTable, "GomokuNpc"), "bytes");
    fs::remove(dir / "table/gomokunpc");  // cached after the first load
    EXPECT_EQ(AssetBundleMgr::GetAssetObject(AssetBundleMgr::kTable, "GOMOKUNPC"), "bytes");
    EXPECT_FALSE(AssetBundleMgr::GetAssetObject(AssetBundleMgr::kTable, ""));
    EXPECT_FALSE(AssetBundleMgr::GetAssetObject(AssetBundleMgr::kUi, "GomokuNpc"));
    // Six is one past the last type, since types run from 0 to 5.
    EXPECT_FALSE(AssetBundleMgr::GetAssetObject(6, "GomokuNpc"));
    EXPECT_FALSE(AssetBundleMgr::GetAssetObject(AssetBundleMgr::kTable, "../table/gomokunpc"));
}

// The position in the array is the numeric type, so reordering the types breaks this test. Values
// just outside the range give an empty name.
TEST(AssetBundleNamesTest, TypesMapToBundleNames) {
    const char* names[] = {"ui_texture", "effect", "role", "table", "sound", "ui"};
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(AssetBundleMgr::GetAssetBundleNameByType(t), names[t]);
    EXPECT_EQ(AssetBundleMgr::GetAssetBundleNameByType(-1), "");
    EXPECT_EQ(AssetBundleMgr::GetAssetBundleNameByType(6), "");
}

}  // namespace
