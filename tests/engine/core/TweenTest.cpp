/*
 * Runs tweens and sequences on scene objects by stepping the fixture's app through time, then
 * compares transforms, captured values and completion callbacks with figures worked out by hand. A
 * tween needs no start call, so options are set on the returned handle before the first Advance or
 * Frame. Times within a test add up: a second Advance carries on from the first. Setters and
 * callbacks write to locals through references, so those locals must outlive the tween that uses
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tweens.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Ease;
using engine::SceneObject;
using engine::Tweens;
using engine::Vector3;

// The tolerance is absolute and applies to each axis by itself. EXPECT rather than ASSERT lets one
// call report every axis that is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TweenTest : public testing_support::EngineTest {
protected:
    // GoogleTest builds a new fixture for each test, and this initialiser runs after the
    // EngineTest constructor, so every test gets its own target once the base is ready.
    SceneObject* obj = SceneObject::Create("Target");
};

TEST_F(TweenTest, ObjectTweensLandExactlyOnTheirEndValues) {
    struct Case {
        const char* name;
        // Returns the tween handle so that the loop below can attach the same completion callback
        // to every kind of tween.
        std::function<engine::Tween(SceneObject*)> make;
        std::function<void(SceneObject*)> check;
    };
    std::vector<Case> cases = {
        {"scale",
         [](SceneObject* o) {
             return Tweens::Scale(o, {2, 3, 1}, 0.3f);
         },
         [](SceneObject* o) {
             ExpectNear(o->transform().localScale, {2, 3, 1});
         }},
        {"move",
         [](SceneObject* o) {
             return Tweens::Move(o, {5, -2, 0}, 0.25f);
         },
         [](SceneObject* o) {
             ExpectNear(o->transform().position(), {5, -2, 0});
         }},
        {"rotate",
         [](SceneObject* o) {
             return Tweens::Rotate(o, {0, 0, 90}, 0.2f);
         },
         [](SceneObject* o) { EXPECT_NEAR(o->transform().eulerAngles().z, 90, 1e-2); }},
        {"jump",
         [](SceneObject* o) {
             return Tweens::Jump(o, {4, 0, 0}, 2, 2, 0.5f);
         },
         [](SceneObject* o) {
             ExpectNear(o->transform().position(), {4, 0, 0});
         }},
        {"jump local",
         [](SceneObject* o) {
             return Tweens::JumpLocal(o, {-1, 2, 0}, 1, 3, 0.5f);
         },
         [](SceneObject* o) {
             ExpectNear(o->transform().localPosition, {-1, 2, 0});
         }},
        {"camera shake",
         [](SceneObject* o) {
             // Shakes have no end value of their own: the object must come back to where it began,
             // which is the origin for a newly created one.
             return Tweens::ShakePosition(o, 0.4f, {0.5f, 0.5f, 0}, 25, true, 60);
         },
         [](SceneObject* o) {
             ExpectNear(o->transform().localPosition, {0, 0, 0});
         }},
        {"shake", [](SceneObject* o) { return Tweens::ShakePosition(o, 0.4f, 3.0f); },
         [](SceneObject* o) {
             ExpectNear(o->transform().localPosition, {0, 0, 0});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object per row keeps the starting transform the same, whatever the row before did
        // to its own.
        SceneObject* o = SceneObject::Create(c.name);
        bool done = false;
        c.make(o).OnComplete([&] { done = true; });
        // 0.1 s is shorter than the shortest row (rotate, 0.2 s), so none may be done yet. The
        // next step brings the total to 0.6 s, past the longest rows at 0.5 s, so completion also
        // falls before `done` leaves scope.
        app.Advance(0.1f);
        EXPECT_FALSE(done);
        app.Advance(0.5f);
        EXPECT_TRUE(done);
        c.check(o);
    }
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndMoves) {
    Tweens::ShakePosition(obj, 1.0f, {0.5f, 0.5f, 0}, 25, true, 60);
    float maxSeen = 0;
    for (int i = 0; i < 50; ++i) {
        app.Frame();
        Vector3 p = obj->transform().localPosition;
        // The strength is a limit per axis, not on the length of the offset: x and y may both
        // reach 0.5 at once. The margin of 1e-5 absorbs float rounding, while z has zero strength
        // and must stay exactly 0.
        EXPECT_LE(std::fabs(p.x), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(p.y), 0.5f + 1e-5f);
        EXPECT_EQ(p.z, 0);
        maxSeen = std::max(maxSeen, std::fabs(p.x) + std::fabs(p.y));
    }
    // Guards against a shake that passes the limits above by hardly moving at all.
    EXPECT_GT(maxSeen, 0.1f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndDelayHoldsTheStart) {
    float value = 0;
    // The delay comes before the 1 s duration. At 0.5 s the tween is just about to begin; at 1.0 s
    // it is half way, where OutQuad gives 1 - (1 - 0.5)^2 = 0.75.
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetDelay(0.5f);
    app.Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 0);
    app.Advance(0.5f);
    EXPECT_NEAR(value, 0.75f, 1e-3) << "OutQuad at half time";
    float linear = 0;
    Tweens::To([&] { return linear; }, [&](float v) { linear = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear);
    app.Advance(0.25f);
    // A quarter of the way from 0 to 10 with no easing is 2.5.
    EXPECT_NEAR(linear, 2.5f, 1e-3);
}

TEST_F(TweenTest, RotateTakesTheShortWayUnlessAskedOtherwise) {
    obj->transform().SetLocalEulerAngles({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees, so half time is at 360, which reads as 0. Plain
    // interpolation of the numbers would be at 180 by then. Linear easing makes half the time
    // equal half the angle.
    Tweens::Rotate(obj, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    app.Advance(0.5f);
    EXPECT_NEAR(obj->transform().eulerAngles().z, 0, 0.05) << "through 360, not back through 180";
}

TEST_F(TweenTest, SequencePlacesAppendJoinIntervalAndCallbacks) {
    std::vector<std::string> events;
    SceneObject* other = SceneObject::Create("Other");
    auto seq = Tweens::MakeSequence();
    // Append places a step at the current end and Join starts one together with the step appended
    // before it. Scale and the joined move share 0 to 0.2 s, the interval runs to 0.5 s, the
    // callback sits at 0.5 s and takes no time, and the last move ends at 0.6 s.
    seq.Append(Tweens::Scale(obj, 2.0f, 0.2f).OnComplete([&] { events.push_back("scaled"); }))
        .Join(Tweens::MoveLocal(other, {1, 0, 0}, 0.2f))
        .AppendInterval(0.3f)
        .AppendCallback([&] { events.push_back("callback"); })
        .Append(Tweens::MoveLocal(obj, {0, 5, 0}, 0.1f));
    seq.OnComplete([&] { events.push_back("done"); });
    EXPECT_NEAR(seq.Duration(), 0.6f, 1e-6);
    // The checks fall at 0.21, 0.41, 0.51 and 0.71 s, a little past or well between the
    // boundaries, so rounding in the frame times cannot decide the result.
    app.Advance(0.21f);
    EXPECT_EQ(events, (std::vector<std::string>{"scaled"}));
    ExpectNear(other->transform().localPosition, {1, 0, 0});  // joined: ran alongside
    app.Advance(0.2f);
    EXPECT_EQ(events.size(), 1u) << "still in the interval";
    app.Advance(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"scaled", "callback"}));
    app.Advance(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"scaled", "callback", "done"}));
    ExpectNear(obj->transform().localPosition, {0, 5, 0});
}

TEST_F(TweenTest, SequenceInsertPlacesAtAnAbsoluteTimeAndNestedSequencesPlay) {
    std::vector<std::string> events;
    auto inner = Tweens::MakeSequence();
    inner.AppendInterval(0.1f).AppendCallback([&] { events.push_back("inner"); });
    auto seq = Tweens::MakeSequence();
    // The inserted scale covers 0.2 to 0.3 s, inside the first move, so it does not lengthen the
    // sequence. The inner sequence is still appended at 0.4 s, and its callback, 0.1 s into it,
    // falls at the very end, 0.5 s.
    seq.Append(Tweens::MoveLocal(obj, {1, 0, 0}, 0.4f))
        .Insert(0.2f, Tweens::Scale(obj, 3.0f, 0.1f))
        .InsertCallback(0.05f, [&] { events.push_back("early"); })
        .Append(inner);
    EXPECT_NEAR(seq.Duration(), 0.5f, 1e-6);
    app.Advance(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"early"}));
    EXPECT_FLOAT_EQ(obj->transform().localScale.x, 1) << "inserted at 0.2 s: not begun";
    app.Advance(0.2f);
    EXPECT_FLOAT_EQ(obj->transform().localScale.x, 3);
    // Brings the total to 0.55 s, past the 0.5 s end, so both the nested callback and the outer
    // sequence must have finished.
    app.Advance(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"early", "inner"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, KillByTargetStopsWhereItIsOrCompletes) {
    bool completed = false;
    Tweens::MoveLocal(obj, {10, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    app.Advance(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(obj));
    float x = obj->transform().localPosition.x;
    // Kill returns the number of tweens it stopped. Without the second argument the object keeps
    // its present position and the completion callback is not run.
    EXPECT_EQ(Tweens::Kill(obj), 1);
    app.Advance(1.0f);
    EXPECT_FLOAT_EQ(obj->transform().localPosition.x, x);
    EXPECT_FALSE(completed);

    Tweens::MoveLocal(obj, {-3, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    app.Frame();
    // With true, Kill moves the object to the end value and runs the callback before it returns:
    // no frame passes before the checks. `completed` was still false after the first part, so this
    // tween must have set it.
    Tweens::Kill(obj, true);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(obj->transform().localPosition.x, -3);
}

TEST_F(TweenTest, TweenStopsSilentlyWhenItsTargetIsDestroyed) {
    bool completed = false;
    auto t = Tweens::Scale(obj, 3.0f, 0.5f).OnComplete([&] { completed = true; });
    app.Frame();
    engine::Destroy(obj);
    // 1 s is twice the tween's length, so a tween that had outlived its target would have
    // completed by now. The handle may still be asked whether it is active after its tween has
    // gone.
    app.Advance(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, YoyoLoopsEndWhereTheyStarted) {
    // Yoyo counts the way back as a loop of its own: 0 to 4 by 0.2 s, then 4 to 0 by 0.4 s. The
    // second Advance stops at 0.45 s, just after the return.
    Tweens::MoveLocal(obj, {4, 0, 0}, 0.2f).SetLoops(2, engine::LoopType::Yoyo);
    app.Advance(0.2f);
    EXPECT_NEAR(obj->transform().localPosition.x, 4, 1e-3);
    app.Advance(0.25f);
    EXPECT_NEAR(obj->transform().localPosition.x, 0, 1e-3);
}

}  // namespace
