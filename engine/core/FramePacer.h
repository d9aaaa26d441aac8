#pragma once
// When a window loop runs its next frame. While something moves (input arrived or the frame
// drew something new within the last `settleSeconds`, or the engine has work due at once)
// frames follow each other at the display's refresh rate: without vsync the loop waits out the
// rest of the refresh interval itself. Once nothing has changed for `settleSeconds`, the loop
// is idle: it sleeps until the engine's next due time (a deferred call, a routine's wait, a
// delayed destruction), at most `maxIdleSeconds`, and an input event ends the sleep at once.
// A frame-rate limit (something animating at a rate of its own) spaces the frames further
// while something moves; input ends that wait too.
//
// Pure timing arithmetic on seconds given by the caller, so tests drive it with any clock.

namespace engine {

class FramePacer {
public:
    struct Settings {
        double refreshSeconds = 1.0 / 60.0;  // one display refresh
        bool vsync = false;                  // presenting already waits for the refresh
        double settleSeconds = 0.5;          // quiet time before the loop goes idle
        double maxIdleSeconds = 0.5;         // longest sleep while idle
        double limitSeconds = 0;             // shortest frame when limited (0: the refresh)
    };

    struct Wait {
        double seconds = 0;        // how long to wait before the next frame
        bool wakeOnInput = false;  // an input event may end the wait early (idle sleep)
    };

    FramePacer() = default;
    explicit FramePacer(Settings settings);

    // A frame started at `now`.
    void FrameStarted(double now);
    // The frame that started last is over: whether it had input and whether it drew.
    void FrameDone(double now, bool hadInput, bool drew);
    // The wait before the next frame, given Engine::SecondsUntilWork().
    Wait NextWait(double now, double secondsUntilWork) const;
    // Whether the loop would be idle at `now` (nothing changed for settleSeconds).
    bool Quiet(double now) const;

    const Settings& settings() const { return settings_; }
    void SetRefreshSeconds(double seconds);
    void SetVsync(bool vsync) { settings_.vsync = vsync; }
    // Frames no more often than `framesPerSecond` while something moves (0 or less: as the
    // display refreshes); an input event ends such a wait at once.
    void SetFrameRateLimit(double framesPerSecond);

private:
    Settings settings_;
    double frameStart_ = 0;
    double lastActivity_ = 0;
    bool started_ = false;
};

}  // namespace engine
