// The "Gomoku" screen played from taps, as a player would: the board, the computer player,
// the modes, the opponents with their prices, and the back key.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Camera.h"
#include "engine/services/ads/AdNetwork.h"
#include "engine/services/device/Device.h"
#include "engine/services/ads/HouseAdOverlay.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/content/GameRes.h"
#include "game/foundation/data/PlayerStats.h"
#include "game/content/LocManager.h"
#include "game/content/NumericManager.h"
#include "game/content/enLanguage.h"
#include "game/economy/AdManager.h"
#include "game/economy/LoseDialog.h"
#include "game/economy/WinDialog.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/foundation/ui/FloatText.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/gomoku/model/GomokuMovePicker.h"
#include "game/gomoku/play/GomokuComponents.h"
#include "game/gomoku/play/GomokuGrid.h"
#include "game/gomoku/play/GomokuPage.h"
#include "game/gomoku/play/GomokuStrengthOf.h"
#include "game/gomoku/play/NpcDetailDialog.h"
#include "game/gomoku/play/NpcListDialog.h"
#include "game/gomoku/play/NpcListItem.h"
#include "game/install/GameComponents.h"
#include "game/shell/SettingsDialog.h"
#include "tests/game/minesweeper/play/MineFixture.h"

using namespace Tessaro;
using engine::Vector2;

namespace {

// Plays the Gomoku screen by touches at computed screen positions and reads the outcome from the
// grid's matrix and state, the page and the profile. Load has to come first in a test, because
// P(), G() and nearly all helpers use the page and grid it finds. Taps then start a game through a
// button or through the opponent list and its detail dialog, and simulated time lets the computer
// answer and the result dialog open. Today's score is filed in the calendar under the id below.
constexpr int kGameIdGomoku = 2;

// Screen pixels between the last option row shown in the settings dialog and the language row
// under it, in units of the template (the language row is 72 high).
float GapUnderOptions(const char* lastRow) {
    auto* settings = Tessaro::SettingsDialog::Instance();
    EXPECT_TRUE(settings);
    if (!settings)
        return -1;
    // World corners are only right after a layout pass.
    engine::Canvas::ForceUpdateCanvases();
    engine::SceneObject* row = settings->gameObject()->FindChild(lastRow);
    engine::SceneObject* language = settings->gameObject()->FindChild("Panel/Language");
    EXPECT_TRUE(row && language);
    // -1 lies below the smallest gap the caller accepts, so a missing row fails there as well.
    if (!row || !language)
        return -1;
    auto* r = row->GetComponent<engine::RectTransform>();
    auto* l = language->GetComponent<engine::RectTransform>();
    // Corners 0 and 1 are the lower and upper left. The language row is 72 units high, so if it
    // measures 108 pixels a unit is 1.5 pixels, and a gap of 15 pixels comes out as 10. The limits
    // in the test thus hold for any screen size.
    const float unit = (l->GetWorldCorners()[1].y - l->GetWorldCorners()[0].y) / 72.0f;
    return (r->GetWorldCorners()[0].y - l->GetWorldCorners()[1].y) / unit;
}

class GomokuSceneTest : public mine_test::MineFixture {
protected:
    void Install() override {
        MineFixture::Install();
        GameComponents::Install();
        // The tables went with the last world: load them again.
        GameRes::Instance()->isInited = false;
        GameRes::Init();
        // The opponents' table is loaded only when it is empty; the content tables above are
        // reloaded for each test.
        if (NumericManager::Instance()->GetNpcConfig().empty())
            NumericManager::Instance()->Load();
    }
    void SetUp() override {
        MineFixture::SetUp();
        // A fixed seed makes the computer's random choices the same in each run.
        engine::Random::Seed(99);
    }
    // The half second lets the scene settle before its objects are looked up. A failed assertion
    // here leaves only this helper, not the test that called it.
    void Load() {
        ASSERT_TRUE(app.LoadScene("Gomoku"));
        app.Advance(0.5f);
        page_ = engine::FindObjectOfType<GomokuPage>();
        grid_ = engine::FindObjectOfType<GomokuGrid>();
        ASSERT_TRUE(page_);
        ASSERT_TRUE(grid_);
    }
    GomokuPage& P() { return *page_; }
    GomokuGrid& G() { return *grid_; }
    PlayerProfile& Profile() { return DataManager::Instance()->GetProfile(); }
    // Reads the score filed under the play date, so tests compare it with an earlier reading and
    // not with a fixed number.
    int TodaysScore() {
        return DataManager::Instance()
            ->GetCalendar()
            .GetDateRecord(GlobalStatus::m_playDate)
            .GetGameScore(kGameIdGomoku);
    }

    // Goes from cell to the grid's local position, then to world and screen, so a tap lands on the
    // point wherever the board lies and however it is scaled.
    Vector2 Point(int x, int y) {
        const engine::Vector3 w =
            G().gameObject()->transform().TransformPoint(G().CellXYToLocalPos(x, y, 0));
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(w);
        return {s.x, s.y};
    }
    void TapPoint(int x, int y) { Tap(Point(x, y)); }
    void Back() {
        engine::Input::InjectBack();
        app.Frame();
    }
    int Stone(int x, int y) { return G().m_goMatrix.GetValue(x, y); }
    // The board has 19 x 19 = 361 points and an empty one holds 0.
    int Stones() { return 361 - G().m_goMatrix.Count(0); }

