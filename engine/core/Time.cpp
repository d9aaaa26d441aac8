/*
 * Keeps one shared set of frame, game and fixed-step clocks. BeginFrame advances the first two,
 * then BeginFixedStep is called until it returns false, and between those calls the delta and
 * game-time getters answer for the fixed step. EndFixedSteps leaves that mode when the loop stops
 * early.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <mutex>

namespace engine {
namespace {

struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float fixedDelta = 0.02f;
    float scale = 1;
    std::uint64_t frame = 0;
    bool inFixed = false;
};

TimeState& S() {
    static TimeState s;
    return s;
}

std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}
Time::WallClock& Clock() {
    static Time::WallClock c;
    return c;
}

}  // namespace

float Time::deltaTime() {
    return S().inFixed ? S().fixedDelta : S().delta;
}
float Time::unscaledDeltaTime() {
    return S().inFixed ? S().fixedDelta : S().unscaledDelta;
}
float Time::time() {
    return static_cast<float>(S().inFixed ? S().fixedTime : S().time);
}
double Time::timeAsDouble() {
    return S().inFixed ? S().fixedTime : S().time;
}
float Time::unscaledTime() {
    return static_cast<float>(S().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return S().unscaledTime;
}
float Time::fixedTime() {
    return static_cast<float>(S().fixedTime);
}
float Time::fixedDeltaTime() {
    return S().fixedDelta;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero is refused because a step of no length would never catch up with game time, and
    // BeginFixedStep would go on returning true.
    if (seconds > 0)
        S().fixedDelta = seconds;
}
float Time::timeScale() {
    return S().scale;
}
void Time::SetTimeScale(float scale) {
    S().scale = scale < 0 ? 0 : scale;
}
std::uint64_t Time::frameCount() {
    return S().frame;
}
bool Time::inFixedTimeStep() {
    return S().inFixed;
}

std::chrono::system_clock::time_point Time::Now() {
    WallClock c;
    {
        // The source is copied under the lock but called after its release, so it may itself call
        // SetWallClock without a deadlock.
        std::lock_guard lock(ClockMutex());
        c = Clock();
    }
    return c ? c() : std::chrono::system_clock::now();
}

void Time::SetWallClock(WallClock source) {
    std::lock_guard lock(ClockMutex());
    Clock() = std::move(source);
}

void Time::BeginFrame(float unscaledDelta) {
    TimeState& s = S();
    if (!(unscaledDelta >= 0) || std::isinf(unscaledDelta))
        unscaledDelta = 0;  // NaN too
    ++s.frame;
    s.unscaledDelta = unscaledDelta;
    // Uses the scale in force now; a change later in the frame counts from the next one.
    s.delta = unscaledDelta * s.scale;
    s.unscaledTime += unscaledDelta;
    s.time += s.delta;
}

// With game time at 0.05 and a step of 0.02, steps end at 0.02 and 0.04; 0.06 is too far, and the
// remaining 0.01 is left for the next frame.
bool Time::BeginFixedStep() {
    TimeState& s = S();
    // Small tolerance so that 0.02-s steps accumulated from float deltas are not lost.
    if (s.fixedTime + s.fixedDelta > s.time + 1e-6) {
        s.inFixed = false;
        return false;
    }
    s.fixedTime += s.fixedDelta;
    s.inFixed = true;
    return true;
}

void Time::EndFixedSteps() {
    S().inFixed = false;
}

void Time::Reset() {
    S() = TimeState{};
    SetWallClock({});
}

}  // namespace engine
