// The "No guessing" option switched on in the settings dialog, and a game at the hardest
// share won by taking the logic hint again and again: each hint costs one, frames the cell,
// lights the numbers that prove it and gives the reason in the player's language.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/content/GameRes.h"
#include "game/content/LocManager.h"
#include "game/content/enLocalization.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/foundation/ui/UIOnOff.h"
#include "game/install/GameComponents.h"
#include "game/minesweeper/model/NoGuessLayout.h"
#include "game/minesweeper/play/MineLogicHintView.h"
#include "game/minesweeper/play/MinePlayPage.h"
#include "game/minesweeper/play/NoGuessFirstDig.h"
#include "game/shell/SettingsDialog.h"
#include "tests/game/minesweeper/play/MineFixture.h"

using namespace Tessaro;
using engine::Vector2;

namespace {

// Each test sets its LocalSettings first and calls Load afterwards, so the scene starts with them.
// Until Load has run, the three references are empty and G() must not be called.
class NoGuessSceneTest : public mine_test::MineFixture {
protected:
    void Install() override {
        MineFixture::Install();
        GameComponents::Install();
        GameRes::Init();
    }
    void SetUp() override {
        MineFixture::SetUp();
        // A fixed seed after the base setup makes the boards repeatable, so a failing step number
        // means the same thing on the next run.
        engine::Random::Seed(4242);
    }
    // The ASSERT macros need a function that returns void, so what Load finds goes into fields
    // rather than a return value.
    void Load() {
        ASSERT_TRUE(app.LoadScene("Minesweeper"));
        app.Advance(0.7f);
        page_ = engine::FindObjectOfType<MinePlayPage>();
        grid_ = engine::FindObjectOfType<MineGrid>();
        view_ = engine::FindObjectOfType<MineLogicHintView>();
        ASSERT_TRUE(page_);
        ASSERT_TRUE(grid_);
        ASSERT_TRUE(view_);
    }
    MineGrid& G() { return *grid_; }
    Vector2 Centre(engine::SceneObject* o) {
        auto box = o->GetComponent<engine::Graphic>()->ScreenRect();
        return {box.cx, box.cy};
    }
    // The tap goes to the button's place on screen instead of its handler, so the button must
    // exist, carry a Graphic and be reachable at its centre. The path starts below the page
    // object.
    void Press(const char* path) {
        Tap(Centre(page_->gameObject()->FindChild(path)));
        app.Advance(0.2f);
    }
    int Hints() { return DataManager::Instance()->GetProfile().hints; }
    // The hint marks on the board: proof highlights and frame bars.
    int Marks(const char* name) {
        int n = 0;
        // Hidden marks may still exist as objects, so only those active in the hierarchy count. A
        // mark under a switched-off parent is left out.
        for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>())
            if (r->gameObject()->name() == name && r->gameObject()->activeInHierarchy())
                ++n;
        return n;
    }

    engine::Ref<MinePlayPage> page_;
    engine::Ref<MineGrid> grid_;
    engine::Ref<MineLogicHintView> view_;
};