    // Gives the centre of the object's drawn area; the object therefore needs a Graphic.
    static Vector2 Ui(engine::SceneObject* o) {
        auto box = o->GetComponent<engine::Graphic>()->ScreenRect();
        return {box.cx, box.cy};
    }
    // The path is looked up below the page. The 0.3 s afterwards gives a dialog or a new game time
    // to appear.
    void Press(const char* path) {
        engine::SceneObject* o = P().gameObject()->FindChild(path);
        ASSERT_TRUE(o) << path;
        Tap(Ui(o));
        app.Advance(0.3f);
    }
    void PressIn(engine::Component* c, const char* path, float after = 0.3f) {
        engine::SceneObject* o = c->gameObject()->FindChild(path);
        ASSERT_TRUE(o) << path;
        Tap(Ui(o));
        app.Advance(after);
    }
    MessageBox* OpenBox() {
        // A closed box may still exist, so only one that is active in the scene counts.
        for (MessageBox* b : engine::FindObjectsOfType<MessageBox>())
            if (b->gameObject()->activeInHierarchy())
                return b;
        return nullptr;
    }
    NpcListDialog* List() { return P().m_npcListDialog.get(); }
    // The detail dialog hangs on the list, so there is none before the list has been made.
    NpcDetailDialog* Detail() { return List() ? List()->m_detailDialog.get() : nullptr; }
    bool Shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    // The board tapped with no game on: the list opens; then the opponent's row.
    void OpenOpponent(int id) {
        if (!Shown(List()))
            TapPoint(9, 9);
        ASSERT_TRUE(Shown(List()));
        engine::SceneObject* row = List()->m_list->FindChild("Npc " + std::to_string(id));
        ASSERT_TRUE(row);
        Tap(Ui(row));
        app.Advance(0.3f);
        ASSERT_TRUE(Shown(Detail()));
        ASSERT_EQ(Detail()->m_id, id);
    }
    // Waits until the computer has placed a stone (or the game ended); false after 3 s.
    bool WaitForComputer() {
        const int before = Stones();
        for (int i = 0; i < 30; ++i) {
            app.Advance(0.1f);
            if (Stones() > before || G().m_gamestate != GameState::PLAYING)
                return true;
        }
        return false;
    }
    // The points where `color` would make five now.
    std::vector<std::pair<int, int>> FivePoints(GoColor color) {
        std::vector<std::pair<int, int>> out;
        GomokuMatrix m = G().m_goMatrix;
        for (int y = 0; y < m.Height(); ++y)
            for (int x = 0; x < m.Width(); ++x)
                if (m.GetValue(x, y) == 0 && m.Go(x, y, color)) {
                    if (m.CheckWin(color))
                        out.push_back({x, y});
                    m.Undo();
                }
        return out;
    }
    // Plays a whole game as player 1, always the best point of the priority map, checking on
    // each of the computer's turns after a four of the person that an opponent who does not
    // overlook fours blocks it (or wins at once).
    void PlayBestAgainstComputer() {
        for (int turn = 0; turn < 200 && G().m_gamestate == GameState::PLAYING; ++turn) {
            if (G().m_nextColor == G().m_player1Color) {
                const auto move = GomokuMovePicker::Pick(
                    G().m_goMatrix, G().m_goMatrix.FindPriority(G().m_nextColor),
                    GomokuOpponent::AsPlayerOne, 99);
                ASSERT_TRUE(move);
                const int before = Stones();
                TapPoint(move->x, move->y);
                ASSERT_EQ(Stones(), before + 1);
            } else {
                const auto fours = FivePoints(G().m_player1Color);
                ASSERT_TRUE(WaitForComputer());
                if (fours.size() == 1) {
                    ++forcedSeen;
                    if (G().m_strength.missFour == 0 && G().m_gamestate == GameState::PLAYING) {
                        EXPECT_EQ(Stone(fours[0].first, fours[0].second),
                                  static_cast<int>(G().m_player2Color))
                            << "four at " << fours[0].first << "," << fours[0].second;
                    }
                }
            }
        }
    }
    // Two people: black and white in turn, by taps.
    void PlayTwo(const std::vector<std::pair<int, int>>& moves) {
        for (auto [x, y] : moves) {
            TapPoint(x, y);
            app.Frame();
        }
    }

