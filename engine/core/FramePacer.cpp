#include "engine/core/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

FramePacer::FramePacer(Settings settings) : settings_(settings) {
    SetRefreshSeconds(settings_.refreshSeconds);
}

void FramePacer::SetRefreshSeconds(double seconds) {
    // refresh rates outside 20..500 Hz are taken for a display that reports nothing useful
    settings_.refreshSeconds =
        std::isfinite(seconds) && seconds >= 1.0 / 500 && seconds <= 1.0 / 20 ? seconds
                                                                                : 1.0 / 60;
}

void FramePacer::FrameStarted(double now) {
    frameStart_ = now;
    if (!started_) {
        started_ = true;
        lastActivity_ = now;  // the first frames draw the screen: not idle yet
    }
}

void FramePacer::FrameDone(double now, bool hadInput, bool drew) {
    if (hadInput || drew)
        lastActivity_ = now;
}

bool FramePacer::Quiet(double now) const {
    return now - lastActivity_ >= settings_.settleSeconds;
}

void FramePacer::SetFrameRateLimit(double framesPerSecond) {
    settings_.limitSeconds =
        std::isfinite(framesPerSecond) && framesPerSecond > 0 ? 1.0 / framesPerSecond : 0.0;
}

FramePacer::Wait FramePacer::NextWait(double now, double secondsUntilWork) const {
    // the frame cap: the rest of this refresh interval
    double cap = settings_.vsync ? 0.0
                                 : std::max(0.0, frameStart_ + settings_.refreshSeconds - now);
    // a limit longer than the refresh: the rest of its interval, cut short by input
    const bool limited = settings_.limitSeconds > settings_.refreshSeconds;
    if (limited)
        cap = std::max(cap, frameStart_ + settings_.limitSeconds - now);
    if (!Quiet(now) || !(secondsUntilWork > 0))
        return Wait{cap, limited && cap > 0};
    double sleep = std::min(secondsUntilWork, settings_.maxIdleSeconds);
    return Wait{std::max(cap, sleep), true};
}

}  // namespace engine
