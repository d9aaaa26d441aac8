/*
 * Runs the advertisement network: starts the SDK, keeps an interstitial and a rewarded video
 * loading, shows one on request and reports the outcome as global events. EnableAd or Initlize
 * begins the start, and OnSdkInitialized completes it when the SDK answers; until then PrepareAd
 * and the privacy setters do not reach the network. SDK callbacks are filtered by unit id and
 * raise the manager's own signals, whose Handle methods log and notify. A failure or a closing
 * requests the next load. mInited means the start was requested, mMaxInited that the SDK has
 * answered.
 */
#include "game/economy/AdManager.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/economy/AdBuildConfig.h"
#include "game/economy/EventArgs_AdInfo.h"
#include "game/foundation/core/GlobalEventManager.h"
#include "game/foundation/settings/PlayerPrefsExtend.h"
#include "game/foundation/settings/RandomIdentifier.h"

namespace Tessaro {

using engine::AdNetwork;

namespace {

std::string ProcessIdentifier() {
    // Made once and kept for the whole process; if the first attempt gives none, the empty string
    // is kept too.
    static const std::string id = RandomIdentifier::New().value_or("");
    return id;
}

}  // namespace

AdManager::AdManager()
    : adRewardUnitId(AdBuildConfig::RewardUnitId()),
      adInterstitialUnitId(AdBuildConfig::InterstitialUnitId()) {
    // The log and the consent flag are static and outlive a manager, so an engine reset has to
    // clear them. The once flag keeps a second manager from adding the hook again.
    static std::once_flag once;
    std::call_once(once, [] {
        engine::Engine::AddResetHook([] {
            m_logs.clear();
            ConsentRulesApply.reset();
        });
    });
}

// Doubles the wait with each failure in a row, up to a limit: 1 failure gives 2 seconds, 3 give 8,
// and 6 or more give 64. The clamp also keeps the shift in range.
float AdManager::RetryDelay(int failures) {
    int exponent = std::clamp(failures, 0, 6);
    return static_cast<float>(1 << exponent);
}

double AdManager::WallSeconds() {
    using namespace std::chrono;
    return duration<double>(engine::Time::Now().time_since_epoch()).count();
}

void AdManager::AddLog(const std::string& text) {
    engine::Log::Info(text);
    // Makes room before adding, so the list never holds more than kMaxLogs lines and the oldest go
    // first.
    while (m_logs.size() > kMaxLogs - 1)
        m_logs.pop_front();
    m_logs.push_back(text);
}

std::vector<std::string> AdManager::GetLogs() {
    return {m_logs.begin(), m_logs.end()};
}

// --- enabling and initialisation

void AdManager::EnableAd(bool onoff) {
    if (onoff == mEnabled)
        return;
    mEnabled = onoff;
    if (!onoff)
        return;  // loaded advertisements stay loaded; IsReady answers false
    // Enabling again after the start only requests loads; the first enabling does the whole start.
    if (mInited) {
        PrepareAd(ANY);
    } else {
        Initlize();
    }
}

void AdManager::Initlize() {
    if (mInited)
        return;
    AddLog("Initializing AdManager ...");
    // The listeners are in place before the SDK starts, and the check on mInited keeps a second
    // call from adding them again.
    OnAdLoaded.AddListener(this, &AdManager::HandleAdLoaded);
    OnAdFailLoad.AddListener(this, &AdManager::HandleAdFailLoad);
    OnAdOpened.AddListener(this, &AdManager::HandleAdOpened);
    OnAdImpression.AddListener(this, &AdManager::HandleAdImpression);
    OnAdWatched.AddListener(this, &AdManager::HandleAdWatched);
    OnAdClicked.AddListener(this, &AdManager::HandleAdClicked);
    OnAdClosed.AddListener(this, &AdManager::HandleAdClosed);
    InitMaxSdk();
    mEnabled = true;
    mInited = true;
    PrepareAd(ANY);  // nothing yet: the SDK answers later
}

void AdManager::InitMaxSdk() {
    // Added before InitializeSdk, so an answer given during that call is heard too. The token goes
    // to m_unsubscribe because the callback holds this and must be removed before the manager is
    // gone.
    int token = AdNetwork::OnSdkInitializedEvent.Add(
        [this](engine::AdSdkConfiguration config) { OnSdkInitialized(config); });
    m_unsubscribe.push_back([token] { AdNetwork::OnSdkInitializedEvent.Remove(token); });
    AddLog("Ad manager: initializing the ad SDK");
    AdNetwork::SetSdkKey(AdBuildConfig::SdkKey());
    // Uses the DeviceIdentifier hook when one is set, otherwise the identifier of this process.
    AdNetwork::SetUserId(DeviceIdentifier ? DeviceIdentifier() : ProcessIdentifier());
    mMaxInited = false;
    AdNetwork::InitializeSdk();
}

void AdManager::OnSdkInitialized(const engine::AdSdkConfiguration& config) {
    if (mMaxInited)
        return;  // the notice comes once; a repeat is ignored
    // State 1 means the consent rules apply and 2 that they do not; any other state leaves the
    // earlier answer untouched. The result goes to the SetShowGDPRTip hook if there is one, else
    // it is kept in ConsentRulesApply.
    if (config.consentDialogState == 1 || config.consentDialogState == 2) {
        bool applies = config.consentDialogState == 1;
        if (SetShowGDPRTip) {
            SetShowGDPRTip(applies);
        } else {
            ConsentRulesApply = applies;
        }
    }
    RegisterSdkCallbacks();
    // Must be set before the privacy setters and PrepareAd below, which do nothing while it is
    // false.
    mMaxInited = true;
    AddLog("Ad manager: ad SDK initialized");
    // Runs until the stored key holds "true", which the block itself writes, so these starting
    // values are sent once and not at each start.
    if (PlayerPrefsExtend::GetValue<std::string>(kGdprTipKey) != "true") {
        SetHasUserConsent(true);
        SetIsAgeRestrictedUser(true);
        SetPersonalInformation(true);
        PlayerPrefsExtend::Save(kGdprTipKey, std::string("true"));
    }
    // An answer given before the SDK was ready is applied after the starting values, so that it
    // replaces them, and before PrepareAd, so that the first loads are requested with it in force.
    if (m_pendingAnswer) {
        const PrivacyAnswer answer = *m_pendingAnswer;
        m_pendingAnswer.reset();
        SetPrivacyAnswer(answer.consent, answer.ageRestricted, answer.doNotSell);
    }
    PrepareAd(ANY);
}

// ANY doubles as the answer for a unit that is neither of the two; callers test for it before
// acting.
AdManager::AdType AdManager::TypeOfUnit(const std::string& unitId) const {
    if (unitId == adInterstitialUnitId)
        return INTERSTITIAL;
    if (unitId == adRewardUnitId)
        return REWARDVIDEO;
    return ANY;
}

void AdManager::RegisterSdkCallbacks() {
    // Stores the undo step of each subscription. The signal is captured by reference, which works
    // because the signals belong to AdNetwork's static objects and not to a local.
    auto keep = [this](auto& signal, int token) {
        m_unsubscribe.push_back([&signal, token] { signal.Remove(token); });
    };
    // Callbacks of units that are not ours are dropped (TypeOfUnit gives ANY).
    auto loaded = [this](const std::string& unit, const engine::AdInfo&) {
        // A successful load resets the retry count of its own format, so the next failure waits 2
        // seconds again.
        AdType type = TypeOfUnit(unit);
        if (type == ANY)
            return;
        (type == INTERSTITIAL ? initializedRetryAttempt : rewardedRetryAttempt) = 0;
        OnAdLoaded.Invoke(type);
    };
    // Serves failed loads and failed displays alike: both count as a failure, schedule a new load
    // and raise OnAdFailLoad.
    auto failed = [this](const std::string& unit) {
        AdType type = TypeOfUnit(unit);
        if (type == ANY)
            return;
        // Each format counts its own failures, so trouble with one does not lengthen the wait of
        // the other. The count goes up before the delay is taken, hence 2 seconds and not 1 after
        // the first failure.
        int& attempts = type == INTERSTITIAL ? initializedRetryAttempt : rewardedRetryAttempt;
        ++attempts;
        float delay = RetryDelay(attempts);
        if (type == INTERSTITIAL) {
            Invoke(&AdManager::LoadInterstitial, delay);
        } else {
            Invoke(&AdManager::LoadRewardedAd, delay);
        }
        OnAdFailLoad.Invoke(type);
    };
    auto displayed = [this](const std::string& unit, const engine::AdInfo&) {
        if (AdType type = TypeOfUnit(unit); type != ANY)
            OnAdOpened.Invoke(type);
    };
    auto clicked = [this](const std::string& unit, const engine::AdInfo& info) {
        if (AdType type = TypeOfUnit(unit); type != ANY) {
            // Remembered until the advertisement closes; HandleAdClosed then schedules the move to
            // that scene. A creative without a scene stores an empty name, which cancels the move.
            m_advertisedScene = SceneOfCreative(info.creativeId);
            OnAdClicked.Invoke(type);
        }
    };
    auto hidden = [this](const std::string& unit, const engine::AdInfo&) {
        AdType type = TypeOfUnit(unit);
        if (type == ANY)
            return;
        // The closing is reported before the next load is requested, so listeners hear the outcome
        // first.
        OnAdClosed.Invoke(type);
        if (type == INTERSTITIAL) {
            LoadInterstitial();
        } else {
            LoadRewardedAd();
        }
    };
    // Both formats share these callbacks. The cast gives the two list elements one pointer type,
    // without which the loop's list has no single type.
    for (engine::AdNetwork::FormatCallbacks* c :
         {&AdNetwork::Interstitial,
          static_cast<engine::AdNetwork::FormatCallbacks*>(&AdNetwork::Rewarded)}) {
        keep(c->OnAdLoadedEvent, c->OnAdLoadedEvent.Add(loaded));
        keep(c->OnAdLoadFailedEvent,
             c->OnAdLoadFailedEvent.Add(
                 [failed](const std::string& u, const engine::AdErrorInfo&) { failed(u); }));
        keep(c->OnAdDisplayedEvent, c->OnAdDisplayedEvent.Add(displayed));
        keep(c->OnAdClickedEvent, c->OnAdClickedEvent.Add(clicked));
        keep(c->OnAdHiddenEvent, c->OnAdHiddenEvent.Add(hidden));
        keep(
            c->OnAdDisplayFailedEvent,
            c->OnAdDisplayFailedEvent.Add([failed](const std::string& u, const engine::AdErrorInfo&,
                                                   const engine::AdInfo&) { failed(u); }));
    }
    // Only the rewarded format has this event, so it stands outside the loop.
    keep(AdNetwork::Rewarded.OnAdReceivedRewardEvent,
         AdNetwork::Rewarded.OnAdReceivedRewardEvent.Add(
             [this](const std::string& unit, const engine::AdReward&, const engine::AdInfo&) {
                 if (TypeOfUnit(unit) == REWARDVIDEO)
                     OnAdWatched.Invoke(REWARDVIDEO);
             }));
}

void AdManager::UnregisterSdkCallbacks() {
    for (auto& undo : m_unsubscribe)
        undo();
    // Emptied so that a second call does not remove the same tokens twice.
    m_unsubscribe.clear();
}

void AdManager::OnDestroy() {
    // The SDK callbacks capture this, so they are removed before the base class finishes the
    // teardown.
    UnregisterSdkCallbacks();
    QelSingleton<AdManager>::OnDestroy();
}

// --- loading and showing

void AdManager::PrepareAd(AdType type) {
    // Requests made before the SDK has answered are dropped, not queued; OnSdkInitialized asks for
    // both formats itself.
    if (!mMaxInited)
        return;
    if (type == ANY || type == INTERSTITIAL)
        LoadInterstitial();
    if (type == ANY || type == REWARDVIDEO)
        LoadRewardedAd();
}

void AdManager::LoadInterstitial() {
    AddLog("Ad manager: LoadInterstitial");
    AdNetwork::LoadInterstitial(adInterstitialUnitId);
}

void AdManager::LoadRewardedAd() {
    AddLog("Ad manager: LoadRewardedAd");
    AdNetwork::LoadRewardedAd(adRewardUnitId);
}

bool AdManager::IsReady(AdType type) const {
    // Switching advertisements off hides loaded ones here without unloading them, so they can be
    // shown again once enabled.
    if (!mInited || !mEnabled)
        return false;
    switch (type) {
        case ANY:
            return AdNetwork::IsInterstitialReady(adInterstitialUnitId) ||
                   AdNetwork::IsRewardedAdReady(adRewardUnitId);
        case INTERSTITIAL:
            return AdNetwork::IsInterstitialReady(adInterstitialUnitId);
        case REWARDVIDEO:
            return AdNetwork::IsRewardedAdReady(adRewardUnitId);
        default:
            return false;  // banners are never loaded
    }
}

bool AdManager::ShowAd(AdType type) {
    if (!mInited)
        return false;
    bool any = type == ANY;
    // The rewarded video goes first; an interstitial is shown only while none is ready.
    if (IsReady(REWARDVIDEO)) {
        // A request for an interstitial is refused while a rewarded video is ready, even if an
        // interstitial is loaded as well; ANY takes the video.
        if (!any && type != REWARDVIDEO)
            return false;
        AdNetwork::ShowRewardedAd(adRewardUnitId);
        return true;
    }
    if (IsReady(INTERSTITIAL) && (any || type == INTERSTITIAL)) {
        AdNetwork::ShowInterstitial(adInterstitialUnitId);
        return true;
    }
    return false;
}

// --- privacy flags

void AdManager::SetHasUserConsent(bool value) {
    // Before the SDK answers the value is dropped, here and in the next two setters;
    // SetPrivacyAnswer is the way to give an answer early.
    if (mMaxInited)
        AdNetwork::SetHasUserConsent(value);
}
void AdManager::SetIsAgeRestrictedUser(bool value) {
    if (mMaxInited)
        AdNetwork::SetIsAgeRestrictedUser(value);
}
void AdManager::SetPersonalInformation(bool value) {
    if (mMaxInited)
        AdNetwork::SetDoNotSell(value);
}
void AdManager::SetPrivacyAnswer(bool consent, bool ageRestricted, bool doNotSell) {
    if (!mMaxInited) {
        // A later early answer replaces the one waiting, so only the last is applied.
        m_pendingAnswer = PrivacyAnswer{consent, ageRestricted, doNotSell};
        return;
    }
    SetHasUserConsent(consent);
    SetIsAgeRestrictedUser(ageRestricted);
    SetPersonalInformation(doNotSell);
}
bool AdManager::GetHasUserConsent() const {
    return AdNetwork::HasUserConsent();
}
bool AdManager::GetIsAgeRestrictedUser() const {
    return AdNetwork::IsAgeRestrictedUser();
}
bool AdManager::GetPersonalInformation() const {
    return AdNetwork::IsDoNotSell();
}

// --- handling steps

void AdManager::Notify(int globalEvent) {
    GlobalEventManager* events = GlobalEventManager::Instance();
    if (!events)
        return;
    // Each step is sent twice with the same argument: first as its own event, then as the general
    // change event, for listeners that only need to know that something moved.
    EventArgs_AdInfo info;
    events->SetEvent(globalEvent, &info);
    events->SetEvent(EVENT_GLOBAL_AD_CHANGED, &info);
}

void AdManager::HandleAdLoaded(AdType type) {
    AddLog(fmt::format("Ad manager: Ad loaded {}", static_cast<int>(type)));
    Notify(EVENT_GLOBAL_AD_LOADED);
}

void AdManager::HandleAdFailLoad(AdType type) {
    AddLog(fmt::format("Ad manager: Ad fail load {}", static_cast<int>(type)));
    Notify(EVENT_GLOBAL_AD_FAILLOAD);
}

void AdManager::HandleAdOpened(AdType) {
    AddLog("Ad manager: opened");
    // Start of the viewing time that HandleAdClosed measures.
    mTimeSeconds = WallSeconds();
    Notify(EVENT_GLOBAL_AD_OPENED);
}

void AdManager::HandleAdImpression(AdType type) {
    AddLog(fmt::format("Ad manager: impression {}", static_cast<int>(type)));
}

void AdManager::HandleAdWatched(AdType) {
    AddLog("Ad manager: Ad watched");
    Notify(EVENT_GLOBAL_AD_WATCHED);
}

void AdManager::HandleAdClicked(AdType) {
    AddLog("Ad manager: Ad clicked");
    Notify(EVENT_GLOBAL_AD_CLICKED);
}

void AdManager::HandleAdClosed(AdType) {
    AddLog("Ad manager: Ad closed");
    // Either format counts as watched when it stayed open longer than kWatchedSeconds; exactly
    // that long still counts as closed.
    bool watched = WallSeconds() - mTimeSeconds > kWatchedSeconds;
    Notify(watched ? EVENT_GLOBAL_AD_WATCHED : EVENT_GLOBAL_AD_CLOSED);
    // The player asked for the advertised game: once the reward has been handled, go there.
    if (!m_advertisedScene.empty())
        Invoke(&AdManager::GoToAdvertisedGame, kGoToGameSeconds);
}

void AdManager::GoToAdvertisedGame() {
    std::string scene;
    // Taking the name out empties the field, so one click leads to at most one scene change and a
    // later closing does not repeat it. Nothing is loaded when that scene is already active.
    scene.swap(m_advertisedScene);
    if (scene.empty() || engine::SceneManager::ActiveSceneName() == scene)
        return;
    AddLog("Ad manager: to the advertised game " + scene);
    engine::SceneManager::LoadScene(scene);
}

void AdManager::SetScreenGame(const std::string& creative) {
    // Hands the creative to the network's settings as the one to leave out; an empty name is
    // passed on as it is.
    engine::AdNetwork::Settings().excludedCreative = creative;
}

std::string AdManager::SceneOfCreative(const std::string& creative) {
    // The match is exact and case-sensitive; any other creative gives an empty name, which the
    // callers take as no scene to go to.
    if (creative == "minesweeper")
        return "Minesweeper";
    if (creative == "sudoku")
        return "Sudoku";
    if (creative == "gomoku")
        return "Gomoku";
    return {};
}

}  // namespace Tessaro
