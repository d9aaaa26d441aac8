/*
 * Moves the Gomoku screen along in answer to events and buttons. A new game begins with the
 * NewGame event, which this page both raises and hears. A challenge first sets the mode, price and
 * reward and then raises that event after a short delay. When a game ends, On_UpdateGameState
 * stores the result text and schedules a dialog, which takes the text and the next price when it
 * opens. The mode flags decide whether a game costs coins and which dialog follows, so ChangeMode
 * has to run before the game whose result depends on them.
 */
#include "game/gomoku/play/GomokuPage.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/board/BoardArea.h"
#include "game/content/LocManager.h"
#include "game/content/NumericManager.h"
#include "game/content/enLanguage.h"
#include "game/economy/LoseDialog.h"
#include "game/economy/WinDialog.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/ui/FloatText.h"
#include "game/foundation/ui/SpriteManager.h"
#include "game/foundation/ui/UISound.h"
#include "game/gomoku/play/GomokuGrid.h"
#include "game/gomoku/play/NpcDetailDialog.h"
#include "game/gomoku/play/NpcListDialog.h"
#include "game/shell/SettingsDialog.h"

namespace Tessaro {

namespace {

constexpr int kGameIdGomoku = 2;  // GameId GOMOKU: the day record's score index
constexpr float kTipSeconds = 2.0f;
constexpr float kModeTipHeight = 300.0f;
constexpr float kBlackFirstHeight = 200.0f;
constexpr float kBlackFirstDelay = 0.5f;
const engine::Color kWhite{1, 1, 1, 1};
constexpr int kNameSize = 22;

// The same value GomokuGrid gives m_AI2_level, so page and board agree before the page first asks
// the board.
constexpr int kFirstDifficulty = 99;

const GamePage::Rules kRules{
    .name = "GomokuPage",
    .houseAdGame = "gomoku",
    .settingsGame = "gomoku",
    .tipsFirst = KEY_GOMOKU_TIPS_MIN,
    .tipsLast = KEY_GOMOKU_TIPS_MAX,
    .keepSettingsDialog = true,
    .soundOnConfirmedRestart = true,
};

std::string T(enLanguage key) {
    return LocManager::T(static_cast<int>(key));
}

// Anything that is not BLACK is named white, and Other likewise turns it into BLACK.
std::string ColourName(GoColor c) {
    return T(c == GoColor::BLACK ? enLanguage::KEY_BLACK : enLanguage::KEY_WHITE);
}

GoColor Other(GoColor c) {
    return c == GoColor::BLACK ? GoColor::WHITE : GoColor::BLACK;
}

// Sets a one-line label, a point smaller at a time until it fits its field (not below 14).
void SetFitted(engine::Text& label, const std::string& text, int size) {
    label.SetText(text);
    label.SetFontSize(size);
    auto* rt = label.GetComponent<engine::RectTransform>();
    if (!rt)
        return;
    // Brings the layout up to date first; otherwise the width read next could be the one from
    // before the last change.
    engine::Canvas::ForceUpdateCanvases();
    const float width = rt->rect().width;
    // A name set at 22 can shrink by at most eight steps; at 14 the loop stops even if the text is
    // still too wide.
    while (label.fontSize() > 14 && label.preferredWidth() > width)
        label.SetFontSize(label.fontSize() - 1);
}

}  // namespace

GomokuPage::GomokuPage() : GamePage(kRules) {
    m_difficulty = kFirstDifficulty;
}

// ---------------------------------------------------------------- lifecycle

void GomokuPage::Awake() {
    s_instance = this;
    // A board object assigned in the screen's data is kept; the search runs when the field is
    // empty.
    if (!m_GomokuGrid) {
        if (GomokuGrid* g = engine::FindObjectOfType<GomokuGrid>(true))
            m_GomokuGrid = g->gameObject();
    }
}

void GomokuPage::Start() {
    // The columns are arranged before SendGridRect, so that the board is given its area as it
    // stands after the move.
    if (engine::Screen::width() > engine::Screen::height())
        ArrangeLandscape();
    SendGridRect();
    // The mode is shown; no game starts until one is asked for.
    if (m_player1AI)
        m_player1AI->SetState(m_player1IsAI);
    if (m_player2AI)
        m_player2AI->SetState(m_player2IsAI);
    // Player 2's portrait stays faint until On_ChallengeNpc puts a real opponent there at full
    // opacity.
    if (m_player2Portrait)
        m_player2Portrait->color = {1, 1, 1, 0.35f};
    if (m_player2Name)
        SetFitted(*m_player2Name, T(enLanguage::KEY_GOMOKU_COMPUTER), kNameSize);
}

namespace {

// Anchors and offsets for one object found by its path. A missing root, path or RectTransform is
// passed over silently, so a renamed object simply keeps its old place.
void Place(engine::SceneObject* root, const char* path, engine::Vector2 amin, engine::Vector2 amax,
           engine::Vector2 omin, engine::Vector2 omax) {
    engine::SceneObject* o = root ? root->FindChild(path) : nullptr;
    auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt)
        return;
    // The anchors go first because the offsets are distances from them.
    rt->anchorMin = amin;
    rt->anchorMax = amax;
    rt->SetOffsetMin(omin);
    rt->SetOffsetMax(omax);
}

}  // namespace

