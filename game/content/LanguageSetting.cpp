/*
 * Answers the language choice from a process-wide override when that is above 0, otherwise from
 * the saved preferences.
 */
#include "game/content/LanguageSetting.h"

#include "engine/services/prefs/PlayerPrefs.h"
#include "game/foundation/settings/LocalSettings.h"

namespace Tessaro {

namespace {
int g_runLanguage = 0;
}

int LanguageSetting::Read() {
    if (g_runLanguage > 0)
        return g_runLanguage;
    return engine::PlayerPrefs::GetInt(LocalSettings::Key::LanguageType, 0);
}

void LanguageSetting::SetForThisRun(int id) {
    g_runLanguage = id > 0 ? id : 0;
}

void LanguageSetting::Write(int id) {
    // Cleared first, or Read would keep answering the override and hide the new choice.
    g_runLanguage = 0;
    engine::PlayerPrefs::SetInt(LocalSettings::Key::LanguageType, id);
}

}  // namespace Tessaro