    // Lets a test make sure that the check on forced points really took place at least once.
    int forcedSeen = 0;
    GomokuPage* page_ = nullptr;
    GomokuGrid* grid_ = nullptr;
};

TEST_F(GomokuSceneTest, FirstGameBlackThenColoursSwapAndTheComputerOpensAtTheCentre) {
    Load();
    EXPECT_EQ(G().m_gamestate, GameState::NONE);
    Press("Safe/Buttons/NewGame");
    ASSERT_EQ(G().m_gamestate, GameState::PLAYING);
    EXPECT_EQ(G().m_player1Color, GoColor::BLACK);
    EXPECT_EQ(P().m_player1Color, GoColor::BLACK);
    EXPECT_TRUE(P().m_player1Clock->activeSelf());
    EXPECT_FALSE(P().m_player2Clock->activeSelf());
    // Two people finish a game: black makes five.
    Press("Safe/Buttons/TwoPlayers");
    EXPECT_EQ(G().m_player1Color, GoColor::BLACK) << "a restart keeps the colours";
    PlayTwo({{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {4, 0}});
    ASSERT_EQ(G().m_gamestate, GameState::WIN);
    ASSERT_TRUE(G().RedLine());
    // Against the cheapest opponent the colours have changed: the computer is black.
    OpenOpponent(1);
    PressIn(Detail(), "Panel/Buttons/Challenge", 0.3f);
    ASSERT_EQ(G().m_gamestate, GameState::PLAYING);
    EXPECT_EQ(G().m_player1Color, GoColor::WHITE);
    EXPECT_FALSE(Shown(List())) << "the game's start closes the list";
    EXPECT_EQ(Stones(), 0);
    TapPoint(3, 3);
    EXPECT_EQ(Stones(), 0) << "not the person's turn";
    ASSERT_TRUE(WaitForComputer());
    // The computer's first stone: the centre or a point next to it.
    const auto first = G().m_goMatrix.LastMove();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value, static_cast<int>(GoColor::BLACK));
    EXPECT_LE(std::max(std::abs(first->x - 9), std::abs(first->y - 9)), 1);
}

TEST_F(GomokuSceneTest, TheComputerAnswersBesideTheFirstStoneWithinAFewTenthsOfASecond) {
    Load();
    Press("Safe/Buttons/NewGame");
    TapPoint(9, 9);
    ASSERT_EQ(Stone(9, 9), static_cast<int>(GoColor::BLACK));
    app.Advance(0.2f);
    EXPECT_EQ(Stones(), 1) << "no answer before 0.3 s";
    ASSERT_TRUE(WaitForComputer());
    EXPECT_EQ(Stones(), 2);
    const auto last = G().m_goMatrix.LastMove();
    ASSERT_TRUE(last);
    EXPECT_LE(std::max(std::abs(last->x - 9), std::abs(last->y - 9)), 2);
    TapPoint(last->x, last->y);
    EXPECT_EQ(Stones(), 2) << "a taken point takes no stone";
}

TEST_F(GomokuSceneTest, TheComputerStillMovesAfterTheBoardWasHiddenAndShownAgain) {
    Load();
    Press("Safe/Buttons/NewGame");
    TapPoint(9, 9);
    // Hides the board while the computer's answer is still due. The move has to come after the
    // board is shown again, and the next round has to work as usual.
    G().gameObject()->SetActive(false);
    app.Advance(0.2f);
    G().gameObject()->SetActive(true);
    ASSERT_TRUE(WaitForComputer());
    EXPECT_EQ(Stones(), 2);
    TapPoint(3, 3);
    ASSERT_TRUE(WaitForComputer());
    EXPECT_EQ(Stones(), 4);
}

TEST_F(GomokuSceneTest, SixInARowWinsAndTheLineLiesAlongIt) {
    Load();
    Press("Safe/Buttons/NewGame");
    Press("Safe/Buttons/TwoPlayers");
    // Black leaves a gap at 7 and fills it last, going from four and one straight to six, 3 to 8,
    // without making five before. White copies the gap at row 0 and never closes it, so it does
    // not win first.
    PlayTwo({{3, 10}, {3, 0}, {4, 10}, {4, 0}, {5, 10}, {5, 0}, {6, 10}, {6, 0}, {8, 10},
             {8, 0}, {7, 10}});
    ASSERT_EQ(G().m_gamestate, GameState::WIN);
    ASSERT_TRUE(G().RedLine());
    // The six stones lie in one row, so the line is not turned.
    EXPECT_NEAR(G().RedLine()->transform().localEulerAngles().z, 0.0f, 0.01f);
    // Switching the line off and on after the end.
    EventBus::ToggleRedLine.Invoke(false);
    EXPECT_FALSE(G().RedLine());
    EventBus::ToggleRedLine.Invoke(true);
    EXPECT_TRUE(G().RedLine());
}

TEST_F(GomokuSceneTest, ADrawAfter182StonesWithoutFive) {
    Load();
    Press("Safe/Buttons/NewGame");
    Press("Safe/Buttons/TwoPlayers");
    // Pairs of columns alternate colour and shift by one each row: no line of five.
    std::vector<std::pair<int, int>> black, white, moves;
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x)
            (((x / 2) + y) % 2 == 0 ? black : white).push_back({x, y});
    for (int i = 0; i < 91; ++i) {
        moves.push_back(black[static_cast<std::size_t>(i)]);
        moves.push_back(white[static_cast<std::size_t>(i)]);
    }
    // The turn area counts down the last 20 stones before the draw.
    PlayTwo(std::vector<std::pair<int, int>>(moves.begin(), moves.begin() + 161));
    EXPECT_FALSE(P().m_drawNote->gameObject()->activeInHierarchy()) << "161 stones";
    PlayTwo({moves[161]});
    ASSERT_TRUE(P().m_drawNote->gameObject()->activeInHierarchy());
    EXPECT_EQ(P().m_drawNote->text(), "Stones to a draw: 20");
    PlayTwo(std::vector<std::pair<int, int>>(moves.begin() + 162, moves.end() - 1));
    EXPECT_EQ(G().m_gamestate, GameState::PLAYING) << "181 stones";
    EXPECT_EQ(P().m_drawNote->text(), "Stones to a draw: 1");
    PlayTwo({moves.back()});
    ASSERT_EQ(G().m_gamestate, GameState::DRAW);
    EXPECT_EQ(P().m_drawNote->text(), LocManager::T(static_cast<int>(enLanguage::KEY_DRAW)));
    EXPECT_FALSE(P().m_player1Clock->activeSelf());
    EXPECT_FALSE(P().m_player2Clock->activeSelf());
    app.Advance(0.6f);
    ASSERT_TRUE(Shown(P().m_winDialog.get()));
    EXPECT_EQ(P().m_winDialog->m_title->text(), LocManager::T(static_cast<int>(enLanguage::KEY_DRAW)));
    EXPECT_EQ(P().m_winDialog->m_rewardCoins, 0);
}

TEST_F(GomokuSceneTest, TwoPlayerAndComputerOnlyGamesPayNothingAndNameTheWinner) {
    Load();
    const int coins = Profile().coins;
    const int score = TodaysScore();
    Press("Safe/Buttons/NewGame");
    Press("Safe/Buttons/TwoPlayers");
    // White (player 2) makes five.
    PlayTwo({{0, 0}, {5, 5}, {0, 2}, {6, 5}, {0, 4}, {7, 5}, {0, 6}, {8, 5}, {0, 8}, {9, 5}});
    // The result is told from player 1's side, so white's five is a LOSE here even though two
    // people played.
    ASSERT_EQ(G().m_gamestate, GameState::LOSE);
    app.Advance(3.0f);
    ASSERT_TRUE(Shown(P().m_winDialog.get()));
    EXPECT_EQ(P().m_winDialog->m_title->text(),
              LocManager::T(static_cast<int>(enLanguage::KEY_WHITE)) +
                  LocManager::T(static_cast<int>(enLanguage::KEY_WIN)));
    EXPECT_EQ(Profile().coins, coins);
    EXPECT_EQ(TodaysScore(), score);
    // The computer against itself, to the end.
    P().m_winDialog->Close();
    Press("Safe/Buttons/WatchAI");
    ASSERT_EQ(G().m_gamestate, GameState::PLAYING);
    // The computer plays both sides; up to 400 simulated seconds are allowed for the game to end.
    for (int i = 0; i < 400 && G().m_gamestate == GameState::PLAYING; ++i)
        app.Advance(1.0f);
    ASSERT_NE(G().m_gamestate, GameState::PLAYING);
    app.Advance(3.0f);
    ASSERT_TRUE(Shown(P().m_winDialog.get()));
    EXPECT_EQ(P().m_winDialog->m_rewardCoins, 0);
    // WIN means that player 1's colour won, otherwise player 2's. After a draw this value means
    // nothing, which is why it is used only below the check for one.
    const std::string winner = LocManager::T(static_cast<int>(
        G().m_gamestate == GameState::WIN ? (G().m_player1Color == GoColor::BLACK
                                                 ? enLanguage::KEY_BLACK
                                                 : enLanguage::KEY_WHITE)
                                          : (G().m_player2Color == GoColor::BLACK
                                                 ? enLanguage::KEY_BLACK
                                                 : enLanguage::KEY_WHITE)));
    if (G().m_gamestate != GameState::DRAW) {
        EXPECT_EQ(P().m_winDialog->m_title->text(),
                  winner + LocManager::T(static_cast<int>(enLanguage::KEY_WIN)));
    }
    EXPECT_EQ(Profile().coins, coins);
    EXPECT_EQ(TodaysScore(), score);
}

