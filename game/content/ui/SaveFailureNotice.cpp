/*
 * Shows the player one message box when a save fails. Install points both storage listeners at
 * OnWriterReport, which picks the text through TipsKey and then sets a process-wide flag that
 * silences later reports.
 */
#include "game/content/ui/SaveFailureNotice.h"

#include "engine/core/Log.h"
#include "engine/services/files/FileWriter.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "game/content/LocManager.h"
#include "game/content/enLanguage.h"
#include "game/foundation/ui/MessageBox.h"

namespace Tessaro {
namespace {

bool& ShownFlag() {
    static bool shown = false;
    return shown;
}

}  // namespace

void SaveFailureNotice::Install() {
    engine::FileWriter::SetFailureListener(&SaveFailureNotice::OnWriterReport);
    engine::PlayerPrefs::SetFailureListener(&SaveFailureNotice::OnWriterReport);
}

int SaveFailureNotice::TipsKey() {
    engine::StorageProblem problem = engine::FileWriter::Problem();
    if (problem == engine::StorageProblem::None || problem == engine::StorageProblem::Other) {
        // The settings store is asked only when the writer names no specific cause. Writer Other
        // with store Full gives Full; writer Full with store ReadOnly stays Full.
        if (engine::StorageProblem p = engine::PlayerPrefs::Problem(); p != engine::StorageProblem::None)
            problem = p;
    }
    switch (problem) {
        case engine::StorageProblem::Full:
            return KEY_SAVE_FAILED_FULL_TIPS;
        case engine::StorageProblem::ReadOnly:
            return KEY_SAVE_FAILED_READONLY_TIPS;
        default:
            return KEY_SAVE_FAILED_TIPS;
    }
}

void SaveFailureNotice::OnWriterReport(bool failing) {
    if (!failing || ShownFlag())
        return;
    // The flag is set only after the box was really shown, so a failure reported too early for a
    // box is tried again at the next report.
    if (MessageBox::Show(LocManager::T(KEY_SAVE_FAILED), LocManager::T(TipsKey())))
        ShownFlag() = true;
    else
        engine::Log::Warning("SaveFailureNotice: the message box cannot be shown");
}

bool SaveFailureNotice::Shown() {
    return ShownFlag();
}

void SaveFailureNotice::ResetForTests() {
    ShownFlag() = false;
}

}  // namespace Tessaro
