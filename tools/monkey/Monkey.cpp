#include "tools/monkey/Monkey.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <deque>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include <fmt/format.h>

#include "engine/backend/headless/HeadlessApp.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/BackKey.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/serial/Record.h"
#include "engine/services/ads/AdNetwork.h"
#include "engine/services/app/Application.h"
#include "engine/services/device/Device.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/content/LocManager.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/foundation/ui/UIPage.h"
#include "game/install/GameComponents.h"
#include "game/minesweeper/play/MineGameSnapshot.h"
#include "game/minesweeper/play/MineGrid.h"
#include "game/shell/OverlayPageEntry.h"
#include "game/content/NumericManager.h"
#include "game/economy/AdManager.h"
#include "game/sudoku/play/SudokuGameSnapshot.h"
#include "game/sudoku/play/SudokuPage.h"
#include "engine/services/files/FileWriter.h"
#include "engine/services/files/StorageFault.h"

namespace monkey {

namespace fs = std::filesystem;
using Kind = Step::Kind;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kLongFrame = 0.1f;  // frames of a long wait (the window backend's largest)

struct KindName {
    Kind kind;
    const char* name;
};
constexpr KindName kKindNames[] = {
    {Kind::Tap, "tap"},       {Kind::LongPress, "press"},  {Kind::Drag, "drag"},
    {Kind::Pinch, "pinch"},   {Kind::Wheel, "wheel"},      {Kind::Back, "back"},
    {Kind::Wait, "wait"},     {Kind::ClockJump, "clock"},  {Kind::Language, "language"},
    {Kind::Restart, "restart"},  {Kind::Storage, "storage"},
};

// The second number in statm is the resident size in pages, counted here as 4096 bytes each. If
// the file can't be read, the result is 0.
std::size_t ResidentBytes() {
    std::ifstream f("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    f >> pages >> resident;
    return resident * 4096u;
}

// A log line with its numbers replaced, so lines that differ only in counts are one line.
std::string Shape(std::string_view line) {
    // Each run of digits becomes one '#': "loaded 12 of 340" gives "loaded # of #", and "3.14"
    // gives "#.#".
    std::string out;
    bool inNumber = false;
    for (char c : line) {
        if (c >= '0' && c <= '9') {
            if (!inNumber)
                out += '#';
            inNumber = true;
        } else {
            inNumber = false;
            out += c;
        }
    }
    return out;
}

// Scene loads since the process started. The scene manager keeps its hooks for the life of
// the process, so one hook serves every session.
int SceneLoads() {
    // Callers compare two counts to learn whether a scene was loaded in between. The first call
    // installs the hook, so loads before it are not counted.
    static int loads = 0;
    static const bool hooked = [] {
        engine::SceneManager::AddSceneLoadedHook([](const std::string&) { ++loads; });
        return true;
    }();
    (void)hooked;
    return loads;
}

constexpr std::string_view kMarkerKey = "Monkey.Started";

// The text before the first colon, or all of it without one. "coins rose without a reason: 5 -> 7"
// gives "coins rose without a reason", so two failures that differ only in their numbers are of
// one kind.
std::string FailureKind(const std::string& failure) {
    return failure.substr(0, failure.find(':'));
}

// The part of the profile whose changes must be explained.
struct Assets {
    int coins = 0, gems = 0, energy = 0, hints = 0;
    bool operator==(const Assets&) const = default;
};

Assets AssetsOf(const Tessaro::PlayerProfile& p) {
    return {p.coins, p.gems, p.energy, p.hints};
}

// Searches the live objects, so the result is null while there is no data manager; callers then
// skip their check.
Tessaro::DataManager* LiveData() {
    auto found = engine::FindObjectsOfType<Tessaro::DataManager>();
    return found.empty() ? nullptr : found.front();
}

// A missing file is nullopt, which differs from an empty one, so comparing two results also
// notices a file that appeared or vanished.
std::optional<std::vector<std::uint8_t>> FileBytes(std::string_view name) {
    if (!engine::DataFolder::Exists(name))
        return std::nullopt;
    return engine::DataFolder::Read(name);
}

}  // namespace

// Writes the kind and all six values, used or not, for example "tap 360.0 640.5 0.0 0.0 0.250 0".
// Positions are rounded to a tenth and seconds to a thousandth, so a step read back from text can
// differ by that much.
std::string Describe(const Step& s) {
    const char* name = "wait";
    for (const auto& k : kKindNames)
        if (k.kind == s.kind)
            name = k.name;
    return fmt::format("{} {:.1f} {:.1f} {:.1f} {:.1f} {:.3f} {}", name, s.x, s.y, s.x2, s.y2,
                       s.seconds, s.n);
}

// All seven fields must be there and the kind must be known, otherwise nullopt. Leading spaces are
// skipped, so the indented lines of Report read back too.
std::optional<Step> Parse(const std::string& line) {
    std::istringstream in(line);
    std::string name;
    Step s;
    if (!(in >> name >> s.x >> s.y >> s.x2 >> s.y2 >> s.seconds >> s.n))
        return std::nullopt;
    for (const auto& k : kKindNames)
        if (name == k.name) {
            s.kind = k.kind;
            return s;
        }
    return std::nullopt;
}

// ------------------------------------------------------------------------------- session

struct Monkey::Session {
    // Held by reference, like the script by pointer, so both must outlive the session.
    const Options& o;
    // Null for a random run, where Generate makes the steps.
    const std::vector<Step>* script;
    // Drives the choice of steps and is apart from the engine's own random numbers, which Start
    // seeds separately.
    std::mt19937_64 rng;
    std::unique_ptr<engine::HeadlessApp> app;
    std::unique_ptr<engine::Renderer> renderer;
    // Where the next app's clock starts. Restart stores the old app's time here, so clock jumps
    // survive a restart and time does not run back.
    std::chrono::system_clock::time_point wallClock =
        engine::HeadlessApp::Options{}.wallClockStart;
    Result result;
    std::string failure;  // the first failure seen (the run stops at the step's end)
    int stepIndex = 0;