// Follows the coins through the whole deal: 500 - 200 for the unlock = 300, - 10 for the game =
// 290, + 20 for the win = 310. The prize is twice the price of the game.
TEST_F(GomokuSceneTest, UnlockWithCoinsOnceThenAWinAtPriceTenPaysTwenty) {
    Load();
    Profile().coins = 500;
    OpenOpponent(2);  // Hopper: unlocks for 200 coins, 10 coins a game
    EXPECT_TRUE(Detail()->m_btnUnlock->activeSelf());
    EXPECT_FALSE(Detail()->m_btnChallenge->activeSelf());
    // A double tap pays once.
    engine::SceneObject* unlock = Detail()->gameObject()->FindChild("Panel/Buttons/Unlock");
    Tap(Ui(unlock));
    Tap(Ui(unlock));
    EXPECT_EQ(Profile().coins, 300);
    const NpcStatus* stored = DataManager::Instance()->GetAllNpcStatus().Get(2);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->unlocked);
    // The challenge button takes the place of the unlock button only after about a second.
    app.Advance(1.1f);
    EXPECT_FALSE(Detail()->m_btnUnlock->activeSelf());
    ASSERT_TRUE(Detail()->m_btnChallenge->activeSelf());
    // A double tap on the challenge pays once too.
    engine::SceneObject* challenge = Detail()->gameObject()->FindChild("Panel/Buttons/Challenge");
    Tap(Ui(challenge));
    Tap(Ui(challenge));
    app.Advance(0.3f);
    EXPECT_EQ(Profile().coins, 290);
    ASSERT_EQ(G().m_gamestate, GameState::PLAYING);
    EXPECT_EQ(G().GetDifficulty(), 10);
    EXPECT_EQ(P().m_reward, 20);
    const int score = TodaysScore();
    PlayBestAgainstComputer();
    ASSERT_EQ(G().m_gamestate, GameState::WIN);
    // Without at least one forced point the checks inside PlayBestAgainstComputer would have
    // proved nothing.
    EXPECT_GT(forcedSeen, 0);
    // The steps filed leave out the tap that ended the game.
    EXPECT_EQ(TodaysScore(), score + G().m_steps - 1);
    app.Advance(3.0f);
    ASSERT_TRUE(Shown(P().m_winDialog.get()));
    EXPECT_EQ(P().m_winDialog->m_title->text(),
              LocManager::T(static_cast<int>(enLanguage::KEY_YOU_WIN)));
    EXPECT_EQ(Profile().coins, 310);
    // A tap on the finished board opens the list.
    P().m_winDialog->Close();
    TapPoint(0, 18);
    EXPECT_TRUE(Shown(List()));
}

// The two shortages are told differently: too few coins give a floating text, too few gems a
// message box. In both cases the profile must stay as it was and no game may start.
TEST_F(GomokuSceneTest, TooFewCoinsOrGemsPayNothing) {
    Load();
    Profile().coins = 3;
    Profile().gems = 5;
    OpenOpponent(1);  // Pebble: open from the start, 5 coins a game
    EXPECT_FALSE(Detail()->m_btnUnlock->activeSelf());
    PressIn(Detail(), "Panel/Buttons/Challenge");
    EXPECT_EQ(Profile().coins, 3);
    EXPECT_NE(G().m_gamestate, GameState::PLAYING);
    FloatText* ft = engine::FindObjectOfType<FloatText>();
    ASSERT_TRUE(ft);
    EXPECT_EQ(ft->m_text->text(), LocManager::T(static_cast<int>(enLanguage::KEY_NO_COIN)));
    // Owl unlocks for 10 gems.
    PressIn(Detail(), "Panel/Next");
    PressIn(Detail(), "Panel/Next");
    PressIn(Detail(), "Panel/Next");
    PressIn(Detail(), "Panel/Next");
    ASSERT_EQ(Detail()->m_id, 5);
    PressIn(Detail(), "Panel/Buttons/Unlock");
    EXPECT_EQ(Profile().gems, 5);
    MessageBox* box = OpenBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->m_title->text(), LocManager::T(static_cast<int>(enLanguage::KEY_NO_GEM)));
    box->Close();
    // With gems enough the price is taken once.
    Profile().gems = 25;
    engine::SceneObject* unlock = Detail()->gameObject()->FindChild("Panel/Buttons/Unlock");
    // The price is 10 gems, so 25 become 15; a second payment would leave 5.
    Tap(Ui(unlock));
    Tap(Ui(unlock));
    EXPECT_EQ(Profile().gems, 15);
    EXPECT_EQ(Profile().coins, 3);
}

