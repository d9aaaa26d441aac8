/*
 * Simulates an ad network in the process: it initialises, answers loads after a delay, shows one
 * advertisement at a time and reports results through signals. A single NetworkState holds the
 * settings, the units by id, the advertisement on screen and the random source. An SDK key must be
 * set and InitializeSdk must have finished before loads and shows succeed. Load only starts a
 * timer; Tick, run once per frame by a driver component, settles it as ready or failed, and Show
 * uses up a ready unit. Callbacks are posted rather than called in place, so handlers never run in
 * the middle of a state change here.
 */
#include "engine/services/ads/AdNetwork.h"

#include <map>
#include <mutex>
#include <random>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/input/BackKey.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/services/prefs/PlayerPrefs.h"

namespace engine {

AdSignal<AdSdkConfiguration> AdNetwork::OnSdkInitializedEvent;
AdNetwork::FormatCallbacks AdNetwork::Interstitial;
AdNetwork::RewardedCallbacks AdNetwork::Rewarded;

namespace {

constexpr std::string_view kOverlayTemplate = "UI/HouseAd";

// Drives the network once per frame; lives on a persistent object made on first use.
class AdNetworkDriver : public Component {
public:
    // Unscaled time keeps loads and countdowns running at normal speed when the game's time scale
    // changes.
    void Update() override { AdNetwork::Tick(Time::unscaledDeltaTime()); }
};

struct Unit {
    AdFormat format = AdFormat::Interstitial;
    // Load moves Idle to Loading, Tick moves Loading to Ready or back to Idle, and Show moves
    // Ready to Idle.
    enum class Phase { Idle, Loading, Ready } phase = Phase::Idle;
    double timer = 0;  // seconds until the pending load is answered
    // Chosen when a load fills and cleared when the unit is shown, so it is empty outside the
    // Ready phase.
    std::string creative;
};

enum class InitPhase { None, Initializing, Initialized };

struct NetworkState {
    AdNetworkSettings settings;
    std::string sdkKey;
    std::string userId;
    InitPhase init = InitPhase::None;
    double initTimer = 0;
    // The transparent comparison lets a string_view be looked up without building a string. Map
    // nodes do not move, so a Unit pointer stays valid while other units are added, until Reset
    // clears the map.
    std::map<std::string, Unit, std::less<>> units;
    // One slot for both formats: while it is set, a show of either format is refused.
    std::optional<ShowingAd> showing;
    std::mt19937_64 rng{AdNetworkSettings{}.seed};
    // The seed the generator last started from. Tick compares it with the setting to notice a
    // change.
    std::uint64_t seededWith = AdNetworkSettings{}.seed;
    // Only grows, and is reduced modulo the number of creatives where it is used. Filled loads and
    // replacements in Show both advance it, so the rotation is shared by all units.
    std::size_t nextCreative = 0;
    Ref<SceneObject> driver;
    Ref<SceneObject> overlay;
    // Zero means that no handler is pushed.
    int backToken = 0;  // the back key's handler while an advertisement shows
};

// The state is built on first use. The same first call registers the reset hook, exactly once, so
// an engine reset also reaches the network.
NetworkState& State() {
    static NetworkState state;
    static std::once_flag once;
    std::call_once(once, [] { Engine::AddResetHook([] { AdNetwork::Reset(); }); });
    return state;
}

const char* FormatName(AdFormat f) {
    return f == AdFormat::Rewarded ? "rewarded video" : "interstitial";
}

// Gives the six signals both formats share through one base reference, so the posting code need
// not branch. The reward signal is not part of that base and is raised through Rewarded directly.
AdNetwork::FormatCallbacks& CallbacksOf(AdFormat f) {
    return f == AdFormat::Rewarded ? static_cast<AdNetwork::FormatCallbacks&>(AdNetwork::Rewarded)
                                   : AdNetwork::Interstitial;
}

// Called by InitializeSdk, Load and Show, since each starts something that only Tick can finish.
// The object must outlive scene changes, or a pending load would get no answer after one.
void EnsureDriver() {
    NetworkState& s = State();
    if (s.driver)
        return;
    SceneObject* obj = SceneObject::Create("AdNetwork");
    obj->AddComponent<AdNetworkDriver>();
    DontDestroyOnLoad(obj);
    s.driver = obj;
}

AdInfo InfoFor(std::string_view unitId, const Unit& unit) {
    AdInfo info;
    info.adUnitId = std::string(unitId);
    info.format = unit.format;
    info.creativeId = unit.creative;
    return info;
}

// The closure owns its copies of the id and error, because the caller's string_view may be gone
// when it runs. The signal is looked up at that time too, so the handlers registered then are the
// ones called.
void PostLoadFailed(AdFormat format, std::string unitId, AdErrorInfo error) {
    MainThread::Post([format, unitId = std::move(unitId), error = std::move(error)] {
        CallbacksOf(format).OnAdLoadFailedEvent.Raise(unitId, error);
    });
}

void PostDisplayFailed(AdFormat format, std::string unitId, AdErrorInfo error, AdInfo info) {
    MainThread::Post(
        [format, unitId = std::move(unitId), error = std::move(error), info = std::move(info)] {
            CallbacksOf(format).OnAdDisplayFailedEvent.Raise(unitId, error, info);
        });
}

// The unit `unitId` of `format`, made on first use; null (logged) when the id is empty or
// already names a unit of the other format.
Unit* UnitFor(std::string_view unitId, AdFormat format, const char* operation) {
    NetworkState& s = State();
    if (unitId.empty()) {
        Log::Warning(fmt::format("Ad network: {} without an ad unit id", operation));
        return nullptr;
    }
    // The format is fixed by the first call that names the id, even a Show that then fails because
    // nothing was loaded. Using one id for both formats therefore fails for whichever format comes
    // second.
    auto it = s.units.find(unitId);
    if (it == s.units.end()) {
        it = s.units.emplace(std::string(unitId), Unit{}).first;
        it->second.format = format;
    }
    if (it->second.format != format) {
        Log::Warning(fmt::format("Ad network: {} asked of an {} unit", operation,
                                 FormatName(it->second.format)));
        return nullptr;
    }
    return &it->second;
}

void Load(std::string_view unitId, AdFormat format) {
    NetworkState& s = State();
    const char* op = format == AdFormat::Rewarded ? "LoadRewardedAd" : "LoadInterstitial";
    // Checked before UnitFor, so a load that comes too early creates no unit and does not fix the
    // id's format.
    if (s.init != InitPhase::Initialized) {
        Log::Warning(fmt::format("Ad network: {} before the SDK is initialised", op));
        PostLoadFailed(format, std::string(unitId),
                       {AdErrorInfo::NotInitialized, "SDK not initialised"});
        return;
    }
    Unit* unit = UnitFor(unitId, format, op);
    if (!unit) {
        PostLoadFailed(format, std::string(unitId), {AdErrorInfo::UnknownUnit, "unknown ad unit"});
        return;
    }
    EnsureDriver();
    // The load already running will raise the one answer; the second request gets none of its own
    // and does not restart the timer.
    if (unit->phase == Unit::Phase::Loading)
        return;  // one load in flight per unit
    // Loading a ready unit announces the same advertisement again, with no new delay, random draw
    // or creative.
    if (unit->phase == Unit::Phase::Ready) {
        MainThread::Post([format, unitId = std::string(unitId), info = InfoFor(unitId, *unit)] {
            CallbacksOf(format).OnAdLoadedEvent.Raise(unitId, info);
        });
        return;
    }
    unit->phase = Unit::Phase::Loading;
    // A zero or negative delay still waits for the next Tick, so a load is never settled inside
    // this call. The delay is read here, and later changes to the setting do not affect a load in
    // flight.
    unit->timer = std::max(0.f, s.settings.loadDelaySeconds);
}

// A pure query: unlike UnitFor it creates no unit and logs nothing. An unknown id or the wrong
// format simply answers false.
bool Ready(std::string_view unitId, AdFormat format) {
    NetworkState& s = State();
    auto it = s.units.find(unitId);
    return s.init == InitPhase::Initialized && it != s.units.end() && it->second.format == format &&
           it->second.phase == Unit::Phase::Ready;
}

void SpawnOverlay() {
    NetworkState& s = State();
    if (!s.settings.showOverlay || !Resources::Exists(kOverlayTemplate))
        return;
    // Above every page: the last child of the canvas, or a root of its own without one.
    SceneObject* canvas = SceneObject::Find("Canvas");
    if (!canvas)
        return;  // nothing is drawn without a canvas
    s.overlay = Instantiate(kOverlayTemplate, canvas);
}

void DropOverlay() {
    NetworkState& s = State();
    if (SceneObject* o = s.overlay.get())
        Destroy(o);
    // Cleared together with the token so that the next advertisement starts with a new overlay and
    // a new back key handler.
    s.overlay.reset();
    if (s.backToken) {
        BackKey::RemoveOverlay(s.backToken);
        s.backToken = 0;
    }
}

// While an advertisement shows it is on top of everything: its overlay is there (made again
// when a screen change took it away, and kept the last child of the canvas so no page is
// drawn over it), and the back key is its own: it closes the advertisement once the close
// button is offered and is swallowed before that.
void KeepOverlay() {
    NetworkState& s = State();
    if (!s.showing)
        return;
    // The handler is pushed once per advertisement, even when the overlay has to be made again. It
    // checks CanClose first because Close logs a warning when it comes too early.
    if (!s.backToken)
        s.backToken = BackKey::PushOverlay([] {
            NetworkState& st = State();
            if (st.showing && st.showing->CanClose())
                AdNetwork::Close();
        });
    // An overlay already being destroyed counts as gone, so its replacement is made now.
    SceneObject* o = s.overlay.get();
    if (o && o->IsDestroying())
        o = nullptr;
    if (!o) {
        SpawnOverlay();
        return;
    }
    // Moves the overlay only when something else is last, which leaves the child order alone on
    // ordinary frames.
    if (SceneObject* parent = o->parent(); parent && parent->childCount() > 0 &&
                                           parent->children().back().get() != o)
        o->SetAsLastSibling();
}

// The refusals run in a fixed order: not initialised, already showing, not ready. Each one posts a
// display failure whose info has no creative, and a ready unit stays ready when another
// advertisement is in the way.
void Show(std::string_view unitId, AdFormat format) {
    NetworkState& s = State();
    const char* op = format == AdFormat::Rewarded ? "ShowRewardedAd" : "ShowInterstitial";
    AdInfo info;
    info.adUnitId = std::string(unitId);
    info.format = format;
    if (s.init != InitPhase::Initialized) {
        PostDisplayFailed(format, std::string(unitId),
                          {AdErrorInfo::NotInitialized, "SDK not initialised"}, info);
        return;
    }
    if (s.showing) {
        PostDisplayFailed(format, std::string(unitId),
                          {AdErrorInfo::AlreadyShowing, "an ad is already showing"}, info);
        return;
    }
    Unit* unit = UnitFor(unitId, format, op);
    if (!unit || unit->phase != Unit::Phase::Ready) {
        PostDisplayFailed(format, std::string(unitId), {AdErrorInfo::NotReady, "no ad is ready"},
                          info);
        return;
    }
    // The exclusion is applied at show time, since the setting may have changed after the load.
    // The displayed info can therefore name another creative than the loaded event did.
    if (!s.settings.excludedCreative.empty() && unit->creative == s.settings.excludedCreative) {
        // Another game's creative in its place, the next in turn.
        const auto& all = AdNetwork::Creatives();
        // With three creatives and nextCreative at 4, index 4 % 3 = 1 gives sudoku; if that is
        // excluded, 5 % 3 = 2 gives gomoku. The loop takes at most one full turn, and the unit
        // keeps its creative if no other is found.
        for (std::size_t i = 0; i < all.size(); ++i) {
            const std::string& next = all[s.nextCreative++ % all.size()];
            if (next != s.settings.excludedCreative) {
                unit->creative = next;
                break;
            }
        }
    }
    // Taken before the creative is cleared below, or the callbacks would report an empty one.
    info = InfoFor(unitId, *unit);
    unit->phase = Unit::Phase::Idle;  // a shown (or failed) advertisement is used up
    unit->creative.clear();
    // The unit is already idle here, so a forced failure also costs the loaded advertisement and a
    // new load is needed.
    if (s.settings.failNextDisplays > 0) {
        --s.settings.failNextDisplays;
        PostDisplayFailed(format, std::string(unitId),
                          {AdErrorInfo::DisplayFailed, "display failed"}, info);
        return;
    }
    EnsureDriver();
    ShowingAd ad;
    ad.info = info;
    ad.countdown =
        format == AdFormat::Rewarded ? s.settings.rewardedSeconds : s.settings.interstitialSeconds;
    // Must be set before KeepOverlay, which does nothing without it, and because the overlay reads
    // Showing() to choose its content.
    s.showing = ad;
    MainThread::Post(
        [format, info] { CallbacksOf(format).OnAdDisplayedEvent.Raise(info.adUnitId, info); });
    KeepOverlay();
}

}  // namespace

const std::vector<std::string>& AdNetwork::Creatives() {
    static const std::vector<std::string> creatives = {"minesweeper", "sudoku", "gomoku"};
    return creatives;
}

// A live reference: changes apply the next time a value is read. Delays are read when a load or
// the initialisation starts, and countdown lengths when an advertisement is shown.
AdNetworkSettings& AdNetwork::Settings() {
    return State().settings;
}

// Needed before InitializeSdk, which reads the key only to check that one was given.
void AdNetwork::SetSdkKey(std::string_view key) {
    State().sdkKey = std::string(key);
}
void AdNetwork::SetUserId(std::string_view userId) {
    State().userId = std::string(userId);
}

void AdNetwork::InitializeSdk() {
    NetworkState& s = State();
    if (s.init != InitPhase::None)
        return;
    // The phase stays None on refusal, so the call can be repeated once a key is set.
    if (s.sdkKey.empty()) {
        Log::Error("Ad network: InitializeSdk without an SDK key; not initialised");
        return;
    }
    EnsureDriver();
    s.init = InitPhase::Initializing;
    s.initTimer = std::max(0.f, s.settings.initDelaySeconds);
}

bool AdNetwork::IsInitialized() {
    return State().init == InitPhase::Initialized;
}

void AdNetwork::LoadInterstitial(std::string_view adUnitId) {
    Load(adUnitId, AdFormat::Interstitial);
}
bool AdNetwork::IsInterstitialReady(std::string_view adUnitId) {
    return Ready(adUnitId, AdFormat::Interstitial);
}
void AdNetwork::ShowInterstitial(std::string_view adUnitId) {
    Show(adUnitId, AdFormat::Interstitial);
}
void AdNetwork::LoadRewardedAd(std::string_view adUnitId) {
    Load(adUnitId, AdFormat::Rewarded);
}
bool AdNetwork::IsRewardedAdReady(std::string_view adUnitId) {
    return Ready(adUnitId, AdFormat::Rewarded);
}
void AdNetwork::ShowRewardedAd(std::string_view adUnitId) {
    Show(adUnitId, AdFormat::Rewarded);
}

void AdNetwork::SetHasUserConsent(bool value) {
    PlayerPrefs::SetInt(kConsentKey, value ? 1 : 0);
}
// A flag that was never stored reads as false. None of the privacy flags needs the SDK to be
// initialised.
bool AdNetwork::HasUserConsent() {
    return PlayerPrefs::GetInt(kConsentKey, 0) != 0;
}
void AdNetwork::SetIsAgeRestrictedUser(bool value) {
    PlayerPrefs::SetInt(kAgeRestrictedKey, value ? 1 : 0);
}
bool AdNetwork::IsAgeRestrictedUser() {
    return PlayerPrefs::GetInt(kAgeRestrictedKey, 0) != 0;
}
void AdNetwork::SetDoNotSell(bool value) {
    PlayerPrefs::SetInt(kDoNotSellKey, value ? 1 : 0);
}
bool AdNetwork::IsDoNotSell() {
    return PlayerPrefs::GetInt(kDoNotSellKey, 0) != 0;
}

// Returns a copy, so a caller sees the state at this moment and cannot change the running
// advertisement through it.
std::optional<ShowingAd> AdNetwork::Showing() {
    return State().showing;
}

bool AdNetwork::Close() {
    NetworkState& s = State();
    if (!s.showing) {
        Log::Warning("Ad network: Close with no ad showing");
        return false;
    }
    if (!s.showing->CanClose()) {
        Log::Warning("Ad network: Close before the close button is offered");
        return false;
    }
    // Copied before the reset destroys it, as the hidden callback still needs it. Closing a
    // rewarded video early forfeits the reward because Tick grants it only to the advertisement
    // still showing.
    AdInfo info = s.showing->info;
    s.showing.reset();
    DropOverlay();
    MainThread::Post(
        [info] { CallbacksOf(info.format).OnAdHiddenEvent.Raise(info.adUnitId, info); });
    return true;
}

// Only reports the tap; the advertisement stays up and its countdown goes on. Each call posts an
// event, so limiting repeats is up to the caller.
bool AdNetwork::Click() {
    NetworkState& s = State();
    if (!s.showing)
        return false;
    AdInfo info = s.showing->info;
    MainThread::Post(
        [info] { CallbacksOf(info.format).OnAdClickedEvent.Raise(info.adUnitId, info); });
    return true;
}

void AdNetwork::Tick(double seconds) {
    NetworkState& s = State();
    // Time never runs backwards, so a negative step cannot lengthen a timer or undo a countdown.
    if (seconds < 0)
        seconds = 0;
    // Reseeding here makes a changed seed count before this Tick's draws. The creative rotation is
    // not restarted by it.
    if (s.seededWith != s.settings.seed) {
        s.rng.seed(s.settings.seed);
        s.seededWith = s.settings.seed;
    }
    if (s.init == InitPhase::Initializing) {
        s.initTimer -= seconds;
        // With a delay of 0.25 and steps of 0.1 the timer goes 0.15, 0.05, -0.05, so the third
        // Tick initialises.
        if (s.initTimer <= 0) {
            s.init = InitPhase::Initialized;
            Log::Info("Ad network: SDK initialised");
            AdSdkConfiguration config{s.settings.consentDialogState};
            MainThread::Post([config] { OnSdkInitializedEvent.Raise(config); });
        }
    }
    for (auto& [id, unit] : s.units) {
        if (unit.phase != Unit::Phase::Loading)
            continue;
        unit.timer -= seconds;
        if (unit.timer > 0)
            continue;
        // Forced failures come before the random draw and use up no number from it. When several
        // loads end in the same Tick, they are counted off in order of unit id.
        if (s.settings.failNextLoads > 0) {
            --s.settings.failNextLoads;
            unit.phase = Unit::Phase::Idle;
            PostLoadFailed(unit.format, id, {AdErrorInfo::NetworkTimeout, "network timeout"});
            continue;
        }
        double draw = UniformUnit(s.rng);
        double fill = s.settings.FillRateOf(unit.format);
        // A draw of 0.2 fills at a rate of 0.25, while 0.3 does not. The separate test for zero
        // makes a rate of 0 refuse whatever was drawn. The draw is made at any rate, so changing
        // the rate does not shift the later numbers.
        if (fill <= 0 || draw >= fill) {
            unit.phase = Unit::Phase::Idle;
            PostLoadFailed(unit.format, id, {AdErrorInfo::NoFill, "no fill"});
            continue;
        }
        unit.phase = Unit::Phase::Ready;
        unit.creative = Creatives()[s.nextCreative++ % Creatives().size()];
        MainThread::Post([format = unit.format, id = id, info = InfoFor(id, unit)] {
            CallbacksOf(format).OnAdLoadedEvent.Raise(id, info);
        });
    }
    if (s.showing) {
        KeepOverlay();
        s.showing->elapsed += seconds;
        // The flag makes the reward a one-time event, though the condition stays true on later
        // Ticks. With a countdown of 15, a step from 14.9 to 15.1 grants it.
        if (s.showing->info.format == AdFormat::Rewarded && !s.showing->rewardGranted &&
            s.showing->elapsed >= s.showing->countdown) {
            s.showing->rewardGranted = true;
            AdInfo info = s.showing->info;
            MainThread::Post([info] {
                Rewarded.OnAdReceivedRewardEvent.Raise(info.adUnitId, AdReward{}, info);
            });
        }
    }
}

void AdNetwork::Reset() {
    NetworkState& s = State();
    // Runs while the overlay reference and back key token are still held, as both are needed to
    // remove them.
    DropOverlay();
    s.settings = AdNetworkSettings{};
    s.sdkKey.clear();
    s.userId.clear();
    s.init = InitPhase::None;
    s.initTimer = 0;
    s.units.clear();
    s.showing.reset();
    // Follows the settings reset, so the generator restarts from the default seed and runs after a
    // reset repeat the same draws.
    s.rng.seed(s.settings.seed);
    s.seededWith = s.settings.seed;
    s.nextCreative = 0;
    s.driver.reset();
    OnSdkInitializedEvent.Clear();
    // Both addresses are cast to the base type because a braced list needs one element type. The
    // reward signal lies outside that base and is cleared separately.
    for (FormatCallbacks* c :
         {static_cast<FormatCallbacks*>(&Interstitial), static_cast<FormatCallbacks*>(&Rewarded)}) {
        c->OnAdLoadedEvent.Clear();
        c->OnAdLoadFailedEvent.Clear();
        c->OnAdDisplayedEvent.Clear();
        c->OnAdClickedEvent.Clear();
        c->OnAdHiddenEvent.Clear();
        c->OnAdDisplayFailedEvent.Clear();
    }
    Rewarded.OnAdReceivedRewardEvent.Clear();
}

}  // namespace engine
