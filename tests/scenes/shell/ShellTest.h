#pragma once
// A headless app over a data folder and settings store of its own, with the shell installed,
// the device language English, a 720 x 1280 screen and a recording address opener. Start()
// loads a screen and runs the start-up sequence; Restart() is a new process over the same
// folder.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/services/app/Application.h"
#include "engine/services/device/Device.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/LocManager.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/ui/UIPage.h"
#include "game/shell/Shell.h"
#include "game/install/GameComponents.h"
#include "tests/support/EngineTest.h"

namespace shell_testing {

namespace fs = std::filesystem;

class ShellTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               (std::string("tessaro-shell-") + std::to_string(::getpid()) + "-" +
                info->test_suite_name() + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::DataFolder::SetRoot(dir_);
        engine::PlayerPrefs::OpenAt(dir_ / "prefs.sqlite");
        engine::Device::SetLanguageOverride("en_US");
        engine::Screen::SetSize(720, 1280);
        Tessaro::GameComponents::Install();
        Tessaro::GlobalStatus::m_inited = false;
        HookOpener();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Device::SetLanguageOverride(std::nullopt);
        engine::PlayerPrefs::Close();
        fs::remove_all(dir_);
    }
    void HookOpener() {
        engine::Application::SetSpawner(
            [this](const std::string& program, const std::vector<std::string>& args) {
                opened.push_back(program + " " + (args.empty() ? "" : args[0]));
                return true;
            });
    }
    // Loads the screen and runs the start-up sequence, as the first scene of a process does.
    void Start(const std::string& scene = "Main") {
        ASSERT_TRUE(app.LoadScene(scene));
        Tessaro::GlobalStatus::Init();
        app.Frame();
    }
    // A new process over the same data folder and settings store.
    void Restart() {
        engine::Engine::Reset();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::OpenAt(dir_ / "prefs.sqlite");
        Tessaro::GlobalStatus::m_inited = false;
        app.SetWallClock(testing_support::TestAppOptions().wallClockStart);
        HookOpener();
    }
    // Presses the button at `path` below `root` (what a completed tap does).
    static void Click(engine::SceneObject* root, const std::string& path) {
        engine::SceneObject* obj = root ? (path.empty() ? root : root->FindChild(path)) : nullptr;
        ASSERT_TRUE(obj) << path;
        auto* button = obj->GetComponent<engine::Button>();
        ASSERT_TRUE(button) << path;
        button->Click();
    }
    template <class C>
    static void Click(C* component, const std::string& path) {
        ASSERT_TRUE(component);
        Click(component->gameObject(), path);
    }
    // A finger put down on the centre of the element at `path` and lifted in the next frame.
    void Tap(engine::SceneObject* root, const std::string& path) {
        engine::SceneObject* obj = root ? root->FindChild(path) : nullptr;
        ASSERT_TRUE(obj) << path;
        engine::Canvas::ForceUpdateCanvases();
        auto* rt = obj->GetComponent<engine::RectTransform>();
        ASSERT_TRUE(rt) << path;
        auto c = rt->GetWorldCorners();
        const float x = (c[0].x + c[2].x) / 2, y = (c[0].y + c[2].y) / 2;
        engine::Input::InjectTouch({0, engine::TouchPhase::Began, x, y});
        app.Frame();
        engine::Input::InjectTouch({0, engine::TouchPhase::Ended, x, y});
        app.Frame();
    }
    static std::string TextAt(engine::SceneObject* root, const std::string& path) {
        engine::SceneObject* obj = root ? root->FindChild(path) : nullptr;
        auto* t = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    static bool Shown(engine::SceneObject* root, const std::string& path) {
        engine::SceneObject* obj = root ? root->FindChild(path) : nullptr;
        return obj && obj->activeInHierarchy();
    }
    static std::string T(int key) { return Tessaro::LocManager::T(key); }
    bool Exists(const std::string& file) const { return fs::exists(dir_ / file); }

    fs::path dir_;
    std::vector<std::string> opened;
};

}  // namespace shell_testing
