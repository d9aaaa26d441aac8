/*
 * Queues file contents by name and writes them through DataFolder::WriteFileAtomic, keeping failed
 * ones for later tries. Save adds a job; the worker thread takes it in Thread mode, Pump in
 * Synchronous mode, and Flush on the calling thread in either. They all go through Attempt, which
 * releases the lock while the disk is busy, then counts a success or puts the job back with a
 * longer wait. One mutex guards the shared State, and the helpers that take a State expect it to
 * be held.
 */
#include "engine/services/files/FileWriter.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/files/StorageFault.h"

namespace engine {
namespace {

// In seconds. The wait doubles with each failure of a job up to the limit: 0.25, 0.5, 1, 2, 4, 8,
// 16, 30.
constexpr double kFirstRetry = 0.25;
constexpr double kLongestRetry = 30.0;

// The name identifies the file for replacing, finding and discarding. The bytes are shared and
// constant, so copying a job, as for State::inFlight, does not copy the content.
struct Job {
    std::string name;
    std::filesystem::path path;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    double retryAt = 0;   // clock time before which it is not tried again
    double backoff = 0;   // the wait after the next failure; 0 before any failure
    bool failed = false;  // its last attempt failed
};

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

constexpr FileWriter::Mode kDefaultMode =
#ifdef TESSARO_NO_THREADS
    FileWriter::Mode::Synchronous;
#else
    FileWriter::Mode::Thread;
#endif

// The queue holds at most one job per name: Save erases an older one, and Attempt puts a failed
// one back only if no newer one waits.
struct State {
    std::mutex mutex;
    std::condition_variable work;  // the thread waits here for jobs
    std::condition_variable done;  // Flush and Discard wait here for the job in flight
    std::deque<Job> jobs;
    std::optional<Job> inFlight;
    FileWriter::Mode mode = kDefaultMode;
    std::thread thread;
    bool stop = false;
    // Stops the thread and Pump from taking jobs; Flush writes regardless.
    bool held = false;
    // Keeps the thread and Pump away from the queue while FlushLocked works through it.
    bool flushing = false;
    bool failing = false;  // reported as failing, not yet as working again
    StorageProblem problem = StorageProblem::None;  // of the last failed attempt
    std::uint64_t written = 0;
    std::uint64_t failedAttempts = 0;
    std::function<double()> clock = SteadySeconds;
    std::function<void(bool)> listener;
};

State& S() {
    static State* s = [] {
        // Never deleted, so a thread still running at exit does not lose its mutex and queue.
        auto* made = new State;
        Engine::AddResetHook([] { FileWriter::Reset(); });
        return made;
    }();
    return *s;
}

double Now(State& s) {
    return s.clock ? s.clock() : SteadySeconds();
}

void Report(State& s, bool failing, const std::string& line) {
    if (failing)
        Log::Error(line);
    else
        Log::Info(line);
    if (auto listener = s.listener)
        MainThread::Post([listener, failing] { listener(failing); });
}

// Writes the job (lock released meanwhile) and files the outcome. Called with the lock held.
void Attempt(State& s, std::unique_lock<std::mutex>& lock, Job job) {
    // Lets Pending find the content while the job is out of the queue and the lock is released.
    s.inFlight = job;
    lock.unlock();
    std::string error;
    int errorNumber = 0;
    bool ok = DataFolder::WriteFileAtomic(job.path, *job.bytes, &error, &errorNumber);
    lock.lock();
    s.inFlight.reset();
    if (ok) {
        ++s.written;
        // With two files failing, the first success reports nothing while the other still waits in
        // the queue as failed.
        bool anyFailed =
            std::any_of(s.jobs.begin(), s.jobs.end(), [](const Job& j) { return j.failed; });
        if (s.failing && !anyFailed) {
            s.failing = false;
            Report(s, false, fmt::format("data folder: saving works again ({} written)", job.name));
        }
    } else {
        ++s.failedAttempts;
        s.problem = StorageFault::FromErrno(errorNumber);
        if (s.problem == StorageProblem::None)
            s.problem = StorageProblem::Other;
        const std::string name = job.name;
        // A save of the same name made during the write has newer content; putting this one back
        // would leave two jobs for the name.
        bool newer = std::any_of(s.jobs.begin(), s.jobs.end(),
                                 [&](const Job& j) { return j.name == name; });
        if (!newer) {
            // Keep it where it stood: older than anything saved after it.
            job.failed = true;
            job.backoff = job.backoff > 0 ? std::min(job.backoff * 2, kLongestRetry) : kFirstRetry;
            job.retryAt = Now(s) + job.backoff;
            s.jobs.push_front(std::move(job));
        }
        if (!s.failing) {
            s.failing = true;
            Report(s, true,
                   fmt::format("data folder: saving {} failed ({}); it is kept and tried again, "
                               "and further failures are not logged",
                               name, error));
        }
    }
    s.done.notify_all();
}

// The first job that may be tried at `now`, or the end.
std::deque<Job>::iterator NextDue(State& s, double now) {
    // The search starts at the front, so older jobs go first, yet one waiting for its retry does
    // not block those behind it.
    return std::find_if(s.jobs.begin(), s.jobs.end(),
                        [&](const Job& j) { return j.retryAt <= now; });
}

// Writes one due job per turn until stop is set. After each wait the loop checks everything again,
// so a spurious wake does no harm.
void ThreadMain() {
    State& s = S();
    std::unique_lock lock(s.mutex);
    while (!s.stop) {
        if (s.held || s.flushing || s.jobs.empty()) {
            s.work.wait(lock);
            continue;
        }
        double now = Now(s);
        auto it = NextDue(s, now);
        if (it == s.jobs.end()) {
            double next = std::numeric_limits<double>::infinity();
            for (const Job& j : s.jobs)
                next = std::min(next, j.retryAt);
            // Sleeps until the earliest retry: with retryAt 10.5 and now 10.0 that is 0.5 seconds,
            // unless a save wakes it sooner.
            s.work.wait_for(lock, std::chrono::duration<double>(std::max(0.001, next - now)));
            continue;
        }
        // Taken out before Attempt, which releases the lock; the iterator might not survive a Save
        // made meanwhile.
        Job job = std::move(*it);
        s.jobs.erase(it);
        Attempt(s, lock, std::move(job));
    }
}

// Starts the thread only when it is first needed; joinable tells that there is one already.
void StartThreadLocked(State& s) {
    if (s.mode == FileWriter::Mode::Thread && !s.thread.joinable()) {
        s.stop = false;
        s.thread = std::thread(ThreadMain);
    }
}

void WaitForInFlight(State& s, std::unique_lock<std::mutex>& lock) {
    s.done.wait(lock, [&] { return !s.inFlight; });
}

// Writes every waiting job once on the calling thread. Lock held.
bool FlushLocked(State& s, std::unique_lock<std::mutex>& lock) {
    s.flushing = true;
    WaitForInFlight(s, lock);
    std::deque<Job> round;
    // Swapping the queue out gives each job at most one try, whatever its retryAt; a failed one
    // lands in s.jobs, not in this round, so the loop ends.
    round.swap(s.jobs);
    while (!round.empty()) {
        Job job = std::move(round.front());
        round.pop_front();
        // a save made meanwhile supersedes this one
        if (std::any_of(s.jobs.begin(), s.jobs.end(), [&](const Job& j) { return j.name == job.name; }))
            continue;
        Attempt(s, lock, std::move(job));
    }
    s.flushing = false;
    s.work.notify_all();
    // False also when a save came in during the flush and is still waiting.
    return s.jobs.empty();
}

}  // namespace

void FileWriter::SetMode(Mode mode) {
    Flush();
    State& s = S();
    std::thread old;
    {
        std::lock_guard lock(s.mutex);
        if (s.mode == mode)
            return;
        s.mode = mode;
        s.stop = true;
        // Moving the thread out lets it be joined without the lock, which it needs to see stop and
        // leave.
        old = std::move(s.thread);
    }
    s.work.notify_all();
    if (old.joinable())
        old.join();
    std::lock_guard lock(s.mutex);
    // StartThreadLocked does nothing in Synchronous mode, where the jobs wait for Pump or Flush.
    if (!s.jobs.empty())
        StartThreadLocked(s);  // what could not be written goes on being retried
}

FileWriter::Mode FileWriter::GetMode() {
    std::lock_guard lock(S().mutex);
    return S().mode;
}

void FileWriter::Save(std::string name, std::filesystem::path path,
                      std::vector<std::uint8_t> bytes) {
    State& s = S();
    std::unique_lock lock(s.mutex);
    // the newest content replaces a waiting one, and takes its place at the end
    std::erase_if(s.jobs, [&](const Job& j) { return j.name == name; });
    // With retryAt 0 and no backoff, fresh content does not inherit the wait of a failing job it
    // replaced.
    Job job;
    job.name = std::move(name);
    job.path = std::move(path);
    job.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    s.jobs.push_back(std::move(job));
    if (s.mode == Mode::Thread) {
        StartThreadLocked(s);
        s.work.notify_all();
        return;
    }
    // Pump locks the same mutex, which is not recursive.
    lock.unlock();
    Pump();
}

std::optional<std::vector<std::uint8_t>> FileWriter::Pending(std::string_view name) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // A waiting job is newer than one of the same name in flight, so the queue is searched first.
    for (auto it = s.jobs.rbegin(); it != s.jobs.rend(); ++it)
        if (it->name == name)
            return *it->bytes;
    if (s.inFlight && s.inFlight->name == name)
        return *s.inFlight->bytes;
    return std::nullopt;
}

