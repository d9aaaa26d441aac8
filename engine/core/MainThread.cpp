/*
 * Carries work from any thread to the one that calls Drain. A single mutex guards both the queue
 * and the wake hook, and it is never held while posted work or the hook runs, so either may call
 * Post again.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
    std::function<void()> wake;
};

Queue& Q() {
    static Queue q;
    return q;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
    if (!work)
        return;
    std::function<void()> wake;
    {
        std::lock_guard lock(Q().mutex);
        Q().items.push_back(std::move(work));
        wake = Q().wake;
    }
    // Comes after the push, so a loop woken by the hook finds the work queued.
    if (wake)
        wake();
}

bool MainThread::HasPending() {
    std::lock_guard lock(Q().mutex);
    return !Q().items.empty();
}

void MainThread::SetWakeHook(std::function<void()> hook) {
    std::lock_guard lock(Q().mutex);
    Q().wake = std::move(hook);
}

void MainThread::Drain() {
    std::vector<std::function<void()>> items;
    {
        std::lock_guard lock(Q().mutex);
        // Swapping empties the shared queue, so work posted by these items waits for the next
        // Drain.
        items.swap(Q().items);
    }
    for (auto& w : items)
        w();
}

void MainThread::Clear() {
    std::lock_guard lock(Q().mutex);
    Q().items.clear();
}

}  // namespace engine
