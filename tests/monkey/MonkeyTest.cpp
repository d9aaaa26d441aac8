// The monkey's machinery: its step lines read back as written, and a failing run is cut down to
// a few steps that still fail the same way.

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "game/foundation/ui/UIPage.h"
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
    o.seed = 1;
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
    EXPECT_NE(report.find("seed 1"), std::string::npos);
    EXPECT_NE(report.find(monkey::Describe(cut.back())), std::string::npos);
}

}  // namespace
