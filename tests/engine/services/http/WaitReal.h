#pragma once
// Runs frames of the headless app until `pred` holds, bounded by wall-clock time: for work
// that happens on another thread (a network exchange) and reaches the main thread through its
// queue. Never sleeps; it yields between frames.

#include <chrono>
#include <thread>

#include "engine/backend/headless/HeadlessApp.h"

namespace testing_support {

template <class Pred>
bool FramesUntil(engine::HeadlessApp& app, Pred pred,
                 std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        app.Frame();
        std::this_thread::yield();
    }
    return true;
}

}  // namespace testing_support
