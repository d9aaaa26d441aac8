#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace std::chrono_literals;

class HeadlessAppTest : public testing_support::EngineTest {};

struct Ticker : engine::Component {
    std::vector<float> deltas;
    void Update() override { deltas.push_back(engine::Time::deltaTime()); }
};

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
    engine::SceneObject::Create("U")->AddComponent<U>()->order = &order;
    engine::Engine::SetInputHook([&] { order.push_back("input"); });
    engine::Engine::SetRenderHook([&] { order.push_back("render"); });
    engine::MainThread::Post([&] { order.push_back("queue"); });
    app.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"queue", "input", "update", "late", "render"}));
}

}  // namespace
