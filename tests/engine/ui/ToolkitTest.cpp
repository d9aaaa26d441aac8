/*
 * Drives the interface toolkit the way a player would: it injects touches, text, keys and wheel
 * turns, runs frames, and checks rectangles, scroll positions, values and handler calls. The
 * fixture sets up an 800 x 600 canvas. Tests of ready-made controls start with Controls(), which
 * raises the screen to 800 x 1200, loads a template and keeps its probe, the component that
 * records handlers called by name. An injected event is followed by a frame before its effect is
 * checked, and touch positions are worked out from the world corners of the elements, with y
 * pointing up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIRaycaster.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Records what the controls of UI/Test/Controls call by name.
class ControlProbe : public engine::Component {
public:
    int clicks = 0;
    // Lists rather than last values, so that a comparison also catches a handler called twice or
    // in the wrong order.
    std::vector<bool> toggles;
    std::vector<float> slides;
    std::vector<std::string> edits;
    void On_Click() { ++clicks; }
    void On_Toggle(bool on) { toggles.push_back(on); }
    void On_Slide(float v) { slides.push_back(v); }
    void On_EndEdit(std::string s) { edits.push_back(std::move(s)); }
};

class ToolkitTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::UIModule::Install();
        // The template refers to the probe and its methods by name, so the names must be
        // registered before Controls() instantiates it.
        engine::ComponentRegistry::Register<ControlProbe>("ControlProbe")
            .Handler("On_Click", &ControlProbe::On_Click)
            .Handler("On_Toggle", &ControlProbe::On_Toggle)
            .Handler("On_Slide", &ControlProbe::On_Slide)
            .Handler("On_EndEdit", &ControlProbe::On_EndEdit);
        engine::Screen::SetSize(800, 600);
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // Leaves probe null and returns null when the template cannot be instantiated. The frame at
    // the end lets the new controls be laid out before a test asks for their centres.
    engine::SceneObject* Controls() {
        engine::Screen::SetSize(800, 1200);
        engine::SceneObject* c = engine::Instantiate("UI/Test/Controls", canvas);
        if (c)
            probe = c->GetComponent<ControlProbe>();
        app.Frame();
        return c;
    }
    engine::RectTransform* Rect(engine::SceneObject* o) {
        return o->GetComponent<engine::RectTransform>();
    }
    Vector2 Centre(engine::SceneObject* o) {
        // Corners run bottom-left, top-left, top-right, bottom-right, so 0 and 2 form a diagonal
        // and its midpoint is the centre. The result is used directly as a touch position.
        auto c = Rect(o)->GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // Runs one frame per event, so the press and the release of a tap are seen in separate frames.
    // The id stays 0 unless given, which makes successive calls one and the same finger.
    void Touch(engine::TouchPhase phase, Vector2 p, int id = 0) {
        engine::Input::InjectTouch({id, phase, p.x, p.y});
        app.Frame();
    }
    void Tap(Vector2 p) {
        Touch(engine::TouchPhase::Began, p);
        Touch(engine::TouchPhase::Ended, p);
    }
    engine::SceneObject* canvas = nullptr;
    ControlProbe* probe = nullptr;
};

// Follows the nesting of two rectangles. A fills the canvas less its offsets: from (10, 20) to
// (800 - 30, 600 - 40) = (770, 560). B hangs from A's top-left corner (10, 560).
TEST_F(ToolkitTest, AnchorsPivotAndOffsetsPlaceElementsInTheParentsRectangle) {
    auto* a = engine::SceneObject::Create("A", canvas);
    auto* ra = a->AddComponent<engine::RectTransform>();
    ra->anchorMin = {0, 0};
    ra->anchorMax = {1, 1};
    ra->SetOffsetMin({10, 20});
    ra->SetOffsetMax({-30, -40});
    auto* b = engine::SceneObject::Create("B", a);
    auto* rb = b->AddComponent<engine::RectTransform>();
    // Both anchors on one point make the size delta the actual size. With the pivot at the
    // top-left too, the anchored position (5, -5) puts B's own top-left corner at (15, 555), and
    // 100 x 50 takes it to (115, 505).
    rb->anchorMin = rb->anchorMax = {0, 1};
    rb->pivot = {0, 1};
    rb->SetAnchoredPosition({5, -5});
    rb->SetSizeDelta({100, 50});
    auto ca = ra->GetWorldCorners();
    EXPECT_EQ(ca[0], (Vector3{10, 20, 0}));
    EXPECT_EQ(ca[2], (Vector3{770, 560, 0}));
    auto cb = rb->GetWorldCorners();
    EXPECT_EQ(cb[1], (Vector3{15, 555, 0}));   // top-left
    EXPECT_EQ(cb[3], (Vector3{115, 505, 0}));  // bottom-right
    // the parent grows: the child keeps its place from the top-left anchor
    engine::Screen::SetSize(1000, 700);
    app.Frame();
    // A's top is now 700 - 40 = 660 and its left side is still 10, which puts the child's corner
    // at (15, 655).
    EXPECT_EQ(rb->GetWorldCorners()[1], (Vector3{15, 655, 0}));
}

TEST_F(ToolkitTest, MovingTheTransformMovesTheElementAndSetsItsAnchoredPosition) {
    auto* a = engine::SceneObject::Create("A", canvas);
    auto* ra = a->AddComponent<engine::RectTransform>();
    app.Frame();
    // Written past the RectTransform on purpose: the next frame has to carry the change back into
    // the anchored position, or the two would disagree.
    a->transform().localPosition = {40, -30, 0};
    app.Frame();
    EXPECT_EQ(ra->anchoredPosition(), (Vector2{40, -30}));
    auto c = ra->GetWorldCorners();
    // The element starts at the canvas centre (400, 300) with a default size of 100 x 100, so its
    // lower left corner ends at (390, 220).
    EXPECT_EQ(c[0], (Vector3{400 + 40 - 50, 300 - 30 - 50, 0}));
}

TEST_F(ToolkitTest, ScalerBlendsWidthAndHeightFitOnALogScale) {
    // Not attached to an object: ScaleFactorFor is tested on its arguments and the two fields set
    // here.
    engine::CanvasScaler s;
    s.referenceResolution = {640, 1136};
    s.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(s.ScaleFactorFor(1080, 2400), 1080.f / 640);
    s.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(s.ScaleFactorFor(1080, 2400), 2400.f / 1136);
    s.matchWidthOrHeight = 0.5f;
    // Halfway on a log scale is the geometric mean. The ratios are 1.6875 and about 2.1127, giving
    // about 1.888; a plain average would give about 1.900 and miss the tolerance.
    EXPECT_NEAR(s.ScaleFactorFor(1080, 2400), std::sqrt(1080.f / 640 * 2400.f / 1136), 1e-4);
    // the canvas is the screen divided by the factor
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {400, 300};
    scaler->matchWidthOrHeight = 0;
    app.Frame();
    // 800 / 400 = 2, and the canvas is then 800 / 2 = 400 units wide. The height gives the same
    // ratio, 600 / 300.
    EXPECT_FLOAT_EQ(canvas->GetComponent<engine::Canvas>()->scaleFactor(), 2.f);
    EXPECT_EQ(Rect(canvas)->rect().width, 400);
}

TEST_F(ToolkitTest, ButtonCallsTheHandlerNamedInTheTemplateOnATap) {
    engine::SceneObject* c = Controls();
    ASSERT_TRUE(c);
    Tap(Centre(c->FindChild("Ok")));
    EXPECT_EQ(probe->clicks, 1);
    // a touch that leaves the button before it ends does not click
    Touch(engine::TouchPhase::Began, Centre(c->FindChild("Ok")));
    // (5, 5) is the lower left corner of the screen, away from the button. The release there must
    // leave the count at 1.
    Touch(engine::TouchPhase::Moved, {5, 5});
    Touch(engine::TouchPhase::Ended, {5, 5});
    EXPECT_EQ(probe->clicks, 1);
    // a graphic that is no raycast target does not hide the button under it
    Tap(Centre(c->FindChild("Cover")));
    EXPECT_EQ(probe->clicks, 2);
}

TEST_F(ToolkitTest, AButtonWhoseHandlerCannotBeFoundSaysSoAndDoesNothing) {
    engine::SceneObject* c = Controls();
    // Replaced on the finished button, so the name has to be looked up after the template was
    // loaded.
    c->FindChild("Broken")->GetComponent<engine::Button>()->onClick = "Nobody.On_Nothing";
    // Created before the tap so that it catches the message.
    testing_support::LogCapture log;
    Tap(Centre(c->FindChild("Broken")));
    EXPECT_TRUE(log.Contains("Nobody.On_Nothing"));
    // The handler's name does not contain "Broken", so this shows that the message also names the
    // button to look for.
    EXPECT_TRUE(log.Contains("Broken"));
}

TEST_F(ToolkitTest, RayTestFindsTheTopmostTargetAndNothingOutsideTheInterface) {
    engine::SceneObject* c = Controls();
    EXPECT_EQ(engine::UIRaycaster::Raycast(Centre(c->FindChild("Ok"))), c->FindChild("Ok"));
    EXPECT_EQ(engine::UIRaycaster::Raycast(Centre(c->FindChild("Cover"))), c->FindChild("Cover"));
    // Close to the top left of the 800 x 1200 screen, where only the background is expected.
    EXPECT_EQ(engine::UIRaycaster::Raycast({5, 1190}), c->FindChild("Back"));
    c->FindChild("Back")->SetActive(false);
    // Asked without a frame in between: an object switched off must drop out of the ray test at
    // once.
    EXPECT_FALSE(engine::UIRaycaster::IsPointerOverUI({5, 1190}));
}

// Uses three controls in a row on one template. Each is checked for its own state, for the child
// that shows the state, and for the exact list of values passed to the probe.
TEST_F(ToolkitTest, ToggleSliderAndInputFieldReportTheirValuesByName) {
    engine::SceneObject* c = Controls();
    auto* toggle = c->FindChild("Switch")->GetComponent<engine::Toggle>();
    EXPECT_FALSE(c->FindChild("Switch/Check")->activeSelf());
    Tap(Centre(c->FindChild("Switch")));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(c->FindChild("Switch/Check")->activeSelf());
    EXPECT_EQ(probe->toggles, (std::vector<bool>{true}));

    auto* slider = c->FindChild("Volume")->GetComponent<engine::Slider>();
    auto corners = Rect(c->FindChild("Volume"))->GetWorldCorners();
    // A point 72% along the track. On a range from 0 to 10 that is 7.2, which the probe receives
    // as 7.
    Vector2 at{corners[0].x + (corners[3].x - corners[0].x) * 0.72f,
               Centre(c->FindChild("Volume")).y};
    Touch(engine::TouchPhase::Began, at);
    Touch(engine::TouchPhase::Moved, {corners[3].x + 50, at.y});  // dragged past the end
    // Released where the last move ended, so the value does not change and no third entry may
    // appear in the list.
    Touch(engine::TouchPhase::Ended, {corners[3].x + 50, at.y});
    EXPECT_EQ(slider->value(), 10.f);
    EXPECT_EQ(probe->slides, (std::vector<float>{7.f, 10.f}));
    // At the end of the range the fill reaches its full width of 400.
    EXPECT_NEAR(Rect(c->FindChild("Volume/Fill"))->rect().width, 400, 1e-3);

    auto* field = c->FindChild("Name")->GetComponent<engine::InputField>();
    // The hint shows while the field is still empty.
    EXPECT_TRUE(c->FindChild("Name/Hint")->activeSelf());
    Tap(Centre(c->FindChild("Name")));
    EXPECT_TRUE(field->isFocused());
    // The request for text input goes with the focus: set by the tap, withdrawn when Enter ends
    // the edit.
    EXPECT_TRUE(engine::Input::TextInputWanted());
    engine::Input::InjectText("Ada Lovelace, Countess");
    app.Frame();
    engine::Input::InjectKey(engine::EditKey::Backspace);
    app.Frame();
    EXPECT_EQ(field->text(), "Ada Lovelac");  // limited to 12, then one erased
    engine::Input::InjectKey(engine::EditKey::Enter);
    app.Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(engine::Input::TextInputWanted());
    // A single entry: neither the typing nor the backspace is reported, just the final text.
    EXPECT_EQ(probe->edits, (std::vector<std::string>{"Ada Lovelac"}));
    EXPECT_EQ(c->FindChild("Name/Text")->GetComponent<engine::Text>()->text(), "Ada Lovelac");
}

// Rows share a small pool of items, and the binder fills an item when it takes on an index. The
// test jumps far down to show that items are reused instead of added.
TEST_F(ToolkitTest, RecyclingListKeepsAFewItemsAndBindsThemAsItScrolls) {
    engine::SceneObject* c = Controls();
    auto* list = c->FindChild("List")->GetComponent<engine::RecyclingList>();
    std::vector<int> bound;
    list->SetBinder([&](int index, engine::SceneObject* item) {
        bound.push_back(index);
        item->FindChild("Label")->GetComponent<engine::Text>()->SetText(std::to_string(index));
    });
    list->SetCount(1000);
    app.Frame();
    // 240 / 50 = 4.8, so five rows can show, and one more covers a row partly scrolled in.
    EXPECT_LE(list->PoolSize(), 6);  // 240 / 50 rows visible, plus one
    ASSERT_TRUE(list->ItemFor(0));
    EXPECT_EQ(list->ItemFor(0)->FindChild("Label")->GetComponent<engine::Text>()->text(), "0");
    list->ScrollTo(500);
    app.Frame();
    ASSERT_TRUE(list->ItemFor(500));
    // Row 0 has lost its item, so nothing is found for it; callers must expect null for rows out
    // of view.
    EXPECT_FALSE(list->ItemFor(0));
    EXPECT_EQ(list->ItemFor(500)->FindChild("Label")->GetComponent<engine::Text>()->text(), "500");
    // The same limit after the jump shows that the pool did not grow on the way.
    EXPECT_LE(list->PoolSize(), 6);
    // the item for 500 sits at the top of the viewport
    auto view = Rect(c->FindChild("List"))->GetWorldCorners();
    auto item = Rect(list->ItemFor(500))->GetWorldCorners();
    EXPECT_NEAR(item[1].y, view[1].y, 0.5);
}

TEST_F(ToolkitTest, DraggingTheListScrollsItAndButtonsInsideDoNotClick) {
    engine::SceneObject* c = Controls();
    auto* list = c->FindChild("List")->GetComponent<engine::RecyclingList>();
    auto* scroll = c->FindChild("List")->GetComponent<engine::ScrollRect>();
    list->SetCount(100);
    app.Frame();
    int clicked = 0;
    // Listens on the item that shows row 1 at this moment, the one the finger goes down on.
    list->ItemFor(1)->GetComponent<engine::Button>()->AddListener([&] { ++clicked; });
    Vector2 p = Centre(list->ItemFor(1));
    Touch(engine::TouchPhase::Began, p);
    // Upward movement raises y on screen and brings later rows into view, so the scroll position
    // grows by the same amount.
    Touch(engine::TouchPhase::Moved, {p.x, p.y + 60});
    Touch(engine::TouchPhase::Moved, {p.x, p.y + 120});
    EXPECT_NEAR(scroll->position().y, 120, 1);  // the content follows the finger
    Touch(engine::TouchPhase::Ended, {p.x, p.y + 120});
    // The press began on a button, but the drag has taken the touch over, so the release does not
    // count as a click.
    EXPECT_EQ(clicked, 0);
    app.Advance(2.f);  // glides on, stays within the content
    // The glide may only carry on in the direction of the drag, and must end within the scroll
    // range.
    EXPECT_GE(scroll->position().y, 120);
    EXPECT_LE(scroll->position().y, scroll->MaxPosition().y);
}

// A slow drag held still before the finger lifts does not fling the list on; a finger put
// down stops a glide; the mouse wheel over the list scrolls it.
TEST_F(ToolkitTest, TheListGlidesOnlyFromAMovingFingerAndFollowsTheWheel) {
    engine::SceneObject* c = Controls();
    auto* list = c->FindChild("List")->GetComponent<engine::RecyclingList>();
    auto* scroll = c->FindChild("List")->GetComponent<engine::ScrollRect>();
    list->SetCount(100);
    app.Frame();
    Vector2 p = Centre(list->ItemFor(1));
    Touch(engine::TouchPhase::Began, p);
    // Small steps of 5 px, one per frame, so the finger has a speed up to the moment it stops.
    for (int k = 1; k <= 30; ++k)  // 150 px in half a second
        Touch(engine::TouchPhase::Moved, {p.x, p.y + 5.f * k});
    // No events arrive during this time; the speed measured from the drag has to fade although the
    // finger is still down.
    app.Advance(0.7f);  // held still
    const float held = scroll->position().y;
    Touch(engine::TouchPhase::Ended, {p.x, p.y + 150});
    app.Advance(2.f);
    EXPECT_NEAR(scroll->position().y, held, 1.f);

    // A quick flick glides; the next touch stops it where it is.
    Touch(engine::TouchPhase::Began, p);
    Touch(engine::TouchPhase::Moved, {p.x, p.y + 40});
    Touch(engine::TouchPhase::Moved, {p.x, p.y + 80});
    Touch(engine::TouchPhase::Ended, {p.x, p.y + 80});
    app.Advance(0.1f);
    // Makes sure the list is really gliding; otherwise the check that a touch stops it would pass
    // for a list at rest.
    ASSERT_GT(std::fabs(scroll->velocity().y), 1.f);
    Touch(engine::TouchPhase::Began, p);
    // Read after the frame that handled the touch, so it is the place where the list was caught.
    const float stopped = scroll->position().y;
    app.Advance(0.5f);
    EXPECT_NEAR(scroll->position().y, stopped, 0.5f);
    Touch(engine::TouchPhase::Ended, p);

    const float before = scroll->position().y;
    // Negative turns scroll down and raise the position: -2 adds two steps, and the later +1 takes
    // one back, which leaves one.
    engine::Input::InjectWheel(p.x, p.y, -2);  // towards the user: further down
    app.Frame();
    EXPECT_NEAR(scroll->position().y, before + 2 * scroll->wheelStep, 1.f);
    engine::Input::InjectWheel(p.x, p.y, 1);
    app.Frame();
    EXPECT_NEAR(scroll->position().y, before + scroll->wheelStep, 1.f);
    // The wheel acts on what lies under the given point, so a turn away from the list must leave
    // it where it is.
    engine::Input::InjectWheel(5, 5, 1);  // elsewhere on the screen
    app.Frame();
    EXPECT_NEAR(scroll->position().y, before + scroll->wheelStep, 1.f);
}

// The 300 x 300 grid is centred on the 800 x 600 canvas, so its top-left corner is (250, 450).
// Cell 2 starts 200 further right, and cell 3 opens the second row 100 lower.
TEST_F(ToolkitTest, GridPlacesCellsRowByRowFromTheTopLeft) {
    auto* g = engine::SceneObject::Create("Grid", canvas);
    auto* rt = g->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({300, 300});
    auto* grid = g->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->columns = 3;
    std::vector<engine::RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(engine::SceneObject::Create("c", g)->AddComponent<engine::RectTransform>());
    app.Frame();
    EXPECT_EQ(cells[0]->GetWorldCorners()[1], (Vector3{250, 450, 0}));
    EXPECT_EQ(cells[2]->GetWorldCorners()[1], (Vector3{450, 450, 0}));
    EXPECT_EQ(cells[3]->GetWorldCorners()[1], (Vector3{250, 350, 0}));
    // Five cells in three columns need two rows, the last one partly filled: 2 x 100 = 200.
    EXPECT_FLOAT_EQ(grid->HeightFor(5, 300), 200);
}

TEST_F(ToolkitTest, ParticleBurstFliesAndIsGoneAfterItsLifetime) {
    auto* obj = engine::SceneObject::Create("Sparks", canvas);
    obj->AddComponent<engine::RectTransform>();
    auto* fx = obj->AddComponent<engine::ParticleEffect>();
    fx->burst = 30;
    fx->lifetime = 0.5f;
    fx->Play();
    // Checked before a frame has run: Play() itself releases the burst.
    EXPECT_EQ(fx->ParticleCount(), 30);
    app.Advance(0.3f);
    // After 0.3 of 0.5 seconds all are alive; 0.3 later, at 0.6, all are gone and the effect stops
    // by itself.
    EXPECT_EQ(fx->ParticleCount(), 30);
    EXPECT_TRUE(fx->isPlaying());
    app.Advance(0.3f);
    EXPECT_EQ(fx->ParticleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
    // a stream keeps emitting for its duration
    fx->rate = 100;
    // Without a burst the count comes from the stream alone.
    fx->burst = 0;
    fx->duration = 1;
    fx->Play();
    app.Advance(0.4f);
    // 100 a second for 0.4 seconds gives 40. None has died yet, as the lifetime is still 0.5; the
    // tolerance allows for emission in whole frames.
    EXPECT_NEAR(fx->ParticleCount(), 40, 3);
}

}  // namespace
