/*
 * Maps errno values to the few storage problems the game tells apart and back again, and holds one
 * process-wide injected problem that writers ask for before they write.
 */
#include "engine/services/files/StorageFault.h"

#include <atomic>
#include <cerrno>

namespace engine {
namespace {
// Atomic because any thread may ask; relaxed order is enough, since no other data is published
// with it.
std::atomic<StorageProblem> g_injected{StorageProblem::None};
}  // namespace

const char* ToString(StorageProblem problem) {
    switch (problem) {
        case StorageProblem::None:
            return "none";
        case StorageProblem::ReadOnly:
            return "read-only";
        case StorageProblem::Full:
            return "full";
        case StorageProblem::Other:
            return "input/output error";
    }
    return "unknown";
}

StorageProblem StorageFault::FromErrno(int error) {
    switch (error) {
        case 0:
            return StorageProblem::None;
        case EROFS:
        case EACCES:
        case EPERM:
            return StorageProblem::ReadOnly;
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return StorageProblem::Full;
        default:
            return StorageProblem::Other;
    }
}

// Not the exact inverse of FromErrno: EACCES becomes ReadOnly and comes back as EROFS. The other
// way round holds, though: FromErrno(ErrnoOf(p)) gives p again.
int StorageFault::ErrnoOf(StorageProblem problem) {
    switch (problem) {
        case StorageProblem::None:
            return 0;
        case StorageProblem::ReadOnly:
            return EROFS;
        case StorageProblem::Full:
            return ENOSPC;
        case StorageProblem::Other:
            return EIO;
    }
    return EIO;
}

void StorageFault::Inject(StorageProblem problem) {
    g_injected.store(problem, std::memory_order_relaxed);
}

StorageProblem StorageFault::Injected() {
    return g_injected.load(std::memory_order_relaxed);
}

}  // namespace engine
