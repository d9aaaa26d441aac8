// The "Minesweeper" screen played from taps and long presses, as a player would.

#include "engine/serial/Record.h"
#include "game/minesweeper/play/MineGameSnapshot.h"
#include "game/shell/SettingsDialog.h"
#include "tests/scenes/minesweeper/MineSceneFixture.h"

using namespace Tessaro;
using engine::Vector2;

namespace {

using MinesweeperSceneTest = mine_scene::MineSceneFixture;

// Returning() comes before Load() here and in most of the tests below, because a player without it
// is met by the first-run question instead of a board ready for play.
TEST_F(MinesweeperSceneTest, ScreenLoadsWithABoardFillingItsArea) {
    Returning();
    // The capture has to be in place before Load(), since the errors of interest are those logged
    // while the scene starts. Lines below error level do not fail the test.
    testing_support::LogCapture cap;
    Load();
    for (const auto& line : cap.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    EXPECT_GT(G().m_width, 4);
    EXPECT_GT(G().m_height, 4);
    EXPECT_EQ(P().m_gamestate, GameState::PLAYING);
    EXPECT_FALSE(P().m_AdjustUI->activeSelf());
    EXPECT_TRUE(P().m_PlayUI->activeSelf());
}

// No Returning() here: the scene then starts as on a first run, with the question open over the
// page, and the answer decides what is stored and which panel follows.
TEST_F(MinesweeperSceneTest, FirstRunAsksTheQuestionThenOpensTheCellSizePanel) {
    Load();
    MessageBox* box = OpenBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->m_title->text(), LocManager::T(static_cast<int>(enLanguage::KEY_HELLO)));
    EXPECT_EQ(box->m_text->text(),
              LocManager::T(static_cast<int>(enLanguage::KEY_MINESWEEPER_NOVICE)));
    PressBox(0);  // novice
    // The defaults passed to GetInt differ from the expected values, so a key that was never
    // written fails. For the two switches a stored 0 passes, while an absent key would read as -1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LocalSettings::Key::MineDifficulty, -1), 10);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LocalSettings::Key::SmartSwitchMark, -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LocalSettings::Key::AutoMarkEasyMine, -1), 0);
    EXPECT_FALSE(P().m_smartSwitchMark);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LocalSettings::Key::MineCellSize, 0), 32);
    ASSERT_FALSE(log.nextGames.empty());
    EXPECT_FALSE(OpenBox());  // asked once
    EXPECT_TRUE(P().m_AdjustUI->activeSelf());
    EXPECT_FALSE(P().m_PlayUI->activeSelf());
    EXPECT_EQ(P().m_cellSizeNumber->text(), "32");
    // The column count at cell size 32 is the reference for the comparisons after resizing.
    const int width32 = G().m_width;

    // Each press changes the size by 2: Large goes from 32 to 34, then two presses of Small go
    // through 32 down to 30.
    Press("Safe/AdjustUI/Large");
    EXPECT_EQ(LocalSettings::Instance()->MineCellSize(), 34);
    EXPECT_EQ(P().m_cellSizeNumber->text(), "34");
    // Larger cells can't give more columns, but a step of 2 may leave the count as it was, so
    // equality is allowed here and in the opposite check below.
    EXPECT_LE(G().m_width, width32);
    Press("Safe/AdjustUI/Small");
    Press("Safe/AdjustUI/Small");
    EXPECT_EQ(P().m_cellSizeNumber->text(), "30");
    EXPECT_GE(G().m_width, width32);
    Press("Safe/AdjustUI/Okay");
    EXPECT_TRUE(P().m_PlayUI->activeSelf());
    EXPECT_FALSE(P().m_AdjustUI->activeSelf());
}