TEST_F(GomokuSceneTest, BrowsingWrapsAtBothEnds) {
    Load();
    OpenOpponent(1);
    // There are nine opponents, so going back from 1 leads to 9 and going on from 9 leads to 1
    // again.
    PressIn(Detail(), "Panel/Prev");
    EXPECT_EQ(Detail()->m_id, 9);
    EXPECT_EQ(Detail()->m_title->text(), LocManager::T(267));
    PressIn(Detail(), "Panel/Next");
    EXPECT_EQ(Detail()->m_id, 1);
    // The rows: portraits and grade colours.
    ASSERT_EQ(List()->Items().size(), 9u);
    // The last row is opponent 9, whose grade colour is number 4.
    NpcListItem* kuro = List()->Items().back().get();
    EXPECT_EQ(kuro->m_portrait->sprite.name, "npc/kuro_small");
    EXPECT_EQ(kuro->m_background->color, kuro->m_gradeColor4) << "(5 + 4) mod 5";
}

TEST_F(GomokuSceneTest, NextGameWithTooFewCoinsOpensTheOpponentInstead) {
    Load();
    OpenOpponent(1);
    PressIn(Detail(), "Panel/Buttons/Challenge");
    ASSERT_EQ(G().m_gamestate, GameState::PLAYING);
    PlayBestAgainstComputer();
    ASSERT_NE(G().m_gamestate, GameState::PLAYING);
    app.Advance(3.0f);
    // Set only after the finished game has been paid out, so no late prize can raise it above the
    // price of 5.
    Profile().coins = 2;
    // A new game would clear the board, so the same number of stones shows that none was started.
    const int stones = Stones();
    EventBus::NextGame.Invoke(0, 0);
    app.Advance(0.5f);
    EXPECT_TRUE(Shown(Detail()));
    EXPECT_EQ(Detail()->m_id, 1);
    EXPECT_EQ(Stones(), stones) << "no new game";
    EXPECT_EQ(Profile().coins, 2);
    // With coins enough the next game is paid and starts.
    Profile().coins = 50;
    EventBus::NextGame.Invoke(0, 0);
    app.Advance(0.5f);
    // 50 less the 5 coins this opponent costs.
    EXPECT_EQ(Profile().coins, 45);
    EXPECT_EQ(G().m_gamestate, GameState::PLAYING);
}

TEST_F(GomokuSceneTest, TheBackKeyAtEveryStep) {
    Load();
    // Over the list and the detail: each back closes the top one.
    OpenOpponent(1);
    Back();
    app.Advance(0.3f);
    EXPECT_FALSE(Shown(Detail()));
    EXPECT_TRUE(Shown(List()));
    Back();
    app.Advance(0.3f);
    EXPECT_FALSE(Shown(List()));
    // During a game, with unfinished games not kept: asked first; no keeps the game. (While
    // they are kept, leaving keeps the game and asks nothing: see the resumed-game test.)
    LocalSettings::Instance()->SetKeepGameDraft(false);
    Press("Safe/Buttons/NewGame");
    TapPoint(9, 9);
    Back();
    app.Advance(0.3f);
    MessageBox* box = OpenBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->m_text->text(), LocManager::T(static_cast<int>(enLanguage::KEY_CONFIRM_LEAVE)));
    PressIn(box, "Panel/Buttons/Btn1", 0.5f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Gomoku");
    EXPECT_EQ(G().m_gamestate, GameState::PLAYING);
    // Yes leaves for the main page.
    Back();
    app.Advance(0.3f);
    box = OpenBox();
    ASSERT_TRUE(box);
    PressIn(box, "Panel/Buttons/Btn0", 1.0f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
}

TEST_F(GomokuSceneTest, WithoutAGameTheBackKeyLeavesAtOnce) {
    Load();
    Back();
    app.Advance(1.0f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
}

// New Game starts a game that costs nothing and pays nothing: on a new page, and after a paid
// game against an opponent.
TEST_F(GomokuSceneTest, NewGameIsFreeAndPaysNothing) {
    Load();
    const int coins = Profile().coins;
    Press("Safe/Buttons/NewGame");
    EXPECT_EQ(Profile().coins, coins);
    EXPECT_EQ(P().m_reward, 0);
    EXPECT_TRUE(P().OpponentMode());
    // The new-game button during a game asks first and starts again for free.
    TapPoint(9, 9);
    Press("Safe/Buttons/NewGame");
    MessageBox* box = OpenBox();
    ASSERT_TRUE(box);
    PressIn(box, "Panel/Buttons/Btn0", 0.5f);
    EXPECT_EQ(Stones(), 0);
    EXPECT_EQ(Profile().coins, coins);
    EXPECT_EQ(G().m_player1Color, GoColor::BLACK);
    // A paid game against Pebble pays twice its price; New Game after it pays nothing.
    Press("Safe/Buttons/Npc");
    OpenOpponent(1);
    ASSERT_TRUE(Detail());
    PressIn(Detail(), "Panel/Buttons/Challenge");
    EXPECT_EQ(Profile().coins, coins - 5);
    EXPECT_EQ(P().m_reward, 10);
    Press("Safe/Buttons/NewGame");
    if (MessageBox* again = OpenBox())
        PressIn(again, "Panel/Buttons/Btn0", 0.5f);
    EXPECT_EQ(P().m_reward, 0);
    EXPECT_EQ(P().m_playCost, 0);
    EXPECT_EQ(Profile().coins, coins - 5);
    PlayBestAgainstComputer();
    ASSERT_EQ(G().m_gamestate, GameState::WIN);
    app.Advance(3.0f);
    ASSERT_TRUE(Shown(P().m_winDialog.get()));
    EXPECT_EQ(P().m_winDialog->m_rewardCoins, 0);
    P().m_winDialog->Close();
    app.Advance(1.0f);
    EXPECT_EQ(Profile().coins, coins - 5);
}

// The house advertisements shown on the Gomoku screen are of the other games; back on the main
// page any game may be advertised again.
TEST_F(GomokuSceneTest, TheAdvertisementsHereAreOfTheOtherGames) {
    // These settings are shared by the whole program, so the test starts from the defaults and
    // restores them at its end.
    engine::AdNetwork::Settings() = engine::AdNetworkSettings{};
    Load();
    AdManager::Instance()->EnableAd(true);
    app.Advance(2.0f);
    std::set<std::string> shown;
    // Four rounds for two possible ads, so each gets its turn and a forbidden third would have the
    // chance to show up.
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(AdManager::Instance()->ShowAd(AdManager::ANY));
        app.Frame();
        ASSERT_TRUE(engine::AdNetwork::Showing());
        shown.insert(engine::AdNetwork::Showing()->info.creativeId);
        // By now the overlay offers its close button, which the press below needs.
        app.Advance(16.0f);
        auto* overlay = engine::FindObjectOfType<engine::HouseAdOverlay>();
        ASSERT_TRUE(overlay);
        PressIn(overlay, "Close", 2.0f);
        ASSERT_FALSE(engine::AdNetwork::Showing());
        app.Advance(2.5f);  // the next advertisement loads
    }
    EXPECT_EQ(shown.count("gomoku"), 0u);
    EXPECT_EQ(shown.size(), 2u);
    Back();
    app.Advance(1.0f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
    // Leaving the screen has to lift the exclusion, or the main page would go on leaving out one
    // game.
    EXPECT_EQ(engine::AdNetwork::Settings().excludedCreative, "");
    engine::AdNetwork::Settings() = engine::AdNetworkSettings{};
}

// The rows under the Gomoku options follow right after the last of them.
TEST_F(GomokuSceneTest, SettingsShowTheLanguageRowRightUnderTheGomokuOptions) {
    Load();
    Press("Safe/Header/Settings");
    app.Advance(0.5f);
    const float gap = GapUnderOptions("Panel/GomokuGamePlay/MoveNumbers");
    EXPECT_GT(gap, 4.0f);
    EXPECT_LT(gap, 30.0f);
}

// The questions of the Gomoku screen carry their titles in the player's language.
TEST_F(GomokuSceneTest, QuestionTitlesAreInThePlayersLanguage) {
    struct BackToEnglish {
        ~BackToEnglish() {
            engine::Device::SetLanguageOverride(std::nullopt);
            LocManager::Instance()->Initlize();
        }
    } backToEnglish;
    engine::Device::SetLanguageOverride("de_DE");
    LocManager::Instance()->Initlize();
    Load();
    LocalSettings::Instance()->SetKeepGameDraft(false);
    Press("Safe/Buttons/NewGame");
    TapPoint(9, 9);
    Back();
    app.Advance(0.3f);
    MessageBox* box = OpenBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->m_title->text(), "Bestätigen");
    EXPECT_EQ(box->m_text->text(), LocManager::T(static_cast<int>(enLanguage::KEY_CONFIRM_LEAVE)));
}

}  // namespace

