#pragma once
// A headless app over a private data folder and settings store of its own, so the economy's
// tests see a first start unless they keep the folder (Restart).

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/services/files/DataFolder.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "tests/support/EngineTest.h"

namespace economy_testing {

class EconomyFixture : public testing_support::EngineTest {
protected:
    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("tessaro-economy-") + info->test_suite_name() + "-" + info->name() +
                "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::DataFolder::SetRoot(dir_);
        engine::PlayerPrefs::OpenAt(dir_ / "prefs.sqlite");
    }
    void TearDown() override {
        testing_support::EngineTest::TearDown();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    // What a restart of the process keeps: the data folder and the settings store.
    void Restart() {
        engine::Engine::Reset();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::OpenAt(dir_ / "prefs.sqlite");
        // The reset went back to the system clock; the simulated one goes on from its start.
        app.SetWallClock(testing_support::TestAppOptions().wallClockStart);
    }

    std::filesystem::path dir_;
};

}  // namespace economy_testing