// The expert answer turns the smart switch on where the page and the settings both see it:
// the stored option, the page's switching after blank corners and the settings dialog's switch
// agree, in this visit and the next.
TEST_F(MinesweeperSceneTest, ExpertAnswerTurnsTheSmartSwitchOnForThePageAndTheSettingsAlike) {
    Load();
    // The second button is the expert answer. It stores difficulty 20 where the novice answer
    // stores 10, and 1 instead of 0 for both marking options.
    PressBox(1);
    EXPECT_EQ(LocalSettings::Instance()->MineDifficulty(), 20);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LocalSettings::Key::AutoMarkEasyMine, -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LocalSettings::Key::SmartSwitchMark, -1), 1);
    EXPECT_TRUE(P().m_smartSwitchMark);
    EXPECT_EQ(G().GetDifficulty(), 20);
    // The first pass looks at the page that took the answer. The second restarts the process and
    // loads without Returning() or another answer, so what it sees can only come from what was
    // stored.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit == 0 ? "after the answer" : "next visit");
        if (visit == 1) {
            RestartProcess();
            Load();
            EXPECT_TRUE(P().m_smartSwitchMark);
        }
        Press("Safe/Header/Settings");
        app.Advance(0.5f);
        // The dialog opened last is at the back of the page stack. The cast gives null if some
        // other page is there, which the assertion below reports.
        auto* settings = dynamic_cast<SettingsDialog*>(UIPage::PageStack().back());
        ASSERT_TRUE(settings);
        ASSERT_TRUE(settings->m_smartmark);
        EXPECT_TRUE(settings->m_smartmark->State());
        TapIn(settings->gameObject(), "Panel/Close", 0.7f);
    }
}

// Coins and score are read before the first tap and compared as differences, so the test does not
// depend on what the profile or the day's calendar held already.
TEST_F(MinesweeperSceneTest, AWinPaysTheMinesInCoinsAndFilesTheStepsInTheCalendar) {
    Returning();
    Load();
    const int coins = DataManager::Instance()->GetProfile().coins;
    const int before = TodaysScore();
    TapCell(G().m_width / 2, G().m_height / 2);
    WinByDigging();
    ASSERT_EQ(P().m_gamestate, GameState::WIN);
    // The mine count is taken from the finished board, before NextGame below replaces it. It is
    // the expected reward both in the dialog and in the profile.
    const int mines = G().m_minefield.CountOfMines;
    EXPECT_EQ(TodaysScore(), before + G().m_steps);
    ASSERT_TRUE(P().m_winDialog);
    EXPECT_EQ(P().m_winDialog->m_rewardCoins, mines);
    // The dialog object exists with its reward set as soon as the game is won, but it stays
    // inactive for a moment. That is why the pointer and the active state are checked separately.
    EXPECT_FALSE(P().m_winDialog->gameObject()->activeSelf());
    app.Advance(0.55f);
    EXPECT_TRUE(P().m_winDialog->gameObject()->activeSelf());
    EXPECT_EQ(P().m_winDialog->m_title->text(),
              LocManager::T(static_cast<int>(enLanguage::KEY_YOU_WIN)));
    // The balance is compared only after three more seconds, which leaves time for the reward to
    // be paid out. With 12 mines, for example, a balance of 100 has to become 112.
    app.Advance(3.0f);
    EXPECT_EQ(DataManager::Instance()->GetProfile().coins, coins + mines);
    // The next level comes through NextGame and clears the saved game.
    EventBus::NextGame.Invoke(0, 1);
    EXPECT_EQ(LocalSettings::Instance()->MineStateBackup(), "");
    EXPECT_EQ(P().m_level, 1);
    EXPECT_FALSE(P().m_winDialog->gameObject()->activeSelf());
}

TEST_F(MinesweeperSceneTest, ALossOpensTheLoseDialogHalfASecondLaterAndAReviveGoesOn) {
    Returning();
    Load();
    TapCell(1, 1);
    // FindCell(true) picks a mine, and only after the opening tap has started the game. Digging it
    // is the second step, hence the score of 2 below.
    auto [mx, my] = FindCell(true);
    DigCell(mx, my);
    ASSERT_EQ(P().m_gamestate, GameState::LOSE);
    EXPECT_EQ(TodaysScore(), 2);
    ASSERT_TRUE(P().m_loseDialog);
    // The two waits bracket the delay: at 0.4 s the dialog must still be hidden, and at 0.4 + 0.15
    // = 0.55 s it must be showing.
    app.Advance(0.4f);
    EXPECT_FALSE(P().m_loseDialog->gameObject()->activeSelf());
    app.Advance(0.15f);
    EXPECT_TRUE(P().m_loseDialog->gameObject()->activeSelf());
    EXPECT_TRUE(P().m_loseDialog->m_allowRevive);
    EXPECT_TRUE(P().m_loseDialog->m_showBoom);
    EXPECT_EQ(P().m_loseDialog->m_difficulty, G().GetDifficulty());

    // The event is raised directly, so the revive is tested without going through the dialog's
    // offer.
    EventBus::Revive.Invoke();
    EXPECT_EQ(log.gameStates.back(), (std::vector<int>{1, 0, -2}));
    // The mine that ended the game comes back as a flag, not as an opened cell.
    EXPECT_EQ(Status(mx, my), static_cast<int>(CellState::MARK));
    app.Advance(0.5f);
    EXPECT_FALSE(P().m_loseDialog->gameObject()->activeSelf());
    // Digging a cell without a mine shows that the board takes input again after the revive.
    auto [sx, sy] = FindCell(false);
    DigCell(sx, sy);
    EXPECT_EQ(Status(sx, sy), static_cast<int>(CellState::DIG));
    // The loss filed its two steps and the day's score keeps them; the revived game's end
    // files each step made after the revive once.
    EXPECT_EQ(TodaysScore(), 2);
    WinByDigging();
    ASSERT_EQ(G().m_gamestate, GameState::WIN);
    // m_steps must count only from the revive for this to hold. If the rest of the game takes 5
    // steps, the dig above included, the day's score is 2 + 5 = 7; counting the first two again
    // would give 9.
    EXPECT_EQ(TodaysScore(), 2 + G().m_steps);
}