TEST_F(NoGuessSceneTest, AHardestBoardIsWonByLogicHintsAloneEachWithItsReason) {
    LocalSettings::Instance()->SetMineDifficulty(46);
    LocalSettings::Instance()->SetMineCellSize(64);
    LocalSettings::Instance()->SetSmartSwitchMark(false);
    Load();

    // "No guessing" is off on a fresh installation and switched on from the settings.
    EXPECT_FALSE(LocalSettings::Instance()->MineNoGuess());
    // The page's settings button opens the dialog with the Minesweeper options.
    Press("Safe/Header/Settings");
    app.Advance(0.5f);
    auto* dialog = engine::FindObjectOfType<SettingsDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->m_GamePlay, "mine");
    // The dialog must have read the share set before the scene was loaded, not a default of its
    // own.
    EXPECT_EQ(dialog->m_difficulty, 46);
    engine::SceneObject* sw = dialog->gameObject()->FindChild("Panel/MineGamePlay/NoGuess/Switch");
    ASSERT_TRUE(sw);
    EXPECT_FALSE(sw->GetComponent<UIOnOff>()->State());
    EXPECT_EQ(dialog->gameObject()
                  ->FindChild("Panel/MineGamePlay/NoGuess/Label")
                  ->GetComponent<engine::Text>()
                  ->text(),
              "No guessing");
    Tap(Centre(sw));
    app.Advance(0.3f);
    EXPECT_TRUE(LocalSettings::Instance()->MineNoGuess());
    // The dialog is closed and given time to go before the next tap, which has to land on the
    // board under it.
    dialog->Close();
    app.Advance(0.7f);

    {
        PlayerProfile& profile = DataManager::Instance()->GetProfile();
        // Every hint costs one and the loop below takes at most one per cell, so the stock is set
        // far above what a game can use. The braces keep the profile reference out of the loop.
        profile.hints = 5000;
        DataManager::Instance()->SaveProfile(profile);
    }
    Tap(CellPoint(G(), G().m_width / 2, G().m_height / 2));
    // The first dig does not open at once on a no-guess board, so the game is looked at only after
    // 0.2 s.
    app.Advance(0.2f);
    ASSERT_TRUE(G().m_minefield.GameStarted);
    // The share placed may come out one below the 46 asked for.
    EXPECT_GE(G().GetDifficulty(), 45);
    // The start cell handed to Clears has to be the cell tapped above, as the board is made for
    // that first dig.
    EXPECT_TRUE(NoGuessLayout::Clears(G().m_minefield.FindAll(MineMatrix::kMine), G().m_width / 2,
                                      G().m_height / 2));

    const int area = G().m_width * G().m_height;
    bool checkedMarks = false;
    // Each step flags or digs one cell, so a game needs no more steps than the board has cells.
    // The bound ends the loop if hints stop making progress, and the check for WIN after it then
    // fails.
    for (int step = 0; step < area && G().m_gamestate == GameState::PLAYING; ++step) {
        const int before = Hints();
        Press("Safe/PlayUI/Hint");
        ASSERT_EQ(Hints(), before - 1) << "step " << step;
        const auto& hint = view_->Shown();
        ASSERT_TRUE(hint.has_value()) << "logic found nothing at step " << step;
        // Position and verdict are copied before the move, because the move empties what Shown()
        // returns.
        const int x = hint->x, y = hint->y;
        const bool mine = hint->mine;
        // The hint is compared with the real mines before it is followed, so a wrong deduction is
        // reported here and not as an explosion.
        ASSERT_EQ(G().m_minefield.GetValue(x, y) == MineMatrix::kMine, mine) << "step " << step;
        ASSERT_EQ(view_->Sentence(), LocManager::T(MineLogicHintView::SentenceKey(view_->Shown())));
        ASSERT_FALSE(view_->Sentence().empty());
        // The marks and the panel are compared once, on the first hint: one highlight for each
        // number in the proof and four bars around the cell.
        if (!checkedMarks) {
            checkedMarks = true;
            EXPECT_EQ(Marks("LogicHintMark"), static_cast<int>(hint->proof.size()));
            EXPECT_EQ(Marks("LogicHintFrame"), 4);
            engine::SceneObject* panel = page_->gameObject()->FindChild("Safe/MineLogicHint");
            ASSERT_TRUE(panel);
            EXPECT_TRUE(panel->activeInHierarchy());
            EXPECT_EQ(panel->FindChild("Text")->GetComponent<engine::Text>()->text(),
                      view_->Sentence());
        }
        // Taken as a player would: a long press flags a mine, a tap digs a safe cell.
        if (mine) {
            LongPress(CellPoint(G(), x, y));
        } else {
            // What a tap does depends on the page's mode, so the mode has to be DIG before a safe
            // cell is tapped. A mine is flagged by the long press without touching the mode.
            if (page_->m_tapmode != TapMode::DIG)
                page_->ChangeTapMode(TapMode::DIG);
            Tap(CellPoint(G(), x, y));
        }
        app.Frame();
        ASSERT_FALSE(G().m_minefield.IsExploded()) << "step " << step;
        ASSERT_FALSE(view_->Shown().has_value()) << "the marks outlive the move";
        // Step 0 is also the step whose marks were counted above, so a count of zero here shows
        // that they were removed and not that they were never drawn.
        if (step == 0) {
            EXPECT_EQ(Marks("LogicHintMark"), 0);
            EXPECT_EQ(Marks("LogicHintFrame"), 0);
            EXPECT_FALSE(page_->gameObject()->FindChild("Safe/MineLogicHint")->activeSelf());
        }
    }
    // The loop also ends on a loss or when its steps run out, and only this line tells a win from
    // those.
    EXPECT_EQ(G().m_gamestate, GameState::WIN);
}

