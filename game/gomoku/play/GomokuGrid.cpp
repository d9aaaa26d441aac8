#include "game/gomoku/play/GomokuGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/input/GestureService.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/board/ZoomDrag.h"
#include "game/content/NumericManager.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/gomoku/play/GomokuStrengthOf.h"

namespace Tessaro {

using engine::Vector3;

namespace {

constexpr int kStoneOrder = 10;
constexpr int kMarkerOrder = 11;
constexpr int kLineOrder = 12;
constexpr float kMarkerScale = 0.2f;
constexpr float kDiagonalStretch = 1.414f;

GoColor Other(GoColor c) {
    return c == GoColor::BLACK ? GoColor::WHITE : GoColor::BLACK;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void GomokuGrid::Awake() {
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
    m_cells.assign(static_cast<std::size_t>(m_width * m_height), nullptr);
}

void GomokuGrid::Start() {
    if (LocalSettings* s = LocalSettings::Instance()) {
        m_drawRedLine = s->GomokuRedLine();
        m_highlightNewPiece = s->HighlightNewPiece();
        m_moveNumbers = s->GomokuMoveNumbers();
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
    Unsubscribe();
    m_events.Add(EventBus::GridScreenRect, this, &GomokuGrid::On_SetGridScreenRect);
    m_events.Add(EventBus::NewGame, this, &GomokuGrid::On_NewGame);
    m_events.Add(EventBus::ChangeDifficulty, this, &GomokuGrid::On_ChangeDifficulty);
    m_events.Add(EventBus::ToggleRedLine, this, &GomokuGrid::On_ToggleRedLine);
    m_events.Add(EventBus::HighlightNewPiece, this, &GomokuGrid::On_HighlightNewPiece);
    m_events.Add(EventBus::GomokuMoveNumbers, this, &GomokuGrid::On_MoveNumbers);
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
    return (m_cellSize - 2.0f) / static_cast<float>(m_CellSpriteSize > 0 ? m_CellSpriteSize : 192);
}

engine::SceneObject* GomokuGrid::StoneAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return nullptr;
    const std::size_t i = static_cast<std::size_t>(y * m_width + x);
    return i < m_cells.size() ? m_cells[i].get() : nullptr;
}

// ---------------------------------------------------------------- a game

void GomokuGrid::ClearGrid() {
    if (m_aiRoutine)
        StopRoutine(m_aiRoutine);
    m_aiRoutine = {};
    m_aiRunning = false;
    if (m_hintRoutine)
        StopRoutine(m_hintRoutine);
    m_hintRoutine = {};
    HideHintMark();
    ++m_boardSerial;
    CancelInvoke(&GomokuGrid::GetReady);
    CancelInvoke(&GomokuGrid::ShowFullBoard);
    RemoveRedLine();
    if (m_highlight)
        m_highlight->SetActive(false);
    for (auto& c : m_cells)
        if (c)
            engine::Object::Destroy(c.get());
    m_cells.clear();
    m_steps = 0;
}

void GomokuGrid::InitGameLevel(int area, int level) {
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
    m_gamestate = GameState::PLAYING;
    m_nextColor = GoColor::BLACK;
    // The rule of the settings holds from a game's first stone to its end.
    if (LocalSettings* s = LocalSettings::Instance())
        m_rule = s->GomokuExactlyFive() ? GomokuRule::ExactlyFive : GomokuRule::FiveOrMore;
    // The seed of the computer's moves: the games begun and the moment this one begins, so the
    // shared random source the rest of the game draws from is left as it is.
    const double now = engine::Time::unscaledTimeAsDouble();
    m_gameSeed = (++m_gamesBegun * 0x9E3779B97F4A7C15ull) ^ std::bit_cast<std::uint64_t>(now);
    EventBus::GameState.Invoke(static_cast<int>(GameState::PLAYING), 0, 0);
    EventBus::Player1GoColor.Invoke(static_cast<int>(m_player1Color));
    EventBus::NextGoColor.Invoke(static_cast<int>(GoColor::BLACK));
    Invoke(&GomokuGrid::GetReady, kReadySeconds);
    if (gameObject()->activeInHierarchy()) {
        m_aiRunning = true;
        m_aiRoutine = StartRoutine(AI());
    }
}

bool GomokuGrid::Resume(const std::vector<std::int32_t>& moves, GoColor player1Color,
                        bool player1IsAI, bool player2IsAI, GomokuRule rule, std::uint64_t seed,
                        int steps) {
    if (player1Color != GoColor::BLACK && player1Color != GoColor::WHITE)
        return false;
    GomokuMatrix board(kBoardSize);
    GoColor next = GoColor::BLACK;
    for (std::int32_t record : moves) {
        const Matrix::Cell m = GoMatrix::UnpackMove(record);
        // The stones alternate from black, on free points, and no five is on the board yet.
        if (m.value != static_cast<int>(next) || !board.Go(m.x, m.y, next) ||
            board.CheckWin(next, rule) || board.Count(0) < kDrawEmptyPoints) {
            engine::Log::Warning("GomokuGrid: the saved game is not an unfinished game; a new one starts");
            return false;
        }
        next = Other(next);
    }
    m_ready = false;
    ClearGrid();
    m_goMatrix = GomokuMatrix(kBoardSize);
    m_width = m_goMatrix.Width();
    m_height = m_goMatrix.Height();
    m_cells.assign(static_cast<std::size_t>(m_width * m_height), nullptr);
    GridWorld::ShowDefaultScale();
    m_player1IsAI = player1IsAI;
    m_player2IsAI = player2IsAI;
    m_player1Color = player1Color;
    m_player2Color = Other(player1Color);
    m_rule = rule;
    m_gameSeed = seed;
    for (std::int32_t record : moves) {
        const Matrix::Cell m = GoMatrix::UnpackMove(record);
        m_goMatrix.Go(m.x, m.y, static_cast<GoColor>(m.value));
        PlaceStone(m.x, m.y, static_cast<GoColor>(m.value));
    }
    ++m_boardSerial;
    m_steps = std::max(0, steps);
    m_nextColor = next;
    m_gamestate = GameState::PLAYING;
    EventBus::GameState.Invoke(static_cast<int>(GameState::PLAYING), 0, 0);
    EventBus::Player1GoColor.Invoke(static_cast<int>(m_player1Color));
    EventBus::NextGoColor.Invoke(static_cast<int>(m_nextColor));
    Invoke(&GomokuGrid::GetReady, kReadySeconds);
    if (gameObject()->activeInHierarchy()) {
        m_aiRunning = true;
        m_aiRoutine = StartRoutine(AI());
    }
    return true;
}

void GomokuGrid::SwitchFirstHand() {
    m_player1Color = m_player1Color == GoColor::BLACK ? GoColor::WHITE : GoColor::BLACK;
    m_player2Color = Other(m_player1Color);
}

void GomokuGrid::GetReady() {
    m_ready = true;
}

bool GomokuGrid::ComputerToMove() const {
    return (m_player1IsAI && m_nextColor == m_player1Color) ||
           (m_player2IsAI && m_nextColor == m_player2Color);
}

std::optional<GomokuMove> GomokuGrid::ChooseMove() const {
    GomokuPlayer player(m_strength, m_rule);
    return player.Choose(m_goMatrix, m_nextColor, m_gameSeed);
}

std::future<std::optional<GomokuMove>> GomokuGrid::StartSearch(const GomokuStrength& strength) const {
    auto search = [board = m_goMatrix, color = m_nextColor, strength, rule = m_rule,
                   seed = m_gameSeed]() {
        GomokuPlayer player(strength, rule);
        return player.Choose(board, color, seed);
    };
#if defined(__EMSCRIPTEN__)
    std::promise<std::optional<GomokuMove>> done;
    done.set_value(search());
    return done.get_future();
#else
    return std::async(std::launch::async, std::move(search));
#endif
}

engine::Routine GomokuGrid::AI() {
    while (m_gamestate == GameState::PLAYING) {
        co_await engine::NextFrame();
        if (m_gamestate != GameState::PLAYING || !ComputerToMove())
            continue;
        const std::uint64_t serial = m_boardSerial;
        std::future<std::optional<GomokuMove>> search = StartSearch(m_strength);
        co_await engine::WaitSeconds(kAnswerSeconds);
        // The budget bounds the search far under the wait (its 99th percentile is under a
        // tenth of a second), so the answer is there; only a clock running faster than the
        // search (a test's) waits for it here.
        const std::optional<GomokuMove> move = search.get();
        // The board may have changed meanwhile (a new game stops this routine).
        if (m_gamestate != GameState::PLAYING || !ComputerToMove() || serial != m_boardSerial)
            continue;
        if (!move) {
            engine::Log::Error("GomokuGrid: no empty point is left for the computer");
            break;
        }
        if (!Go(move->x, move->y))
            engine::Log::Error(
                fmt::format("GomokuGrid: the computer's move ({}, {}) was refused", move->x,
                            move->y));
    }
    m_aiRunning = false;
}

bool GomokuGrid::CanUndo() const {
    if (!PersonToMove() || (m_player1IsAI && m_player2IsAI))
        return false;
    for (std::int32_t record : m_goMatrix.History()) {
        const GoColor c = static_cast<GoColor>(GoMatrix::UnpackMove(record).value);
        const bool computer = (c == m_player1Color && m_player1IsAI) || (c == m_player2Color && m_player2IsAI);
        if (!computer)
            return true;
    }
    return false;
}

bool GomokuGrid::Undo() {
    if (!CanUndo())
        return false;
    auto isComputer = [&](GoColor c) {
        return (c == m_player1Color && m_player1IsAI) || (c == m_player2Color && m_player2IsAI);
    };
    HideHintMark();
    for (;;) {
        const std::optional<Matrix::Cell> last = m_goMatrix.LastMove();
        if (!last)
            break;
        const GoColor c = static_cast<GoColor>(last->value);
        m_goMatrix.Undo();
        ++m_boardSerial;
        const std::size_t i = static_cast<std::size_t>(last->y * m_width + last->x);
        if (i < m_cells.size() && m_cells[i]) {
            engine::Object::Destroy(m_cells[i].get());
            m_cells[i] = nullptr;
        }
        m_nextColor = c;
        if (!isComputer(c))
            break;
    }
    if (m_steps > 0)
        --m_steps;
    if (const std::optional<Matrix::Cell> last = m_goMatrix.LastMove()) {
        if (engine::SceneObject* stone = StoneAt(last->x, last->y))
            ShowHighlight(stone);
    } else if (m_highlight) {
        m_highlight->SetActive(false);
    }
    EventBus::NextGoColor.Invoke(static_cast<int>(m_nextColor));
    return true;
}

bool GomokuGrid::RequestHint() {
    if (!PersonToMove() || !m_ready)
        return false;
    if (m_hintRoutine)
        StopRoutine(m_hintRoutine);
    m_hintRoutine = StartRoutine(HintSearch());
    return true;
}

engine::Routine GomokuGrid::HintSearch() {
    const std::uint64_t serial = m_boardSerial;
    std::future<std::optional<GomokuMove>> search = StartSearch(GomokuStrength::Master());
    co_await engine::WaitSeconds(kAnswerSeconds);
    const std::optional<GomokuMove> move = search.get();
    m_hintRoutine = {};
    if (move && serial == m_boardSerial && PersonToMove())
        ShowHintMark(*move);
}

void GomokuGrid::ShowHintMark(const GomokuMove& at) {
    if (!m_hintMark) {
        engine::SceneObject* parent = m_grid ? m_grid.get() : gameObject();
        engine::SceneObject* h = engine::Templates::Instantiate(m_stonePrefab, parent);
        if (!h)
            return;
        h->SetName("HintMark");
        if (auto* r = h->GetComponent<engine::SpriteRenderer>()) {
            r->sprite = m_nextColor == GoColor::BLACK ? m_blackSprite : m_whiteSprite;
            r->color = {0.2f, 1, 0.3f, 0.6f};
            r->sortingOrder = kMarkerOrder;
        }
        m_hintMark = h;
    }
    Vector3 p = CellXYToLocalPos(at.x, at.y, 0);
    p.z -= 0.001f;
    m_hintMark->transform().localPosition = p;
    const float k = StoneScale() * 0.8f;
    m_hintMark->transform().localScale = {k, k, k};
    m_hintMark->SetActive(true);
    m_hintShown = at;
}

void GomokuGrid::HideHintMark() {
    if (m_hintMark)
        m_hintMark->SetActive(false);
    m_hintShown.reset();
}

bool GomokuGrid::Go(int x, int y) {
    if (m_gamestate != GameState::PLAYING || !InBoard({x, y}))
        return false;
    const GoColor color = m_nextColor;
    if (!m_goMatrix.Go(x, y, color))
        return false;
    ++m_boardSerial;
    HideHintMark();
    if (AudioManager* a = AudioManager::Instance())
        a->PlayGo();
    PlaceStone(x, y, color);

    if (m_goMatrix.CheckWin(m_player1Color, m_rule)) {
        EndGame(GameState::WIN, kWinValue);
        return true;
    }
    if (m_goMatrix.CheckWin(m_player2Color, m_rule)) {
        EndGame(GameState::LOSE, 0);
        return true;
    }
    if (m_goMatrix.Count(0) >= kDrawEmptyPoints) {
        m_nextColor = Other(m_nextColor);
        EventBus::NextGoColor.Invoke(static_cast<int>(m_nextColor));
        return true;
    }
    EndGame(GameState::DRAW, 0);
    return true;
}

void GomokuGrid::EndGame(GameState state, int value) {
    m_gamestate = state;
    if (m_drawRedLine && (state == GameState::WIN || state == GameState::LOSE))
        ShowWinRedLine();
    EventBus::GameState.Invoke(static_cast<int>(state), value, m_steps);
    Invoke(&GomokuGrid::ShowFullBoard, kRescaleSeconds);
}

void GomokuGrid::ShowFullBoard() {
    GridWorld::ShowFullContent();
}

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
    if (m_moveNumbers)
        ShowNumber(stone, static_cast<int>(m_goMatrix.History().size()), color);
}

void GomokuGrid::ShowNumber(engine::SceneObject* stone, int number, GoColor color) {
    engine::SceneObject* digits = stone->FindChild("Number");
    if (!digits) {
        const std::string text = std::to_string(number);
        digits = engine::Templates::Instantiate(m_stonePrefab, stone);
        if (!digits)
            return;
        digits->SetName("Number");
        if (auto* r = digits->GetComponent<engine::SpriteRenderer>())
            r->SetEnabled(false);
        // Digits in the stone's own units (a stone is 1.92 across): light on black, dark on white.
        const int n = static_cast<int>(text.size());
        const float width = n >= 3 ? 0.36f : 0.44f;
        for (int k = 0; k < n; ++k) {
            engine::SceneObject* d = engine::Templates::Instantiate(m_stonePrefab, digits);
            if (!d)
                continue;
            d->SetName(fmt::format("Digit {}", k));
            d->transform().localPosition = {(static_cast<float>(k) - (n - 1) / 2.0f) * width * 1.1f, 0, -0.001f};
            if (auto* r = d->GetComponent<engine::SpriteRenderer>()) {
                r->sprite = engine::Sprite::Find(fmt::format("gomoku/digit{}", text[static_cast<std::size_t>(k)]));
                r->size = {width, width * 5.0f / 3.0f};
                r->color = color == GoColor::BLACK ? engine::Color{1, 1, 1, 1} : engine::Color{0.12f, 0.16f, 0.21f, 1};
                r->sortingOrder = kStoneOrder + 1;
            }
        }
    }
    digits->SetActive(m_moveNumbers);
}

void GomokuGrid::ShowAllNumbers() {
    int number = 0;
    for (std::int32_t record : m_goMatrix.History()) {
        ++number;
        const Matrix::Cell m = GoMatrix::UnpackMove(record);
        if (engine::SceneObject* stone = StoneAt(m.x, m.y)) {
            if (m_moveNumbers)
                ShowNumber(stone, number, static_cast<GoColor>(m.value));
            else if (engine::SceneObject* digits = stone->FindChild("Number"))
                digits->SetActive(false);
        }
    }
}

void GomokuGrid::ShowHighlight(engine::SceneObject* stone) {
    if (!m_highlightNewPiece) {
        if (m_highlight)
            m_highlight->SetActive(false);
        return;
    }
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
    const auto found = m_goMatrix.FindPattern(text);
    // Under exactly five, the line is drawn along a run of exactly five, not a longer one.
    const int own = text[0] - '0';
    auto exact = [&](const std::vector<int>& five) {
        if (m_rule != GomokuRule::ExactlyFive)
            return true;
        const int x0 = five[0] & 0xFFFF, y0 = five[0] >> 16;
        const int x4 = five[4] & 0xFFFF, y4 = five[4] >> 16;
        const int dx = (x4 - x0) / 4, dy = (y4 - y0) / 4;
        auto owns = [&](int x, int y) { return InBoard({x, y}) && m_goMatrix.GetValue(x, y) == own; };
        return !owns(x0 - dx, y0 - dy) && !owns(x4 + dx, y4 + dy);
    };
    const auto at = std::find_if(found.begin(), found.end(), [&](const std::vector<int>& five) {
        return five.size() >= 5 && exact(five);
    });
    if (at == found.end())
        return;
    const auto& five = *at;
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
    Vector3 p = CellXYToLocalPos(x2, y2, 0);
    p.z -= 0.002f;
    line->transform().localPosition = p;
    const float c = CellWorldSize();
    const bool diagonal = x0 != x4 && y0 != y4;
    line->transform().localScale = {c * (diagonal ? kDiagonalStretch : 1.0f), c, c};
    const float dx = static_cast<float>(x4 - x0), dy = static_cast<float>(y4 - y0);
    const float len = std::sqrt(dx * dx + dy * dy);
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
    EventBus::NextGame.Invoke(m_area, m_level);
}

void GomokuGrid::On_ToggleRedLine(bool onoff) {
    m_drawRedLine = onoff;
    if (LocalSettings* s = LocalSettings::Instance())
        s->SetGomokuRedLine(onoff);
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
    if (!onoff && m_highlight)
        m_highlight->SetActive(false);
}

void GomokuGrid::On_MoveNumbers(bool onoff) {
    m_moveNumbers = onoff;
    if (LocalSettings* s = LocalSettings::Instance())
        s->SetGomokuMoveNumbers(onoff);
    ShowAllNumbers();
}

void GomokuGrid::On_HumanVsAI(bool player1IsAI, bool player2IsAI) {
    m_player1IsAI = player1IsAI;
    m_player2IsAI = player2IsAI;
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
    m_AI2_level = npc->mskill();
    m_strength = GomokuStrengthOf(*npc);
}


// ---------------------------------------------------------------- taps

bool GomokuGrid::IsBoardObject(const engine::SceneObject* picked) const {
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
    if (ComputerToMove())
        return;
    if (Go(cell.x, cell.y))
        ++m_steps;
}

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
