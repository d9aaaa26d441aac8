/*
 * Checks how long FramePacer lets the loop wait after a frame and whether input may end that wait
 * early. The timing tests report frames through FrameStarted and FrameDone at invented times in
 * seconds, then ask NextWait or Quiet, so they depend on no real clock. The last test checks which
 * refresh lengths are accepted.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/FramePacer.h"

namespace {

using engine::FramePacer;

constexpr double kInf = std::numeric_limits<double>::infinity();

struct PacingCase {
    std::string name;
    bool vsync;
    double quietFor;        // seconds since the last frame that had input or drew
    double frameTook;       // seconds the frame that just ended took
    double untilWork;       // Engine::SecondsUntilWork()
    double wantSeconds;
    bool wantWakeOnInput;
};

// While busy, the wait is what remains of the refresh: 1/60 - 0.004 is about 0.0127 s, and a frame
// of 0.030 s leaves none. After 1.0 s of quiet, the wait lasts until the next due work, at most
// 0.5 s and at least the rest of the refresh.
TEST(FramePacerTest, WaitsOutTheRefreshWhileBusyAndSleepsUntilDueWorkWhenIdle) {
    const std::vector<PacingCase> cases = {
        {"busy without vsync waits out the refresh", false, 0.0, 0.004, kInf, 1.0 / 60 - 0.004,
         false},
        {"busy with vsync leaves waiting to the present", true, 0.0, 0.004, kInf, 0.0, false},
        {"a slow frame does not wait at all", false, 0.0, 0.030, kInf, 0.0, false},
        {"quiet but not yet settled keeps the frame rate", false, 0.3, 0.002, kInf,
         1.0 / 60 - 0.002, false},
        {"idle with nothing due sleeps the longest idle sleep", false, 1.0, 0.002, kInf, 0.5,
         true},
        {"idle sleeps until a deferred call is due", false, 1.0, 0.002, 0.2, 0.2, true},
        {"idle never sleeps less than the refresh", false, 1.0, 0.002, 0.001, 1.0 / 60 - 0.002,
         true},
        {"work due now keeps the loop running even when quiet", false, 5.0, 0.002, 0.0,
         1.0 / 60 - 0.002, false},
        {"idle with vsync still sleeps", true, 1.0, 0.002, 0.3, 0.3, true},
    };
    for (const auto& c : cases) {
        FramePacer pacer(FramePacer::Settings{1.0 / 60, c.vsync, 0.5, 0.5});
        const double start = 100.0;
        // Activity is placed quietFor seconds before the measured frame, which itself reports
        // neither input nor drawing and so does not restart the quiet time. With 0.3 the active
        // frame is at 99.7.
        pacer.FrameStarted(start - c.quietFor);  // the first frame counts as activity
        pacer.FrameDone(start - c.quietFor, true, true);
        pacer.FrameStarted(start);
        pacer.FrameDone(start + c.frameTook, false, false);
        auto wait = pacer.NextWait(start + c.frameTook, c.untilWork);
        EXPECT_NEAR(wait.seconds, c.wantSeconds, 1e-9) << c.name;
        EXPECT_EQ(wait.wakeOnInput, c.wantWakeOnInput) << c.name;
    }
}

// The second argument of FrameDone reports input, the third a new picture, and either one restarts
// the quiet time. After the picture at 3.5, time 3.6 is still busy, while 4.0, exactly half a
// second later, already counts as quiet.
TEST(FramePacerTest, InputOrANewPictureEndsIdlenessAtOnce) {
    FramePacer pacer;
    pacer.FrameStarted(0);
    pacer.FrameDone(0, false, true);
    pacer.FrameStarted(2);
    pacer.FrameDone(2, false, false);
    EXPECT_TRUE(pacer.Quiet(2));
    pacer.FrameStarted(2.5);
    pacer.FrameDone(2.5, true, false);  // a tap
    EXPECT_FALSE(pacer.Quiet(2.5));
    EXPECT_FALSE(pacer.NextWait(2.5, kInf).wakeOnInput);
    pacer.FrameStarted(3.5);
    pacer.FrameDone(3.5, false, true);  // a timer changed the screen
    EXPECT_FALSE(pacer.Quiet(3.6));
    EXPECT_TRUE(pacer.Quiet(4.0));
}

TEST(FramePacerTest, AFrameRateLimitSpacesBusyFramesAndInputEndsTheWait) {
    FramePacer pacer(FramePacer::Settings{1.0 / 60, false, 0.5, 0.5});
    pacer.FrameStarted(10.0);
    pacer.FrameDone(10.002, false, true);  // something moves
    EXPECT_NEAR(pacer.NextWait(10.002, kInf).seconds, 1.0 / 60 - 0.002, 1e-9);
    pacer.SetFrameRateLimit(12);
    auto wait = pacer.NextWait(10.002, kInf);
    // The limit replaces the refresh as the spacing, still measured from the start of the frame:
    // 1/12 - 0.002 is about 0.081 s.
    EXPECT_NEAR(wait.seconds, 1.0 / 12 - 0.002, 1e-9);
    EXPECT_TRUE(wait.wakeOnInput) << "a tap is not kept waiting for the next animation frame";
    EXPECT_NEAR(pacer.NextWait(10.002, 0.0).seconds, 1.0 / 12 - 0.002, 1e-9)
        << "work due at once waits for the limit too";
    // a limit above the display's rate changes nothing; 0 lifts it
    pacer.SetFrameRateLimit(240);
    EXPECT_NEAR(pacer.NextWait(10.002, kInf).seconds, 1.0 / 60 - 0.002, 1e-9);
    pacer.SetFrameRateLimit(0);
    EXPECT_FALSE(pacer.NextWait(10.002, kInf).wakeOnInput);
    // quiet, the loop sleeps as before
    EXPECT_NEAR(pacer.NextWait(11.0, 0.3).seconds, 0.3, 1e-9);
}

// The value is seconds per refresh, so 1.0 would mean 1 Hz and 1e-6 a million Hz. Both are
// replaced, as are zero, negative and infinite values, while 1/144 is kept.
TEST(FramePacerTest, ARefreshRateTheDisplayCannotHaveFallsBackTo60Hz) {
    for (double bad : {0.0, -1.0, 1.0, kInf, 1e-6}) {
        FramePacer pacer;
        pacer.SetRefreshSeconds(bad);
        EXPECT_DOUBLE_EQ(pacer.settings().refreshSeconds, 1.0 / 60) << bad;
    }
    FramePacer pacer;
    pacer.SetRefreshSeconds(1.0 / 144);
    EXPECT_DOUBLE_EQ(pacer.settings().refreshSeconds, 1.0 / 144);
}

}  // namespace