TEST_F(MinesweeperSceneTest, RestartAsksFirstWhilePlaying) {
    Returning();
    Load();
    // An untouched board has nothing to lose: a new one comes at once.
    Press("Safe/Status/NewGame");
    EXPECT_FALSE(OpenBox());
    // One tap starts the game, and from then on the same button has to ask before it throws the
    // board away.
    TapCell(2, 2);
    Press("Safe/Status/NewGame");
    MessageBox* box = OpenBox();
    ASSERT_TRUE(box);
    // what happens: the board in play goes, whatever "Keep Unfinished Games" says
    EXPECT_EQ(box->m_text->text(),
              LocManager::T(static_cast<int>(enLanguage::KEY_CONFIRM_NEW_BOARD)));
    PressBox(1);  // no
    // Declining must leave both the running board and its saved copy as they were. The button is
    // then pressed again to take the other answer from the same state.
    EXPECT_TRUE(G().m_minefield.GameStarted);
    EXPECT_EQ(LocalSettings::Instance()->MineStateBackup(), "0,0");
    Press("Safe/Status/NewGame");
    PressBox(0);  // yes
    EXPECT_FALSE(G().m_minefield.GameStarted);
    EXPECT_EQ(LocalSettings::Instance()->MineStateBackup(), "");
}

// Leaving keeps a board in play while "Keep Unfinished Games" is on (nothing is lost, nothing
// is asked) and the next visit goes on with it; with the option off the player is asked first,
// told the board will be lost: no stays, yes leaves without a saved game. An untouched board
// is left without a question either way.
TEST_F(MinesweeperSceneTest, BackAsksFirstAndNoKeepsTheGameAndItsSavedCopy) {
    Returning();
    Load();
    Press("Safe/Header/Back");
    EXPECT_FALSE(OpenBox());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");

    // The first part ended in the Main scene, so the second begins with a new process and a newly
    // loaded board.
    RestartProcess();
    Returning();
    Load();
    TapCell(2, 2);
    // The board is held by value, because after leaving and loading again G() refers to the grid
    // of a new scene.
    const MineMatrix before = G().m_minefield;
    Press("Safe/Header/Back");
    EXPECT_FALSE(OpenBox());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
    EXPECT_EQ(LocalSettings::Instance()->MineStateBackup(), "0,0");
    // Quitting now and starting again goes on with this game.
    RestartProcess();
    Load();
    EXPECT_TRUE(G().m_minefield.Status.Data() == before.Status.Data());
    EXPECT_TRUE(G().m_minefield.GameStarted);

    // "Keep Unfinished Games" off: the back key asks, saying the board will be lost.
    LocalSettings::Instance()->SetKeepGameDraft(false);
    // The option is changed here without the settings dialog, so the test itself raises the event
    // for the page that is already loaded.
    EventBus::OptionKeepGameDraft.Invoke(false);
    auto [x, y] = FindCell(false);
    TapCell(x, y);
    engine::Input::InjectBack();
    app.Advance(0.2f);
    MessageBox* box = OpenBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->m_text->text(),
              LocManager::T(static_cast<int>(enLanguage::KEY_CONFIRM_LEAVE_UNKEPT)));
    PressBox(1);
    // After "no" the scene is unchanged and the back key can ask once more, which the next lines
    // use to answer "yes".
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Minesweeper");
    engine::Input::InjectBack();
    app.Advance(0.2f);
    PressBox(0);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
    EXPECT_EQ(LocalSettings::Instance()->MineStateBackup(), "");
}

