/*
 * Builds a plain text report of how the game's services stand and puts it in the page's text.
 * OnEnable calls Refresh, which joins the strings from Lines into one block, so the page shows a
 * snapshot that changes only when Refresh runs again. Lines keeps no state of its own: it asks the
 * static settings and whichever managers already exist, and can be called without a page.
 */
#include "game/shell/DebugPage.h"

#include <fmt/format.h>

#include "engine/services/analytics/AnalyticsRecorder.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "game/content/GameRes.h"
#include "game/content/LocManager.h"
#include "game/content/NumericManager.h"
#include "game/economy/AdManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/shell/AppConfigConst.h"
#include "game/shell/FeedbackDialog.h"

namespace Tessaro {

namespace {
const char* YesNo(bool b) { return b ? "yes" : "no"; }
}  // namespace

// Managers are looked up through GetInstanceWithoutCreate or a NotNull test, so that reading the
// report does not start a service and change what it reports.
std::vector<std::string> DebugPage::Lines() {
    std::vector<std::string> out;
    out.push_back(fmt::format("Version {} ({})", AppConfigConst::Version, AppConfigConst::PackageId));
    out.push_back(fmt::format("Start-up done: {}", YesNo(GlobalStatus::m_inited)));
    const auto prefs = engine::PlayerPrefs::Path();
    // An empty path means the preferences have no file behind them.
    out.push_back(fmt::format("Settings store: {}", prefs.empty() ? "in memory" : prefs.string()));
    out.push_back(fmt::format("Data folder: {}", engine::DataFolder::Root().string()));
    // Instance is asked only once NotNull has said yes; otherwise the line is left out.
    if (LocalSettings* s = LocalSettings::NotNull() ? LocalSettings::Instance() : nullptr)
        out.push_back(fmt::format("Installation: {}", s->TicketId()));
    if (LocManager* loc = LocManager::GetInstanceWithoutCreate())
        out.push_back(fmt::format("Languages: {} offered, {} loaded, current {}",
                                  loc->GetAllLanguageList().size(), loc->mLanguageDic.size(),
                                  loc->GetLanguage()));
    else
        out.push_back("Languages: not loaded");
    // There is no else here, so a missing line means no GameRes exists, while "not loaded" means
    // it exists but has not finished.
    if (GameRes* res = GameRes::GetInstanceWithoutCreate())
        out.push_back(fmt::format("Content: {}", res->isInited ? "loaded" : "not loaded"));
    if (NumericManager* n = NumericManager::GetInstanceWithoutCreate())
        out.push_back(fmt::format("Tables: {} opponents, {} catalogues, {} goods", n->mGomokuNpcDict.size(),
                                  n->mSudokuAreaDict.size(), n->mShopGoodsDict.size()));
    if (DataManager* d = DataManager::NotNull() ? DataManager::Instance() : nullptr)
        out.push_back(fmt::format("Player data: {} files written", d->FileWrites()));
    if (AdManager* ads = AdManager::GetInstanceWithoutCreate())
        out.push_back(fmt::format("Advertisements: enabled {}, started {}, network ready {}, "
                                  "interstitial {}, rewarded {}",
                                  YesNo(ads->mEnabled), YesNo(ads->mInited), YesNo(ads->mMaxInited),
                                  YesNo(ads->IsReady(AdManager::INTERSTITIAL)),
                                  YesNo(ads->IsReady(AdManager::REWARDVIDEO))));
    else
        out.push_back("Advertisements: not started");
    // The records are all read just to be counted, so each refresh costs more as they grow.
    out.push_back(fmt::format("Analytics: {} records", engine::AnalyticsRecorder::ReadAll().size()));
    out.push_back(fmt::format("Feedback endpoint: {}", FeedbackDialog::Endpoint()));
    out.push_back("Ad log:");
    for (const std::string& line : AdManager::GetLogs()) out.push_back(line);
    return out;
}

void DebugPage::Refresh() {
    if (!m_text) return;
    std::string all;
    // Every line gets a line break, the last one too.
    for (const std::string& line : Lines()) {
        all += line;
        all += '\n';
    }
    m_text->SetText(all);
}

void DebugPage::OnEnable() {
    // The base page does its own enabling before the text is filled.
    UIPage::OnEnable();
    Refresh();
}

void DebugPage::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<DebugPage>("DebugPage");
    RegisterPageFields(reg);
    reg.Handler("Refresh", &DebugPage::Refresh);
}

}  // namespace Tessaro
