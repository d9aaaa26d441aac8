// The monkey's machinery: its step lines read back as written, and a failing run is cut down to
// a few steps that still fail the same way.

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/ui/UIPage.h"
#include "game/minesweeper/play/MineGrid.h"
#include "engine/core/SceneObject.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "tools/monkey/Monkey.h"

namespace {

using monkey::Step;
using Kind = Step::Kind;

TEST(MonkeyStepTest, LinesReadBackAsWritten) {
    const Step steps[] = {
        {Kind::Tap, 120.5f, 640.f, 0, 0, 0.25f, 0},
        {Kind::LongPress, 10.f, 20.f, 0, 0, 0.9f, 0},
        {Kind::Drag, 300.f, 400.f, -12.5f, 800.f, 0.125f, 0},
        {Kind::Pinch, 360.f, 640.f, -80.f, 0, 0.2f, 0},
        {Kind::Wheel, 1.f, 2.f, 0, 0, 0.1f, -1},
        {Kind::Back, 0, 0, 0, 0, 0.3f, 0},
        {Kind::Wait, 0, 0, 0, 0, 12.5f, 0},
        {Kind::ClockJump, 0, 0, 0, 0, 0.2f, 2678395},
        {Kind::Language, 0, 0, 0, 0, 0.2f, 7},
        {Kind::Restart, 0, 0, 0, 0, 0, 0},
    };
    for (const Step& s : steps) {
        const std::string line = monkey::Describe(s);
        SCOPED_TRACE(line);
        auto back = monkey::Parse(line);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, s);
    }
}

TEST(MonkeyStepTest, MalformedLinesAreRefused) {
    for (const char* line : {"", "tap", "tap 1 2 3", "jump 0 0 0 0 0 0", "tap a b c d e f"})
        EXPECT_FALSE(monkey::Parse(line)) << line;
}

// A check of the caller's that fails once the shop is open: the run stops there,
// and the reduction keeps little more than the tap that opens it.
TEST(MonkeyReductionTest, AFailingRunIsCutDownToAFewStepsThatStillFail) {
    monkey::Options o;
    // A seed whose run reaches the shop early (which seeds do follows the screens' layouts):
    // a short run keeps its cutting down quick under the sanitizers too.
    o.seed = 12;
    o.steps = 600;
    o.drawEvery = 0;
    o.restartEvery = 0;
    o.resourceRoots = {std::filesystem::path(TESSARO_SOURCE_DIR) / "assets",
                       std::filesystem::path(TESSARO_BINARY_DIR) / "assets"};
    o.skip = {"saved-games"};
    o.extraCheck = [] {
        for (Tessaro::UIPage* p : Tessaro::UIPage::PageStack())
            if (engine::ComponentRegistry::NameOf(*p) == "ShopPage")
                return std::string("shop: the shop is open");
        return std::string();
    };
    monkey::Monkey m(o);
    monkey::Result run = m.Run();
    std::string screens;
    for (const auto& sc : run.figures.screens)
        screens += sc + " ";
    ASSERT_FALSE(run.ok) << "the seed never opens the shop; " << run.figures.steps
                         << " steps, " << run.figures.frames << " frames, screens " << screens;
    ASSERT_EQ(run.failure, "shop: the shop is open");
    ASSERT_EQ(static_cast<int>(run.executed.size()), run.failedStep + 1);

    const std::vector<Step> cut = m.Reduce(run.executed, run.failure);
    EXPECT_LT(cut.size(), run.executed.size());
    std::string lines;
    for (const Step& st : cut)
        lines += monkey::Describe(st) + "\n";
    // The welcome panel covers the main page for its first seconds: what is left is the time
    // that passes it and the tap on the shop button.
    EXPECT_LE(cut.size(), 8u) << lines;
    monkey::Result again = m.Replay(cut);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.failure, run.failure);
    const std::string report = monkey::Report(o.seed, run, cut);
    EXPECT_NE(report.find("seed " + std::to_string(o.seed)), std::string::npos);
    EXPECT_NE(report.find(monkey::Describe(cut.back())), std::string::npos);
}

// A run of given steps over the shipped game: no drawing, no restarts, its own data folder.
monkey::Options ScriptOptions(const char* dataDir) {
    monkey::Options o;
    o.drawEvery = 0;
    o.restartEvery = 0;
    o.resourceRoots = {std::filesystem::path(TESSARO_SOURCE_DIR) / "assets",
                       std::filesystem::path(TESSARO_BINARY_DIR) / "assets"};
    o.dataDir = std::filesystem::path(testing::TempDir()) / dataDir;
    return o;
}

