// What a Minesweeper player earns and keeps, driven through real taps: a reward is paid once,
// a finished board is never played again, the level reached survives, hints are charged only
// while a game is played, the day's score never goes down, and the saved game is the board.

#include "game/minesweeper/play/MineGameSnapshot.h"
#include "game/shell/SettingsDialog.h"
#include "tests/scenes/minesweeper/MineSceneFixture.h"

using namespace Tessaro;

namespace {

class MineRewardsTest : public mine_scene::MineSceneFixture {
protected:
    WinDialog* Win() { return P().m_winDialog.get(); }
    LoseDialog* Lose() { return P().m_loseDialog.get(); }
    void WinNow() {
        TapCell(G().m_width / 2, G().m_height / 2);
        WinByDigging();
        ASSERT_EQ(G().m_gamestate, GameState::WIN);
    }
    // Wins, then goes on through the dialog's okay and next buttons.
    void WinAndGoToNextLevel() {
        WinNow();
        app.Advance(1.0f);
        ASSERT_TRUE(Win()->gameObject()->activeSelf());
        TapIn(Win()->gameObject(), "Panel/Buttons/Okay");
        TapIn(Win()->gameObject(), "Panel/Buttons/Next", 0.7f);
    }
    int Coins() { return Profile().coins; }
};

// Win, leave or quit, come back, and tap: the board must not win (and pay) again.
TEST_F(MineRewardsTest, AWonBoardIsNeverRestoredToPlayOn) {
    enum class Away { BackKey, QuitDuringTheDialog };
    for (Away away : {Away::BackKey, Away::QuitDuringTheDialog}) {
        SCOPED_TRACE(static_cast<int>(away));
        RestartProcess();
        Returning();
        Load();
        WinNow();
        const int mines = G().m_minefield.CountOfMines;
        const int coins = Coins();
        app.Advance(1.0f);
        EXPECT_EQ(Coins(), coins + mines);
        if (away == Away::BackKey) {
            // The first back closes the dialog, the second leaves the page.
            engine::Input::InjectBack();
            app.Advance(0.7f);
            engine::Input::InjectBack();
            app.Advance(0.7f);
            EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
        } else {
            RestartProcess();
        }
        Load();
        EXPECT_FALSE(G().m_minefield.GameStarted);
        EXPECT_EQ(P().m_gamestate, GameState::PLAYING);
        TapCell(1, 1);
        EXPECT_EQ(G().m_gamestate, GameState::PLAYING);
        app.Advance(1.0f);
        EXPECT_EQ(Coins(), coins + mines);
    }
}

// A tap within the dialog's half-second delay must not cancel the win's reward.
TEST_F(MineRewardsTest, AWinIsPaidWhateverThePlayerTapsNext) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"Safe/Status/NewGame", "Minesweeper"},
                          Case{"Safe/Header/Back", "Main"}}) {
        SCOPED_TRACE(c.button);
        RestartProcess();
        Returning();
        Load();
        const int coins = Coins();
        WinNow();
        const int mines = G().m_minefield.CountOfMines;
        Tap(PageButton(c.button));
        app.Advance(2.0f);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.scene);
        EXPECT_EQ(Coins(), coins + mines);
        app.Advance(3.0f);
        EXPECT_EQ(Coins(), coins + mines) << "paid once";
    }
}

TEST_F(MineRewardsTest, TheLevelReachedSurvivesLeavingAndRestartingAndNextGoesOn) {
    Returning();
    Load();
    WinAndGoToNextLevel();
    EXPECT_EQ(G().m_level, 1);
    // Leave the untouched next board (no question: nothing to lose) and come back: the visit
    // starts at the first level not won.
    Press("Safe/Header/Back");
    EXPECT_FALSE(OpenBox());
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
    RestartProcess();
    Load();
    EXPECT_EQ(P().m_level, 1);
    EXPECT_EQ(G().m_level, 1);
    WinAndGoToNextLevel();
    EXPECT_EQ(G().m_level, 2);
    // A game of level 2 is saved; a restart restores it, and its win leads to level 3.
    TapCell(1, 1);
    RestartProcess();
    Load();
    ASSERT_TRUE(G().m_minefield.GameStarted);
    EXPECT_EQ(G().m_level, 2);
    WinByDigging();
    ASSERT_EQ(G().m_gamestate, GameState::WIN);
    app.Advance(1.0f);
    TapIn(Win()->gameObject(), "Panel/Buttons/Okay");
    TapIn(Win()->gameObject(), "Panel/Buttons/Next", 0.7f);
    EXPECT_EQ(G().m_level, 3);
    EXPECT_EQ(P().m_level, 3);
}

