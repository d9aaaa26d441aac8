#pragma once
// Tells the player, once per run of the game, that the player's data cannot be written: the
// data folder's writer and the settings store report their first failure here (on the main
// thread) and keep trying on their own, so the message only says why (no space left, or
// storage that refuses writes) and what the player can do about it.

namespace Tessaro {

class SaveFailureNotice {
public:
    // Makes the writer and the settings store report to this notice (idempotent).
    static void Install();
    // The writer's report: failing, or working again.
    static void OnWriterReport(bool failing);
    // The message's text for what the writer and the store say is wrong.
    static int TipsKey();
    // Whether the message was shown in this run (tests).
    static bool Shown();
    static void ResetForTests();
};

}  // namespace Tessaro