// Undo and hint against the computer cost one hint each; with two people they are free.
TEST_F(GomokuSceneTest, UndoAndHintCostAHintAgainstTheComputerAndNothingForTwoPeople) {
    Load();
    Profile().hints = 2;
    Press("Safe/Buttons/NewGame");
    Press("Safe/Buttons/Undo");
    EXPECT_EQ(Profile().hints, 2) << "nothing to take back costs nothing";
    TapPoint(9, 9);
    ASSERT_TRUE(WaitForComputer());
    ASSERT_EQ(Stones(), 2);
    Press("Safe/Buttons/Undo");
    EXPECT_EQ(Stones(), 0) << "the person's stone and the answer";
    EXPECT_EQ(Profile().hints, 1);
    EXPECT_EQ(G().m_nextColor, G().m_player1Color);
    EXPECT_EQ(P().m_hintLabel->text(), "Hint: 1");
    // The hint shows the best point; a stone there takes the mark away.
    TapPoint(9, 9);
    ASSERT_TRUE(WaitForComputer());
    Press("Safe/Buttons/Hint");
    EXPECT_EQ(Profile().hints, 0);
    app.Advance(0.5f);
    const auto hint = G().HintShown();
    ASSERT_TRUE(hint);
    EXPECT_EQ(Stone(hint->x, hint->y), 0);
    TapPoint(hint->x, hint->y);
    EXPECT_EQ(Stone(hint->x, hint->y), static_cast<int>(G().m_player1Color));
    EXPECT_FALSE(G().HintShown());
    ASSERT_TRUE(WaitForComputer());
    // No hint left: the offer of hints opens and nothing is taken back.
    const int stones = Stones();
    Press("Safe/Buttons/Undo");
    EXPECT_EQ(Stones(), stones);
    EXPECT_EQ(Profile().hints, 0);
    Back();  // closes the offer
    app.Advance(0.5f);
    // Two people: one stone back at a time, hints free.
    Press("Safe/Buttons/TwoPlayers");
    PlayTwo({{0, 0}, {5, 5}});
    Press("Safe/Buttons/Undo");
    EXPECT_EQ(Stones(), 1);
    EXPECT_EQ(G().m_nextColor, GoColor::WHITE);
    Press("Safe/Buttons/Hint");
    app.Advance(0.5f);
    EXPECT_TRUE(G().HintShown());
    EXPECT_EQ(Profile().hints, 0);
    EXPECT_EQ(P().m_hintLabel->text(), "Hint");
}

// The panels name the players of each mode; the opponent's portrait only where one plays.
TEST_F(GomokuSceneTest, ThePanelsNameThePlayersOfEachMode) {
    Load();
    Press("Safe/Buttons/TwoPlayers");
    EXPECT_EQ(P().m_player1Name->text(), "Player 1");
    EXPECT_EQ(P().m_player2Name->text(), "Player 2");
    EXPECT_FALSE(P().m_player2Portrait->gameObject()->activeSelf());
    Press("Safe/Buttons/WatchAI");
    EXPECT_EQ(P().m_player1Name->text(), "Computer");
    EXPECT_EQ(P().m_player2Name->text(), "Computer");
    Press("Safe/Buttons/Npc");
    OpenOpponent(1);
    PressIn(Detail(), "Panel/Buttons/Challenge");
    EXPECT_EQ(P().m_player1Name->text(), "You");
    EXPECT_EQ(P().m_player2Name->text(), "Pebble");
    EXPECT_TRUE(P().m_player2Portrait->gameObject()->activeSelf());
}