    // What the frame checks compare with.
    struct Shown {
        engine::Ref<Tessaro::UIPage> page;
        std::string name;
        bool closing = false;    // a deferred call of its own is due (its close, say)
        bool inOverlay = false;  // drawn inside a privacy or consent page
    };
    std::vector<Shown> lastStack;
    int sceneLoadsSeen = SceneLoads();
    // Reasons for the player's assets to change, heard on the event bus, with their time.
    std::deque<std::pair<double, std::string>> reasons;
    // Empty after a start: the next CheckAssets then takes the current values as its baseline and
    // compares nothing.
    std::optional<Assets> lastAssets;
    // Only its address matters; it is the owner handed over with the event listeners.
    int eventOwner = 0;

    Session(const Options& options, const std::vector<Step>* steps)
        : o(options), script(steps), rng(options.seed) {}

    ~Session() {
        engine::StorageFault::Inject(engine::StorageProblem::None);
        Tessaro::AdManager::OnRewardEarned = nullptr;
        app.reset();
        engine::Log::SetSink({});
        engine::PlayerPrefs::Close();
        engine::Device::SetLanguageOverride(std::nullopt);
    }

    bool Skipped(const char* check) const { return o.skip.count(check) > 0; }

    // Keeps the first failure, since later ones may be mere consequences. It does not interrupt
    // anything: the loops look at the failure text and end by themselves.
    void Fail(std::string what) {
        if (failure.empty())
            failure = std::move(what);
    }

    // ---------------------------------------------------------------- start and restart

