/*
 * Drives the engine without a window and checks its frame loop and clock. Small components record
 * what reaches them while the tests step the fixture's app by single frames or by spans of
 * simulated time. The later tests cover quitting and how long the engine may sleep before
 * something is due.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/services/app/Application.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace std::chrono_literals;

class HeadlessAppTest : public testing_support::EngineTest {};

struct Ticker : engine::Component {
    std::vector<float> deltas;
    void Update() override { deltas.push_back(engine::Time::deltaTime()); }
};

// The remainder frame lasts 0.025 - 1/60, about 0.0083 s, so the clock stands at 0.125 s and not
// at a multiple of the frame length.
TEST_F(HeadlessAppTest, AdvanceRunsWholeFramesAndLandsExactly) {
    auto* t = engine::SceneObject::Create("T")->AddComponent<Ticker>();
    app.Advance(0.1f);  // 6 frames of 1/60 s
    EXPECT_EQ(app.Frames(), 6u);
    app.Advance(0.025f);  // one whole frame and a remainder frame
    EXPECT_EQ(app.Frames(), 8u);
    EXPECT_NEAR(t->deltas.back(), 0.025f - 1.0f / 60.0f, 1e-5);
    EXPECT_NEAR(engine::Time::time(), 0.125f, 1e-5);
    EXPECT_NEAR(app.SimulatedSeconds(), 0.125, 1e-6);
}

TEST_F(HeadlessAppTest, WallClockStartsWhereSetAndMovesWithSimulatedTime) {
    auto start = std::chrono::system_clock::time_point(std::chrono::seconds(1800000000));
    app.SetWallClock(start);
    EXPECT_EQ(engine::Time::Now(), start);
    app.Advance(2.0f);
    auto moved = std::chrono::duration_cast<std::chrono::milliseconds>(engine::Time::Now() - start);
    EXPECT_NEAR(static_cast<double>(moved.count()), 2000.0, 1.0);
}

TEST_F(HeadlessAppTest, MainThreadQueueRunsPostedWorkOnceAtTheNextFrame) {
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            engine::MainThread::Post([&ran, i] { ran.push_back(i); });
    });
    // Joining first makes sure that all three calls are queued, in order, before the check. The
    // list is still empty because posted work runs in a frame and not on the posting thread.
    worker.join();
    EXPECT_TRUE(ran.empty());
    engine::MainThread::Post([&] {
        ran.push_back(9);
        engine::MainThread::Post([&] { ran.push_back(10); });  // waits for the next frame
    });
    app.Frame();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 9}));
    app.Frame();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 9, 10}));
}

TEST_F(HeadlessAppTest, FrameRunsHooksAroundTheComponents) {
    std::vector<std::string> order;
    struct U : engine::Component {
        std::vector<std::string>* order;
        void Update() override { order->push_back("update"); }
        void LateUpdate() override { order->push_back("late"); }
    };
    // The pointer has no initial value, so it is set before the first frame calls Update.
    engine::SceneObject::Create("U")->AddComponent<U>()->order = &order;
    engine::Engine::SetInputHook([&] { order.push_back("input"); });
    engine::Engine::SetRenderHook([&] { order.push_back("render"); });
    engine::MainThread::Post([&] { order.push_back("queue"); });
    app.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"queue", "input", "update", "late", "render"}));
}

}  // namespace

namespace {

class Waiter : public engine::Component {
public:
    int pings = 0;
    void Ping() { ++pings; }
    engine::Routine Nap(double seconds) { co_await engine::WaitSeconds(seconds); }
    // The condition never holds, so this routine keeps waiting and is polled in each frame.
    engine::Routine Poll() { co_await engine::WaitUntil([] { return false; }); }
};

TEST_F(HeadlessAppTest, QuitEndsTheFrameLoop) {
    auto* t = engine::SceneObject::Create("T")->AddComponent<Ticker>();
    app.Frame();
    engine::Application::Quit();
    EXPECT_TRUE(app.Quit());
    app.Frame();
    // One second would be 60 frames, yet the ticker keeps the single delta from before the quit.
    app.Advance(1.0f);
    EXPECT_EQ(t->deltas.size(), 1u) << "no frame runs once the application has quit";
    EXPECT_FALSE(app.AdvanceUntil([] { return false; }, 0.5f));
}

TEST_F(HeadlessAppTest, SecondsUntilWorkIsTheNearestDueCallOrWait) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(engine::Engine::SecondsUntilWork(), inf) << "nothing scheduled";
    auto* w = engine::SceneObject::Create("W")->AddComponent<Waiter>();
    w->Invoke(&Waiter::Ping, 2.0f);
    EXPECT_NEAR(engine::Engine::SecondsUntilWork(), 2.0, 1e-6);
    w->StartRoutine(w->Nap(0.75));
    app.Frame();  // the routine starts and begins its wait
    // The first frame already uses up 1/60 s of the nap, leaving about 0.733 s, which is nearer
    // than the Ping call. At half speed this becomes about 1.467 s of real time.
    EXPECT_NEAR(engine::Engine::SecondsUntilWork(), 0.75 - 1.0 / 60, 1e-4);
    engine::Time::SetTimeScale(0.5f);
    EXPECT_NEAR(engine::Engine::SecondsUntilWork(), (0.75 - 1.0 / 60) * 2, 1e-4)
        << "game-time waits last longer in real time at half speed";
    engine::Time::SetTimeScale(1.0f);
    engine::MainThread::Post([] {});
    EXPECT_EQ(engine::Engine::SecondsUntilWork(), 0.0) << "queued main-thread work";
    // Empties the queue, so that the zero expected below can only come from the polling routine.
    app.Frame();
    w->StartRoutine(w->Poll());
    app.Frame();
    EXPECT_EQ(engine::Engine::SecondsUntilWork(), 0.0) << "a condition is checked every frame";
}

}  // namespace