void FileWriter::Discard(std::string_view name) {
    State& s = S();
    std::unique_lock lock(s.mutex);
    std::erase_if(s.jobs, [&](const Job& j) { return j.name == name; });
    // Writes of other names are not waited for. DataFolder::Remove needs this wait so that its
    // deletion comes after the rename, not before.
    s.done.wait(lock, [&] { return !s.inFlight || s.inFlight->name != name; });
}

bool FileWriter::Flush() {
    State& s = S();
    std::unique_lock lock(s.mutex);
    if (s.jobs.empty() && !s.inFlight)
        return true;
    return FlushLocked(s, lock);
}

// Tries due jobs on the calling thread, in Synchronous mode only; a job not yet due stays for a
// later call.
void FileWriter::Pump() {
    State& s = S();
    std::unique_lock lock(s.mutex);
    if (s.mode != Mode::Synchronous || s.held || s.flushing)
        return;
    // each job at most once per pump: a failed one goes back with a later retry time
    for (std::size_t tries = s.jobs.size(); tries > 0; --tries) {
        auto it = NextDue(s, Now(s));
        if (it == s.jobs.end())
            break;
        Job job = std::move(*it);
        s.jobs.erase(it);
        Attempt(s, lock, std::move(job));
    }
}

void FileWriter::SetFailureListener(std::function<void(bool)> listener) {
    std::lock_guard lock(S().mutex);
    S().listener = std::move(listener);
}

