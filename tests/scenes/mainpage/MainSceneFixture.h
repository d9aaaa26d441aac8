#pragma once
// The "Main" screen on a simulated clock, with its own data folder and settings store, the
// shipped tables and texts, English month names, a 640 x 1136 screen, and stand-ins for the
// game screens (tests/scenes/mainpage/data/Scenes).

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/MainThread.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/services/device/Device.h"
#include "engine/services/files/DataFolder.h"
#include "engine/ui/Button.h"
#include "game/content/NumericManager.h"
#include "game/economy/EconomyUI.h"
#include "game/economy/shop/ShopComponents.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/ui/FoundationUI.h"
#include "game/foundation/ui/UIPage.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "game/shell/Shell.h"
#include "game/shell/UIGDPRScp.h"
#include "game/shell/mainpage/DayMath.h"
#include "game/shell/mainpage/MainPageComponents.h"
#include "tests/game/foundation/settings/PrefsFixture.h"
#include "game/install/GameComponents.h"
#include "tests/support/EngineTest.h"

namespace mainpage_test {

using Date = std::chrono::year_month_day;

class MainSceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("tessaro-mainpage-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        engine::DataFolder::SetRoot(dataDir_);
        // The shipped assets come before tests/data, whose "Main" is the plain host screen of
        // the interface tests; the game screens are stand-ins here (each game's own tests drive
        // its screen), since the main page only loads them by name.
        const std::filesystem::path src(TESSARO_SOURCE_DIR);
        engine::Resources::SetRoots({src / "tests/scenes/mainpage/data", src / "assets",
                                     std::filesystem::path(TESSARO_BINARY_DIR) / "assets",
                                     src / "tests/data"});
        prefs_.Open();
        // past the first start: the consent pages were answered
        engine::PlayerPrefs::SetInt(Tessaro::UIGDPRScp::kAskedKey, 1);
        engine::Device::SetLanguageOverride("en_US");
        engine::Screen::SetSize(640, 1136);
        Tessaro::GameComponents::Install();
        // The start-up sequence of a new process (the scene's status object finds it done).
        Tessaro::GlobalStatus::m_inited = false;
        Tessaro::GlobalStatus::Init();
        Tessaro::GlobalStatus::m_splashShowed = true;  // tests of the welcome panel clear it
        Tessaro::GlobalStatus::m_playDate = Tessaro::GlobalStatus::Today();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Device::SetLanguageOverride(std::nullopt);
        prefs_.Remove();
        std::filesystem::remove_all(dataDir_);
    }

    // Loads "Main" and lets its first frames run.
    void LoadMain() {
        ASSERT_TRUE(app.LoadScene("Main"));
        app.Frame();
    }

    static Date Today() { return Tessaro::GlobalStatus::Today(); }
    static Date DaysFromToday(int n) { return Tessaro::DayMath::AddDays(Today(), n); }

    static engine::SceneObject* Obj(const std::string& path) {
        engine::SceneObject* o = engine::Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // What a tap on the control at `path` does, inside the next frame as a real tap would be
    // (a screen asked for during a frame is loaded at its end).
    void Click(const std::string& path) {
        engine::SceneObject* o = Obj(path);
        ASSERT_NE(o, nullptr);
        auto* button = o->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        engine::MainThread::Post([ref = engine::Ref<engine::Button>(button)] {
            if (engine::Button* b = ref.get())
                b->Click();
        });
        app.Frame();
    }
    // The top page of the stack as a T, or null.
    template <class T>
    static T* Top() {
        auto stack = Tessaro::UIPage::PageStack();
        return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
    }
    static std::string Scene() { return engine::SceneManager::ActiveSceneName(); }

    static Tessaro::CalendarData& Calendar() {
        return Tessaro::DataManager::Instance()->GetCalendar();
    }
    static Tessaro::PlayerProfile& Profile() {
        return Tessaro::DataManager::Instance()->GetProfile();
    }

    std::filesystem::path dataDir_;
    ScratchPrefs prefs_;
};

}  // namespace mainpage_test
