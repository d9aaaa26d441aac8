/*
 * Drives the engine without a window by keeping a simulated clock and ticking once for each frame
 * it is asked for. Construction resets the engine, then installs the options, the quit handler and
 * the clocks. Advance splits a span into calls of Frame, which moves the simulated time that the
 * wall clock is derived from. Once the quit flag is set, frames do nothing.
 */
#include "engine/backend/headless/HeadlessApp.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/app/Application.h"
#include "engine/services/files/FileWriter.h"

namespace engine {

HeadlessApp::HeadlessApp() : HeadlessApp(Options{}) {}

HeadlessApp::HeadlessApp(Options options) : options_(std::move(options)) {
    // Written as a negation so that NaN falls back to the default too, not just zero and negative
    // lengths.
    if (!(options_.frameSeconds > 0))
        options_.frameSeconds = 1.0f / 60.0f;
    Engine::Reset();
    if (!options_.resourceRoots.empty())
        Resources::SetRoots(options_.resourceRoots);
    SetWallClock(options_.wallClockStart);
    Application::SetQuitHandler([this] { quit_ = true; });
    FileWriter::SetMode(options_.synchronousFiles ? FileWriter::Mode::Synchronous
                                                  : FileWriter::Mode::Thread);
    if (options_.synchronousFiles)
        FileWriter::SetClock([this] { return simulated_; });
}

HeadlessApp::~HeadlessApp() {
    Engine::Reset();
}

bool HeadlessApp::LoadScene(std::string_view name) {
    return SceneManager::LoadScene(name);
}

void HeadlessApp::Frame() {
    Frame(options_.frameSeconds);
}

void HeadlessApp::Frame(float seconds) {
    if (quit_)
        return;
    // A negative, NaN or infinite length leaves the clock alone, yet the frame is still counted
    // and ticked.
    if (seconds >= 0 && std::isfinite(seconds))
        simulated_ += seconds;
    ++frames_;
    Engine::Tick(seconds);
}

void HeadlessApp::Advance(float seconds) {
    double target = simulated_ + seconds;
    const double step = options_.frameSeconds;
    // With a step of 1/60, 0.04 s runs as two full frames and one of about 0.0067 s. The 1e-7
    // tolerance keeps rounding from adding a sliver frame.
    while (target - simulated_ > 1e-7 && !quit_) {
        double left = target - simulated_;
        Frame(static_cast<float>(left < step + 1e-7 ? left : step));
    }
}

void HeadlessApp::SetWallClock(std::chrono::system_clock::time_point now) {
    wallBase_ = now;
    wallBaseSimulated_ = simulated_;
    Time::SetWallClock([this] { return WallClock(); });
}

std::chrono::system_clock::time_point HeadlessApp::WallClock() const {
    auto elapsed = std::chrono::duration<double>(simulated_ - wallBaseSimulated_);
    return wallBase_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

}  // namespace engine
