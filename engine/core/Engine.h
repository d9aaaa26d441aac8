#pragma once
// The frame loop. A backend calls Tick once per frame with the elapsed seconds; it supplies
// only the delta, the input hook and the render hook. One frame runs, in order:
//   main-thread queue → input hook → Start (for components not started yet) and Update →
//   due deferred calls and routines → tweens → fixed steps (FixedUpdate every 0.02 s of game
//   time) → LateUpdate → destruction (and a scene load asked during the frame) → render hook.

#include <cstdint>
#include <functional>

namespace engine {

class Engine {
public:
    static void Tick(float deltaSeconds);
    // True while Tick runs.
    static bool InFrame();

    // Seconds of real time until the next frame has work of its own: 0 when work is queued for
    // the main thread, a tween runs, or a routine waits for a frame or a condition; otherwise
    // the time to the next deferred call or timed routine wait (+infinity when none). Input,
    // drawing and components that animate in Update are the backend's to watch.
    static double SecondsUntilWork();

    // The most frames a second the window loop runs while something moves (0: as many as the
    // display refreshes). Something on screen that animates at a rate of its own (a house
    // advertisement) sets it while it animates and sets 0 when it stops; Reset clears it.
    static void SetFrameRateLimit(double framesPerSecond);
    static double FrameRateLimit();

    // Called once per frame after the main-thread queue (the gesture service reads touches).
    static void SetInputHook(std::function<void()> hook);
    // Called last in every frame.
    static void SetRenderHook(std::function<void()> hook);

    // Tells every component that the application is quitting (OnApplicationQuit); from
    // then on IsQuitting() is true (until Reset).
    static void NotifyApplicationQuit();
    static bool IsQuitting();
    // OnApplicationPause / OnApplicationFocus on every component (the backend calls these).
    static void NotifyApplicationPause(bool paused);
    static void NotifyApplicationFocus(bool focused);

    // Destroys every object at once and clears deferred calls, routines, tweens, the
    // main-thread queue, the hooks and time; runs the reset hooks (singletons forget their
    // instances and quitting flags). Tests call it between cases.
    static void Reset();
    static void AddResetHook(std::function<void()> hook);
};

}  // namespace engine
