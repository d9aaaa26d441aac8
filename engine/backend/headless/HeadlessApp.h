#pragma once
// The engine without a window: a simulated clock that advances the frame loop in fixed
// frame steps. Tests and tools load a scene, advance time and look at the objects.
// Like the window's loop, it ends with Application::Quit: later frames run nothing.
// Saved files are written synchronously by default (what a frame saved is on disk when the
// frame returns), and the writer's retry back-off runs on the simulated clock.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

class HeadlessApp {
public:
    struct Options {
        // Length of one simulated frame.
        float frameSeconds = 1.0f / 60.0f;
        // Resource roots; empty keeps the current ones.
        std::vector<std::filesystem::path> resourceRoots;
        // Write saved files on the main thread (the default) or on the writer thread.
        bool synchronousFiles = true;
        // The wall clock's reading at simulated time zero.
        std::chrono::system_clock::time_point wallClockStart =
            std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));  // 2026-01-01
    };

    HeadlessApp();
    explicit HeadlessApp(Options options);
    // Destroys every object and clears the engine's state.
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    bool LoadScene(std::string_view name);
    // One frame of `frameSeconds` (or of the given length).
    void Frame();
    void Frame(float seconds);
    // Whole frames of `frameSeconds` up to `seconds` of simulated time; a last, shorter frame
    // makes up any remainder so the clock lands exactly.
    void Advance(float seconds);
    // Frames until the predicate holds or `maxSeconds` pass; whether it held.
    template <class Pred>
    bool AdvanceUntil(Pred pred, float maxSeconds) {
        double spent = 0;
        while (!pred()) {
            if (spent >= maxSeconds)
                return false;
            Frame();
            spent += options_.frameSeconds;
        }
        return true;
    }

    // Sets the wall clock; it then moves on with simulated time.
    void SetWallClock(std::chrono::system_clock::time_point now);
    std::chrono::system_clock::time_point WallClock() const;

    // Whether the application quit (the frame loop has ended).
    bool Quit() const { return quit_; }

    double SimulatedSeconds() const { return simulated_; }
    std::uint64_t Frames() const { return frames_; }
    float FrameSeconds() const { return options_.frameSeconds; }

private:
    Options options_;
    double simulated_ = 0;
    std::uint64_t frames_ = 0;
    bool quit_ = false;
    std::chrono::system_clock::time_point wallBase_;
    double wallBaseSimulated_ = 0;
};

}  // namespace engine
