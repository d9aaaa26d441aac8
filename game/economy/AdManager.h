#pragma once
// The advertisement manager: a process-wide singleton that drives the engine's advertisement
// network. It initialises it, keeps one rewarded video and one interstitial loaded, retries
// failed loads after 2, 4, 8, 16, 32 and then 64 s, shows an advertisement on request and turns
// the network's callbacks into global events (GlobalEventDef 1 to 7). Advertisements are only
// ever shown when ShowAd is called, which only the advertisement dialog does.
//
// Main thread only: the network delivers its callbacks there.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ads/AdNetwork.h"
#include "game/foundation/core/Event.h"
#include "game/foundation/core/QelSingleton.h"

namespace Tessaro {

class AdManager : public QelSingleton<AdManager> {
public:
    enum AdType { ANY = 0, BANNER = 1, INTERSTITIAL = 2, REWARDVIDEO = 3, MAX = 4 };

    // More than this many seconds open (wall clock) and a closed advertisement counts as watched.
    static constexpr double kWatchedSeconds = 20.0;
    // Delay from an advertisement's close to opening the game its play button asked for.
    static constexpr float kGoToGameSeconds = 0.3f;
    // Lines kept by AddLog.
    static constexpr std::size_t kMaxLogs = 21;
    // The settings-store key that records that the consent defaults were given.
    static constexpr const char* kGdprTipKey = "GDPRTip";

    AdManager();

    // Turns advertisements on or off; start-up calls EnableAd(true).
    void EnableAd(bool onoff);
    // Initialised and enabled and an advertisement of the type loaded (ANY: either).
    bool IsReady(AdType type) const;
    // Shows an advertisement (ANY: the rewarded video first); false when none can be shown.
    bool ShowAd(AdType type);
    // Loads the type (ANY: interstitial, then rewarded video); nothing before the SDK is ready.
    void PrepareAd(AdType type);
    void LoadInterstitial();
    void LoadRewardedAd();

    // The three privacy flags; ignored until the SDK is initialised.
    void SetHasUserConsent(bool value);
    void SetIsAgeRestrictedUser(bool value);
    // The SDK's do-not-sell flag.
    void SetPersonalInformation(bool value);
    bool GetHasUserConsent() const;
    bool GetIsAgeRestrictedUser() const;
    bool GetPersonalInformation() const;
    // The player's answer to the consent question: written at once when the SDK is
    // initialised, else kept and written when it is, in place of the first-start defaults (an
    // answer given while the SDK starts is not lost to them).
    void SetPrivacyAnswer(bool consent, bool ageRestricted, bool doNotSell);

    // Writes the line to the log and keeps the newest kMaxLogs lines.
    static void AddLog(const std::string& text);
    static std::vector<std::string> GetLogs();

    // Where the SDK's consent-dialog state goes (true: consent rules apply). The privacy
    // pages own that flag (IsShowGDPRTip); until they hook in, it is kept in ConsentRulesApply.
    static inline std::function<void(bool)> SetShowGDPRTip;
    static inline std::optional<bool> ConsentRulesApply;
    // The user id handed to the SDK: the device's unique identifier. The default is a random
    // identifier made once per process.
    static inline std::function<std::string()> DeviceIdentifier;

    std::string adRewardUnitId;
    std::string adInterstitialUnitId;
    bool mEnabled = false;
    bool mInited = false;
    bool mMaxInited = false;
    // Wall-clock seconds at which the last advertisement opened.
    double mTimeSeconds = 0;
    int initializedRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

    // Internal notifications from the SDK handlers to the handling steps.
    Event<AdType> OnAdLoaded, OnAdFailLoad, OnAdOpened, OnAdImpression, OnAdWatched, OnAdClicked,
        OnAdClosed;

    // The game on screen ("minesweeper", "sudoku", "gomoku"; empty for none): its own house
    // advertisement is not shown there.
    static void SetScreenGame(const std::string& creative);
    // The screen of the game a house advertisement's play button was pressed for, opened once
    // the advertisement has closed (empty: none).
    std::string m_advertisedScene;
    // The screen that shows the game of a creative, or "" for an unknown one.
    static std::string SceneOfCreative(const std::string& creative);

    // Seconds until the next load after the n-th consecutive failure: 2^min(6, n).
    static float RetryDelay(int failures);

protected:
    void OnDestroy() override;

private:
    void Initlize();
    void InitMaxSdk();
    void OnSdkInitialized(const engine::AdSdkConfiguration& config);
    void RegisterSdkCallbacks();
    void UnregisterSdkCallbacks();
    AdType TypeOfUnit(const std::string& unitId) const;

    void HandleAdLoaded(AdType type);
    void HandleAdFailLoad(AdType type);
    void HandleAdOpened(AdType type);
    void HandleAdImpression(AdType type);
    void HandleAdWatched(AdType type);
    void HandleAdClicked(AdType type);
    void HandleAdClosed(AdType type);
    void Notify(int globalEvent);
    void GoToAdvertisedGame();

    static double WallSeconds();

    std::vector<std::function<void()>> m_unsubscribe;
    struct PrivacyAnswer {
        bool consent, ageRestricted, doNotSell;
    };
    std::optional<PrivacyAnswer> m_pendingAnswer;  // given before the SDK was initialised
    static inline std::deque<std::string> m_logs;
};

}  // namespace Tessaro
