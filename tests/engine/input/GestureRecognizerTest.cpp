/*
 * Feeds touches and wheel steps to a GestureRecognizer and compares the gestures it reports,
 * mostly as an exact list of types. Feeding only hands in input; gestures come out through the
 * callback given to Process, so a step is some Down, Move or Up calls followed by Frame. Input fed
 * before the same Frame counts as one frame. No real time passes, so holds and pauses are made by
 * adding frames or passing a longer dt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/input/GestureRecognizer.h"

namespace {

using engine::Gesture;
using engine::GestureRecognizer;
using engine::GestureType;
using engine::Touch;
using engine::TouchPhase;
using T = GestureType;

// Drives a recogniser frame by frame on a simulated clock and records what it reports.
struct Script {
    GestureRecognizer rec;
    double now = 0.0;
    std::vector<Gesture> seen;

    // The clock moves before Process runs, so input fed since the last call is handled at the new
    // time. Gestures are copied into `seen` and stay readable after the callback ends.
    void Frame(double dt = 1.0 / 60.0) {
        now += dt;
        rec.Process(now, [this](Gesture& g) { seen.push_back(g); });
    }
    void Down(int id, float x, float y) { rec.Feed(Touch{id, TouchPhase::Began, x, y}); }
    void Move(int id, float x, float y) { rec.Feed(Touch{id, TouchPhase::Moved, x, y}); }
    void Up(int id, float x, float y) { rec.Feed(Touch{id, TouchPhase::Ended, x, y}); }
    // Drops everything but the types, so a whole sequence can be compared in one check;
    // coordinates and amounts are read from `seen` by index.
    std::vector<T> Types() const {
        std::vector<T> out;
        for (const auto& g : seen)
            out.push_back(g.type);
        return out;
    }
};

TEST(GestureRecognizerTest, QuickStillTouchIsASingleTapAtItsPoint) {
    Script s;
    s.Down(0, 100, 200);
    s.Frame();
    s.Move(0, 104, 203);  // within the drag distance
    s.Frame();
    s.Up(0, 104, 203);
    s.Frame();
    EXPECT_EQ(s.Types(), (std::vector<T>{T::TouchStart, T::SingleTap}));
    // The tap is reported where the finger lifted, (104, 203), not where it came down, (100, 200).
    EXPECT_FLOAT_EQ(s.seen[1].x, 104);
    EXPECT_FLOAT_EQ(s.seen[1].y, 203);
}

TEST(GestureRecognizerTest, TheTapToleranceIsInDensityIndependentPixels) {
    struct Case {
        float pixelsPerDp;
        float moved;  // screen pixels
        bool tap;
    };
    // 8 dp: 16 px at 2 pixels a dp, 24 px at 3, 32 px at 4.
    for (const Case& c : {Case{2, 15, true}, Case{2, 17, false}, Case{3, 23, true},
                          Case{3, 25, false}, Case{4, 31, true}, Case{4, 33, false}}) {
        Script s;
        // Set before the touch comes down, so the whole gesture is measured at one density. The
        // rows lie one pixel either side of each limit, such as 15 and 17 around 16.
        s.rec.Config().pixelsPerDp = c.pixelsPerDp;
        s.Down(0, 100, 100);
        s.Frame();
        s.Move(0, 100 + c.moved, 100);
        s.Frame();
        s.Up(0, 100 + c.moved, 100);
        s.Frame();
        const std::vector<T> types = s.Types();
        const bool tapped = std::find(types.begin(), types.end(), T::SingleTap) != types.end();
        EXPECT_EQ(tapped, c.tap) << c.pixelsPerDp << " px/dp, moved " << c.moved;
    }
}

TEST(GestureRecognizerTest, HeldTouchStartsALongPressOnceAndThenDoesNotTap) {
    Script s;
    s.Down(0, 50, 50);
    for (int i = 0; i < 60; ++i)
        s.Frame();  // one second
    // The list below is exact: the frames after the long press began add no second one, and
    // lifting the finger adds no tap.
    s.Up(0, 50, 50);
    s.Frame();
    EXPECT_EQ(s.Types(), (std::vector<T>{T::TouchStart, T::LongPressStart}));
}

TEST(GestureRecognizerTest, MovingPastTheDragDistanceDragsInsteadOfTapping) {
    Script s;
    s.Down(0, 0, 0);
    s.Frame();
    s.Move(0, 20, 0);
    s.Frame();
    s.Move(0, 60, 10);
    s.Frame();
    s.Up(0, 60, 10);
    s.Frame();
    EXPECT_EQ(s.Types(), (std::vector<T>{T::TouchStart, T::DragStart, T::Drag, T::DragEnd}));
    // Deltas are measured from the previous frame's position: 60 - 20 = 40 across and 10 - 0 = 10
    // up. The start stays at the point where the finger came down, even on DragEnd.
    EXPECT_FLOAT_EQ(s.seen[2].deltaX, 40);
    EXPECT_FLOAT_EQ(s.seen[2].deltaY, 10);
    EXPECT_FLOAT_EQ(s.seen[3].startX, 0);
}

TEST(GestureRecognizerTest, DragEndCarriesTheLastFramesMovementForThrowing) {
    Script s;
    s.Down(0, 0, 0);
    s.Frame();
    s.Move(0, 30, 0);
    s.Frame();
    // The move and the lift fall in the same frame. DragEnd must still carry that frame's
    // movement, 80 - 30 = 50, or a throw would lose its speed.
    s.Move(0, 80, 0);
    s.Up(0, 80, 0);
    s.Frame();
    ASSERT_EQ(s.seen.back().type, T::DragEnd);
    EXPECT_FLOAT_EQ(s.seen.back().frameDeltaX, 50);
}

TEST(GestureRecognizerTest, TwoFingersPinchOutThenInAndEndWithTouchUp) {
    Script s;
    s.Down(1, 100, 100);
    s.Down(2, 200, 100);
    s.Frame();
    // One moving finger changes both the span and the centre (150 to 170), so a pinch and a
    // two-finger drag can run at the same time.
    s.Move(2, 240, 100);  // span 100 -> 140, centre moves 20
    s.Frame();
    s.Move(1, 130, 100);  // span 140 -> 110
    s.Frame();
    s.Up(2, 240, 100);
    s.Frame();
    std::vector<T> types = s.Types();
    // Keeps the indexes counted back from the end below from wrapping round on a short list.
    ASSERT_GE(types.size(), 5u);
    EXPECT_EQ(types[0], T::TouchStart);
    EXPECT_EQ(types[1], T::TwoFingerTouchStart);
    // Pinches and the drag start are looked up anywhere in the list, as their order among
    // themselves is not fixed here; the opening and closing types are.
    EXPECT_NE(std::find(types.begin(), types.end(), T::PinchOut), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), T::PinchIn), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), T::TwoFingerDragStart), types.end());
    EXPECT_EQ(types[types.size() - 3], T::PinchEnd);
    EXPECT_EQ(types[types.size() - 2], T::TwoFingerDragEnd);
    EXPECT_EQ(types.back(), T::TwoFingerTouchUp);
    for (const auto& g : s.seen) {
        if (g.type == T::PinchOut) {
            EXPECT_FLOAT_EQ(g.amount, 40);
        }
    }
}

TEST(GestureRecognizerTest, FingerLeftAfterTwoFingersNeitherTapsNorDrags) {
    Script s;
    s.Down(1, 100, 100);
    s.Down(2, 110, 100);
    s.Frame();
    s.Up(2, 110, 100);
    s.Frame();
    // 100 pixels would be a drag for a finger that came down alone. After a two-finger touch the
    // remaining finger reports nothing, neither while it moves nor when it lifts.
    s.Move(1, 200, 100);
    s.Frame();
    s.Up(1, 200, 100);
    s.Frame();
    EXPECT_EQ(s.Types(),
              (std::vector<T>{T::TouchStart, T::TwoFingerTouchStart, T::TwoFingerTouchUp}));
}

TEST(GestureRecognizerTest, WheelPinchesAtTheMouseAndEndsAfterAPause) {
    Script s;
    s.rec.FeedWheel(10, 20, 1);
    s.Frame();
    s.rec.FeedWheel(10, 20, -2);
    s.Frame();
    EXPECT_EQ(s.Types(), (std::vector<T>{T::PinchOut, T::PinchIn}));
    // The amount is a size without a sign: a step of -2 gives twice wheelPinchStep, and the
    // direction shows in the type, PinchIn.
    EXPECT_FLOAT_EQ(s.seen[1].amount, 2 * s.rec.Config().wheelPinchStep);
    // A wheel has no lift to end the pinch, so a gap of 0.3 s without steps does it. PinchEnd
    // still carries the last wheel position.
    s.Frame(0.3);
    EXPECT_EQ(s.Types().back(), T::PinchEnd);
    EXPECT_FLOAT_EQ(s.seen.back().x, 10);
}

TEST(GestureRecognizerTest, PinchSwitchedOffReportsNoPinches) {
    Script s;
    s.rec.SetPinchEnabled(false);
    s.Down(1, 0, 0);
    s.Down(2, 100, 0);
    s.Frame();
    // The span doubles from 100 to 200, plainly a pinch if they were switched on. Other two-finger
    // gestures may still be reported.
    s.Move(2, 200, 0);
    s.Frame();
    for (T t : s.Types())
        EXPECT_TRUE(t != T::PinchIn && t != T::PinchOut);
}

}  // namespace