void GomokuPage::ArrangeLandscape() {
    // A wide screen: the players in a column on the left, the buttons on the right and the
    // board between them over the whole height under the header.
    engine::SceneObject* root = gameObject();
    constexpr float kSide = 300.0f, kTop = 116.0f;
    // With kSide at 300 this column runs from x = 12 to x = 312; the button column mirrors it from
    // the right edge.
    Place(root, "Safe/Players", {0, 0}, {0, 1}, {12, 12}, {12 + kSide, -kTop});
    // The two panels sit on either side of the column's middle, both 96 high, with a gap of 16
    // between them.
    Place(root, "Safe/Players/P1", {0, 0.5f}, {1, 0.5f}, {0, 8}, {0, 104});
    Place(root, "Safe/Players/P2", {0, 0.5f}, {1, 0.5f}, {0, -104}, {0, -8});
    Place(root, "Safe/Buttons", {1, 0}, {1, 1}, {-12 - kSide, 12}, {-12, -kTop});
    const char* buttons[] = {"Safe/Buttons/NewGame", "Safe/Buttons/Npc", "Safe/Buttons/TwoPlayers",
                             "Safe/Buttons/WatchAI"};
    for (int i = 0; i < 4; ++i) {
        // The tops come out at 150, 74, -2 and -78. A button is 64 high and the step is 76, which
        // leaves 12 between neighbours and ends the stack at -142.
        const float top = 150.0f - 76.0f * static_cast<float>(i);
        Place(root, buttons[i], {0, 0.5f}, {1, 0.5f}, {0, top - 64}, {0, top});
    }
    // The board area starts at 324, 12 past the edge of the left column, and keeps the same gap on
    // the right. A change to kSide moves all three together.
    Place(root, "Safe/GridArea", {0, 0}, {1, 1}, {24 + kSide, 12}, {-24 - kSide, -kTop});
}

// Null when there is no board object or it carries no GomokuGrid, so callers test the result.
GomokuGrid* GomokuPage::Grid() const {
    return m_GomokuGrid ? m_GomokuGrid->GetComponent<GomokuGrid>() : nullptr;
}

void GomokuPage::Subscribe(Subscriptions& events) {
    events.Add(EventBus::NewGame, this, &GomokuPage::On_NewGame);
    events.Add(EventBus::NextGame, this, &GomokuPage::On_NextGame);
    events.Add(EventBus::GameState, this, &GomokuPage::On_UpdateGameState);
    events.Add(EventBus::Player1GoColor, this, &GomokuPage::On_Player1GoColor);
    events.Add(EventBus::NextGoColor, this, &GomokuPage::On_NextGoColor);
    events.Add(EventBus::NpcList, this, &GomokuPage::On_NpcList);
    events.Add(EventBus::ChallengeNpc, this, &GomokuPage::On_ChallengeNpc);
}

// ---------------------------------------------------------------- operations