StorageProblem FileWriter::Problem() {
    std::lock_guard lock(S().mutex);
    const bool failing =
        std::any_of(S().jobs.begin(), S().jobs.end(), [](const Job& j) { return j.failed; });
    // The stored problem outlives a later success, so it counts only while a failed job is
    // waiting.
    return failing ? S().problem : StorageProblem::None;
}

// Asks the queue and not State::failing, which records what was last reported.
bool FileWriter::Failing() {
    std::lock_guard lock(S().mutex);
    return std::any_of(S().jobs.begin(), S().jobs.end(), [](const Job& j) { return j.failed; });
}

std::size_t FileWriter::WaitingCount() {
    std::lock_guard lock(S().mutex);
    return S().jobs.size() + (S().inFlight ? 1 : 0);
}

std::uint64_t FileWriter::WrittenCount() {
    std::lock_guard lock(S().mutex);
    return S().written;
}

std::uint64_t FileWriter::FailedAttempts() {
    std::lock_guard lock(S().mutex);
    return S().failedAttempts;
}

// An empty function brings the steady clock back. Retry times already stored are not converted.
void FileWriter::SetClock(std::function<double()> clock) {
    std::lock_guard lock(S().mutex);
    S().clock = clock ? std::move(clock) : std::function<double()>(SteadySeconds);
}

void FileWriter::Hold(bool hold) {
    {
        std::lock_guard lock(S().mutex);
        S().held = hold;
    }
    S().work.notify_all();
    if (!hold)
        Pump();
}

// Gives the waiting jobs a last try, drops what could not be written, and returns the counters,
// clock and mode to their start values. The listener stays.
void FileWriter::Reset() {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.held = false;
    }
    Flush();
    std::thread old;
    {
        std::lock_guard lock(s.mutex);
        s.jobs.clear();
        s.stop = true;
        old = std::move(s.thread);
        s.failing = false;
        s.problem = StorageProblem::None;
        s.written = 0;
        s.failedAttempts = 0;
        s.clock = SteadySeconds;
        s.mode = kDefaultMode;
    }
    s.work.notify_all();
    if (old.joinable())
        old.join();
}

}  // namespace engine
