// Every template of the economy loads whole, with its components and references bound.

#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/services/ads/HouseAdOverlay.h"
#include "game/economy/AdDialog.h"
#include "game/economy/EconomyUI.h"
#include "game/economy/GetHintsDialog.h"
#include "game/economy/LoseDialog.h"
#include "game/economy/WinDialog.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace {

// EconomyUI::Install runs before each case, so both tests instantiate their templates after it and
// neither has to call it.
class EconomyTemplatesTest : public testing_support::EngineTest {
protected:
    void SetUp() override { Tessaro::EconomyUI::Install(); }
};

TEST_F(EconomyTemplatesTest, EveryTemplateLoadsWithoutComplaint) {
    // The capture opens before the first template is made and stays open through the loop, so
    // lines logged while destroying a template count as well as those from loading it.
    testing_support::LogCapture cap;
    for (const char* path : {"UI/WinDialog", "UI/LoseDialog", "UI/AdDialog", "UI/GetHintsDialog",
                             "UI/HouseAd", "UI/Widgets/FlyCoin"}) {
        SCOPED_TRACE(path);
        engine::SceneObject* obj = engine::Instantiate(path);
        ASSERT_NE(obj, nullptr);
        // Each copy is removed at once, because no frame runs inside the loop; the next template
        // then loads without the previous one beside it.
        engine::DestroyImmediate(obj);
    }
    // Only Error lines fail the test; a warning from a template passes.
    for (const auto& line : cap.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(EconomyTemplatesTest, DialogsBindEveryReference) {
    auto* win = engine::Instantiate("UI/WinDialog")->GetComponent<Tessaro::WinDialog>();
    ASSERT_NE(win, nullptr);
    // A braced list deduces a single element type, so every reference listed here must be of the
    // same type. A reference of another type needs its own check, like the ones after the loop.
    for (const auto* r :
         {&win->m_btnWatchAd, &win->m_btnOkay, &win->m_btnAdjust, &win->m_btnNext,
          &win->m_btnNextCost, &win->m_firework, &win->m_rewards, &win->m_mask, &win->m_dialog})
        EXPECT_TRUE(*r);
    EXPECT_TRUE(win->m_coinText && win->m_coinNextCost && win->m_text && win->m_title);
    EXPECT_FALSE(win->gameObject()->activeSelf()) << "a dialog stays hidden until it is shown";
    // Read before anything shows the dialog, so 1 is what a freshly loaded copy starts with.
    EXPECT_EQ(win->m_rewardCoins, 1);

    auto* lose = engine::Instantiate("UI/LoseDialog")->GetComponent<Tessaro::LoseDialog>();
    ASSERT_NE(lose, nullptr);
    for (const auto* r : {&lose->m_btnWatchAd, &lose->m_btnOkay, &lose->m_btnAdjust,
                          &lose->m_btnNext, &lose->m_btnNextCost, &lose->m_boom, &lose->m_belt})
        EXPECT_TRUE(*r);
    EXPECT_TRUE(lose->m_coinNextCost);

    auto* ad = engine::Instantiate("UI/AdDialog")->GetComponent<Tessaro::AdDialog>();
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->m_text);
    auto* house = engine::Instantiate("UI/HouseAd")->GetComponent<engine::HouseAdOverlay>();
    ASSERT_NE(house, nullptr);
    EXPECT_TRUE(house->m_close && house->m_countdown && house->m_icon && house->m_progress);
}

}  // namespace
