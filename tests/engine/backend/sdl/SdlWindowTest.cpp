// The window's frame loop on SDL's offscreen driver: quitting ends the loop and closes the
// window, focus and minimise reach the components, a tap is drawn in the frame that reads it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/services/app/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"
#include "tests/support/EngineTest.h"

namespace {

// Records the application events in the order they arrive and counts updates. It sits on the
// square next to its Image, which lets a touch change what is on screen.
struct Journal : engine::Component {
    std::vector<std::string>* log = nullptr;
    int updates = 0;
    bool quitInUpdate = false;
    void Update() override {
        ++updates;
        if (quitInUpdate)
            engine::Application::Quit();
        // a touch paints the square
        if (!engine::Input::Touches().empty())
            if (auto* image = GetComponent<engine::Image>())
                image->color = engine::Color{0, 0, 1, 1};
    }
    void OnApplicationFocus(bool focused) override {
        log->push_back(focused ? "focus" : "blur");
    }
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

class SdlWindowTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // Both hints must be set before the window is opened, since SDL reads them when it starts
        // the video driver and creates the renderer.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        engine::UIModule::Install();
        window = engine::SdlWindow::Open({});
        ASSERT_NE(window, nullptr);
        auto* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* square = engine::SceneObject::Create("Square", canvas);
        square->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
        square->AddComponent<engine::Image>()->color = engine::Color{1, 0, 0, 1};
        journal = square->AddComponent<Journal>();
        // Set before any frame runs, because the event handlers write through this pointer without
        // testing it.
        journal->log = &log;
    }
    void TearDown() override {
        // The window goes first, while the engine it drives is still set up.
        window.reset();
        EngineTest::TearDown();
    }
    static void Push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        // SDL copies the event into its queue, so a local variable is enough.
        SDL_PushEvent(&e);
    }
    static void PushWindow(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    std::unique_ptr<engine::SdlWindow> window;
    Journal* journal = nullptr;
    std::vector<std::string> log;
};

// The log must hold exactly one quit, and a later Run has to return without another frame.
TEST_F(SdlWindowTest, ClosingTheWindowEndsTheLoopTellsTheComponentsAndClosesIt) {
    ASSERT_TRUE(window->RunFrame());
    Push(SDL_QUIT);
    EXPECT_FALSE(window->RunFrame());
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(log, (std::vector<std::string>{"quit"}));
    window->Run();  // returns at once: the loop is over
    EXPECT_TRUE(window->Closed());
}

TEST_F(SdlWindowTest, TheApplicationQuittingInAFrameEndsTheLoop) {
    ASSERT_TRUE(window->RunFrame());
    journal->quitInUpdate = true;
    window->Run();
    EXPECT_TRUE(window->Closed());
    // One update comes from RunFrame and one from the frame inside Run that asks to quit.
    EXPECT_EQ(journal->updates, 2) << "no frame runs after the one that quit";
    EXPECT_EQ(log, (std::vector<std::string>{"quit"}));
}

// The steps build on each other: the second minimise is silent only because the first has already
// paused the application. While minimised, RunFrame still returns true but the components do not
// update.
TEST_F(SdlWindowTest, FocusMinimiseAndRestoreReachTheComponents) {
    ASSERT_TRUE(window->RunFrame());
    struct Step {
        Uint8 event;
        std::vector<std::string> heard;
        bool ticks;  // whether the frame runs the components
    };
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, {"blur"}, true},
        {SDL_WINDOWEVENT_MINIMIZED, {"pause"}, false},
        {SDL_WINDOWEVENT_MINIMIZED, {}, false},  // already paused: said once
        {SDL_WINDOWEVENT_RESTORED, {"resume"}, true},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {"focus"}, true},
    };
    for (const auto& s : steps) {
        // Cleared for each step so that the log holds only what this event caused.
        log.clear();
        int before = journal->updates;
        PushWindow(s.event);
        ASSERT_TRUE(window->RunFrame());
        EXPECT_EQ(log, s.heard) << int(s.event);
        EXPECT_EQ(journal->updates > before, s.ticks) << int(s.event);
    }
}

TEST_F(SdlWindowTest, AnUnchangedScreenIsNotDrawnAndATapIsDrawnInTheFrameThatReadsIt) {
    // Two frames let the first drawing settle before the count is taken; the three that follow
    // must add nothing to it.
    ASSERT_TRUE(window->RunFrame());
    ASSERT_TRUE(window->RunFrame());
    const auto drawn = window->FramesDrawn();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(window->RunFrame());
    EXPECT_EQ(window->FramesDrawn(), drawn) << "nothing changed";
    SDL_Event e{};
    // The press arrives as a touch, and Journal turns the red square blue in its Update. Any touch
    // does this, wherever it lands, so the test does not depend on hitting the square.
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 360;
    e.button.y = 640;
    SDL_PushEvent(&e);
    ASSERT_TRUE(window->RunFrame());
    // Exactly one more drawing, in the same RunFrame that read the press: input has to be handled
    // before the decision whether to draw.
    EXPECT_EQ(window->FramesDrawn(), drawn + 1);
    EXPECT_FALSE(window->Pacer().Quiet(0)) << "input keeps the loop awake";
}

}  // namespace