// Unlocking a Gomoku opponent for gems in its detail dialog is a purchase the game names: the
// gems fall there and the run goes on. The steps open Gomoku from the main page, its opponents,
// the first locked one, and tap its unlock button.
TEST(MonkeyAssetsTest, GemsPaidForAGomokuOpponentAreARecognisedPurchase) {
    monkey::Options o = ScriptOptions("monkey-gomoku-unlock");
    int gemsMax = -1, gemsMin = -1;
    bool detailShown = false;
    o.extraCheck = [&] {
        if (Tessaro::DataManager* d = Tessaro::DataManager::Instance()) {
            const int g = d->GetProfile().gems;
            gemsMax = std::max(gemsMax, g);
            gemsMin = gemsMin < 0 ? g : std::min(gemsMin, g);
        }
        for (Tessaro::UIPage* p : Tessaro::UIPage::PageStack())
            if (engine::ComponentRegistry::NameOf(*p) == "NpcDetailDialog")
                detailShown = true;
        return std::string();
    };
    std::vector<Step> steps;
    for (const char* line :
         {"wait 0.0 0.0 0.0 0.0 0.596 0", "press 365.4 1029.1 0.0 0.0 1.166 0",
          "back 0.0 0.0 0.0 0.0 0.356 0", "tap 365.5 492.0 0.0 0.0 0.098 0",
          "tap 554.3 1220.1 0.0 0.0 0.372 0", "back 0.0 0.0 0.0 0.0 0.086 0",
          "tap 360.6 593.4 0.0 0.0 0.052 0", "tap 363.0 589.5 0.0 0.0 0.342 0",
          "tap 356.3 227.8 0.0 0.0 0.196 0"}) {
        auto s = monkey::Parse(line);
        ASSERT_TRUE(s) << line;
        steps.push_back(*s);
    }
    monkey::Monkey m(o);
    monkey::Result run = m.Replay(steps);
    ASSERT_TRUE(detailShown) << "the steps no longer reach an opponent's details";
    ASSERT_LT(gemsMin, gemsMax) << "the steps no longer unlock an opponent";
    EXPECT_TRUE(run.ok) << run.failure;
}

// Deleting all data from the privacy pages while a Minesweeper game is unfinished leaves the
// game unsaved on purpose (the app quits next): the saved-game check has nothing to say. The
// steps open Minesweeper, dig, and go through settings, privacy and both confirmations.
TEST(MonkeySavedGamesTest, DeletingAllDataDuringAnUnfinishedGameIsNoMissingSavedGame) {
    monkey::Options o = ScriptOptions("monkey-delete-during-game");
    bool deletedDuringGame = false;
    o.extraCheck = [&] {
        auto grids = engine::FindObjectsOfType<Tessaro::MineGrid>();
        if (!grids.empty() && grids.front()->m_minefield.GameStarted &&
            !engine::PlayerPrefs::HasKey("Monkey.Started"))
            deletedDuringGame = true;
        return std::string();
    };
    std::vector<Step> steps;
    for (const char* line :
         {"pinch 663.8 706.9 -83.5 0.0 0.356 0", "back 0.0 0.0 0.0 0.0 0.291 0",
          "press 191.3 1173.6 0.0 0.0 0.913 0", "tap 611.5 1105.7 0.0 0.0 0.190 0",
          "press 222.5 781.7 0.0 0.0 1.043 0", "back 0.0 0.0 0.0 0.0 0.295 0",
          "tap 435.4 765.8 0.0 0.0 0.252 0", "press 653.4 1216.6 0.0 0.0 0.917 0",
          "pinch 50.9 207.5 -116.4 0.0 0.129 0", "tap 357.0 128.3 0.0 0.0 0.215 0",
          "pinch 426.0 308.0 -94.1 0.0 0.172 0", "tap 617.3 434.5 0.0 0.0 0.316 0",
          "tap 423.9 426.1 0.0 0.0 0.307 0"}) {
        auto s = monkey::Parse(line);
        ASSERT_TRUE(s) << line;
        steps.push_back(*s);
    }
    monkey::Monkey m(o);
    monkey::Result run = m.Replay(steps);
    EXPECT_TRUE(run.ok) << run.failure;
    EXPECT_TRUE(deletedDuringGame || !run.ok) << "the steps no longer delete the data during a game";
}

}  // namespace
