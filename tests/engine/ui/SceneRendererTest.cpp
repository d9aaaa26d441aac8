/*
 * Checks that DrawIfChanged reports a draw only when the picture would differ from the last one
 * drawn. The fixture builds a canvas with one red box and an offscreen renderer. A test then
 * alternates between changing the scene, running a frame and asking for a draw, whose return value
 * tells whether anything was drawn.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/UIModule.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::SceneRenderer;

class SceneRendererTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The UI module is installed before the first UI component is added, and the screen gets
        // the same size as the offscreen target.
        engine::UIModule::Install();
        engine::Screen::SetSize(160, 120);
        renderer = engine::Renderer::CreateOffscreen(160, 120);
        ASSERT_NE(renderer, nullptr);
        auto* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        box = engine::SceneObject::Create("Box", canvas);
        box->AddComponent<engine::RectTransform>()->SetSizeDelta({40, 30});
        image = box->AddComponent<engine::Image>();
        image->color = engine::Color{1, 0, 0, 1};
        app.Frame();
    }
    std::unique_ptr<engine::Renderer> renderer;
    engine::SceneObject* box = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(SceneRendererTest, AFrameIsDrawnOnlyWhenItWouldLookDifferent) {
    EXPECT_TRUE(SceneRenderer::DrawIfChanged(*renderer)) << "the first frame";
    app.Frame();
    EXPECT_FALSE(SceneRenderer::DrawIfChanged(*renderer)) << "nothing changed";
    struct Change {
        const char* what;
        void (*apply)(engine::SceneObject*, engine::Image*);
    };
    // The changes are applied in turn and never undone, so their order counts: "shown again" is a
    // change only because "hidden" came before it. The lambdas capture nothing, which lets them
    // convert to plain function pointers.
    const Change changes[] = {
        {"colour", [](engine::SceneObject*, engine::Image* i) { i->color.g = 1; }},
        {"position",
         [](engine::SceneObject* b, engine::Image*) {
             b->GetComponent<engine::RectTransform>()->SetAnchoredPosition({5, 0});
         }},
        {"size",
         [](engine::SceneObject* b, engine::Image*) {
             b->GetComponent<engine::RectTransform>()->SetSizeDelta({50, 30});
         }},
        {"hidden", [](engine::SceneObject* b, engine::Image*) { b->SetActive(false); }},
        {"shown again", [](engine::SceneObject* b, engine::Image*) { b->SetActive(true); }},
    };
    for (const auto& c : changes) {
        c.apply(box, image);
        app.Frame();
        EXPECT_TRUE(SceneRenderer::DrawIfChanged(*renderer)) << c.what;
        // A second frame without a change must draw nothing. It also sets the baseline, so that
        // the next draw can be put down to the next change alone.
        app.Frame();
        EXPECT_FALSE(SceneRenderer::DrawIfChanged(*renderer)) << "after " << c.what;
    }
    // The scene is the same as at the last refused draw, so only the invalidation can cause this
    // one.
    SceneRenderer::Invalidate();
    EXPECT_TRUE(SceneRenderer::DrawIfChanged(*renderer)) << "the window lost its contents";
}

TEST_F(SceneRendererTest, AnotherRendererGetsItsOwnFirstFrame) {
    EXPECT_TRUE(SceneRenderer::DrawIfChanged(*renderer));
    // The scene has not changed since the draw above. A record of the last picture that ignored
    // the renderer would wrongly skip this one.
    auto other = engine::Renderer::CreateOffscreen(160, 120);
    EXPECT_TRUE(SceneRenderer::DrawIfChanged(*other));
}

}  // namespace