// A new cell size, from the first-run panel or the settings, makes a new board that fits.
TEST_F(MineRewardsTest, ANewCellSizeMakesANewBoardThatFits) {
    enum class Way { PanelLarger, PanelSmaller, SettingsThenLarger };
    for (Way way : {Way::PanelLarger, Way::PanelSmaller, Way::SettingsThenLarger}) {
        SCOPED_TRACE(static_cast<int>(way));
        RestartProcess();
        Returning(40);
        Load();
        TapCell(1, 1);
        ASSERT_EQ(LocalSettings::Instance()->MineStateBackup(), "0,0");
        if (way == Way::SettingsThenLarger) {
            Press("Safe/Header/Settings");
            SettingsDialog* s = SettingsDialog::Instance();
            ASSERT_TRUE(s);
            TapIn(s->gameObject(), "Panel/MineGamePlay/CellSize/Adjust", 0.7f);
        } else {
            EventBus::AdjustCellSize.Invoke();
            app.Advance(0.2f);
        }
        ASSERT_TRUE(P().m_AdjustUI->activeSelf());
        Press(way == Way::PanelSmaller ? "Safe/AdjustUI/Small" : "Safe/AdjustUI/Large");
        EXPECT_FALSE(G().m_minefield.GameStarted);
        EXPECT_EQ(G().m_width, G().m_bestWidth);
        EXPECT_EQ(G().m_height, G().m_bestHeight);
        EXPECT_FLOAT_EQ(G().m_cellSize, static_cast<float>(LocalSettings::Instance()->MineCellSize()));
        Press("Safe/AdjustUI/Okay");
        EXPECT_FALSE(G().m_minefield.GameStarted);
    }
}

TEST_F(MineRewardsTest, HintsAreTakenOnlyWhileAGameIsPlayed) {
    Returning();
    Load();
    LoseByDigging();
    app.Advance(1.0f);
    ASSERT_TRUE(Lose()->gameObject()->activeSelf());
    TapIn(Lose()->gameObject(), "Panel/Close", 0.7f);
    const int hints = Profile().hints;
    Press("Safe/PlayUI/Hint");
    EXPECT_EQ(Profile().hints, hints);
    EXPECT_EQ(P().m_tipsNumber->text(), std::to_string(hints));
    // After a revive the game is played again and a hint is paid.
    EventBus::Revive.Invoke();
    app.Advance(0.5f);
    Press("Safe/PlayUI/Hint");
    EXPECT_EQ(Profile().hints, hints - 1);
}

// The saved game equals the board in memory after a hint and after a revive.
TEST_F(MineRewardsTest, TheSavedGameIsTheBoardAfterAHintAndARevive) {
    Returning();
    Load();
    TapCell(G().m_width / 2, G().m_height / 2);
    Press("Safe/PlayUI/Hint");
    ASSERT_GT(G().m_minefield.Tips.Count(1), 0);
    MineMatrix before = G().m_minefield;
    RestartProcess();
    Load();
    EXPECT_TRUE(G().m_minefield.Tips.Data() == before.Tips.Data());
    for (int y = 0; y < G().m_height; ++y)
        for (int x = 0; x < G().m_width; ++x) {
            if (before.Tips.Data().At(x, y) > 0) {
                EXPECT_TRUE(MineCell::Shown(G().CellView(x, y)->m_tips)) << x << "," << y;
            }
        }

    LoseByDigging();
    app.Advance(1.0f);
    EventBus::Revive.Invoke();
    app.Advance(0.5f);
    before = G().m_minefield;
    ASSERT_FALSE(before.IsExploded());
    RestartProcess();
    Load();
    EXPECT_TRUE(G().m_minefield.GameStarted);
    EXPECT_FALSE(G().m_minefield.IsExploded());
    EXPECT_TRUE(G().m_minefield.Status.Data() == before.Status.Data());
    EXPECT_EQ(P().m_gamestate, GameState::PLAYING);
}

// Keeping unfinished games turned off and on again from the page's settings, during a game:
// the board on screen is saved at once, so leaving before the next move keeps it.
TEST_F(MineRewardsTest, KeepingGamesTurnedBackOnSavesTheBoardOnScreen) {
    Returning();
    Load();
    TapCell(G().m_width / 2, G().m_height / 2);
    ASSERT_TRUE(G().m_minefield.GameStarted);
    Press("Safe/Header/Settings");
    SettingsDialog* s = SettingsDialog::Instance();
    ASSERT_TRUE(s);
    TapIn(s->gameObject(), "Panel/KeepGameDraft/Switch");
    ASSERT_FALSE(LocalSettings::Instance()->KeepGameDraft());
    EXPECT_FALSE(DataManager::Instance()->LoadObject<MineGameSnapshot>(
        DataManager::kMineSnapshotFile));
    TapIn(s->gameObject(), "Panel/KeepGameDraft/Switch", 0.7f);
    ASSERT_TRUE(LocalSettings::Instance()->KeepGameDraft());
    const auto saved =
        DataManager::Instance()->LoadObject<MineGameSnapshot>(DataManager::kMineSnapshotFile);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->minefield.Status.Data() == G().m_minefield.Status.Data());
    EXPECT_TRUE(saved->minefield.Data() == G().m_minefield.Data());

    const MineMatrix before = G().m_minefield;
    RestartProcess();
    Load();
    EXPECT_TRUE(G().m_minefield.GameStarted);
    EXPECT_TRUE(G().m_minefield.Status.Data() == before.Status.Data());
}

