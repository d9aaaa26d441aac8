#pragma once
// The engine's advertisement network. No third-party mediation SDK runs on this platform, so
// the engine carries its own with the calls and callbacks such an SDK offers: initialise with
// an SDK key and a user id (answered once with the consent-dialog state), load / query / show
// interstitials and rewarded videos per unit id, three privacy flags, and thirteen callbacks.
//
// Its advertisements are house ads for the collection's games (Minesweeper, Sudoku, Gomoku),
// shown as a full-screen overlay (template "UI/HouseAd", see HouseAdOverlay) with a countdown
// and a close button; a rewarded video grants its reward when its countdown ends.
//
// Timing: loads complete, countdowns run and the overlay lives on unscaled game time, driven
// once per frame by a persistent scene object that the network makes on first use ("AdNetwork").
// Every callback is handed to the main thread with MainThread::Post, as a real SDK's callbacks
// would be, so handlers run at the start of a later frame, never inside the call that caused
// them. Fill rate, load delay and forced failures are settings, so every path can be made to
// happen.
//
// The privacy flags are stored in PlayerPrefs as soon as they are set and read from there, so
// they survive restarts like an SDK's own stored consent.
//
// Main thread only. Engine::Reset forgets everything but the stored flags.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/ads/AdSignal.h"

namespace engine {

enum class AdFormat { Interstitial = 0, Rewarded = 1 };

// What the network tells about one advertisement.
struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName = "Tessaro House Ads";
    // The game the advertisement shows: "minesweeper", "sudoku" or "gomoku".
    std::string creativeId;
};

struct AdErrorInfo {
    enum Code {
        NoFill = 204,
        NetworkTimeout = -1001,
        NotReady = -5201,
        DisplayFailed = -5202,
        NotInitialized = -5203,
        AlreadyShowing = -5204,
        UnknownUnit = -5205,
    };
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label = "reward";
    int amount = 1;
};

struct AdSdkConfiguration {
    // 0: unknown, 1: consent rules apply to this user, 2: they do not apply.
    int consentDialogState = 0;
};

// Settings of the network. The defaults behave like a well-filled network; tests change them.
struct AdNetworkSettings {
    // Chance in [0, 1] that a load fills (1: always, 0: never), and the same per format
    // when set (a negative value means: use fillRate).
    double fillRate = 1.0;
    double interstitialFillRate = -1;
    double rewardedFillRate = -1;
    double FillRateOf(AdFormat format) const {
        double own = format == AdFormat::Rewarded ? rewardedFillRate : interstitialFillRate;
        return own >= 0 ? own : fillRate;
    }
    // Seconds from a load request to its answer.
    float loadDelaySeconds = 1.0f;
    // Seconds from InitializeSdk to the initialised notice.
    float initDelaySeconds = 0.25f;
    // The next n loads fail (network error), whatever the fill rate; counted down per load.
    int failNextLoads = 0;
    // The next n shows of a ready advertisement fail to display; counted down per show.
    int failNextDisplays = 0;
    // Reported with the initialised notice.
    int consentDialogState = 2;
    // Interstitial: seconds of countdown before its close button appears.
    float interstitialSeconds = 5.0f;
    // Rewarded video: seconds of countdown until the reward; its close button is there from
    // the start (closing earlier forfeits the reward).
    float rewardedSeconds = 15.0f;
    // The creative not to show (the game on screen: it advertises the others); empty: any.
    std::string excludedCreative;
    // Make the on-screen overlay from "UI/HouseAd" while an advertisement shows.
    bool showOverlay = true;
    // Seed of the network's own random source (fill decisions, creative order).
    std::uint64_t seed = 0x7e55a20;
};

// The advertisement on screen now.
struct ShowingAd {
    AdInfo info;
    // Seconds since it appeared (unscaled game time).
    double elapsed = 0;
    // Length of the countdown.
    double countdown = 0;
    bool rewardGranted = false;
    // Seconds left on the countdown, never below 0.
    double Remaining() const { return countdown > elapsed ? countdown - elapsed : 0; }
    // Whether the close button is offered now.
    bool CanClose() const { return info.format == AdFormat::Rewarded || elapsed >= countdown; }
};

class AdNetwork {
public:
    // Keys of the stored privacy flags (integer entries 0 / 1).
    static constexpr std::string_view kConsentKey = "AdNetwork.HasUserConsent";
    static constexpr std::string_view kAgeRestrictedKey = "AdNetwork.IsAgeRestrictedUser";
    static constexpr std::string_view kDoNotSellKey = "AdNetwork.DoNotSell";
    // The creatives, one per game of the collection, shown in turn.
    static const std::vector<std::string>& Creatives();

    static AdNetworkSettings& Settings();

    // --- initialisation
    static void SetSdkKey(std::string_view key);
    static void SetUserId(std::string_view userId);
    // Starts the initialisation; OnSdkInitializedEvent answers once, after initDelaySeconds.
    // A second call while initialising or initialised does nothing. Refused (logged, no
    // answer) without an SDK key.
    static void InitializeSdk();
    static bool IsInitialized();
    static AdSignal<AdSdkConfiguration> OnSdkInitializedEvent;

    // --- interstitials and rewarded videos, per unit id
    static void LoadInterstitial(std::string_view adUnitId);
    static bool IsInterstitialReady(std::string_view adUnitId);
    static void ShowInterstitial(std::string_view adUnitId);
    static void LoadRewardedAd(std::string_view adUnitId);
    static bool IsRewardedAdReady(std::string_view adUnitId);
    static void ShowRewardedAd(std::string_view adUnitId);

    struct FormatCallbacks {
        AdSignal<std::string, AdInfo> OnAdLoadedEvent;
        AdSignal<std::string, AdErrorInfo> OnAdLoadFailedEvent;
        AdSignal<std::string, AdInfo> OnAdDisplayedEvent;
        AdSignal<std::string, AdInfo> OnAdClickedEvent;
        AdSignal<std::string, AdInfo> OnAdHiddenEvent;
        AdSignal<std::string, AdErrorInfo, AdInfo> OnAdDisplayFailedEvent;
    };
    struct RewardedCallbacks : FormatCallbacks {
        AdSignal<std::string, AdReward, AdInfo> OnAdReceivedRewardEvent;
    };
    static FormatCallbacks Interstitial;
    static RewardedCallbacks Rewarded;

    // --- privacy flags (stored durably; readable at any time)
    static void SetHasUserConsent(bool value);
    static bool HasUserConsent();
    static void SetIsAgeRestrictedUser(bool value);
    static bool IsAgeRestrictedUser();
    static void SetDoNotSell(bool value);
    static bool IsDoNotSell();

    // --- the player's side of the overlay (its buttons call these; tests may too)
    // The advertisement on screen, none when nothing shows.
    static std::optional<ShowingAd> Showing();
    // The close button: hides the advertisement. False (logged) when nothing shows or the
    // close button is not offered yet.
    static bool Close();
    // A tap on the advertisement itself.
    static bool Click();

    // --- engine use
    // Advances loads, the initialisation and the countdown; the driver object calls it.
    static void Tick(double seconds);
    // Forgets the state (not the stored flags) and the handlers; Engine::Reset calls it.
    static void Reset();
};

}  // namespace engine
