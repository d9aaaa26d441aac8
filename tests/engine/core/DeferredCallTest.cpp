/*
 * Drives delayed calls, repeating calls and coroutine routines on components through a simulated
 * clock. Each test makes a component, points its log at the fixture's vector and steps time with
 * app.Frame (one frame) or app.Advance (a span of frames). Callbacks append strings, so comparing
 * the vector checks both what ran and in which order. The routine tests also ask the scheduler how
 * many routines are still alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Ref;
using engine::SceneObject;

class Caller : public engine::Component {
public:
    // Borrowed from the fixture and dereferenced without a check, so it must be set before a call
    // falls due.
    std::vector<std::string>* log = nullptr;
    // The frame number in the entry lets a test pin the exact frame, not just the order.
    void Ping() { log->push_back("Ping@" + std::to_string(engine::Time::frameCount())); }
    void Pong() { log->push_back("Pong"); }
    void CancelPingFromPong() {
        log->push_back("Cancel");
        CancelInvoke(&Caller::Ping);
    }
};

class DeferredCallTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> log;
    Caller* MakeCaller() {
        auto* c = SceneObject::Create("Caller")->AddComponent<Caller>();
        c->log = &log;
        return c;
    }
};

TEST_F(DeferredCallTest, InvokeRunsInTheFirstFrameAtOrAfterItsDelay) {
    Caller* c = MakeCaller();
    c->Invoke(&Caller::Ping, 0.1f);  // 6 frames of 1/60 s
    EXPECT_TRUE(c->IsInvoking(&Caller::Ping));
    EXPECT_FALSE(c->IsInvoking(&Caller::Pong));
    // Five frames reach 0.083 s, still short of 0.1 s.
    app.Advance(5.0f / 60.0f);
    EXPECT_TRUE(log.empty());
    app.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Ping@6"}));
    // Without an argument the question covers every member; a one-shot call is no longer pending
    // once it has run.
    EXPECT_FALSE(c->IsInvoking());
}

TEST_F(DeferredCallTest, CallsAreIdentifiedByComponentAndMember) {
    Caller* a = MakeCaller();
    Caller* b = MakeCaller();
    a->Invoke(&Caller::Ping, 0.1f);
    a->Invoke(&Caller::Pong, 0.2f);
    b->Invoke(&Caller::Ping, 0.1f);
    // Both components wait on the same member pointer, so this must match on the component as
    // well.
    a->CancelInvoke(&Caller::Ping);
    EXPECT_FALSE(a->IsInvoking(&Caller::Ping));
    EXPECT_TRUE(a->IsInvoking(&Caller::Pong));
    EXPECT_TRUE(b->IsInvoking(&Caller::Ping));
    app.Advance(0.5f);
    // "Ping@6" can only be b's, since a's was cancelled; "Pong" is a's call due at 0.2 s.
    EXPECT_EQ(log, (std::vector<std::string>{"Ping@6", "Pong"}));
    b->Invoke(&Caller::Ping, 1);
    b->Invoke(&Caller::Pong, 1);
    // Without an argument both of b's pending calls go.
    b->CancelInvoke();
    EXPECT_FALSE(b->IsInvoking());
}

TEST_F(DeferredCallTest, DueCallsRunInOrderOfDueTimeAndMayCancelLaterOnes) {
    Caller* c = MakeCaller();
    // Queued in the opposite order to the due times, so running calls in queue order would log a
    // Ping first and fail.
    c->Invoke(&Caller::Ping, 0.05f);
    c->Invoke(&Caller::CancelPingFromPong, 0.01f);
    app.Frame(0.1f);  // both due in one frame: the earlier one cancels the other
    EXPECT_EQ(log, (std::vector<std::string>{"Cancel"}));
}

TEST_F(DeferredCallTest, InvokeRunsWhileDisabledOrInactiveButNeverAfterDestroy) {
    Caller* c = MakeCaller();
    c->SetEnabled(false);
    c->Invoke(&Caller::Pong, 0.1f);
    app.Advance(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"Pong"}));
    c->gameObject()->SetActive(false);
    // The component is still disabled here as well, and now its object is inactive too; the call
    // must run all the same.
    c->Invoke(&Caller::Pong, 0.1f);
    app.Advance(0.2f);
    EXPECT_EQ(log.size(), 2u);
    c->Invoke(&Caller::Pong, 0.1f);
    // The call is pending when its object is destroyed, so it has to be dropped with it and the
    // count stays at 2.
    engine::Destroy(c->gameObject());
    app.Advance(0.5f);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(DeferredCallTest, InvokeRepeatingKeepsGoingUntilCancelled) {
    Caller* c = MakeCaller();
    c->InvokeRepeating(&Caller::Pong, 0.1f, 0.25f);
    app.Advance(1.0f);  // at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(log.size(), 4u);
    // The next call would come at 1.1 s, so without the cancel the following second would add more
    // entries.
    c->CancelInvoke(&Caller::Pong);
    app.Advance(1.0f);
    EXPECT_EQ(log.size(), 4u);
}

// Routines --------------------------------------------------------------------------------

class Walker : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    // Shared with each running Walk; a weak_ptr to it expires only when the component and those
    // coroutine frames are all gone.
    std::shared_ptr<int> token = std::make_shared<int>(0);

    // Passes through a timed wait, a one-frame wait and a nested routine, logging after each.
    // Awaiting Step() holds this routine until Step has finished, so "stepped" comes before "end".
    engine::Routine Walk() {
        auto held = token;  // a local the frame must release when stopped
        log->push_back("begin");
        co_await engine::WaitSeconds(0.5);
        log->push_back("half");
        co_await engine::NextFrame();
        log->push_back("next");
        co_await Step();
        log->push_back("end");
    }
    engine::Routine Step() {
        log->push_back("step");
        co_await engine::WaitSeconds(0.1);
        log->push_back("stepped");
    }
};

class RoutineTest : public DeferredCallTest {
protected:
    Walker* MakeWalker() {
        auto* w = SceneObject::Create("Walker")->AddComponent<Walker>();
        w->log = &log;
        return w;
    }
    // Asks the scheduler and not a component, so it still works after the walker has been
    // destroyed.
    size_t Running() const { return engine::detail::RoutineScheduler::Get().size(); }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenFollowsTheSimulatedClock) {
    Walker* w = MakeWalker();
    EXPECT_TRUE(w->StartRoutine(w->Walk()));
    // StartRoutine itself runs the body up to its first wait; no frame has passed yet.
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    app.Advance(0.49f);
    EXPECT_EQ(log.size(), 1u);
    app.Frame();  // 0.5067 s
    EXPECT_EQ(log.back(), "half");
    app.Frame();
    // One frame later NextFrame resumes, and the nested Step begins in that same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "half", "next", "step"}));
    app.Advance(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "half", "next", "step", "stepped", "end"}));
    EXPECT_EQ(Running(), 0u);
}

TEST_F(RoutineTest, DestroyedWhileWaitingNeverResumesAndReleasesItsFrame) {
    Walker* w = MakeWalker();
    // Weak, so the test itself does not keep the token alive.
    std::weak_ptr<int> watch = w->token;
    w->StartRoutine(w->Walk());
    engine::Destroy(w->gameObject());
    // Destroy takes effect at the end of a frame, so one must pass before the checks.
    app.Frame();
    EXPECT_EQ(Running(), 0u);
    EXPECT_TRUE(watch.expired()) << "the routine's locals were released";
    app.Advance(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, StopsWhenTheObjectGoesInactiveButNotWhenTheComponentIsDisabled) {
    Walker* w = MakeWalker();
    w->StartRoutine(w->Walk());
    w->SetEnabled(false);
    // "half" comes at about 0.5 s and "step" a frame later; Step's own 0.1 s wait would end near
    // 0.617 s, so "step" is still the last entry at 0.6 s.
    app.Advance(0.6f);
    EXPECT_EQ(log.back(), "step") << "a disabled component's routine goes on";
    w->gameObject()->SetActive(false);
    // Deactivation ends the routine at once, without a frame, and activating the object again does
    // not bring it back.
    EXPECT_EQ(Running(), 0u);
    w->gameObject()->SetActive(true);
    app.Advance(1.0f);
    EXPECT_EQ(log.back(), "step");
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
    Walker* w = MakeWalker();
    auto first = w->StartRoutine(w->Walk());
    w->StartRoutine(w->Walk());
    w->StopRoutine(first);
    app.Advance(0.6f);
    // Both routines would reach "half" by 0.6 s; a single entry shows that the handle picked out
    // one of two otherwise equal routines.
    EXPECT_EQ(std::count(log.begin(), log.end(), "half"), 1);
    w->StopAllRoutines();
    EXPECT_EQ(Running(), 0u);
}

TEST_F(RoutineTest, RefusedOnAnInactiveObject) {
    testing_support::LogCapture cap;
    Walker* w = MakeWalker();
    w->gameObject()->SetActive(false);
    // Walk() is called before the refusal, yet the log stays empty: the body does not begin until
    // the scheduler accepts the routine.
    EXPECT_FALSE(w->StartRoutine(w->Walk()));
    EXPECT_TRUE(cap.Contains("Routine not started"));
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, GameTimeWaitsFollowTimeScaleRealtimeWaitsDoNot) {
    struct Waiter : engine::Component {
        int game = 0;
        int real = 0;
        engine::Routine G() {
            co_await engine::WaitSeconds(1);
            ++game;
        }
        engine::Routine R() {
            co_await engine::WaitRealtime(1);
            ++real;
        }
    };
    auto* w = SceneObject::Create("W")->AddComponent<Waiter>();
    w->StartRoutine(w->G());
    w->StartRoutine(w->R());
    // Both waits have already begun, so a wait must follow later changes of scale. At scale 0 game
    // time stands still while real time goes on.
    engine::Time::SetTimeScale(0);
    app.Advance(1.1f);
    EXPECT_EQ(w->game, 0);
    EXPECT_EQ(w->real, 1);
    engine::Time::SetTimeScale(1);
    app.Advance(1.1f);
    EXPECT_EQ(w->game, 1);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameAndAnExceptionEndsOnlyThatRoutine) {
    struct Poller : engine::Component {
        bool open = false;
        int passed = 0;
        engine::Routine Gate() {
            // The lambda reads the component through its captured pointer, so the wait must not
            // outlast the component.
            co_await engine::WaitUntil([this] { return open; });
            ++passed;
        }
        engine::Routine Faulty() {
            co_await engine::NextFrame();
            throw std::runtime_error("bad table");
        }
    };
    testing_support::LogCapture cap;
    auto* p = SceneObject::Create("P")->AddComponent<Poller>();
    p->StartRoutine(p->Gate());
    p->StartRoutine(p->Faulty());
    // About six frames: enough for Faulty to resume and throw, while Gate finds its condition
    // false each time.
    app.Advance(0.1f);
    EXPECT_EQ(p->passed, 0);
    EXPECT_EQ(cap.Count("Routine ended by an exception: bad table"), 1);
    EXPECT_EQ(Running(), 1u);
    p->open = true;
    app.Frame();
    EXPECT_EQ(p->passed, 1);
    EXPECT_EQ(Running(), 0u);
}

}  // namespace
