#pragma once
// A settings store of its own in a fresh temporary folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/services/prefs/PlayerPrefs.h"

class ScratchPrefs {
public:
    void Open() {
        dir_ = std::filesystem::temp_directory_path() /
               ("tessaro-settings-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::PlayerPrefs::OpenAt(File());
    }
    // Closes the store and opens the same file again.
    void Reopen() {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::OpenAt(File());
    }
    void Remove() {
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path File() const { return dir_ / "prefs.sqlite"; }

private:
    std::filesystem::path dir_;
};

class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override { prefs_.Open(); }
    void TearDown() override { prefs_.Remove(); }
    // As a new run of the game would: the store closed and opened from its file again.
    void Restart() { prefs_.Reopen(); }
    ScratchPrefs prefs_;
};