// A lost paid game: no side to move, no ribbon of stars, and the next game's button says what
// it does.
TEST_F(GomokuSceneTest, ALostGameShowsNoTurnNoStarsAndPlayAgainWithItsPrice) {
    Load();
    Press("Safe/Buttons/Npc");
    OpenOpponent(1);
    PressIn(Detail(), "Panel/Buttons/Challenge");
    // The person plays along the top edge, far from the computer's stones, until it wins.
    for (int turn = 0; turn < 150 && G().m_gamestate == GameState::PLAYING; ++turn) {
        if (G().m_nextColor == G().m_player1Color) {
            for (int i = 0; i < 361; ++i) {
                const int x = (i * 7) % 19, y = (i * 7) / 19 % 2 == 0 ? 0 : 18;
                if (Stone(x, y) == 0) {
                    TapPoint(x, y);
                    break;
                }
            }
        }
        ASSERT_TRUE(WaitForComputer());
    }
    ASSERT_EQ(G().m_gamestate, GameState::LOSE);
    EXPECT_FALSE(P().m_player1Clock->activeSelf());
    EXPECT_FALSE(P().m_player2Clock->activeSelf());
    app.Advance(3.0f);
    LoseDialog* lose = P().m_loseDialog.get();
    ASSERT_TRUE(Shown(lose));
    EXPECT_FALSE(lose->m_belt->activeInHierarchy());
    EXPECT_EQ(lose->m_coinNextCost->text(), "Play again: 5");
}

// Paging through the opponents shows each one's own prices once the count is done, and the
// price to unlock only while there is something to unlock.
TEST_F(GomokuSceneTest, PagingShowsEachOpponentsPrices) {
    Load();
    OpenOpponent(1);
    struct Expect {
        int id, unlock, play;
    };
    for (const Expect e : {Expect{2, 200, 10}, Expect{3, 500, 15}, Expect{4, 1000, 20}}) {
        PressIn(Detail(), "Panel/Next", 0.05f);  // caught mid-count, then the count ends
        app.Advance(2.0f);
        ASSERT_EQ(Detail()->m_id, e.id);
        EXPECT_EQ(Detail()->m_unlockPrice->Value(), e.unlock);
        EXPECT_EQ(Detail()->m_playPrice->Value(), e.play);
        EXPECT_TRUE(Detail()->m_unlockRow->activeSelf());
    }
    // Back to Pebble in mid-count: 0 to unlock, and no unlock row for an open opponent.
    PressIn(Detail(), "Panel/Prev", 0.02f);
    PressIn(Detail(), "Panel/Prev", 0.02f);
    PressIn(Detail(), "Panel/Prev", 0.02f);
    app.Advance(2.0f);
    ASSERT_EQ(Detail()->m_id, 1);
    EXPECT_EQ(Detail()->m_unlockPrice->Value(), 0);
    EXPECT_FALSE(Detail()->m_unlockRow->activeSelf());
    // Unlocked, Hopper shows no price to unlock; the balance beside the prices and on the
    // page follows the payment.
    Profile().coins = 500;
    Profile().gems = 7;
    PressIn(Detail(), "Panel/Next");
    EXPECT_EQ(Detail()->m_balance->text(), "Coins: 500 · Gems: 7");
    PressIn(Detail(), "Panel/Buttons/Unlock");
    app.Advance(2.0f);
    EXPECT_FALSE(Detail()->m_unlockRow->activeSelf());
    EXPECT_EQ(Detail()->m_balance->text(), "Coins: 300 · Gems: 7");
    EXPECT_EQ(P().m_balance->text(), "Coins: 300 · Gems: 7");
}

// The rule option: stored when tapped, in force from the next game on; under exactly five a
// row of six does not win, a row of five does.
TEST_F(GomokuSceneTest, TheExactlyFiveRuleFromTheSettings) {
    Load();
    Press("Safe/Buttons/TwoPlayers");
    Press("Safe/Header/Settings");
    app.Advance(0.5f);
    auto* settings = Tessaro::SettingsDialog::Instance();
    ASSERT_TRUE(settings);
    PressIn(settings, "Panel/GomokuGamePlay/ExactlyFive/Switch");
    EXPECT_TRUE(LocalSettings::Instance()->GomokuExactlyFive());
    Back();
    app.Advance(0.5f);
    // The game on keeps five or more: black's six wins.
    PlayTwo({{0, 0}, {0, 5}, {1, 0}, {1, 5}, {2, 0}, {2, 5}, {4, 0}, {3, 7}, {5, 0}, {8, 8}, {3, 0}});
    EXPECT_EQ(G().m_gamestate, GameState::WIN);
    app.Advance(3.0f);
    P().m_winDialog->Close();
    // The next game plays by exactly five (white moves first now: player 1 is white).
    Press("Safe/Buttons/TwoPlayers");
    ASSERT_EQ(G().m_rule, GomokuRule::ExactlyFive);
    PlayTwo({{0, 0}, {10, 10}, {1, 0}, {10, 12}, {2, 0}, {10, 14}, {4, 0}, {12, 10}, {5, 0}, {12, 12}, {3, 0}});
    EXPECT_EQ(G().m_gamestate, GameState::PLAYING) << "six in a row";
    PlayTwo({{14, 14}, {0, 10}, {14, 16}, {1, 10}, {16, 16}, {2, 10}, {16, 18}, {3, 10}, {18, 18}, {4, 10}});
    EXPECT_NE(G().m_gamestate, GameState::PLAYING) << "five in a row";
    // The winning line lies along the five, not along the six.
    ASSERT_TRUE(G().RedLine());
    const engine::Vector3 centre = G().CellXYToLocalPos(2, 10, 0);
    EXPECT_NEAR(G().RedLine()->transform().localPosition.x, centre.x, 0.01f);
    EXPECT_NEAR(G().RedLine()->transform().localPosition.y, centre.y, 0.01f);
}

