#pragma once
// A headless app with every component of the game installed (the shipped scenes load), the shipped
// language tables loaded into LocManager, a settings store of its own and a 720 × 1280 screen.
// Touches are injected at screen points (pixels from the bottom-left corner).
//
//   class MyTest : public testing_support::UITest {};
//   TEST_F(MyTest, X) { LoadScene("Main");
//   Tap(Centre("Canvas/UIPages/MessageBox/Panel/Buttons/Btn0")); }

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/services/device/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneRenderer.h"
#include "game/content/LocManager.h"
#include "game/install/GameComponents.h"
#include "tests/game/foundation/settings/PrefsFixture.h"
#include "tests/support/EngineTest.h"

namespace testing_support {

class UITest : public EngineTest {
protected:
    void SetUp() override {
        prefs.Open();
        engine::Device::SetLanguageOverride("en_US");
        Tessaro::GameComponents::Install();
        engine::Screen::SetSize(720, 1280);
        Tessaro::LocManager::Instance()->Initlize();
    }
    void TearDown() override {
        engine::Device::SetLanguageOverride(std::nullopt);
        EngineTest::TearDown();
        prefs.Remove();
    }

    bool LoadScene(const std::string& name) {
        bool ok = app.LoadScene(name);
        app.Frame();
        return ok;
    }
    // The screen centre of an interface element (after a layout).
    static engine::Vector2 Centre(engine::SceneObject* obj) {
        engine::Canvas::ForceUpdateCanvases();
        auto* rt = obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
        if (!rt)
            return {-1, -1};
        auto c = rt->GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    static engine::Vector2 Centre(const std::string& path) { return Centre(engine::Find(path)); }

    void Down(engine::Vector2 p, int id = 0) {
        engine::Input::InjectTouch({id, engine::TouchPhase::Began, p.x, p.y});
    }
    void Move(engine::Vector2 p, int id = 0) {
        engine::Input::InjectTouch({id, engine::TouchPhase::Moved, p.x, p.y});
    }
    void Up(engine::Vector2 p, int id = 0) {
        engine::Input::InjectTouch({id, engine::TouchPhase::Ended, p.x, p.y});
    }
    // Down in one frame, up in the next.
    void Tap(engine::Vector2 p) {
        Down(p);
        app.Frame();
        Up(p);
        app.Frame();
    }
    // Draws the current frame with the software renderer into a PNG (for people to look at).
    static bool Screenshot(const std::string& path, int w = 0, int h = 0) {
        auto r = engine::Renderer::CreateOffscreen(w > 0 ? w : engine::Screen::width(),
                                                   h > 0 ? h : engine::Screen::height());
        if (!r)
            return false;
        engine::SceneRenderer::Draw(*r);
        return r->SavePNG(path);
    }
    void Back() {
        engine::Input::InjectBack();
        app.Frame();
    }

    ScratchPrefs prefs;
};

}  // namespace testing_support
