/*
 * Runs the game frame by frame from one shared state record that holds the hooks, the frame and
 * quit flags and the rate limit. Tick moves the clock first, then drains the queue and drives
 * components, schedulers and tweens against that time, leaving destruction and scene loads until
 * the component passes are over. Passes walk snapshots of weak references and test each one again
 * just before the call, since an earlier callback may have destroyed or disabled it.
 * SecondsUntilWork asks the same schedulers how long the loop may idle.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/InvokeScheduler.h"
#include "engine/core/MainThread.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TweenManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct EngineState {
    bool inFrame = false;
    bool quitting = false;
    double frameRateLimit = 0;
    std::function<void()> input;
    std::function<void()> render;
    std::vector<std::function<void()>> resetHooks;
};

EngineState& S() {
    static EngineState s;
    return s;
}

// A snapshot of the live components, so that callbacks may add or destroy components.
std::vector<Ref<Component>> Snapshot() {
    const auto& all = detail::World::Get().components;
    std::vector<Ref<Component>> out;
    out.reserve(all.size());
    for (Component* c : all)
        out.emplace_back(c);
    return out;
}

// A component asked to be destroyed still runs until the end of the frame, like its object.
bool Runs(Component* c) {
    return c && c->isActiveAndEnabled();
}

}  // namespace

bool Engine::InFrame() {
    return S().inFrame;
}

void Engine::SetInputHook(std::function<void()> hook) {
    S().input = std::move(hook);
}
void Engine::SetRenderHook(std::function<void()> hook) {
    S().render = std::move(hook);
}

void Engine::Tick(float deltaSeconds) {
    EngineState& s = S();
    s.inFrame = true;
    Time::BeginFrame(deltaSeconds);

    MainThread::Drain();
    if (s.input)
        s.input();

    // Start and Update share this snapshot, so a component added by either waits until the next
    // frame for its Start. The later passes take fresh snapshots but skip it while started_ is
    // false.
    auto comps = Snapshot();
    for (const auto& ref : comps) {
        Component* c = ref.get();
        if (Runs(c) && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    for (const auto& ref : comps) {
        Component* c = ref.get();
        if (Runs(c) && c->started_)
            c->Update();
    }

    detail::InvokeScheduler::Get().RunDue(Time::timeAsDouble());
    detail::RoutineScheduler::Get().RunDue();
    detail::TweenManager::Get().Update(Time::deltaTime(), Time::unscaledDeltaTime());

    // The snapshot is retaken for each step, so a later step sees what an earlier one added or
    // removed.
    while (Time::BeginFixedStep()) {
        for (const auto& ref : Snapshot()) {
            Component* c = ref.get();
            if (Runs(c) && c->started_)
                c->FixedUpdate();
        }
    }
    Time::EndFixedSteps();

    for (const auto& ref : Snapshot()) {
        Component* c = ref.get();
        if (Runs(c) && c->started_)
            c->LateUpdate();
    }

    detail::World::Get().ProcessDestroys();
    SceneManager::RunPendingLoad();
    // Cleared before the render hook, which therefore sees InFrame() return false.
    s.inFrame = false;
    if (s.render)
        s.render();
}

double Engine::SecondsUntilWork() {
    if (MainThread::HasPending() || detail::TweenManager::Get().ActiveCount() > 0)
        return 0;
    double wait = detail::RoutineScheduler::Get().SecondsUntilReady();
    double due = std::min(detail::InvokeScheduler::Get().NextDue(),
                          detail::World::Get().NextDelayedDue());
    // Due times are in game time, so the gap is divided by the time scale: a call due in 1 s at
    // scale 0.5 is 2 s away. Overdue calls give 0, and at scale 0 they don't shorten the wait.
    if (std::isfinite(due)) {
        double scale = Time::timeScale();
        if (scale > 0)
            wait = std::min(wait, std::max(0.0, (due - Time::timeAsDouble()) / scale));
    }
    return wait;
}

void Engine::SetFrameRateLimit(double framesPerSecond) {
    S().frameRateLimit =
        std::isfinite(framesPerSecond) && framesPerSecond > 0 ? framesPerSecond : 0;
}

double Engine::FrameRateLimit() {
    return S().frameRateLimit;
}

bool Engine::IsQuitting() {
    return S().quitting;
}

void Engine::NotifyApplicationQuit() {
    S().quitting = true;
    // No active or started check here: disabled components are told too, and IsQuitting() is
    // already true for them.
    for (const auto& ref : Snapshot()) {
        if (Component* c = ref.get())
            c->OnApplicationQuit();
    }
}

void Engine::NotifyApplicationPause(bool paused) {
    for (const auto& ref : Snapshot()) {
        if (Component* c = ref.get())
            c->OnApplicationPause(paused);
    }
}

void Engine::NotifyApplicationFocus(bool focused) {
    for (const auto& ref : Snapshot()) {
        if (Component* c = ref.get())
            c->OnApplicationFocus(focused);
    }
}

void Engine::Reset() {
    EngineState& s = S();
    detail::RoutineScheduler::Get().Clear();
    detail::World::Get().DestroyAll();
    detail::InvokeScheduler::Get().Clear();
    // Cleared a second time because callbacks run by DestroyAll may have started new routines.
    detail::RoutineScheduler::Get().Clear();
    detail::TweenManager::Get().Clear();
    MainThread::Clear();
    SceneManager::ResetState();
    s.input = nullptr;
    s.render = nullptr;
    s.inFrame = false;
    s.quitting = false;
    s.frameRateLimit = 0;
    Time::Reset();
    // The hooks run last, against the cleared state, and stay registered for the next Reset.
    for (const auto& hook : s.resetHooks)
        hook();
}

void Engine::AddResetHook(std::function<void()> hook) {
    if (hook)
        S().resetHooks.push_back(std::move(hook));
}

}  // namespace engine
