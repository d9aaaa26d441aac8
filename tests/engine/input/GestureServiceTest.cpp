/*
 * Follows injected touches and wheel steps through Input and GestureService to subscribed
 * callbacks, and checks which object each gesture picked. SetUp builds a scene with round numbers:
 * a camera facing a cell at world (2, 1), which appears at screen point (616, 768). Input is
 * injected first and handled when the app runs a frame. The subscriptions belong to the fixture's
 * address, and TearDown removes them by that same key.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Camera.h"
#include "engine/input/GestureService.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/UIModule.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GestureService;
using engine::GestureType;
using engine::Input;
using engine::TouchPhase;

class GestureServiceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::UIModule::Install();
        engine::Screen::SetSize(720, 1280);
        auto* camObj = engine::SceneObject::Create("Main Camera");
        camObj->transform().localPosition = {0, 0, -10};
        cam = camObj->AddComponent<engine::Camera>();
        // The orthographic size is half the view's height, so 1280 pixels cover 10 units. With the
        // centre at (360, 640), the cell lands at 360 + 2 * 128 = 616 and 640 + 1 * 128 = 768.
        cam->orthographicSize = 5;  // 128 pixels per unit
        cell = engine::SceneObject::Create("Cell");
        cell->transform().localPosition = {2, 1, 0};
        cell->AddComponent<engine::SpriteRenderer>();
        // Touch starts and the ends of drags and pinches are left out, so a plain tap or wheel
        // step adds exactly one entry to `seen`.
        for (GestureType t : {GestureType::SingleTap, GestureType::LongPressStart,
                              GestureType::DragStart, GestureType::PinchOut})
            GestureService::Subscribe(t, this,
                                      [this](const engine::Gesture& g) { seen.push_back(g); });
    }
    void TearDown() override {
        // The callbacks capture `this`, so they must be gone before the fixture is. Passing just
        // the owner drops all its subscriptions at once.
        GestureService::Unsubscribe(this);
        EngineTest::TearDown();
    }
    engine::Camera* cam = nullptr;
    engine::SceneObject* cell = nullptr;
    std::vector<engine::Gesture> seen;
};

TEST_F(GestureServiceTest, CameraConvertsBetweenScreenPointsAndTheWorld) {
    engine::Vector3 s = cam->WorldToScreenPoint({2, 1, 0});
    EXPECT_FLOAT_EQ(s.x, 360 + 256);
    EXPECT_FLOAT_EQ(s.y, 640 + 128);
    // z is the distance in front of the camera: from -10 to 0 is 10. The way back needs the same
    // depth to return to z = 0.
    EXPECT_FLOAT_EQ(s.z, 10);
    engine::Vector3 w = cam->ScreenToWorldPoint({616, 768, 10});
    EXPECT_FLOAT_EQ(w.x, 2);
    EXPECT_FLOAT_EQ(w.y, 1);
    EXPECT_FLOAT_EQ(w.z, 0);
    engine::Ray ray = cam->ScreenPointToRay({616, 768});
    // The plane lies at z = 3 and the ray starts at z = -10, so they meet after 13 units. An
    // orthographic ray runs straight ahead, which keeps x at 2.
    engine::Plane board({0, 0, -1}, {0, 0, 3});
    float enter = 0;
    ASSERT_TRUE(board.Raycast(ray, enter));
    EXPECT_FLOAT_EQ(enter, 13);
    EXPECT_FLOAT_EQ(ray.GetPoint(enter).x, 2);
}

TEST_F(GestureServiceTest, InjectedTapIsASingleTapWithTheWorldObjectUnderIt) {
    Input::InjectTouch({0, TouchPhase::Began, 616, 768});
    app.Frame();
    // One pixel of movement is still a tap, and the reported x of 617 shows that the lift point is
    // used.
    Input::InjectTouch({0, TouchPhase::Ended, 617, 768});
    app.Frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, GestureType::SingleTap);
    EXPECT_EQ(seen[0].picked, cell);
    EXPECT_FLOAT_EQ(seen[0].x, 617);
}

TEST_F(GestureServiceTest, InterfaceElementsArePickedBeforeTheWorldBehindThem) {
    auto* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* panel = engine::SceneObject::Create("Panel", canvas);
    auto* rt = panel->AddComponent<engine::RectTransform>();
    // Measured from the canvas centre, (256, 128) falls on (616, 768), right over the cell. Both
    // could be picked there, and the panel has to win.
    rt->SetAnchoredPosition({256, 128});
    panel->AddComponent<engine::Image>();
    Input::InjectTouch({0, TouchPhase::Began, 616, 768});
    app.Frame();
    Input::InjectTouch({0, TouchPhase::Ended, 616, 768});
    app.Frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].picked, panel);
}

TEST_F(GestureServiceTest, HeldTouchStartsALongPressOnTheSimulatedClock) {
    Input::InjectTouch({0, TouchPhase::Began, 100, 100});
    // The long press begins between 0.4 and 0.6 s of app time, so the first check comes before it
    // and the second after.
    app.Advance(0.4f);
    EXPECT_TRUE(seen.empty());
    app.Advance(0.2f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, GestureType::LongPressStart);
    // (100, 100) is about world (-2, -4.2), far from the cell, so nothing is picked. The touch was
    // never lifted and still counts as down.
    EXPECT_EQ(seen[0].picked, nullptr);
    EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(GestureServiceTest, WheelPinchesAndUnsubscribedOwnersHearNothing) {
    Input::InjectWheel(300, 300, 2);
    app.Frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, GestureType::PinchOut);
    // Ends one subscription and leaves the owner's others in place. The same wheel step again must
    // then leave `seen` at one entry.
    GestureService::Unsubscribe(GestureType::PinchOut, this);
    Input::InjectWheel(300, 300, 2);
    app.Frame();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(GestureService::ListenerCount(GestureType::PinchOut), 0);
}

}  // namespace
