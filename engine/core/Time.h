#pragma once
// Frame time, game time and the wall clock. The engine advances it once per frame by the
// delta the backend supplies; tests drive it with a simulated clock. All values are seconds.

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    // Game-time delta of this frame (scaled); inside FixedUpdate the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    // Game time since start, advanced by scaled deltas.
    static float time();
    static double timeAsDouble();
    // Time since start, unaffected by timeScale.
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup() { return unscaledTime(); }
    // The game time up to which fixed steps have run.
    static float fixedTime();

    // The fixed step of FixedUpdate: 0.02 s.
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Multiplies game time; 0 pauses it (unscaled time and real-time waits go on).
    static float timeScale();
    static void SetTimeScale(float scale);
    // Frames begun since start.
    static std::uint64_t frameCount();
    static bool inFixedTimeStep();

    // The wall clock: the system clock unless a source is set (tests set one).
    static std::chrono::system_clock::time_point Now();
    static void SetWallClock(WallClock source);

    // Engine use: starts a frame with the backend's delta.
    static void BeginFrame(float unscaledDelta);
    // Engine use: one fixed step; returns false when no further step is due this frame.
    static bool BeginFixedStep();
    static void EndFixedSteps();
    // Back to time zero, frame zero, scale 1, system wall clock.
    static void Reset();
};

}  // namespace engine