    void Start(bool fresh) {
        if (fresh) {
            std::error_code ec;
            fs::remove_all(o.dataDir, ec);
            fs::create_directories(o.dataDir, ec);
        }
        engine::DataFolder::SetRoot(o.dataDir);
        engine::PlayerPrefs::OpenAt(o.dataDir / "prefs.sqlite");
        // Gone from the store only when the player deleted all data (the privacy pages).
        engine::PlayerPrefs::SetInt(kMarkerKey, 1);
        engine::Device::SetLanguageOverride("en_US");
        engine::Screen::SetSize(o.width, o.height);
        engine::HeadlessApp::Options ho;
        ho.frameSeconds = kFrame;
        ho.resourceRoots = o.resourceRoots;
        ho.wallClockStart = wallClock;
        app = std::make_unique<engine::HeadlessApp>(ho);
        if (fresh)
            engine::Random::Seed(o.seed);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (o.verbose)
                fmt::print(stderr, "[{}] {}\n", engine::ToString(level), line);
            if (level == engine::LogLevel::Info)
                return;
            ++result.figures.warningLines[fmt::format("{}: {}", engine::ToString(level),
                                                      Shape(line))];
            // A data folder that refuses writes is reported as an error, rightly.
            if (level == engine::LogLevel::Error && !Skipped("error-lines") &&
                engine::StorageFault::Injected() == engine::StorageProblem::None)
                Fail(fmt::format("error log line: {}", line));
        });
        engine::Application::Reset();
        engine::Application::SetSpawner(
            [](const std::string&, const std::vector<std::string>&) { return true; });
        engine::AdNetwork::Settings().seed = o.seed;
        engine::AdNetwork::Settings().fillRate = 0.8;
        Tessaro::GameComponents::Install();
        // A new process: the start-up sequence and the welcome panel run again.
        Tessaro::GlobalStatus::m_inited = false;
        Tessaro::GlobalStatus::m_splashShowed = false;
        Tessaro::GlobalStatus::m_playDate = Tessaro::GlobalStatus::Today();
        ListenForReasons();
        lastStack.clear();
        lastAssets.reset();
        if (!app->LoadScene("Main"))
            Fail("start: the Main screen does not load");
        Frame(kFrame);
        Frame(kFrame);
    }

    void ListenForReasons() {
        using Tessaro::EventBus;
        auto note = [this](std::string why) {
            reasons.emplace_back(app->SimulatedSeconds(), std::move(why));
        };
        EventBus::GameState.AddListener(EventBus::eIntIntInt::ListenerType::Callable(
            this, &eventOwner, [note](int state, int, int) {
                if (state == static_cast<int>(Tessaro::GameState::WIN))
                    note("win");
            }));
        EventBus::WatchAdReward.AddListener(EventBus::eStringInt::ListenerType::Callable(
            this, &eventOwner, [note](std::string item, int) { note("ad:" + item); }));
        EventBus::RewardItem.AddListener(EventBus::eStringInt::ListenerType::Callable(
            this, &eventOwner, [note](std::string item, int) { note("reward:" + item); }));
        EventBus::ShowHint.AddListener(EventBus::ePlain::ListenerType::Callable(
            this, &eventOwner, [note] { note("hint"); }));
        // A Gomoku challenge is paid for just before it starts (the next game against the
        // same opponent, from the page itself).
        EventBus::ChallengeNpc.AddListener(EventBus::eInt::ListenerType::Callable(
            this, &eventOwner, [note](int) { note("challenge"); }));
        EventBus::Revive.AddListener(EventBus::ePlain::ListenerType::Callable(
            this, &eventOwner, [note] { note("revive"); }));
        // A reward earned: a reason for its asset to rise, and a check that it rises once.
        Tessaro::AdManager::OnRewardEarned = [this, note](const std::string& item) {
            note("ad:" + item);
            Tessaro::DataManager* d = LiveData();
            earned.push_back({item, d ? AssetsOf(d->GetProfile()) : Assets{}});
        };
    }

    // Rewards earned in this step, with the assets just before: each must have raised its
    // asset by its amount, once, by the end of the step.
    struct Earned {
        std::string item;
        Assets before;
    };
    std::vector<Earned> earned;

    // The asset an advertisement's item raises and by how much; none for items that are no
    // asset (a revive, a doubled win).
    static std::optional<std::pair<std::string, int>> RewardOf(const std::string& item) {
        if (item == "hintsx3")
            return std::make_pair(std::string("hints"), 3);
        if (Tessaro::NumericManager* numbers = Tessaro::NumericManager::Instance())
            for (const auto& [id, goods] : numbers->GetShopGoodsConfig())
                if (goods && goods->mgoodsid() == item && goods->mpriceunit() == "ad")
                    return std::make_pair(goods->munit(), goods->mcount());
        return std::nullopt;
    }

    static int AssetNamed(const Assets& a, const std::string& unit) {
        if (unit == "coin")
            return a.coins;
        if (unit == "gem")
            return a.gems;
        if (unit == "energy")
            return a.energy;
        return a.hints;
    }

    void CheckRewards() {
        std::vector<Earned> done;
        done.swap(earned);
        Tessaro::DataManager* d = LiveData();
        if (!d)
            return;
        const Assets now = AssetsOf(d->GetProfile());
        for (const Earned& e : done) {
            auto reward = RewardOf(e.item);
            if (!reward)
                continue;
            const int delta = AssetNamed(now, reward->first) - AssetNamed(e.before, reward->first);
            if (delta != reward->second) {
                Fail(fmt::format("reward: {} earned ({} {}), {} changed by {} (pages: {}, scene {})",
                                 e.item, reward->second, reward->first, reward->first, delta,
                                 StackNames(), engine::SceneManager::ActiveSceneName()));
                return;
            }
            ++result.figures.rewardsChecked;
        }
    }

    // Every entry of the settings store as text ("kind:value").
    static std::map<std::string, std::string> AllSettings() {
        std::map<std::string, std::string> all;
        for (const std::string& key : engine::PlayerPrefs::Keys()) {
            switch (engine::PlayerPrefs::KindOf(key).value_or(engine::PrefKind::String)) {
                case engine::PrefKind::Int:
                    all[key] = fmt::format("i:{}", engine::PlayerPrefs::GetInt(key, 0));
                    break;
                case engine::PrefKind::Float:
                    all[key] = fmt::format("f:{}", engine::PlayerPrefs::GetFloat(key, 0));
                    break;
                case engine::PrefKind::String:
                    all[key] = "s:" + engine::PlayerPrefs::GetString(key, "");
                    break;
            }
        }
        return all;
    }

    // The data folder refuses writes: the game keeps what it changes in memory and retries.
    void RefuseWrites(std::int64_t problem) {
        const auto p = static_cast<engine::StorageProblem>(problem);
        if (p != engine::StorageProblem::None && !writesRefused)
            ++result.figures.storageStretches;
        writesRefused = p != engine::StorageProblem::None;
        engine::StorageFault::Inject(p);
    }
    bool writesRefused = false;

    // A new process over the same data folder: what the player had must read back.
    void Restart() {
        ++result.figures.restarts;
        std::optional<Tessaro::PlayerProfile> before;
        if (Tessaro::DataManager* d = LiveData())
            before = d->GetProfile();
        // Space comes back (or the folder is writable again) before the player quits: what
        // was refused meanwhile is written at the quit and reads back after it.
        const bool refused = writesRefused;
        // The game quit by itself while writes were refused: what the disk refused at the
        // quit is lost with the process, as it must be; nothing to compare.
        const bool lostAtQuit = refused && engine::Engine::IsQuitting();
        RefuseWrites(0);
        const auto settingsBefore = AllSettings();
        if (!engine::Engine::IsQuitting())
            engine::Engine::NotifyApplicationQuit();  // as the app does when it quits
        if (lostAtQuit)
            before = std::nullopt;
        if (refused && !lostAtQuit && !Skipped("restart")) {
            if (engine::PlayerPrefs::PendingCount() > 0)
                Fail(fmt::format("restart: the quit left {} settings unwritten",
                                 engine::PlayerPrefs::PendingCount()));
            if (engine::FileWriter::WaitingCount() > 0)
                Fail(fmt::format("restart: the quit left {} files unwritten",
                                 engine::FileWriter::WaitingCount()));
        }
        const auto mine = FileBytes(Tessaro::DataManager::kMineSnapshotFile);
        const auto sudoku = FileBytes(Tessaro::DataManager::kSudokuSnapshotFile);
        // The player deleted all data before this quit (the settings store emptied and the
        // files gone): a new player's profile comes back. The store alone emptied (the player
        // stopped before the last confirmation) keeps the files and what they hold.
        const bool deleted = !engine::PlayerPrefs::HasKey(kMarkerKey) &&
                             !FileBytes(Tessaro::DataManager::kProfileFile);
        if (deleted)
            before = std::nullopt;
        wallClock = app->WallClock();
        app.reset();
        engine::PlayerPrefs::Close();
        Start(false);
        if (!failure.empty() || Skipped("restart"))
            return;
        Tessaro::DataManager* d = LiveData();
        if (before && d && !(d->GetProfile() == *before)) {
            const Assets a = AssetsOf(*before), b = AssetsOf(d->GetProfile());
            Fail(fmt::format("restart: the profile reads back changed (coins {}->{}, gems {}->{}, "
                             "energy {}->{}, hints {}->{})",
                             a.coins, b.coins, a.gems, b.gems, a.energy, b.energy, a.hints,
                             b.hints));
        }
        if (deleted && d && !(AssetsOf(d->GetProfile()) == AssetsOf(Tessaro::PlayerProfile{})))
            Fail("restart: after deleting all data the profile is not a new player's");
        if (lostAtQuit)
            return;
        if (FileBytes(Tessaro::DataManager::kMineSnapshotFile) != mine)
            Fail("restart: the saved Minesweeper game changed across a restart");
        if (FileBytes(Tessaro::DataManager::kSudokuSnapshotFile) != sudoku)
            Fail("restart: the saved Sudoku game changed across a restart");
        if (!deleted) {
            // The settings read back as the game held them (start-up may add entries of its
            // own, and counts its starts).
            const auto after = AllSettings();
            for (const auto& [key, value] : settingsBefore) {
                if (key == kMarkerKey || key.rfind("Analytics", 0) == 0)
                    continue;
                auto it = after.find(key);
                const std::string now = it == after.end() ? "absent" : it->second;
                if (now != value) {
                    Fail(fmt::format("restart: setting {} reads back as {} instead of {}{}", key,
                                     now, value,
                                     refused ? " (writes were refused before the quit)" : ""));
                    break;
                }
            }
        }
    }

    // ---------------------------------------------------------------- frames and checks

    void Frame(float seconds) {
        // A quit ends the frame loop, as in the app: the next step restarts it.
        if (engine::Application::QuitRequested())
            return;
        // The time covers the game's frame alone, not the checks after it.
        const auto t0 = std::chrono::steady_clock::now();
        app->Frame(seconds);
        const auto t1 = std::chrono::steady_clock::now();
        result.figures.frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        ++result.figures.frames;
        CheckFrame();
    }

    // Up to 1 second runs in 1/60 frames, more in 0.1 frames: 2.25 seconds are 22 long frames and
    // one of 0.05. The last frame is cut to what is left, and a rest below 0.0001 from float
    // rounding is dropped. A failure ends the wait early.
    void Advance(float seconds) {
        const float frame = seconds > 1.f ? kLongFrame : kFrame;
        float left = seconds;
        while (left > 1e-4f && failure.empty()) {
            const float f = std::min(frame, left);
            Frame(f);
            left -= f;
        }
    }

    // After every frame: no page twice on the stack, no page destroyed while it was shown
    // (a screen change ends every page and is no fault), assets never negative.
    void CheckFrame() {
        const std::vector<Tessaro::UIPage*> stack = Tessaro::UIPage::PageStack();
        for (std::size_t i = 0; i < stack.size(); ++i)
            for (std::size_t j = i + 1; j < stack.size(); ++j)
                if (stack[i] == stack[j])
                    Fail(fmt::format("page stack: {} is on it twice",
                                     engine::ComponentRegistry::NameOf(*stack[i])));
        // Without a scene load in between, every page that was on the stack after the last frame
        // must still exist, even if it has left the stack by now.
        if (SceneLoads() == sceneLoadsSeen) {
            for (const Shown& s : lastStack)
                if (!s.page)
                    Fail(fmt::format("page destroyed while shown: {}", s.name));
        }
        // From here on the state for the next frame's comparison is rebuilt, so this must follow
        // the check above.
        sceneLoadsSeen = SceneLoads();
        lastStack.clear();
        for (Tessaro::UIPage* p : stack) {
            std::string name = engine::ComponentRegistry::NameOf(*p);
            result.figures.screens.insert(name);
            lastStack.push_back({engine::Ref<Tessaro::UIPage>(p), std::move(name)});
        }
        // The prefix keeps scene names apart from page names in the same set.
        result.figures.screens.insert("scene " + engine::SceneManager::ActiveSceneName());
        if (Tessaro::DataManager* d = LiveData()) {
            const Assets a = AssetsOf(d->GetProfile());
            if (a.coins < 0 || a.gems < 0 || a.energy < 0 || a.hints < 0)
                Fail(fmt::format("assets negative: coins {} gems {} energy {} hints {}", a.coins,
                                 a.gems, a.energy, a.hints));
        }
    }

    // Matches by prefix, so "ad:" stands for a watched ad with any item. Age is not looked at
    // here: CheckAssets removes old reasons before asking.
    bool Heard(std::initializer_list<std::string_view> prefixes) const {
        for (const auto& [at, why] : reasons)
            for (std::string_view p : prefixes)
                if (why.compare(0, p.size(), p) == 0)
                    return true;
        return false;
    }

    static bool AnyShown(std::initializer_list<std::string_view> names) {
        for (Tessaro::UIPage* p : Tessaro::UIPage::PageStack())
            for (std::string_view n : names)
                if (engine::ComponentRegistry::NameOf(*p) == n)
                    return true;
        return false;
    }

    static std::string StackNames() {
        std::string names;
        for (Tessaro::UIPage* p : Tessaro::UIPage::PageStack())
            names += (names.empty() ? "" : ", ") + engine::ComponentRegistry::NameOf(*p);
        return names.empty() ? "none" : names;
    }

    // Pages that sell assets for assets: both ways explained.
    static bool ShopShown() { return AnyShown({"ShopPage", "GetHintsDialog"}); }

    // Pages that take coins or gems for something that is no asset (a Gomoku opponent
    // unlocked, a challenge paid): a fall explained.
    static bool PurchaseShown() { return ShopShown() || AnyShown({"NpcDetailDialog"}); }

    // After every step: each change of the player's assets has a reason the game names (a
    // win, a watched advertisement, a reward, a hint used, a purchase in the shop or the hints
    // dialog, a Gomoku opponent unlocked or challenged), heard within the last few seconds.
    void CheckAssets(bool shopWasShown, bool purchaseWasShown) {
        // Reasons are in order of time, so the oldest are at the front. At second 20 one from 14.9
        // is dropped and one from 15.0 kept.
        const double now = app->SimulatedSeconds();
        while (!reasons.empty() && reasons.front().first < now - 5.0)
            reasons.pop_front();
        Tessaro::DataManager* d = LiveData();
        if (!d)
            return;
        const Assets a = AssetsOf(d->GetProfile());
        if (!lastAssets) {
            lastAssets = a;
            return;
        }
        const Assets& b = *lastAssets;
        // The step itself may close the shop with the purchase or open it, so the pages before and
        // after the step both count.
        const bool shop = shopWasShown || ShopShown();
        const bool purchase = shop || purchaseWasShown || PurchaseShown();
        // Rises and falls need different reasons; an unchanged value passes.
        auto check = [&](const char* what, int before, int after, bool upExplained,
                         bool downExplained) {
            if (after > before && !upExplained)
                Fail(fmt::format("{} rose without a reason: {} -> {}", what, before, after));
            if (after < before && !downExplained)
                Fail(fmt::format("{} fell without a reason: {} -> {} (pages: {})", what, before,
                                 after, StackNames()));
        };
        // Coins may rise through a win, an ad or the shop, and fall through a purchase or a paid
        // challenge.
        check("coins", b.coins, a.coins, shop || Heard({"win", "ad:"}),
              purchase || Heard({"challenge"}));
        check("gems", b.gems, a.gems, shop || Heard({"ad:"}), purchase);
        check("energy", b.energy, a.energy, shop || Heard({"ad:"}), shop);
        // Having the shop open does not explain a fall in hints; only the use of a hint does.
        check("hints", b.hints, a.hints, shop || Heard({"reward:hints", "ad:"}), Heard({"hint"}));
        // The baseline moves on each time, so a change is judged in the step where it happened.
        lastAssets = a;
    }

    // After every step: a Sudoku game on screen that the settings mark as saved is saved as
    // its board is in memory (the puzzle and the numbers; the saved moves may lag behind
    // notes, which the board does not hold).
    void CheckSavedSudoku() {
        auto pages = engine::FindObjectsOfType<SudokuPage>();
        Tessaro::LocalSettings* settings = Tessaro::LocalSettings::Instance();
        if (pages.empty() || !settings || !settings->KeepGameDraft())
            return;
        SudokuPage* p = pages.front();
        const std::string marker = settings->SudokuStateBackup();
        if (marker.empty() || p->m_aiUsed || p->m_gamestate != Tessaro::GameState::PLAYING ||
            !engine::PlayerPrefs::HasKey(kMarkerKey))
            return;
        if (marker != fmt::format("{},{}", p->m_area, p->m_level))
            return;  // another level's game (this one not touched yet)
        // A board the player has not entered anything on yet (a level just opened) is saved
        // with its first entry.
        const Tessaro::Matrix board = p->m_sudokuMatrix.Copy();
        bool entered = false;
        for (int x = 0; x < 9 && !entered; ++x)
            for (int y = 0; y < 9 && !entered; ++y)
                entered = board.GetValue(x, y) != p->m_matrixPuzzle.GetValue(x, y);
        if (!entered)
            return;
        const auto saved = FileBytes(Tessaro::DataManager::kSudokuSnapshotFile);
        if (!saved) {
            Fail(fmt::format("saved game: the Sudoku game marked saved has no saved game "
                             "(pages: {})",
                             StackNames()));
            return;
        }
        std::string error;
        auto snapshot = engine::nrbf::Deserialize<Tessaro::SudokuGameSnapshot>(*saved, &error);
        if (!snapshot) {
            Fail("saved game: the saved Sudoku game cannot be read: " + error);
            return;
        }
        Tessaro::SudokuGameSnapshot expected = *snapshot;
        expected.area = p->m_area;
        expected.level = p->m_level;
        expected.puzzle = p->m_matrixPuzzle;
        expected.matrix = p->m_sudokuMatrix.Copy();
        if (engine::nrbf::Serialize(expected) != *saved) {
            int cells = 0, puzzleCells = 0;
            for (int x = 0; x < 9; ++x)
                for (int y = 0; y < 9; ++y) {
                    cells += snapshot->matrix.GetValue(x, y) != expected.matrix.GetValue(x, y);
                    puzzleCells += snapshot->puzzle.GetValue(x, y) != expected.puzzle.GetValue(x, y);
                }
            Fail(fmt::format("saved game: the saved Sudoku game differs from the board in "
                             "memory ({} cells of the board, {} of the puzzle, level {} saved as "
                             "{}; pages: {})",
                             cells, puzzleCells, expected.level, snapshot->level, StackNames()));
        }
    }

    // After every step: an unfinished Minesweeper game on screen is saved as it is in memory.
    void CheckSavedGames() {
        CheckSavedSudoku();
        if (!failure.empty())
            return;
        auto grids = engine::FindObjectsOfType<Tessaro::MineGrid>();
        if (grids.empty())
            return;
        Tessaro::MineGrid* g = grids.front();
        Tessaro::LocalSettings* settings = Tessaro::LocalSettings::Instance();
        if (!settings || !settings->KeepGameDraft() || !g->m_minefield.GameStarted ||
            g->m_gamestate != Tessaro::GameState::PLAYING)
            return;
        // A board of the day is never saved: the level's saved game stays as it was.
        if (g->m_dayBoard)
            return;
        // The player deleted all data (the privacy pages): the game on screen is left unsaved
        // and the app quits next.
        if (!engine::PlayerPrefs::HasKey(kMarkerKey))
            return;
        Tessaro::MineGameSnapshot snapshot;
        snapshot.area = g->m_area;
        snapshot.level = g->m_level;
        snapshot.minefield = g->m_minefield;
        const auto expected = engine::nrbf::Serialize(snapshot);
        const auto saved = FileBytes(Tessaro::DataManager::kMineSnapshotFile);
        if (!saved)
            Fail(fmt::format("saved game: an unfinished Minesweeper game has no saved game "
                             "(pages: {})",
                             StackNames()));
        else if (*saved != expected)
            Fail("saved game: the saved Minesweeper game differs from the board in memory");
    }

    // ---------------------------------------------------------------- steps

    // the project's own draws: a seed makes the same run under every standard library
    float Uniform(float a, float b) { return engine::UniformFloat(rng, a, b); }
    int Int(int a, int b) { return static_cast<int>(engine::UniformInt(rng, a, b)); }

    // Screen points of the live screen's controls, and of its world objects.
    void Targets(std::vector<engine::Vector2>& controls, std::vector<engine::Vector2>& world) {
        // Brings the layout up to date, so the corners read below are the current ones.
        engine::Canvas::ForceUpdateCanvases();
        const float w = static_cast<float>(o.width), h = static_cast<float>(o.height);
        auto onScreen = [&](float x, float y) { return x >= 0 && y >= 0 && x < w && y < h; };
        // Controls that are switched off or inactive are no targets, nor are those whose centre
        // lies off the screen.
        for (engine::Selectable* s : engine::FindObjectsOfType<engine::Selectable>()) {
            if (!s->interactable || !s->gameObject()->activeInHierarchy())
                continue;
            auto* rt = s->gameObject()->GetComponent<engine::RectTransform>();
            if (!rt)
                continue;
            // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 200) and
            // (300, 260) give (200, 230).
            auto c = rt->GetWorldCorners();
            const float x = (c[0].x + c[2].x) / 2, y = (c[0].y + c[2].y) / 2;
            if (onScreen(x, y))
                controls.push_back({x, y});
        }
        // Without a main camera there are no world targets, and pick falls back to the controls.
        if (engine::Camera* cam = engine::Camera::main()) {
            for (engine::SpriteRenderer* r : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
                if (!r->gameObject()->activeInHierarchy())
                    continue;
                engine::Vector3 p = cam->WorldToScreenPoint(r->gameObject()->transform().position());
                if (onScreen(p.x, p.y))
                    world.push_back({p.x, p.y});
            }
        }
    }

    // Seconds to the next local midnight, or to the end of the month, less a little.
    std::int64_t ToBoundary(bool monthEnd) {
        std::time_t t = std::chrono::system_clock::to_time_t(app->WallClock());
        std::tm tm{};
        localtime_r(&t, &tm);
        // At 23:30:00 this is 86400 - 84600 = 1800 seconds, and the jump becomes 1798. Stopping 2
        // seconds short lets the day change while frames are running instead of being leapt over.
        std::int64_t toMidnight = 86400 - (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec);
        if (!monthEnd)
            return toMidnight - 2;
        static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int y = tm.tm_year + 1900;
        // The bracket adds 1 for February of a leap year, so February 2028 has 29 days while 2100
        // would keep 28.
        int days = kDays[tm.tm_mon] + (tm.tm_mon == 1 && (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)));
        // Adds the whole days left in the month: on 30 January at 23:30:00 that is 1800 + 86400 -
        // 2 = 88198 seconds.
        return toMidnight + static_cast<std::int64_t>(days - tm.tm_mday) * 86400 - 2;
    }

    int idleSteps = 0;  // generated steps in a row on a screen with nothing to touch

    Step Generate() {
        Step s;
        std::vector<engine::Vector2> controls, world;
        Targets(controls, world);
        // Sprites do not count here: a screen with no controls and no pages is idle even when it
        // shows world objects. Any other screen sets the count back to 0.
        idleSteps = controls.empty() && Tessaro::UIPage::PageStack().empty() ? idleSteps + 1 : 0;
        // One pick in ten, or any pick without targets, lands anywhere on the screen. The others
        // hit a random target, up to 6 pixels off its point in each direction.
        auto pick = [&](bool preferWorld) -> engine::Vector2 {
            const auto& from = preferWorld && !world.empty() ? world : controls;
            if (from.empty() || Int(0, 9) == 0)
                return {Uniform(0, static_cast<float>(o.width)),
                        Uniform(0, static_cast<float>(o.height))};
            engine::Vector2 p = from[static_cast<std::size_t>(Int(0, static_cast<int>(from.size()) - 1))];
            return {p.x + Uniform(-6, 6), p.y + Uniform(-6, 6)};
        };
        // The bounds below are running totals out of 100: 40 taps on controls, 12 on the world, 7
        // long presses, 7 drags, 4 pinches, 2 wheel turns, 9 back keys, 10 waits, 5 clock jumps
        // and 4 language changes.
        const int r = Int(0, 99);
        s.seconds = Uniform(0.05f, 0.4f);
        if (r < 40) {
            s.kind = Kind::Tap;
            auto p = pick(false);
            s.x = p.x, s.y = p.y;
        } else if (r < 52) {
            s.kind = Kind::Tap;
            auto p = pick(true);
            s.x = p.x, s.y = p.y;
        } else if (r < 59) {
            s.kind = Kind::LongPress;
            auto p = pick(Int(0, 1) == 0);
            s.x = p.x, s.y = p.y;
            s.seconds = Uniform(0.3f, 1.2f);
        } else if (r < 66) {
            s.kind = Kind::Drag;
            auto p = pick(Int(0, 1) == 0);
            s.x = p.x, s.y = p.y;
            s.x2 = p.x + Uniform(-400, 400), s.y2 = p.y + Uniform(-400, 400);
        } else if (r < 70) {
            s.kind = Kind::Pinch;
            auto p = pick(true);
            s.x = p.x, s.y = p.y;
            s.x2 = Uniform(-150, 150);  // change of the fingers' spread
        } else if (r < 72) {
            s.kind = Kind::Wheel;
            auto p = pick(true);
            s.x = p.x, s.y = p.y;
            s.n = Int(0, 1) ? 1 : -1;
        } else if (r < 81) {
            s.kind = Kind::Back;
        } else if (r < 91) {
            s.kind = Kind::Wait;
            // One wait in five is long, up to 25 seconds, and so mostly runs in the larger frames
            // of Advance.
            s.seconds = Int(0, 4) == 0 ? Uniform(1.f, 25.f) : Uniform(0.2f, 1.f);
        } else if (r < 96) {
            s.kind = Kind::ClockJump;
            // Five equally likely jumps: up to 10 minutes, up to 48 hours, just before midnight,
            // just before the month's end, or up to 40 days.
            switch (Int(0, 4)) {
                case 0: s.n = Int(1, 600); break;
                case 1: s.n = Int(1, 48) * 3600; break;
                case 2: s.n = ToBoundary(false); break;
                case 3: s.n = ToBoundary(true); break;
                default: s.n = Int(1, 40) * 86400; break;
            }
        } else {
            s.kind = Kind::Language;
            s.n = Int(1, 12);
        }
        return s;
    }

    void Touch(int id, engine::TouchPhase phase, float x, float y) {
        engine::Input::InjectTouch({id, phase, x, y});
    }

    void Perform(const Step& s) {
        using engine::TouchPhase;
        switch (s.kind) {
            case Kind::Tap:
                Touch(0, TouchPhase::Began, s.x, s.y);
                Frame(kFrame);
                Touch(0, TouchPhase::Ended, s.x, s.y);
                Frame(kFrame);
                Advance(s.seconds);
                break;
            case Kind::LongPress:
                Touch(0, TouchPhase::Began, s.x, s.y);
                Frame(kFrame);
                Advance(s.seconds);
                Touch(0, TouchPhase::Ended, s.x, s.y);
                Frame(kFrame);
                Advance(0.1f);
                break;
            case Kind::Drag: {
                Touch(0, TouchPhase::Began, s.x, s.y);
                Frame(kFrame);
                constexpr int kMoves = 8;
                for (int i = 1; i <= kMoves; ++i) {
                    const float f = static_cast<float>(i) / kMoves;
                    Touch(0, TouchPhase::Moved, s.x + (s.x2 - s.x) * f, s.y + (s.y2 - s.y) * f);
                    Frame(kFrame);
                }
                Touch(0, TouchPhase::Ended, s.x2, s.y2);
                Frame(kFrame);
                Advance(s.seconds);
                break;
            }
            case Kind::Pinch: {
                const float spread0 = 120.f;
                Touch(0, TouchPhase::Began, s.x - spread0, s.y);
                Touch(1, TouchPhase::Began, s.x + spread0, s.y);
                Frame(kFrame);
                constexpr int kMoves = 8;
                float spread = spread0;
                for (int i = 1; i <= kMoves; ++i) {
                    spread = std::max(10.f, spread0 + s.x2 * static_cast<float>(i) / kMoves);
                    Touch(0, TouchPhase::Moved, s.x - spread, s.y);
                    Touch(1, TouchPhase::Moved, s.x + spread, s.y);
                    Frame(kFrame);
                }
                Touch(0, TouchPhase::Ended, s.x - spread, s.y);
                Touch(1, TouchPhase::Ended, s.x + spread, s.y);
                Frame(kFrame);
                Advance(s.seconds);
                break;
            }
            case Kind::Wheel:
                engine::Input::InjectWheel(s.x, s.y, static_cast<float>(s.n));
                Frame(kFrame);
                Advance(s.seconds);
                break;
            case Kind::Back:
                PerformBack();
                Advance(s.seconds);
                break;
            case Kind::Wait:
                Advance(s.seconds);
                break;
            case Kind::ClockJump:
                app->SetWallClock(app->WallClock() + std::chrono::seconds(s.n));
                Frame(kFrame);
                Advance(s.seconds);
                break;
            case Kind::Language:
                if (Tessaro::LocManager* loc = Tessaro::LocManager::Instance()) {
                    const int old = loc->GetLanguage();
                    loc->SetLanguage(static_cast<int>(s.n));
                    loc->LanguageConfigChange(old, static_cast<int>(s.n));
                }
                Frame(kFrame);
                Advance(s.seconds);
                break;
            case Kind::Restart:
                Restart();
                break;
            case Kind::Storage:
                RefuseWrites(s.n);
                Frame(kFrame);
                break;
        }
    }

    // The back key acts on the top: with an overlay showing, no page changes; without one,
    // only the top page may leave the stack (a screen change excepted).
    void PerformBack() {
        // A page opened inside a privacy or consent page (a document it shows) is that
        // overlay's own: the overlay closes it first.
        auto insideOverlay = [](Tessaro::UIPage* p) {
            for (engine::SceneObject* o = p ? p->gameObject()->parent() : nullptr; o; o = o->parent())
                if (o->GetComponent<Tessaro::OverlayPageEntry>())
                    return true;
            return false;
        };
        std::vector<Shown> before;
        for (Tessaro::UIPage* p : Tessaro::UIPage::PageStack())
            before.push_back({engine::Ref<Tessaro::UIPage>(p), engine::ComponentRegistry::NameOf(*p),
                              p->IsInvoking(), insideOverlay(p)});
        // A deferred call of some page due meanwhile (a challenge about to start, a box's own
        // close) may close pages of its own accord: no page's going is the key's doing then.
        const bool deferred = std::any_of(before.begin(), before.end(),
                                          [](const Shown& b) { return b.closing; });
        const bool overlay = engine::BackKey::OverlayShowing();
        const int loads = SceneLoads();
        engine::Input::InjectBack();
        Frame(kFrame);
        if (SceneLoads() != loads || Skipped("back-key") || deferred)
            return;
        const std::vector<Tessaro::UIPage*> after = Tessaro::UIPage::PageStack();
        auto stays = [&](const Shown& s) {
            return s.page && std::find(after.begin(), after.end(), s.page.get()) != after.end();
        };
        // With an overlay showing, only pages inside an overlay may go (with it, or the newest
        // of them); without one, only the top page.
        const std::size_t below = overlay || before.empty() ? before.size() : before.size() - 1;
        for (std::size_t i = 0; i < below; ++i)
            if (!stays(before[i]) && !(overlay && before[i].inOverlay))
                Fail(fmt::format("back key: {} closed {} (pages before: {})",
                                 overlay ? "with an overlay showing, it"
                                         : "it reached below the top and",
                                 before[i].name, [&] {
                                     std::string names;
                                     for (const Shown& b : before)
                                         names += (names.empty() ? "" : ", ") + b.name;
                                     return names;
                                 }()));
    }

    void Draw() {
        // Created at the first draw and kept for the session. If there is no renderer, drawing is
        // skipped and the run does not fail.
        if (!renderer)
            renderer = engine::Renderer::CreateOffscreen(o.width, o.height);
        if (!renderer)
            return;
        const auto t0 = std::chrono::steady_clock::now();
        engine::SceneRenderer::Draw(*renderer);
        renderer->Present();
        result.figures.drawMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }

    Result Run() {
        const auto t0 = std::chrono::steady_clock::now();
        result.figures.rssStart = ResidentBytes();
        Start(true);
        const int total = script ? static_cast<int>(script->size()) : o.steps;
        for (stepIndex = 0; stepIndex < total && failure.empty(); ++stepIndex) {
            Step s;
            if (script) {
                s = (*script)[static_cast<std::size_t>(stepIndex)];
            } else if (o.restartEvery > 0 && stepIndex > 0 && stepIndex % o.restartEvery == 0) {
                s.kind = Kind::Restart;
            } else if (o.storageFaults && o.restartEvery >= 4 &&
                       stepIndex % o.restartEvery == o.restartEvery / 2 &&
                       (stepIndex / o.restartEvery) % 2 == 1) {
                // full and read-only in turn
                s.kind = Kind::Storage;
                s.n = static_cast<std::int64_t>((stepIndex / o.restartEvery) % 4 == 1
                                                    ? engine::StorageProblem::Full
                                                    : engine::StorageProblem::ReadOnly);
            } else {
                s = Generate();
            }
            if (!script && engine::Application::QuitRequested())
                s = Step{Kind::Restart};
            if (!script && idleSteps >= kStuckSteps) {
                ++result.figures.stuck[engine::SceneManager::ActiveSceneName()];
                idleSteps = 0;
                s = Step{Kind::Restart};
            }
            result.executed.push_back(s);
            const bool shop = ShopShown();
            const bool purchase = PurchaseShown();
            Perform(s);
            if (failure.empty() && !Skipped("assets"))
                CheckAssets(shop, purchase);
            if (failure.empty() && !Skipped("rewards"))
                CheckRewards();
            earned.clear();
            if (failure.empty() && !Skipped("saved-games"))
                CheckSavedGames();
            if ((stepIndex + 1) % 10000 == 0)
                result.figures.rssAt.emplace_back(stepIndex + 1, ResidentBytes());
            if (failure.empty() && o.extraCheck)
                if (std::string e = o.extraCheck(); !e.empty())
                    Fail(e);
            if (o.drawEvery > 0 && stepIndex % o.drawEvery == 0 && failure.empty())
                Draw();
            if (o.verbose)
                fmt::print(stderr, "step {}: {}\n", stepIndex, Describe(s));
        }
        result.figures.steps = stepIndex;
        result.figures.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        result.figures.rssEnd = ResidentBytes();
        engine::FontLibrary& fonts = engine::FontLibrary::Instance();
        result.figures.fontsOpen = fonts.OpenCount();
        result.figures.fontBytes = fonts.OpenBytes();
        result.figures.fontsOpenedTotal = fonts.OpenedTotal();
        result.figures.textureBytes = renderer ? renderer->CachedTextureBytes() : 0;
        if (!failure.empty()) {
            result.ok = false;
            result.failure = failure;
            result.failedStep = stepIndex - 1;
        }
        return std::move(result);
    }
};

