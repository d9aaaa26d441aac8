#pragma once
// Tells the player, once per run of the game, that the player's data cannot be written: the
// data folder's writer reports its first failure here (on the main thread) and keeps trying on
// its own, so the message only asks the player to free some space.

namespace Tessaro {

class SaveFailureNotice {
public:
    // Makes the writer report to this notice (idempotent).
    static void Install();
    // The writer's report: failing, or working again.
    static void OnWriterReport(bool failing);
    // Whether the message was shown in this run (tests).
    static bool Shown();
    static void ResetForTests();
};

}  // namespace Tessaro