TEST_F(NoGuessSceneTest, TheFirstDigOpensAFixedTimeAfterTheTapAndANewGameDropsIt) {
    LocalSettings::Instance()->SetMineDifficulty(46);
    LocalSettings::Instance()->SetMineCellSize(64);
    LocalSettings::Instance()->SetMineNoGuess(true);
    Load();
    auto* first = engine::FindObjectOfType<NoGuessFirstDig>();
    ASSERT_TRUE(first);
    const int cx = G().m_width / 2, cy = G().m_height / 2;
    Tap(CellPoint(G(), cx, cy));
    // The tap only starts the wait: the dig is pending and the board has no mines until kDelay has
    // passed.
    EXPECT_TRUE(first->Pending());
    EXPECT_FALSE(G().m_minefield.GameStarted);
    // Another tap while the board is being made changes nothing.
    Tap(CellPoint(G(), 0, 0));
    // The second tap is not counted as a step, so the pending dig keeps the centre as its start
    // cell.
    EXPECT_EQ(G().m_steps, 1);
    // The extra 0.05 s puts the clock past the delay and not exactly on it.
    app.Advance(NoGuessFirstDig::kDelay + 0.05f);
    EXPECT_FALSE(first->Pending());
    ASSERT_TRUE(G().m_minefield.GameStarted);
    EXPECT_EQ(G().m_minefield.Status.GetValue(cx, cy), static_cast<int>(CellState::DIG));
    EXPECT_TRUE(NoGuessLayout::Clears(G().m_minefield.FindAll(MineMatrix::kMine), cx, cy));
    EXPECT_TRUE(G().m_ready);

    // A new game started while a board is being made gets none of it.
    EventBus::NextGame.Invoke(0, 1);
    app.Advance(0.3f);
    ASSERT_FALSE(G().m_minefield.GameStarted);
    Tap(CellPoint(G(), cx, cy));
    ASSERT_TRUE(first->Pending());
    EventBus::NewGame.Invoke(0, 2);
    // Waiting out the full delay shows that the dig was dropped by the new game and not merely put
    // off.
    app.Advance(NoGuessFirstDig::kDelay + 0.05f);
    EXPECT_FALSE(first->Pending());
    EXPECT_FALSE(G().m_minefield.GameStarted);
}

TEST_F(NoGuessSceneTest, TheReasonIsInThePlayersLanguage) {
    LocalSettings::Instance()->SetMineDifficulty(20);
    LocalSettings::Instance()->SetMineCellSize(64);
    LocalSettings::Instance()->SetMineNoGuess(true);
    // The language is set before the scene loads, and the hint's sentence is then compared with
    // the same key looked up in that language.
    LocManager::Instance()->SetLanguage(KEY_JP);
    Load();
    Tap(CellPoint(G(), G().m_width / 2, G().m_height / 2));
    app.Advance(0.2f);
    Press("Safe/PlayUI/Hint");
    ASSERT_TRUE(view_->Shown().has_value());
    const std::string& s = view_->Sentence();
    EXPECT_EQ(s, LocManager::T(MineLogicHintView::SentenceKey(view_->Shown())));
    // Japanese text: the sentence ends with the ideographic full stop.
    EXPECT_NE(s.find("。"), std::string::npos) << s;
}

}  // namespace
