/*
 * Turns the file writer's failure reports into one localized message box, using a flag that lives
 * as long as the process.
 */
#include "game/content/ui/SaveFailureNotice.h"

#include "engine/core/Log.h"
#include "engine/services/files/FileWriter.h"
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
}

void SaveFailureNotice::OnWriterReport(bool failing) {
    if (!failing || ShownFlag())
        return;
    // The flag is set only when the box was accepted, so after a refusal the next failing report
    // tries again.
    if (MessageBox::Show(LocManager::T(KEY_SAVE_FAILED), LocManager::T(KEY_SAVE_FAILED_TIPS)))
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