TEST_F(MinesweeperSceneTest, AHintCostsNothingBeforeTheFirstTapAndOneAfter) {
    Returning();
    Load();
    const int hints = DataManager::Instance()->GetProfile().hints;
    Press("Safe/PlayUI/Hint");
    EXPECT_EQ(DataManager::Instance()->GetProfile().hints, hints);
    // On an untouched board the hint button only shows a floating text, pure green in its red and
    // green channels, that tells the player to tap the grid.
    FloatText* ft = engine::FindObjectOfType<FloatText>();
    ASSERT_TRUE(ft);
    EXPECT_EQ(ft->m_text->text(), LocManager::T(static_cast<int>(enLanguage::KEY_CLICK_GRID)));
    EXPECT_FLOAT_EQ(ft->m_text->color.g, 1.0f);
    EXPECT_FLOAT_EQ(ft->m_text->color.r, 0.0f);

    TapCell(2, 2);
    Press("Safe/PlayUI/Hint");
    EXPECT_EQ(DataManager::Instance()->GetProfile().hints, hints - 1);
    EXPECT_EQ(P().m_tipsNumber->text(), std::to_string(hints - 1));
    // The board is asked for its tip again after the press. The check relies on the answer being
    // the cell the button has just highlighted, as nothing was dug in between.
    auto tip = G().m_minefield.GetMineCellTips();
    ASSERT_TRUE(tip);
    EXPECT_TRUE(MineCell::Shown(G().CellView(tip->x, tip->y)->m_tips));
    EXPECT_EQ(P().m_tapmode, TapMode::MARK);  // the stored smart switch is on by default
    // A hint granted elsewhere shows at once.
    EventBus::RewardItem.Invoke("hints", 3);
    // One hint was spent and three were granted: hints - 1 + 3 = hints + 2.
    EXPECT_EQ(P().m_tipsNumber->text(), std::to_string(hints + 2));
    EventBus::RewardItem.Invoke("coins", 3);
    // A coin reward travels through the same event and must leave the hint count alone.
    EXPECT_EQ(DataManager::Instance()->GetProfile().hints, hints + 2);
}

TEST_F(MinesweeperSceneTest, TapsAndLongPressesFlagAndTheDigMarkSwitchFlips) {
    Returning();
    Load();
    TapCell(2, 2);
    auto [x, y] = FindCell(false);
    LongPress(CellPoint(G(), x, y));
    EXPECT_EQ(Status(x, y), static_cast<int>(CellState::MARK));
    // The counter is compared with the flags on the board and not with 1, so flags set by
    // something other than this long press are counted too.
    EXPECT_EQ(P().m_flags->text(),
              std::to_string(G().m_minefield.Status.Count(static_cast<int>(CellState::MARK))));
    EXPECT_EQ(P().m_mines->text(), std::to_string(G().m_minefield.CountOfMines));
    // The opening tap may already have switched the page to flagging, so the mode is brought to
    // DIG first. The two flips checked below then start from a known state.
    if (P().m_tapmode == TapMode::MARK)
        Press("Safe/PlayUI/DigMark");
    EXPECT_EQ(P().m_tapmode, TapMode::DIG);
    Press("Safe/PlayUI/DigMark");
    EXPECT_EQ(P().m_tapmode, TapMode::MARK);
    EXPECT_TRUE(P().m_DigMark->State());
    EXPECT_TRUE(P().m_DigMarkTop->State());
    // The page is in MARK mode here, so a short tap on the cell flagged above takes the flag off
    // and does not dig.
    TapCell(x, y);  // unflag
    EXPECT_EQ(Status(x, y), static_cast<int>(CellState::COVER));
}

