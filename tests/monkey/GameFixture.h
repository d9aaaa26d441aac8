#pragma once
// The whole game as the app starts it: the shipped screens and templates only, every
// component installed, a scratch data folder and settings store, English, a 720 x 1280 screen,
// the simulated clock. Taps are real touches at an element's centre.

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/services/app/Application.h"
#include "engine/services/device/Device.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/ui/UIPage.h"
#include "game/install/GameComponents.h"
#include "game/shell/UIGDPRScp.h"

namespace monkey_test {

namespace fs = std::filesystem;

inline engine::HeadlessApp::Options GameAppOptions() {
    engine::HeadlessApp::Options o;
    o.resourceRoots = {fs::path(TESSARO_SOURCE_DIR) / "assets",
                       fs::path(TESSARO_BINARY_DIR) / "assets"};
    return o;
}

class GameFixture : public ::testing::Test {
protected:
    GameFixture() : app(GameAppOptions()) {}

    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               (std::string("tessaro-monkeytest-") + std::to_string(::getpid()) + "-" +
                info->test_suite_name() + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::DataFolder::SetRoot(dir_);
        engine::PlayerPrefs::OpenAt(dir_ / "prefs.sqlite");
        // past the first start: the consent pages were answered
        engine::PlayerPrefs::SetInt(Tessaro::UIGDPRScp::kAskedKey, 1);
        engine::Device::SetLanguageOverride("en_US");
        engine::Screen::SetSize(720, 1280);
        engine::Application::SetSpawner(
            [](const std::string&, const std::vector<std::string>&) { return true; });
        Tessaro::GameComponents::Install();
        Tessaro::GlobalStatus::m_inited = false;
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Device::SetLanguageOverride(std::nullopt);
        engine::PlayerPrefs::Close();
        fs::remove_all(dir_);
    }

    // Loads a screen as the first screen of the process and lets its start-up run (and the
    // main page's welcome panel go).
    void Start(const std::string& scene) {
        ASSERT_TRUE(app.LoadScene(scene));
        app.Advance(4.0f);
    }

    static engine::SceneObject* Obj(const std::string& path) { return engine::Find(path); }
    static bool Shown(const std::string& path) {
        engine::SceneObject* o = engine::Find(path);
        return o && o->activeInHierarchy();
    }
    // A finger down on the element's centre and lifted in the next frame.
    void Tap(engine::SceneObject* obj) {
        ASSERT_NE(obj, nullptr);
        engine::Canvas::ForceUpdateCanvases();
        auto* rt = obj->GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr);
        auto c = rt->GetWorldCorners();
        const float x = (c[0].x + c[2].x) / 2, y = (c[0].y + c[2].y) / 2;
        engine::Input::InjectTouch({0, engine::TouchPhase::Began, x, y});
        app.Frame();
        engine::Input::InjectTouch({0, engine::TouchPhase::Ended, x, y});
        app.Frame();
    }
    void Tap(const std::string& path) {
        engine::SceneObject* o = Obj(path);
        ASSERT_NE(o, nullptr) << path;
        Tap(o);
    }
    void Back() {
        engine::Input::InjectBack();
        app.Frame();
    }
    // The page types on the stack, oldest first.
    static std::vector<std::string> Stack() {
        std::vector<std::string> out;
        for (Tessaro::UIPage* p : Tessaro::UIPage::PageStack())
            out.push_back(p->gameObject()->name());
        return out;
    }

    engine::HeadlessApp app;
    fs::path dir_;
};

}  // namespace monkey_test