// Leaving a paid game and coming back: the same board, opponent and stake, no second charge,
// and the game goes on. A finished game is not brought back.
TEST_F(GomokuSceneTest, APaidGameLeftAndResumedIsNeitherChargedAgainNorLost) {
    Load();
    const int coins = Profile().coins;
    Press("Safe/Buttons/Npc");
    OpenOpponent(1);
    PressIn(Detail(), "Panel/Buttons/Challenge");
    ASSERT_EQ(Profile().coins, coins - 5);
    if (G().ComputerToMove()) {
        ASSERT_TRUE(WaitForComputer());
    }
    TapPoint(3, 3);
    ASSERT_TRUE(WaitForComputer());
    const std::vector<std::int32_t> history = G().m_goMatrix.History();
    const GoColor mine = G().m_player1Color;
    Back();  // leaves the page
    app.Advance(1.0f);
    Load();
    EXPECT_EQ(Profile().coins, coins - 5) << "no second charge";
    ASSERT_EQ(G().m_gamestate, GameState::PLAYING);
    EXPECT_EQ(G().m_goMatrix.History(), history);
    EXPECT_EQ(G().m_player1Color, mine);
    EXPECT_TRUE(P().OpponentMode());
    EXPECT_EQ(P().m_reward, 10) << "the stake is kept";
    EXPECT_EQ(P().m_playCost, 5);
    EXPECT_EQ(P().m_player2Name->text(), "Pebble");
    EXPECT_EQ(G().m_strength, GomokuStrengthOf(*NumericManager::Instance()->GetNpcConfig().Find(1)));
    // Left and resumed once more: still the same stake.
    Back();
    app.Advance(1.0f);
    Load();
    EXPECT_EQ(G().m_goMatrix.History(), history);
    EXPECT_EQ(P().m_reward, 10);
    EXPECT_EQ(P().m_playCost, 5);
    EXPECT_EQ(P().m_player2Name->text(), "Pebble");
    EXPECT_EQ(Profile().coins, coins - 5);
    app.Advance(0.5f);
    TapPoint(15, 15);
    EXPECT_EQ(Stone(15, 15), static_cast<int>(mine));
    ASSERT_TRUE(WaitForComputer());
    EXPECT_EQ(G().m_goMatrix.History().size(), history.size() + 2);
    // Two people finish a game; the next visit starts with no game.
    Press("Safe/Buttons/TwoPlayers");
    PlayTwo({{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {4, 0}});
    ASSERT_NE(G().m_gamestate, GameState::PLAYING);
    app.Advance(3.0f);
    Back();
    Back();
    app.Advance(1.0f);
    Load();
    EXPECT_NE(G().m_gamestate, GameState::PLAYING);
    EXPECT_EQ(Stones(), 0);
}

// A finished game against an opponent counts in its record, shown on its card and in its
// details.
TEST_F(GomokuSceneTest, TheRecordAgainstAnOpponentIsStoredAndShown) {
    Load();
    Press("Safe/Buttons/Npc");
    OpenOpponent(1);
    PressIn(Detail(), "Panel/Buttons/Challenge");
    PlayBestAgainstComputer();
    ASSERT_EQ(G().m_gamestate, GameState::WIN);
    const NpcStatus* status = DataManager::Instance()->GetAllNpcStatus().Get(1);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->win, 1);
    EXPECT_EQ(status->lose, 0);
    EXPECT_EQ(DataManager::Instance()->GetStats().Played(PlayerStats::kGomoku), 1);
    EXPECT_EQ(DataManager::Instance()->GetStats().Won(PlayerStats::kGomoku), 1);
    app.Advance(3.0f);
    P().m_winDialog->Close();
    app.Advance(0.5f);
    Press("Safe/Buttons/Npc");
    engine::SceneObject* card = List()->m_list->FindChild("Npc 1");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->GetComponent<NpcListItem>()->m_record->text(), "Won: 1 · Lost: 0");
    // The card shows the price a game and the grade's stars too.
    EXPECT_EQ(card->FindChild("Price/Number")->GetComponent<engine::Text>()->text(), "5");
    EXPECT_EQ(card->FindChild("Stars/S0")->GetComponent<engine::Image>()->color.a, 1.0f);
    EXPECT_LT(card->FindChild("Stars/S1")->GetComponent<engine::Image>()->color.a, 0.5f);
    OpenOpponent(1);
    EXPECT_NE(Detail()->m_text->text().find("Won: 1 · Lost: 0"), std::string::npos);
}

// Move numbers from the settings: every stone shows its number, the ones already on the board
// too, and they go away when the option is turned off.
TEST_F(GomokuSceneTest, MoveNumbersOnTheStonesFromTheSettings) {
    Load();
    Press("Safe/Buttons/TwoPlayers");
    PlayTwo({{3, 3}, {4, 4}});
    Press("Safe/Header/Settings");
    app.Advance(0.5f);
    auto* settings = Tessaro::SettingsDialog::Instance();
    ASSERT_TRUE(settings);
    PressIn(settings, "Panel/GomokuGamePlay/MoveNumbers/Switch");
    EXPECT_TRUE(LocalSettings::Instance()->GomokuMoveNumbers());
    Back();
    app.Advance(0.5f);
    for (int i = 0; i < 10; ++i)
        PlayTwo({{2 * i, 10}, {2 * i, 12}});
    auto digits = [&](int x, int y) {
        std::string out;
        engine::SceneObject* n = G().StoneAt(x, y) ? G().StoneAt(x, y)->FindChild("Number") : nullptr;
        if (!n || !n->activeSelf())
            return out;
        for (int k = 0; k < 3; ++k)
            if (engine::SceneObject* d = n->FindChild("Digit " + std::to_string(k)))
                out += d->GetComponent<engine::SpriteRenderer>()->sprite.name.back();
        return out;
    };
    EXPECT_EQ(digits(3, 3), "1");
    EXPECT_EQ(digits(4, 4), "2");
    EXPECT_EQ(digits(0, 10), "3");
    EXPECT_EQ(digits(18, 12), "22");
    ASSERT_EQ(G().m_gamestate, GameState::PLAYING);
    Press("Safe/Header/Settings");
    app.Advance(0.5f);
    PressIn(settings, "Panel/GomokuGamePlay/MoveNumbers/Switch");
    Back();
    app.Advance(0.5f);
    EXPECT_EQ(digits(18, 12), "");
    EXPECT_FALSE(LocalSettings::Instance()->GomokuMoveNumbers());
}
