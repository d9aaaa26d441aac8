/*
 * Runs a Gomoku game on screen: a matrix holds the position, a stone object is drawn for each
 * move, and the turn passes between taps and a polling computer routine. Both kinds of move go
 * through Go, which places the stone, tests for a win or a draw, and then either swaps the colour
 * to move or ends the game. The game state and the next colour decide who may act, so they are set
 * before listeners are told. EventBus brings in new games, opponents and settings, and carries the
 * state and the turn back out.
 */
#include "game/gomoku/play/GomokuGrid.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/input/GestureService.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/board/ZoomDrag.h"
#include "game/content/NumericManager.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/settings/LocalSettings.h"

namespace Tessaro {

using engine::Vector3;

namespace {

// Sorting orders: the marker is drawn over the stones and the winning line over both.
constexpr int kStoneOrder = 10;
constexpr int kMarkerOrder = 11;
constexpr int kLineOrder = 12;
constexpr float kMarkerScale = 0.2f;
// About the square root of 2: a diagonal step is that much longer than a straight one.
constexpr float kDiagonalStretch = 1.414f;

GoColor Other(GoColor c) {
    return c == GoColor::BLACK ? GoColor::WHITE : GoColor::BLACK;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void GomokuGrid::Awake() {
    // References set beforehand are kept; the lookups by name only fill the gaps. Without a
    // "Stones" child the stones hang directly under this object.
    if (!m_grid) {
        engine::SceneObject* stones = gameObject()->FindChild("Stones");
        m_grid = stones ? stones : gameObject();
    }
    if (!m_board) {
        if (engine::SceneObject* b = gameObject()->FindChild("Board"))
            m_board = b->GetComponent<engine::SpriteRenderer>();
    }
    if (m_blackSprite.name.empty())
        m_blackSprite = engine::Sprite::Find("gomoku/black");
    if (m_whiteSprite.name.empty())
        m_whiteSprite = engine::Sprite::Find("gomoku/white");
    // The empty board is there before the first game: a tap on it opens the opponents.
    m_width = m_goMatrix.Width();
    m_height = m_goMatrix.Height();
    // One slot per point, row by row: point (x, y) is at y * m_width + x, and null means no stone
    // object.
    m_cells.assign(static_cast<std::size_t>(m_width * m_height), nullptr);
}

void GomokuGrid::Start() {
    // The saved settings replace the field values here; without LocalSettings those values stay.
    if (LocalSettings* s = LocalSettings::Instance()) {
        m_drawRedLine = s->GomokuRedLine();
        m_highlightNewPiece = s->HighlightNewPiece();
    }
}

void GomokuGrid::OnEnable() {
    Subscribe();
    // The routine stopped with the object; a game still on needs its computer player back,
    // or the person would wait for a move that never comes.
    if (m_gamestate == GameState::PLAYING && !m_aiRunning) {
        m_aiRunning = true;
        m_aiRoutine = StartRoutine(AI());
    }
}
void GomokuGrid::OnDisable() {
    Unsubscribe();
    // Routines stop with the object; a later enable starts afresh with the next game.
    m_aiRunning = false;
}
void GomokuGrid::OnDestroy() {
    Unsubscribe();
}

void GomokuGrid::Subscribe() {
    // Clearing first keeps a repeated enable from leaving two handlers for the same event.
    Unsubscribe();
    m_events.Add(EventBus::GridScreenRect, this, &GomokuGrid::On_SetGridScreenRect);
    m_events.Add(EventBus::NewGame, this, &GomokuGrid::On_NewGame);
    m_events.Add(EventBus::ChangeDifficulty, this, &GomokuGrid::On_ChangeDifficulty);
    m_events.Add(EventBus::ToggleRedLine, this, &GomokuGrid::On_ToggleRedLine);
    m_events.Add(EventBus::HighlightNewPiece, this, &GomokuGrid::On_HighlightNewPiece);
    m_events.Add(EventBus::HumanVsAI, this, &GomokuGrid::On_HumanVsAI);
    m_events.Add(EventBus::ChallengeNpc, this, &GomokuGrid::On_ChallengeNpc);
    m_events.Add(EventBus::ShowHint, this, &GomokuGrid::On_ShowHint);
    engine::GestureService::Subscribe(engine::GestureType::SingleTap, this,
                                      [this](const engine::Gesture& g) { On_SimpleTap(g); });
}

void GomokuGrid::Unsubscribe() {
    m_events.Clear();
    engine::GestureService::Unsubscribe(this);
}

// ---------------------------------------------------------------- board area

Vector3 GomokuGrid::GetContentSize() const {
    const float side = kPictureCells * CellWorldSize();
    return {side, side, 0};
}

void GomokuGrid::On_SetGridScreenRect(engine::Rect rect) {
    const BoardWorldArea area = CentreInArea(rect);
    gameObject()->transform().localScale = {1, 1, 1};
    const float side = std::min(area.width(), area.height());
    // The shorter side is used so that the whole square picture fits. Cell size is kept in
    // hundredths of a world unit: a side of 8 over 16 picture cells would give 50. An area without
    // size keeps the previous cell size.
    if (side > 0)
        m_cellSize = side * 100.0f / kPictureCells;
    if (m_board)
        m_board->size = {GetContentSize().x, GetContentSize().y};
    // Stones already on the board follow the new cell size.
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (engine::SceneObject* s = StoneAt(x, y)) {
                s->transform().localPosition = CellXYToLocalPos(x, y, 0);
                const float k = StoneScale();
                s->transform().localScale = {k, k, k};
            }
    if (ZoomDrag* zoom = zoomDrag()) {
        zoom->SetViewport(rect);
        zoom->SetSize(GetContentSize(), Vector3::Zero(), false);
        zoom->ShowFullContent(0);
    }
}

float GomokuGrid::StoneScale() const {
    // Scales the sprite to the cell less a gap of 2 units: a cell of 98 with a sprite of 192 gives
    // 96 / 192 = 0.5. A sprite size of zero or less counts as 192, which avoids a division by
    // zero.
    return (m_cellSize - 2.0f) / static_cast<float>(m_CellSpriteSize > 0 ? m_CellSpriteSize : 192);
}

// Null means a point off the board, a point without a stone, or a board whose slots have been
// cleared.
engine::SceneObject* GomokuGrid::StoneAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return nullptr;
    const std::size_t i = static_cast<std::size_t>(y * m_width + x);
    return i < m_cells.size() ? m_cells[i].get() : nullptr;
}

// ---------------------------------------------------------------- a game

void GomokuGrid::ClearGrid() {
    // The old routine must stop before the matrix is replaced, or it could play a move into the
    // next game.
    if (m_aiRoutine)
        StopRoutine(m_aiRoutine);
    m_aiRoutine = {};
    m_aiRunning = false;
    // Delayed calls of the last game would otherwise reach into the next one: GetReady would
    // accept taps too early, and ShowFullBoard would rescale the new board.
    CancelInvoke(&GomokuGrid::GetReady);
    CancelInvoke(&GomokuGrid::ShowFullBoard);
    RemoveRedLine();
    // The marker is not in m_cells and is only hidden, so the next game can use it again.
    if (m_highlight)
        m_highlight->SetActive(false);
    for (auto& c : m_cells)
        if (c)
            engine::Object::Destroy(c.get());
    m_cells.clear();
    m_steps = 0;
}

void GomokuGrid::InitGameLevel(int area, int level) {
    // Until GetReady runs, kReadySeconds after the start, a tap on the board opens the opponent
    // list and places no stone.
    m_ready = false;
    ClearGrid();
    m_area = area;
    m_level = level;
    m_goMatrix = GomokuMatrix(kBoardSize);
    m_width = m_goMatrix.Width();
    m_height = m_goMatrix.Height();
    m_cells.assign(static_cast<std::size_t>(m_width * m_height), nullptr);
    GridWorld::ShowDefaultScale();

    // A finished game (or none yet) changes the colours; a restart keeps them.
    if (m_gamestate != GameState::PLAYING)
        SwitchFirstHand();
    // Set only after the test above, which needs the state of the previous game.
    m_gamestate = GameState::PLAYING;
    // Black opens every game, so whichever player holds black moves first.
    m_nextColor = GoColor::BLACK;
    EventBus::GameState.Invoke(static_cast<int>(GameState::PLAYING), 0, 0);
    EventBus::Player1GoColor.Invoke(static_cast<int>(m_player1Color));
    EventBus::NextGoColor.Invoke(static_cast<int>(GoColor::BLACK));
    Invoke(&GomokuGrid::GetReady, kReadySeconds);
    // An inactive object starts no routine here. OnEnable does so later, because it finds the
    // state PLAYING and m_aiRunning false.
    if (gameObject()->activeInHierarchy()) {
        m_aiRunning = true;
        m_aiRoutine = StartRoutine(AI());
    }
}

// Player 2's colour is derived from player 1's, so the two always differ.
void GomokuGrid::SwitchFirstHand() {
    m_player1Color = m_player1Color == GoColor::BLACK ? GoColor::WHITE : GoColor::BLACK;
    m_player2Color = Other(m_player1Color);
}

void GomokuGrid::GetReady() {
    m_ready = true;
}

// Checks the side to move against both players, so it holds on every turn when both are computers
// and on none when both are people.
bool GomokuGrid::ComputerToMove() const {
    return (m_player1IsAI && m_nextColor == m_player1Color) ||
           (m_player2IsAI && m_nextColor == m_player2Color);
}

// Rates the points for the side to move and tells the picker what kind of opponent that side
// faces. m_AI2_level is the strength for both sides, even when player 1 is the computer.
std::optional<GomokuMove> GomokuGrid::ChooseMove() const {
    const Matrix priority = m_goMatrix.FindPriority(m_nextColor);
    GomokuOpponent who = GomokuOpponent::AsPlayerOne;
    if (m_player1IsAI && m_player2IsAI)
        who = GomokuOpponent::ItSelf;
    else if (m_player2IsAI)
        who = GomokuOpponent::Person;
    return GomokuMovePicker::Pick(m_goMatrix, priority, who, m_AI2_level);
}

// Polls for its turn, so Go need not wake it after a person's move. Each wait may let the game end
// or the players change, so the state is tested again after it; "continue" leads back to the loop
// condition, which ends the routine once the game is over.
engine::Routine GomokuGrid::AI() {
    while (m_gamestate == GameState::PLAYING) {
        co_await engine::WaitSeconds(kAIPollSeconds);
        if (m_gamestate != GameState::PLAYING || !ComputerToMove())
            continue;
        co_await engine::WaitSeconds(kAIThinkSeconds);
        // The players may have changed meanwhile (a new game stops this routine).
        if (m_gamestate != GameState::PLAYING || !ComputerToMove())
            continue;
        const std::optional<GomokuMove> move = ChooseMove();
        if (!move) {
            engine::Log::Error("GomokuGrid: no empty point is left for the computer");
            break;
        }
        // A refused move leaves the turn where it was, so the loop tries again after the next
        // poll.
        if (!Go(move->x, move->y))
            engine::Log::Error(
                fmt::format("GomokuGrid: the computer's move ({}, {}) was refused", move->x,
                            move->y));
    }
    // Lets OnEnable start a new routine if a game is on by then.
    m_aiRunning = false;
}

// Plays one stone for the side to move, whether it comes from a tap or from the computer. True
// means the stone was placed, also when it ended the game; false means no sound, no stone object
// and no change of turn.
bool GomokuGrid::Go(int x, int y) {
    if (m_gamestate != GameState::PLAYING || !InBoard({x, y}))
        return false;
    const GoColor color = m_nextColor;
    if (!m_goMatrix.Go(x, y, color))
        return false;
    if (AudioManager* a = AudioManager::Instance())
        a->PlayGo();
    PlaceStone(x, y, color);

    // WIN and LOSE are seen from player 1, whoever controls that side.
    if (m_goMatrix.CheckWin(m_player1Color)) {
        EndGame(GameState::WIN, kWinValue);
        return true;
    }
    if (m_goMatrix.CheckWin(m_player2Color)) {
        EndGame(GameState::LOSE, 0);
        return true;
    }
    // Play goes on while at least kDrawEmptyPoints points are empty; below that the game is a
    // draw. The win tests come first, so a five made by the last stone still counts. The turn
    // changes only in this branch, so after the end m_nextColor still names the side that moved
    // last.
    if (m_goMatrix.Count(0) >= kDrawEmptyPoints) {
        m_nextColor = Other(m_nextColor);
        EventBus::NextGoColor.Invoke(static_cast<int>(m_nextColor));
        return true;
    }
    EndGame(GameState::DRAW, 0);
    return true;
}

void GomokuGrid::EndGame(GameState state, int value) {
    // Must come first: ShowWinRedLine reads the state to know whose five to look for.
    m_gamestate = state;
    if (m_drawRedLine && (state == GameState::WIN || state == GameState::LOSE))
        ShowWinRedLine();
    EventBus::GameState.Invoke(static_cast<int>(state), value, m_steps);
    // Delayed so that the end of the game is seen at the current zoom first; ClearGrid cancels it
    // when a new game starts sooner.
    Invoke(&GomokuGrid::ShowFullBoard, kRescaleSeconds);
}

void GomokuGrid::ShowFullBoard() {
    GridWorld::ShowFullContent();
}

// Draws a stone the matrix has already accepted. If the template is missing, the move still stands
// in the game and only its picture is absent.
void GomokuGrid::PlaceStone(int x, int y, GoColor color) {
    engine::SceneObject* parent = m_grid ? m_grid.get() : gameObject();
    engine::SceneObject* stone = engine::Templates::Instantiate(m_stonePrefab, parent);
    if (!stone) {
        engine::Log::Error(fmt::format("GomokuGrid: no stone template {}", m_stonePrefab));
        return;
    }
    stone->SetName(fmt::format("Stone {},{}", x, y));
    stone->transform().localPosition = CellXYToLocalPos(x, y, 0);
    const float k = StoneScale();
    stone->transform().localScale = {k, k, k};
    if (auto* r = stone->GetComponent<engine::SpriteRenderer>()) {
        r->sprite = color == GoColor::BLACK ? m_blackSprite : m_whiteSprite;
        r->sortingOrder = kStoneOrder;
    }
    const std::size_t i = static_cast<std::size_t>(y * m_width + x);
    if (i < m_cells.size())
        m_cells[i] = stone;
    ShowHighlight(stone);
}

void GomokuGrid::ShowHighlight(engine::SceneObject* stone) {
    if (!m_highlightNewPiece) {
        if (m_highlight)
            m_highlight->SetActive(false);
        return;
    }
    // The marker is made on first use from the stone template, as a small stone tinted red, and
    // then moved from stone to stone.
    if (!m_highlight) {
        engine::SceneObject* parent = m_grid ? m_grid.get() : gameObject();
        engine::SceneObject* h = engine::Templates::Instantiate(m_stonePrefab, parent);
        if (!h)
            return;
        h->SetName("NewStoneMarker");
        if (auto* r = h->GetComponent<engine::SpriteRenderer>()) {
            r->sprite = m_whiteSprite;
            r->color = {1, 0, 0, 1};
            r->sortingOrder = kMarkerOrder;
        }
        m_highlight = h;
    }
    Vector3 p = stone->transform().localPosition;
    p.z -= 0.001f;
    m_highlight->transform().localPosition = p;
    // Relative to the stone, so it follows the cell size: a stone scale of 0.5 gives a marker of
    // 0.1.
    const float k = stone->transform().localScale.x * kMarkerScale;
    m_highlight->transform().localScale = {k, k, k};
    m_highlight->SetActive(true);
}

// ---------------------------------------------------------------- the winning line

void GomokuGrid::ShowWinRedLine() {
    RemoveRedLine();
    std::string text = "11111";
    if (m_gamestate == GameState::LOSE)
        text = m_player2Color == GoColor::BLACK ? "11111" : "22222";
    else if (m_gamestate == GameState::WIN)
        text = m_player1Color == GoColor::BLACK ? "11111" : "22222";
    // Only the first match is drawn, so a stone that completes two fives still gets one line.
    const auto found = m_goMatrix.FindPattern(text);
    if (found.empty() || found.front().size() < 5)
        return;
    const auto& five = found.front();
    // A point is packed with x in the low 16 bits and y above them: 0x00030007 is x 7, y 3.
    const int x0 = five[0] & 0xFFFF, y0 = five[0] >> 16;
    const int x2 = five[2] & 0xFFFF, y2 = five[2] >> 16;
    const int x4 = five[4] & 0xFFFF, y4 = five[4] >> 16;
    engine::SceneObject* parent = m_grid ? m_grid.get() : gameObject();
    engine::SceneObject* line = engine::Templates::Instantiate(m_linePrefab, parent);
    if (!line) {
        engine::Log::Error(fmt::format("GomokuGrid: no line template {}", m_linePrefab));
        return;
    }
    line->SetName("WinLine");
    // The line is centred on the third of the five stones, so it reaches equally far both ways.
    Vector3 p = CellXYToLocalPos(x2, y2, 0);
    p.z -= 0.002f;
    line->transform().localPosition = p;
    const float c = CellWorldSize();
    const bool diagonal = x0 != x4 && y0 != y4;
    line->transform().localScale = {c * (diagonal ? kDiagonalStretch : 1.0f), c, c};
    const float dx = static_cast<float>(x4 - x0), dy = static_cast<float>(y4 - y0);
    const float len = std::sqrt(dx * dx + dy * dy);
    // acos gives only 0 to 180 degrees, so the sign is taken from dy. From (3, 3) to (7, 7) dx /
    // len is 4 / 5.657, which gives 45 degrees; from (3, 7) to (7, 3) the ratio is the same but dy
    // is -4, which gives -45.
    float angle = len > 0 ? std::acos(dx / len) * 180.0f / 3.14159265f : 0.0f;
    if (dy < 0)
        angle = -angle;
    line->transform().SetLocalEulerAngles({0, 0, angle});
    if (auto* r = line->GetComponent<engine::SpriteRenderer>())
        r->sortingOrder = kLineOrder;
    m_redline = line;
}

void GomokuGrid::RemoveRedLine() {
    if (m_redline)
        engine::Object::Destroy(m_redline.get());
    m_redline = nullptr;
}

// ---------------------------------------------------------------- events

void GomokuGrid::On_NewGame(int area, int level) {
    InitGameLevel(area, level);
}

void GomokuGrid::On_ChangeDifficulty(int difficulty) {
    if (LocalSettings* s = LocalSettings::Instance())
        s->SetGomokuDifficulty(difficulty);
    // Subscribe takes no NextGame here, so the board restarts only when a listener answers with
    // NewGame.
    EventBus::NextGame.Invoke(m_area, m_level);
}

void GomokuGrid::On_ToggleRedLine(bool onoff) {
    m_drawRedLine = onoff;
    if (LocalSettings* s = LocalSettings::Instance())
        s->SetGomokuRedLine(onoff);
    // During a game only the setting is stored, and EndGame reads it later; after a game the line
    // appears or goes at once.
    if (m_gamestate == GameState::PLAYING)
        return;
    if (onoff)
        ShowWinRedLine();
    else
        RemoveRedLine();
}

void GomokuGrid::On_HighlightNewPiece(bool onoff) {
    m_highlightNewPiece = onoff;
    if (LocalSettings* s = LocalSettings::Instance())
        s->SetHighlightNewPiece(onoff);
    // Switching off hides the marker at once; switching on shows it with the next stone.
    if (!onoff && m_highlight)
        m_highlight->SetActive(false);
}

void GomokuGrid::On_HumanVsAI(bool player1IsAI, bool player2IsAI) {
    m_player1IsAI = player1IsAI;
    m_player2IsAI = player2IsAI;
    // The flags are set before this call because it comes back through On_NewGame. A game still on
    // keeps its colours in that restart.
    EventBus::NewGame.Invoke(m_area, m_level);
}

void GomokuGrid::On_ChallengeNpc(int id) {
    m_player1IsAI = false;
    m_player2IsAI = true;
    const auto npc = NumericManager::Instance()->GetNpcConfig().Find(id);
    if (!npc) {
        engine::Log::Error(fmt::format("GomokuGrid: no opponent {} in the table", id));
        return;
    }
    // Read anew for each computer move, so a change applies from the next one. This handler starts
    // no game itself.
    m_AI2_level = npc->mskill();
}

// ---------------------------------------------------------------- taps

bool GomokuGrid::IsBoardObject(const engine::SceneObject* picked) const {
    // Walks up the parents, so a tap on a stone or any other child counts as a tap on the board; a
    // null pick counts as none.
    for (const engine::SceneObject* o = picked; o; o = o->parent())
        if (o == gameObject())
            return true;
    return false;
}

void GomokuGrid::On_SimpleTap(const engine::Gesture& gesture) {
    const engine::Vector2 at{gesture.x, gesture.y};
    if (IsOverUI(at) || !IsBoardObject(gesture.picked))
        return;
    const CellXY cell = ScreenPointToCellXY(at);
    if (!InBoard(cell))
        return;
    if (m_gamestate != GameState::PLAYING || !m_ready) {
        EventBus::NpcList.Invoke();
        return;
    }
    // Without this test a person could place a stone in the computer's colour during its waits.
    if (ComputerToMove())
        return;
    if (Go(cell.x, cell.y))
        ++m_steps;
}

// Exposes the layout, template and sprite fields by name, with the line setting and the level.
// Awake fills in the grid, board and sprites left unset; the position and the turn are not among
// the fields.
void GomokuGrid::RegisterComponent() {
    engine::ComponentRegistry::Register<GomokuGrid>("GomokuGrid")
        .Field("m_cellSize", &GomokuGrid::m_cellSize)
        .Field("m_grid", &GomokuGrid::m_grid)
        .Field("m_board", &GomokuGrid::m_board)
        .Field("m_stonePrefab", &GomokuGrid::m_stonePrefab)
        .Field("m_linePrefab", &GomokuGrid::m_linePrefab)
        .Field("m_blackSprite", &GomokuGrid::m_blackSprite)
        .Field("m_whiteSprite", &GomokuGrid::m_whiteSprite)
        .Field("m_CellSpriteSize", &GomokuGrid::m_CellSpriteSize)
        .Field("m_drawRedLine", &GomokuGrid::m_drawRedLine)
        .Field("m_AI2_level", &GomokuGrid::m_AI2_level);
}

}  // namespace Tessaro
