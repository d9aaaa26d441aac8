// GlobalStatus::Init, the start-up sequence. It lives with the shell because it starts
// managers of every layer (content, data, economy, analytics).

#include "engine/core/Log.h"
#include "game/content/GameRes.h"
#include "game/content/NumericManager.h"
#include "game/economy/AdManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/shell/AnalyticsManager.h"

namespace Tessaro {

void GlobalStatus::Init() {
    if (m_inited)
        return;
    // A manager set up by a step may ask for the status again; the sequence runs once.
    static bool running = false;
    if (running)
        return;
    running = true;
    if (LocalSettings* settings = LocalSettings::Instance())
        settings->Load();
    GameRes::Init();
    if (NumericManager* tables = NumericManager::Instance())
        tables->Load();
    if (DataManager* data = DataManager::Instance())
        data->Load();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        LocalSettings* settings = LocalSettings::Instance();
        analytics->StartUp(settings ? settings->TicketId() : std::string());
    }
    if (AdManager* ads = AdManager::Instance())
        ads->EnableAd(true);
    // the background music plays on every screen while the Music option is on
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayBgm();
    m_inited = true;
    running = false;
}

}  // namespace Tessaro
