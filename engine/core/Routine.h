#pragma once
// Resumable routines: C++20 coroutines driven by the frame loop.
//
//   engine::Routine Blink() {
//       for (;;) { Toggle(); co_await engine::WaitSeconds(0.5f); }
//   }
//   StartRoutine(Blink());   // inside a component
//
// A routine runs at once up to its first wait; afterwards it is resumed in the routine phase
// of the frame in which its wait is over. Awaiting another Routine runs it to its end first.
// The owning component stops it (StopRoutine, StopAllRoutines), and it is stopped when the
// component is destroyed or its scene object becomes inactive. A stopped routine is destroyed
// while it waits: its locals are released and it never resumes.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, GameSeconds, RealSeconds, Frame, Until };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeAt = 0;              // game or real time, by `wait`
        std::uint64_t frameOfWait = 0;  // NextFrame: the frame in which the wait began
        std::function<bool()> until;
        Handle pendingChild;  // set when the routine awaits another routine
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the coroutine frame (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

    // `co_await Child();` inside another routine.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) noexcept { parent.promise().pendingChild = child; }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
double RoutineGameTime();
double RoutineRealTime();
std::uint64_t RoutineFrame();
}  // namespace detail

// Waits the given seconds of game time (scaled by Time::timeScale).
struct WaitSeconds {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::WaitKind::GameSeconds;
        h.promise().wakeAt = detail::RoutineGameTime() + seconds;
    }
    void await_resume() const noexcept {}
};

// Waits the given seconds of unscaled time.
struct WaitRealtime {
    explicit WaitRealtime(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::WaitKind::RealSeconds;
        h.promise().wakeAt = detail::RoutineRealTime() + seconds;
    }
    void await_resume() const noexcept {}
};

// Waits until the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::WaitKind::Frame;
        h.promise().frameOfWait = detail::RoutineFrame();
    }
    void await_resume() const noexcept {}
};

// Waits until the predicate holds (checked once per frame).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = Routine::WaitKind::Until;
        h.promise().until = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

// Identifies one started routine; empty when starting failed.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