void GomokuPage::NewGame() {
    // On_NewGame hears this too and stores the same pair again; when another sender raises it,
    // that is how the page learns the area and level.
    EventBus::NewGame.Invoke(m_area, m_level);
}

// Keeps the page's flags, the two panel switches and the board in step. It does not start a game;
// that takes a separate NewGame.
void GomokuPage::ChangeMode(bool player1IsAI, bool player2IsAI) {
    m_player1IsAI = player1IsAI;
    m_player2IsAI = player2IsAI;
    if (m_player1AI)
        m_player1AI->SetState(player1IsAI);
    if (m_player2AI)
        m_player2AI->SetState(player2IsAI);
    EventBus::HumanVsAI.Invoke(player1IsAI, player2IsAI);
}

// The dialog is made on first use and then reused. One that is already open is returned as it is,
// and null comes back when the prefab cannot be made.
NpcListDialog* GomokuPage::OpenNpcList() {
    if (!m_npcListDialog)
        m_npcListDialog = CreateFromPrefab<NpcListDialog>("UI/NpcListDialog", false);
    if (!m_npcListDialog)
        return nullptr;
    if (!m_npcListDialog->gameObject()->activeSelf())
        m_npcListDialog->Popup(this);
    return m_npcListDialog.get();
}

void GomokuPage::AddCalendarScore(int steps) {
    FileDayScore(kGameIdGomoku, steps);
}

// ---------------------------------------------------------------- buttons

void GomokuPage::On_ClickHumanVsHuman() {
    UISound::Click();
    FloatText::Show(T(enLanguage::KEY_2PLAYER_TIPS), kWhite, kTipSeconds, kModeTipHeight);
    // Clears what an earlier opponent left behind, so that the next result dialog shows no price
    // or reward from that game.
    m_playCost = 0;
    m_reward = 0;
    ChangeMode(false, false);
}

void GomokuPage::On_ClickAIVsAI() {
    UISound::Click();
    FloatText::Show(T(enLanguage::KEY_WATCH_AI_TIPS), kWhite, kTipSeconds, kModeTipHeight);
    m_playCost = 0;
    m_reward = 0;
    ChangeMode(true, true);
}

// Asks the board first and falls back on the last known value when there is no board.
int GomokuPage::SettingsDifficulty() {
    if (GomokuGrid* g = Grid())
        m_difficulty = g->GetDifficulty();
    return m_difficulty;
}

void GomokuPage::On_ClickNpc() {
    UISound::Click();
    OpenNpcList();
}

// ---------------------------------------------------------------- events

void GomokuPage::On_NewGame(int area, int level) {
    m_area = area;
    m_level = level;
}

void GomokuPage::On_NextGame(int area, int level) {
    m_area = area;
    m_level = level;
    // Two people, or the computer against itself, play on without paying.
    if (!OpponentMode()) {
        m_playCost = 0;
        m_reward = 0;
        NewGame();
        return;
    }
    // Both the opponent's row and the player's data are needed before any coins move; without
    // either, no game follows.
    const auto npc = NumericManager::Instance()->GetNpcConfig().Find(m_npcId);
    DataManager* data = DataManager::Instance();
    if (!npc || !data)
        return;
    PlayerProfile& profile = data->GetProfile();
    // Having exactly the price is enough: 10 coins pay for a game at 10 and leave 0. With 9
    // nothing is taken and the opponent's details open instead.
    if (profile.coins < npc->mplayprice()) {
        if (NpcListDialog* list = OpenNpcList())
            list->OpenDetail(m_npcId);
        return;
    }
    // The price is taken and saved before the challenge is raised, because On_ChallengeNpc charges
    // nothing itself. That handler also starts the game, so NewGame is not called here.
    profile.coins -= npc->mplayprice();
    data->SaveProfile(profile);
    EventBus::ProfileChange.Invoke();
    EventBus::ChallengeNpc.Invoke(m_npcId);
}