TEST_F(MineRewardsTest, TheSmartSwitchFollowsTheStoredChoice) {
    for (bool stored : {false, true}) {
        RestartProcess();
        Returning();
        LocalSettings::Instance()->SetSmartSwitchMark(stored);
        Load();
        EXPECT_EQ(P().m_smartSwitchMark, stored);
    }
}

TEST_F(MineRewardsTest, TheSettingsFromThePageShowTheMinesweeperOptionsAndDifficulty) {
    Returning();
    Load();
    Press("Safe/Header/Settings");
    SettingsDialog* s = SettingsDialog::Instance();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->m_GamePlay, "mine");
    EXPECT_TRUE(s->m_MineGamePlay->activeInHierarchy());
    EXPECT_TRUE(s->m_Difficulty->activeInHierarchy());
    EXPECT_FALSE(s->m_SudokuGamePlay->activeInHierarchy());
    EXPECT_EQ(s->m_diffNumber->text(), std::to_string(G().GetDifficulty()));
    // The difficulty buttons reach the game.
    TapIn(s->gameObject(), "Panel/Difficulty/Increase");
    EXPECT_EQ(LocalSettings::Instance()->MineDifficulty(), G().GetDifficulty());
    EXPECT_EQ(s->m_diffNumber->text(), std::to_string(G().GetDifficulty()));
}

TEST_F(MineRewardsTest, TheDialogTitlesAreInThePlayersLanguage) {
    Returning();
    Load();
    struct Case {
        int language;
        const char* confirm;
    };
    // German, Japanese, Russian.
    for (const Case& c : {Case{5, "Bestätigen"}, Case{6, "確認"}, Case{10, "Подтверждение"}}) {
        LocManager::Instance()->SetLanguage(c.language);
        TapCell(1, 1);
        Press("Safe/Status/NewGame");
        MessageBox* box = OpenBox();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->m_title->text(), c.confirm);
        PressBox(1);
    }
}

TEST_F(MineRewardsTest, WinsAtHigherDifficultiesPayGems) {
    struct Case {
        int difficulty;
        int gems;
    };
    for (const Case& c : {Case{10, 0}, Case{20, 1}, Case{35, 2}}) {
        SCOPED_TRACE(c.difficulty);
        RestartProcess();
        Returning();
        LocalSettings::Instance()->SetMineDifficulty(c.difficulty);
        Load();
        const int gems = Profile().gems;
        WinNow();
        app.Advance(1.0f);
        EXPECT_EQ(G().GetDifficulty(), c.difficulty);
        EXPECT_EQ(Profile().gems, gems + c.gems);
        // The dialog says what the win paid in gems.
        std::string line = LocManager::T(static_cast<int>(enLanguage::KEY_WIN_GEMS));
        line.replace(line.find("{0}"), 3, std::to_string(c.gems));
        EXPECT_EQ(Win()->m_text->text().find(line) != std::string::npos, c.gems > 0);
    }
}

TEST_F(MineRewardsTest, TheResultDialogsShowTheDifficultyBesideHarderAndEasier) {
    struct Case {
        bool win;
        const char* adjust;
        int delta;
    };
    for (const Case& c : {Case{true, "Harder", +2}, Case{false, "Easier", -2}}) {
        SCOPED_TRACE(c.adjust);
        RestartProcess();
        Returning();
        LocalSettings::Instance()->SetMineDifficulty(16);
        Load();
        if (c.win)
            WinNow();
        else
            LoseByDigging();
        app.Advance(1.0f);
        ResultDialog* d = c.win ? static_cast<ResultDialog*>(Win()) : Lose();
        ASSERT_TRUE(d->gameObject()->activeSelf());
        ASSERT_TRUE(d->m_difficultyText);
        EXPECT_FALSE(d->m_difficultyText->gameObject()->activeInHierarchy());
        TapIn(d->gameObject(), "Panel/Buttons/Okay");
        ASSERT_TRUE(d->m_difficultyText->gameObject()->activeInHierarchy());
        EXPECT_NE(d->m_difficultyText->text().find("16"), std::string::npos)
            << d->m_difficultyText->text();
        EXPECT_NE(d->m_difficultyText->text().find(LocManager::T(KEY_DIFFICILTY)),
                  std::string::npos);
        TapIn(d->gameObject(), std::string("Panel/Buttons/") + c.adjust, 0.7f);
        EXPECT_EQ(LocalSettings::Instance()->MineDifficulty(), 16 + c.delta);
        EXPECT_EQ(G().GetDifficulty(), 16 + c.delta);
    }
}

}  // namespace
