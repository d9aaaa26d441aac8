/*
 * Covers the small interface components: canvas scaling, safe area, orientation anchors, on/off
 * switch, bounce and sprite lookup. The scaling rules are first tested as pure functions over
 * tables of screen sizes. The WidgetsTest cases then change engine::Screen in the loaded Main
 * scene and let frames run, because the components read the screen and adjust their rectangles or
 * scaler during the frame. Sizes given to Screen are pixels with y upwards from the bottom, while
 * offsets are canvas units, so expected values are converted by the ratio of the two.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/foundation/ui/AnimationBounce.h"
#include "game/foundation/ui/SpriteManager.h"
#include "game/foundation/ui/UGUIAdapt.h"
#include "game/foundation/ui/UICanvasAutoFit.h"
#include "game/foundation/ui/UIOnOff.h"
#include "game/foundation/ui/UISafeArea.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/UITest.h"

namespace {

using namespace Tessaro;
using engine::Vector2;

// One screen with the orientations allowed, and the reference size and width/height match expected
// for it.
struct FitCase {
    int w, h;
    bool portrait, landscape;
    Vector2 reference;
    float match;
};

TEST(UICanvasAutoFitTest, ReferenceAndMatchFollowTheScreen) {
    // The flags decide the reference: with both set the screen's shape picks it, with one set that
    // orientation wins, with none portrait is used. The match follows the screen alone: 0.5 unless
    // it is wider than tall, then 1 or 0 by the ratio. The ratios are whole-number divisions,
    // which is why 1920 x 1080 gives 0. A square takes the landscape reference but keeps 0.5.
    const FitCase cases[] = {
        {1080, 2400, true, true, {640, 1136}, 0.5f},
        {2400, 1080, true, true, {1136, 640}, 1.f},   // 2400 / 1080 = 2 > 1136 / 640 = 1
        {1920, 1080, true, true, {1136, 640}, 0.f},   // 1 is not more than 1
        {1080, 1080, true, true, {1136, 640}, 0.5f},  // square: not narrower than tall
        {2400, 1080, true, false, {640, 1136}, 1.f},
        {1080, 2400, false, true, {1136, 640}, 0.5f},
        {1080, 2400, false, false, {640, 1136}, 0.5f},
    };
    for (const FitCase& c : cases) {
        auto fit = UICanvasAutoFit::Compute(640, 1136, c.portrait, c.landscape, c.w, c.h);
        EXPECT_EQ(fit.reference, c.reference) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(fit.match, c.match) << c.w << "x" << c.h;
    }
}

struct WholeCase {
    const char* what;
    int w, h;
    float match;  // 0 width, 1 height
    // Less than 1 only on the landscape screens below, where the content stays in a column 640
    // units wide.
    float band;   // share of the canvas width the content keeps
};

TEST(UICanvasAutoFitTest, KeptWholeTheDesignFitsEveryPhoneAndWindowShape) {
    // The match turns on whether the screen is narrower than 640:1136, about 0.5634. 720 x 1280 is
    // 0.5625, so width decides: the scale is 1.125 and the canvas 1137.8 units high, just enough.
    // At 1600 x 900 height decides: the canvas is 1136 * 1600 / 900 = 2019.6 units wide, and the
    // band is 640 / 2019.6, about 0.317.
    const WholeCase cases[] = {
        {"9:16", 720, 1280, 0.f, 1.f},  // a hair narrower than 640:1136
        {"9:19.5", 1080, 2340, 0.f, 1.f},
        {"9:21", 1080, 2520, 0.f, 1.f},
        {"tablet 3:4", 1536, 2048, 1.f, 1.f},
        {"square window", 1000, 1000, 1.f, 1.f},
        {"landscape 16:9", 1600, 900, 1.f, 640.f / (1136.f * 1600 / 900)},
        {"landscape 21:9", 2520, 1080, 1.f, 640.f / (1136.f * 2520 / 1080)},
    };
    for (const WholeCase& c : cases) {
        auto fit = UICanvasAutoFit::ComputeWhole(640, 1136, c.w, c.h);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fit.reference, (Vector2{640, 1136}));
        EXPECT_FLOAT_EQ(fit.match, c.match);
        EXPECT_NEAR(fit.band, c.band, 1e-5);
        // the designed 640 x 1136 box fits inside the canvas
        engine::CanvasScaler scaler;
        scaler.referenceResolution = fit.reference;
        scaler.matchWidthOrHeight = fit.match;
        // Pixels per canvas unit, so dividing the screen by it gives the canvas size.
        float k = scaler.ScaleFactorFor(static_cast<float>(c.w), static_cast<float>(c.h));
        // In landscape the band works out at exactly 640 units, so the small allowance absorbs
        // float rounding.
        EXPECT_GE(c.w / k * fit.band + 0.01f, 640.f);
        EXPECT_GE(c.h / k + 0.01f, 1136.f);
    }
}

class WidgetsTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(LoadScene("Main"));
    }
    // The path must exist and carry a RectTransform, as the result of Find is used unchecked.
    engine::RectTransform* Rect(const char* path) {
        return engine::Find(path)->GetComponent<engine::RectTransform>();
    }
};

TEST_F(WidgetsTest, CanvasFitIsAppliedToTheScenesScalerEveryFrame) {
    auto* scaler = engine::Find("Canvas")->GetComponent<engine::CanvasScaler>();
    engine::Screen::SetSize(2400, 1080);
    app.Frame();
    EXPECT_EQ(scaler->referenceResolution, (Vector2{1136, 640}));
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.f);
    // Turning back must undo the landscape values; a fit computed just once at start would fail
    // here.
    engine::Screen::SetSize(1080, 2400);
    app.Frame();
    EXPECT_EQ(scaler->referenceResolution, (Vector2{640, 1136}));
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.5f);
}

TEST_F(WidgetsTest, SafeAreaOffsetsKeepTheElementOutOfTheNotchAndTheBottomBar) {
    engine::Screen::SetSize(1080, 2400);
    // Leaves out 60 pixels at the bottom and 120 at the top.
    engine::Screen::SetSafeArea(engine::Rect{0, 60, 1080, 2400 - 60 - 120});
    app.Frame();
    // The offsets depend on the canvas size, which changes with the screen too, so a second frame
    // lets them settle.
    app.Frame();
    engine::Rect canvas = Rect("Canvas")->rect();
    auto* safe = Rect("Canvas/SafeArea");
    EXPECT_NEAR(safe->offsetMin().x, 0, 1e-3);
    EXPECT_NEAR(safe->offsetMin().y, canvas.height * 60 / 2400, 1e-3);
    EXPECT_NEAR(safe->offsetMax().x, 0, 1e-3);
    // The upper offset is negative because it is measured from the parent's top edge downwards.
    EXPECT_NEAR(safe->offsetMax().y, -canvas.height * 120 / 2400, 1e-3);
    // on screen the element ends where the notch begins
    auto corners = safe->GetWorldCorners();
    EXPECT_NEAR(corners[0].y, 60, 0.5);
    EXPECT_NEAR(corners[2].y, 2400 - 120, 0.5);
}

TEST_F(WidgetsTest, SafeAreaOffsetsChangeOnlyWhenTheyMoveMoreThanOneUnit) {
    // Works out to 1136 * 60 / 2400 = 28.4 units at the bottom and 1136 * -120 / 2400 = -56.8 at
    // the top.
    auto want = UISafeArea::Wanted({640, 1136}, {1080, 2400}, {0, 60}, {1080, 2280});
    EXPECT_NEAR(want.lower.y, 1136.f * 60 / 2400, 1e-4);
    EXPECT_NEAR(want.upper.y, 1136.f * (2280 - 2400) / 2400, 1e-4);
    auto* safe = Rect("Canvas/SafeArea");
    safe->SetOffsetMin({0, 0.5f});  // within one unit of the wanted (0, 0)
    app.Frame();
    EXPECT_FLOAT_EQ(safe->offsetMin().y, 0.5f);
    // Three units is beyond the tolerance, so the next frame puts the offset back to 0.
    safe->SetOffsetMin({0, 3.f});
    app.Frame();
    EXPECT_FLOAT_EQ(safe->offsetMin().y, 0.f);
}

TEST_F(WidgetsTest, FullScreenBackgroundCoversTheWholeCanvasOutsideTheSafeArea) {
    // the background sits in the canvas; put one inside the safe area to see it reach out
    engine::SceneObject* bg = engine::Find("Canvas/Background");
    bg->SetParent(engine::Find("Canvas/SafeArea"), false);
    engine::Screen::SetSize(1080, 2400);
    engine::Screen::SetSafeArea(engine::Rect{0, 60, 1080, 2220});
    app.Advance(0.1f);
    auto corners = bg->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // The corners are in pixels: index 0 is the bottom left and 2 the top right. They must reach
    // the screen's edges although the parent stops at 60 and 2280.
    EXPECT_NEAR(corners[0].y, 0, 1.5);
    EXPECT_NEAR(corners[2].y, 2400, 1.5);
    EXPECT_NEAR(corners[2].x, 1080, 1.5);
}

TEST_F(WidgetsTest, OnOffWithoutElementsChangesOnlyItsState) {
    auto* obj = engine::SceneObject::Create("Switch", engine::Find("Canvas"));
    auto* onoff = obj->AddComponent<UIOnOff>();
    engine::Vector3 before = obj->transform().localPosition;
    // Colour, move and image targets are all unset here; each must be skipped without harm while
    // the state still changes.
    onoff->SetState(true);
    EXPECT_TRUE(onoff->State());
    EXPECT_EQ(obj->transform().localPosition, before);
}

TEST_F(WidgetsTest, OnOffElementsFollowTheState) {
    auto* obj = engine::SceneObject::Create("Switch", engine::Find("Canvas"));
    auto* knob = engine::SceneObject::Create("Knob", obj);
    auto* image = knob->AddComponent<engine::Image>();
    auto* onoff = obj->AddComponent<UIOnOff>();
    // One image serves as both colour and picture target, and its object is also the one moved, so
    // each SetState shows three effects on the knob.
    onoff->m_ColorObj = image;
    onoff->m_MoveObj = knob;
    onoff->m_SpriteOn = engine::Sprite::Find("ui/yes");
    onoff->m_SpriteOff = engine::Sprite::Find("ui/no");
    onoff->m_ImageObj = image;
    onoff->SetState(true);
    EXPECT_EQ(image->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(image->sprite.name, "ui/yes");
    EXPECT_EQ(knob->transform().localPosition, (engine::Vector3{20, 0, 0}));
    onoff->SetState(false);
    EXPECT_EQ(image->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(image->sprite.name, "ui/no");
    // On and off are mirrored places, 20 units to either side, set outright and not added to the
    // current position.
    EXPECT_EQ(knob->transform().localPosition, (engine::Vector3{-20, 0, 0}));
}

TEST_F(WidgetsTest, OrientationAdaptFitsTheHorizontalAnchorsToTheSafeArea) {
    auto* obj = engine::SceneObject::Create("Bar", engine::Find("Canvas"));
    auto* rt = obj->AddComponent<engine::RectTransform>();
    // Only the horizontal anchors may change; the vertical 0.2 and 0.8 are there to show that they
    // are left alone.
    rt->anchorMin = {0, 0.2f};
    rt->anchorMax = {1, 0.8f};
    rt->SetSizeDelta({50, 50});
    auto* adapt = obj->AddComponent<UGUIAdapt>();
    engine::Screen::SetSize(2400, 1080);
    engine::Screen::SetSafeArea(engine::Rect{120, 0, 2400 - 120 - 60, 1080});
    app.Frame();
    EXPECT_EQ(adapt->_curScreen, engine::ScreenOrientation::Landscape);
    // The left inset gives 120 / 2400 = 0.05 and the right one 1 - 60 / 2400 = 0.975.
    EXPECT_FLOAT_EQ(rt->anchorMin.x, 120.f / 2400);
    EXPECT_FLOAT_EQ(rt->anchorMax.x, 1.f - 60.f / 2400);
    EXPECT_FLOAT_EQ(rt->anchorMin.y, 0.2f);
    // The 50 x 50 given above is cleared, so the element spans exactly between its anchors.
    EXPECT_EQ(rt->sizeDelta(), (Vector2{0, 0}));
}

TEST_F(WidgetsTest, BounceStartsAtFromMovesAndStopsWhenHidden) {
    auto* obj = engine::SceneObject::Create("Arrow", engine::Find("Canvas"));
    // Inactive while the fields are set, because the bounce starts on activation and would
    // otherwise begin with default values.
    obj->SetActive(false);
    auto* b = obj->AddComponent<AnimationBounce>();
    b->m_From = {0, 0, 0};
    b->m_To = {0, 40, 0};
    b->m_Duration = 2;
    b->m_Jumps = 2;
    b->m_JumpPower = 30;
    obj->SetActive(true);
    EXPECT_EQ(obj->transform().localPosition, (engine::Vector3{0, 0, 0}));
    // A quarter of the 2 s duration, so the object is on its way and clearly above its start.
    app.Advance(0.5f);
    EXPECT_GT(obj->transform().localPosition.y, 1.f);
    obj->SetActive(false);
    engine::Vector3 at = obj->transform().localPosition;
    app.Advance(0.5f);
    // The motion must end with the object hidden, leaving it where it was and not running on
    // unseen.
    EXPECT_EQ(obj->transform().localPosition, at);
}

TEST_F(WidgetsTest, SpriteManagerLogsAMissingPictureOnceAndCachesIt) {
    testing_support::LogCapture log;
    SpriteManager* sm = SpriteManager::Instance();
    EXPECT_FALSE(sm->GetSprite("ui/nothing-here"));
    EXPECT_FALSE(sm->GetSprite("ui/nothing-here"));
    // The failed lookup is remembered as well, so asking every frame for a missing picture does
    // not flood the log.
    EXPECT_EQ(log.Count("sprite not found: ui/nothing-here"), 1);
    EXPECT_TRUE(sm->GetSprite("ui/coin"));
    EXPECT_EQ(sm->GetNumberSprite(-1).name, "mineplay/lei");
    EXPECT_EQ(sm->GetNumberSprite(8).name, "mineplay/8");
    // Numbers run from 1 to 8, with -1 having a picture of its own; 0 and 9, just outside, give an
    // empty sprite.
    EXPECT_FALSE(sm->GetNumberSprite(0));
    EXPECT_FALSE(sm->GetNumberSprite(9));
    for (int n = 1; n <= 8; ++n)
        EXPECT_TRUE(sm->GetNumberSprite(n)) << n;
}

}  // namespace