// ------------------------------------------------------------------------------- monkey

Monkey::Monkey(Options options) : options_(std::move(options)) {
    // The seed in the default name keeps runs with different seeds in separate folders.
    if (options_.dataDir.empty())
        options_.dataDir = fs::temp_directory_path() / fmt::format("tessaro-monkey-{}", options_.seed);
}

Monkey::~Monkey() {
    std::error_code ec;
    // Also removes a folder the caller named, so it must not hold anything worth keeping. Errors
    // are ignored.
    fs::remove_all(options_.dataDir, ec);
}

Result Monkey::Execute(const std::vector<Step>* script) {
    // Every run gets a new session with a fresh start, so a replay does not depend on the run
    // before it.
    Session session(options_, script);
    return session.Run();
}

Result Monkey::Run() {
    return Execute(nullptr);
}

Result Monkey::Replay(const std::vector<Step>& steps) {
    return Execute(&steps);
}

// Shortens a failing list by leaving out chunks and replaying the rest, first halves, then ever
// smaller pieces down to single steps. With 8 steps it first tries without 0..3. What still fails
// in the same way becomes the new list. When runs or time are used up, the shortest list so far is
// returned.
std::vector<Step> Monkey::Reduce(const std::vector<Step>& failing, const std::string& failure) {
    const std::string kind = FailureKind(failure);
    std::vector<Step> current = failing;
    int runs = 0;
    const bool wasVerbose = options_.verbose;
    // Replays use these same options, so output and drawing are switched off here and put back at
    // the end.
    options_.verbose = false;
    const int keepDraw = options_.drawEvery;
    options_.drawEvery = 0;  // the checks do not depend on drawing; replays go faster without
    const auto t0 = std::chrono::steady_clock::now();
    auto timeLeft = [&] {
        return runs < options_.maxReductionRuns &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() <
                   options_.maxReductionSeconds;
    };
    std::size_t chunk = std::max<std::size_t>(1, current.size() / 2);
    while (timeLeft()) {
        bool removed = false;
        for (std::size_t start = 0; start < current.size() && timeLeft();) {
            std::vector<Step> candidate;
            candidate.reserve(current.size());
            for (std::size_t i = 0; i < current.size(); ++i)
                if (i < start || i >= start + chunk)
                    candidate.push_back(current[i]);
            ++runs;
            Result r = Replay(candidate);
            // Any other failure does not count, or the list could drift to a different problem.
            if (!r.ok && FailureKind(r.failure) == kind) {
                // Takes the steps actually performed, which also drops everything after the
                // failure. The start index stays, because the following steps have moved up into
                // the gap.
                current = std::move(r.executed);
                removed = true;
            } else {
                start += chunk;
            }
        }
        // Done when a full pass over single steps removed nothing. After a pass that did remove
        // something, the same chunk size is tried again, since other steps may have become
        // unnecessary.
        if (chunk == 1 && !removed)
            break;
        if (!removed)
            chunk = std::max<std::size_t>(1, chunk / 2);
    }
    options_.verbose = wasVerbose;
    options_.drawEvery = keepDraw;
    return current;
}

// Gives the failure first, then one Describe line for each step of the reproduction.
std::string Report(std::uint64_t seed, const Result& result, const std::vector<Step>& reproduction) {
    std::string out = fmt::format("monkey: seed {} failed at step {}: {}\n", seed,
                                  result.failedStep, result.failure);
    out += fmt::format("reproduction ({} steps; replay with --replay FILE):\n",
                       reproduction.size());
    for (const Step& s : reproduction)
        out += "  " + Describe(s) + "\n";
    return out;
}

}  // namespace monkey
