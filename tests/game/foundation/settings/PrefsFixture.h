#pragma once
// A settings store of its own in a fresh temporary folder for each test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/services/prefs/PlayerPrefs.h"

class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tessaro-settings-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        file_ = dir_ / "prefs.sqlite";
        engine::PlayerPrefs::OpenAt(file_);
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    // Closes the store and opens the same file again, as a new run of the game would.
    void Restart() {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::OpenAt(file_);
    }
    std::filesystem::path dir_;
    std::filesystem::path file_;
};