// Prepares a game that has already been paid for, by On_NextGame or by NpcDetailDialog. An unknown
// id returns before the mode, price or reward is touched.
void GomokuPage::On_ChallengeNpc(int id) {
    const auto npc = NumericManager::Instance()->GetNpcConfig().Find(id);
    if (!npc) {
        engine::Log::Error(fmt::format("GomokuPage: no opponent {} in the table", id));
        return;
    }
    // Makes OpponentMode true, which the result handling and the charge for the next game rely on.
    ChangeMode(false, true);
    if (m_player2Portrait) {
        if (SpriteManager* sm = SpriteManager::Instance())
            m_player2Portrait->sprite = sm->GetSprite("npc/" + npc->msprite2());
        m_player2Portrait->color = {1, 1, 1, 1};
    }
    if (m_player2Name)
        SetFitted(*m_player2Name, LocManager::T(npc->mlocname()), kNameSize);
    m_npcId = id;
    m_playCost = npc->mplayprice();
    // The stake and as much again: a price of 10 gives a reward of 20.
    m_reward = 2 * npc->mplayprice();
    // A second challenge within the delay replaces the waiting start, so one game begins instead
    // of two.
    CancelInvoke(&GomokuPage::NewGame);
    Invoke(&GomokuPage::NewGame, kChallengeDelay);
}

void GomokuPage::On_NpcList() {
    OpenNpcList();
}

void GomokuPage::On_Player1GoColor(int color) {
    m_player1Color = static_cast<GoColor>(color);
    SpriteManager* sm = SpriteManager::Instance();
    // Player 2's stone is derived as the opposite colour, since the event carries player 1's
    // alone.
    const bool black = m_player1Color == GoColor::BLACK;
    if (sm && m_player1Stone)
        m_player1Stone->sprite = sm->GetSprite(black ? "gomoku/black" : "gomoku/white");
    if (sm && m_player2Stone)
        m_player2Stone->sprite = sm->GetSprite(black ? "gomoku/white" : "gomoku/black");
    // Restarts the wait, so several colour changes in quick succession end in a single tip.
    CancelInvoke(&GomokuPage::ShowBlackFirst);
    Invoke(&GomokuPage::ShowBlackFirst, kBlackFirstDelay);
}

void GomokuPage::ShowBlackFirst() {
    FloatText::Show(T(enLanguage::KEY_BLACK_FIRST), kWhite, kTipSeconds, kBlackFirstHeight);
}

void GomokuPage::On_NextGoColor(int color) {
    // Judged against the stored m_player1Color, so the Player1GoColor event has to arrive first.
    // If player 1 is white and black is next, player 2's clock is shown.
    const bool player1 = static_cast<GoColor>(color) == m_player1Color;
    if (m_player1Clock)
        m_player1Clock->SetActive(player1);
    if (m_player2Clock)
        m_player2Clock->SetActive(!player1);
}

void GomokuPage::On_UpdateGameState(int state, int value, int steps) {
    (void)value;
    // Comes before the switch because the cases below write into the dialogs; they still test for
    // null.
    MakeResultDialogs(true);
    m_gamestate = static_cast<GameState>(state);
    const bool opponent = OpponentMode();
    switch (m_gamestate) {
        case GameState::PLAYING:
            // A result from the previous game may still be waiting out its half second; without
            // the cancel its dialog would open over the new game.
            CancelInvoke(&GomokuPage::PopupWinDialog);
            CancelInvoke(&GomokuPage::PopupLoseDialog);
            CloseResultDialogs();
            if (m_npcListDialog && m_npcListDialog->gameObject()->activeSelf())
                m_npcListDialog->Close();
            break;
        // WIN and LOSE are seen from player 1's side, whoever plays it.
        case GameState::WIN:
            if (AudioManager* a = AudioManager::Instance())
                a->Okay();
            if (opponent) {
                // The steps are filed for a loss as well as a win, but not for a draw or in the
                // other modes.
                AddCalendarScore(steps);
                if (m_winDialog) {
                    m_winDialog->SetRewards(m_reward);
                    SetWinText(T(enLanguage::KEY_YOU_WIN),
                                         T(enLanguage::KEY_REWARDX2_TIPS));
                }
            } else if (m_winDialog) {
                m_winDialog->SetRewards(0);
                // The winner's colour goes into the text now. The dialog opens later, when
                // m_player1Color may already have changed for the next game.
                SetWinText(ColourName(m_player1Color) + T(enLanguage::KEY_WIN),
                                     T(enLanguage::KEY_WELL_DONE));
            }
            Invoke(&GomokuPage::PopupWinDialog, kDialogDelay);
            break;
        case GameState::LOSE:
            if (AudioManager* a = AudioManager::Instance())
                a->Okay();
            if (opponent) {
                AddCalendarScore(steps);
                if (m_loseDialog) {
                    m_loseDialog->m_allowRevive = false;
                    SetLoseText(T(enLanguage::KEY_YOU_LOSE),
                                          T(enLanguage::KEY_GOOD_LUCK));
                }
                Invoke(&GomokuPage::PopupLoseDialog, kDialogDelay);
            } else {
                // Without an opponent, player 1's loss is the other colour's win, so the win
                // dialog is used and the reward is 0.
                if (m_winDialog) {
                    m_winDialog->SetRewards(0);
                    SetWinText(ColourName(Other(m_player1Color)) + T(enLanguage::KEY_WIN),
                                         T(enLanguage::KEY_EXCELLENT));
                }
                Invoke(&GomokuPage::PopupWinDialog, kDialogDelay);
            }
            break;
        case GameState::DRAW:
            if (m_winDialog) {
                m_winDialog->SetRewards(0);
                SetWinText(T(enLanguage::KEY_DRAW), T(enLanguage::KEY_DRAW_TIPS));
            }
            Invoke(&GomokuPage::PopupWinDialog, kDialogDelay);
            break;
        default:
            break;
    }
}