TEST_F(MinesweeperSceneTest, AFloodThatMeetsABlankCornerSwitchesToFlaggingUnlessTheOptionIsOff) {
    Returning();
    Load();
    struct Case {
        bool option;
        int count;
        bool corner;
        TapMode after;
    };
    // Only the first row switches to flagging. Each of the others changes one condition of it, no
    // corner, no cells opened or the option off, and that alone must keep the mode at DIG.
    for (const Case& c : {Case{true, 5, true, TapMode::MARK}, Case{true, 5, false, TapMode::DIG},
                          Case{true, 0, true, TapMode::DIG}, Case{false, 5, true, TapMode::DIG}}) {
        EventBus::OptionSmartSwitchMark.Invoke(c.option);
        // The mode is reset before each flood; otherwise the MARK left by the first row would
        // carry over into the second.
        P().ChangeTapMode(TapMode::DIG);
        EventBus::FloodCells.Invoke(c.count, c.corner);
        EXPECT_EQ(P().m_tapmode, c.after) << c.option << " " << c.count << " " << c.corner;
        // The page and the grid each hold a tap mode. If they drifted apart, the switch would show
        // one action while taps did the other.
        EXPECT_EQ(G().m_tapmode, c.after);
    }
}

TEST_F(MinesweeperSceneTest, ASavedGameIsRestoredAfterRestartingTheApp) {
    Returning();
    Load();
    TapCell(2, 2);
    auto [x, y] = FindCell(false);
    LongPress(CellPoint(G(), x, y));
    const MineMatrix before = G().m_minefield;
    const int marks = before.Status.Count(static_cast<int>(CellState::MARK));

    RestartProcess();
    Load();
    EXPECT_TRUE(G().m_minefield.Status.Data() == before.Status.Data());
    // Comparing the cell contents as well as their status rules out a newly dealt board under the
    // old covers.
    EXPECT_TRUE(G().m_minefield.Data() == before.Data());
    EXPECT_EQ(P().m_mines->text(), std::to_string(before.CountOfMines));
    EXPECT_EQ(P().m_flags->text(), std::to_string(marks));
    // The flag must also be drawn on the cell's view, so restoring the data without redrawing the
    // cells would fail here.
    EXPECT_TRUE(MineCell::Shown(G().CellView(x, y)->m_flag));
    EXPECT_EQ(P().m_gamestate, GameState::PLAYING);
}

// The saved game equals the board in memory once a saved game is restored (every cell
// redrawn) and once the option to flag easy mines changes during a game.
TEST_F(MinesweeperSceneTest, TheSavedGameIsTheBoardAfterARestoreAndAnOptionChange) {
    // Builds a snapshot from the grid's area, level and minefield and compares its serialized form
    // with that of the saved file, so a difference in anything serialized counts. Without a saved
    // file the result is false.
    auto savedEqualsBoard = [this] {
        const auto saved = DataManager::Instance()->LoadObject<MineGameSnapshot>(
            DataManager::kMineSnapshotFile);
        if (!saved)
            return false;
        MineGameSnapshot board;
        board.area = G().m_area;
        board.level = G().m_level;
        board.minefield = G().m_minefield;
        return engine::nrbf::Serialize(*saved) == engine::nrbf::Serialize(board);
    };
    Returning();
    Load();
    TapCell(2, 2);
    ASSERT_TRUE(G().m_minefield.GameStarted);
    EXPECT_TRUE(savedEqualsBoard());

    RestartProcess();
    Load();
    ASSERT_TRUE(G().m_minefield.GameStarted);
    EXPECT_TRUE(savedEqualsBoard()) << "after the restore";

    // The option is flipped from whatever value it has, so the change is a real one with either
    // default.
    const bool option = G().m_minefield.AutoMarkEasyMine;
    EventBus::OptionAutoMarkEasyMine.Invoke(!option);
    EXPECT_EQ(G().m_minefield.AutoMarkEasyMine, !option);
    EXPECT_TRUE(savedEqualsBoard()) << "after the option changed";
}

TEST_F(MinesweeperSceneTest, TheTipsDialogCyclesTheMinesweeperTipsAndIsKept) {
    Returning();
    Load();
    Press("Safe/Header/Tips");
    ASSERT_TRUE(P().m_tipsDlg);
    EXPECT_TRUE(P().m_tipsDlg->gameObject()->activeSelf());
    // The list starts with the tip shown on opening. Three presses add three more, and the last
    // must wrap round from 159 to 157.
    std::vector<int> shown{P().m_tipsDlg->shownId()};
    for (int i = 0; i < 3; ++i) {
        P().m_tipsDlg->On_ClickTellMore();
        shown.push_back(P().m_tipsDlg->shownId());
    }
    EXPECT_EQ(shown, (std::vector<int>{157, 158, 159, 157}));
    EXPECT_EQ(P().m_tipsDlg->m_text->text(), LocManager::T(157));
}

}  // namespace
