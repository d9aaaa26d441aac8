#pragma once
// Why a write to the data folder failed, told apart so that the player can be told what to do
// (free space, or make the folder writable), and a switch that makes every write fail for one
// of these reasons, so tests can drive a full disk or a read-only folder without one.

#include <string_view>

namespace engine {

enum class StorageProblem {
    None,
    ReadOnly,  // the folder or the file system refuses writes (EROFS, EACCES, EPERM)
    Full,      // no space left (ENOSPC, EDQUOT)
    Other,     // any other input/output error
};

const char* ToString(StorageProblem problem);

class StorageFault {
public:
    // The problem of an errno value from a failed write (None for 0).
    static StorageProblem FromErrno(int error);
    // The errno value a write fails with while `problem` is injected (0 for None).
    static int ErrnoOf(StorageProblem problem);

    // Tests: every write to the data folder (data files and the settings store) fails as it
    // would for `problem` until Inject(None). Reads go on working. Any thread may ask.
    static void Inject(StorageProblem problem);
    static StorageProblem Injected();
};

}  // namespace engine
