#include "game/content/LanguageSetting.h"

#include "engine/services/prefs/PlayerPrefs.h"
#include "game/foundation/settings/LocalSettings.h"

namespace Tessaro {

int LanguageSetting::Read() {
    return engine::PlayerPrefs::GetInt(LocalSettings::Key::LanguageType, 0);
}

void LanguageSetting::Write(int id) {
    engine::PlayerPrefs::SetInt(LocalSettings::Key::LanguageType, id);
}

}  // namespace Tessaro