// Held here until the dialog opens. Win and lose share the one pair, so the text must be set
// before the popup is scheduled.
void GomokuPage::SetWinText(const std::string& title, const std::string& text) {
    m_dialogTitle = title;
    m_dialogText = text;
}

void GomokuPage::SetLoseText(const std::string& title, const std::string& text) {
    SetWinText(title, text);
}

void GomokuPage::PopupWinDialog() {
    if (GomokuGrid* g = Grid())
        m_difficulty = g->GetDifficulty();
    if (!m_winDialog)
        return;
    PrepareResultDialog(*m_winDialog, false);
    // The price of another game: 0 outside opponent mode, otherwise the amount On_NextGame will
    // charge.
    m_winDialog->m_nextCost = m_playCost;
    m_winDialog->Popup(this);
    // After showing: the dialog's localised labels refresh when it is shown.
    m_winDialog->SetText(m_dialogTitle, m_dialogText);
}

void GomokuPage::PopupLoseDialog() {
    if (GomokuGrid* g = Grid())
        m_difficulty = g->GetDifficulty();
    if (!m_loseDialog)
        return;
    PrepareResultDialog(*m_loseDialog, false);
    m_loseDialog->m_showBoom = false;
    m_loseDialog->m_nextCost = m_playCost;
    m_loseDialog->Popup(this);
    // Set after Popup for the same reason as in PopupWinDialog.
    m_loseDialog->SetText(m_dialogTitle, m_dialogText);
}

void GomokuPage::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<GomokuPage>("GomokuPage");
    RegisterGamePageFields(reg);
    // m_npcListDialog is not registered because OpenNpcList makes it at run time.
    reg.Field("m_GomokuGrid", &GomokuPage::m_GomokuGrid)
        .Field("m_player1Stone", &GomokuPage::m_player1Stone)
        .Field("m_player2Stone", &GomokuPage::m_player2Stone)
        .Field("m_player1Clock", &GomokuPage::m_player1Clock)
        .Field("m_player2Clock", &GomokuPage::m_player2Clock)
        .Field("m_player1AI", &GomokuPage::m_player1AI)
        .Field("m_player2AI", &GomokuPage::m_player2AI)
        .Field("m_player2Portrait", &GomokuPage::m_player2Portrait)
        .Field("m_player2Name", &GomokuPage::m_player2Name)
        .Handler("On_ClickHumanVsHuman", &GomokuPage::On_ClickHumanVsHuman)
        .Handler("On_ClickAIVsAI", &GomokuPage::On_ClickAIVsAI)
        .Handler("On_ClickNpc", &GomokuPage::On_ClickNpc);
}

}  // namespace Tessaro
