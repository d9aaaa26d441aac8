#include "game/minesweeper/play/MineGrid.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Tweens.h"
#include "engine/input/Camera.h"
#include "engine/input/GestureService.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/board/ZoomDrag.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/minesweeper/model/MineFlow.h"
#include "game/minesweeper/model/NoGuessLayout.h"
#include "game/minesweeper/play/MineGameSnapshot.h"
#include "game/minesweeper/play/NoGuessFirstDig.h"

namespace Tessaro {

using engine::Vector3;

namespace {

// The camera shake of an explosion: 1 s, half a unit along x and y, 25 vibrations, fading.
constexpr float kShakeSeconds = 1.0f;
constexpr int kShakeVibrato = 25;

}  // namespace

FlowCurve& MineGrid::Flow() {
    // Built on the first call and shared by every grid, so a difficulty set through one board
    // object still holds for the next.
    static FlowCurve flow = MineFlow::Make();
    return flow;
}

int MineGrid::GetDifficulty() const {
    // Read back from the mine percentage of the board in play, so a restored board reports its own
    // difficulty and not the one in the settings.
    return MineFlow::GetDifficulty(m_minefield.m_MinePercent);
}

MineCell* MineGrid::CellView(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return nullptr;
    // Views are stored column by column: on a board 5 cells high, cell (2, 3) has index 2 * 5 + 3
    // = 13. MakeCells fills the vector by the same formula, so the two must change together.
    const std::size_t i = static_cast<std::size_t>(x) * static_cast<std::size_t>(m_height) + y;
    return i < m_cells.size() ? m_cells[i].get() : nullptr;
}

// ---------------------------------------------------------------- lifecycle

void MineGrid::Awake() {
    // A transparent rectangle over the whole board: what touches pick the board by.
    m_hitArea = GetComponent<engine::SpriteRenderer>();
    if (!m_hitArea) {
        auto* hit = gameObject()->AddComponent<engine::SpriteRenderer>();
        hit->color = {1, 1, 1, 0};
        hit->sortingOrder = 1000;
        // Empty until FitHitArea gives it the board's size.
        hit->size = {0, 0};
        m_hitArea = hit;
    }
    if (!m_grid) {
        engine::SceneObject* cells = gameObject()->FindChild("Cells");
        m_grid = cells ? cells : gameObject();
    }
}

void MineGrid::Start() {
    LocalSettings* settings = LocalSettings::Instance();
    const int difficulty = settings ? settings->MineDifficulty() : MineFlow::kDefaultDifficulty;
    MineFlow::SetDifficulty(Flow(), m_level, difficulty);
}

void MineGrid::OnEnable() {
    Subscribe();
}
void MineGrid::OnDisable() {
    Unsubscribe();
}
void MineGrid::OnDestroy() {
    Unsubscribe();
}

void MineGrid::Subscribe() {
    m_events.Add(EventBus::GridScreenRect, this, &MineGrid::On_SetGridScreenRect);
    m_events.Add(EventBus::NewGame, this, &MineGrid::On_NewGame);
    m_events.Add(EventBus::ChangeDifficulty, this, &MineGrid::On_ChangeDifficulty);
    m_events.Add(EventBus::TapMode, this, &MineGrid::On_ChangeMode);
    m_events.Add(EventBus::Revive, this, &MineGrid::On_Revive);
    m_events.Add(EventBus::ShowHint, this, &MineGrid::On_ShowHint);
    m_events.Add(EventBus::OptionAutoMarkEasyMine, this, &MineGrid::On_OptionAutoMarkEasyMine);
    m_events.Add(EventBus::OptionKeepGameDraft, this, &MineGrid::On_OptionKeepGameDraft);
    m_events.Add(EventBus::AllowZoomDrag, this, &MineGrid::On_AllowZoomDrag);
    engine::GestureService::Subscribe(engine::GestureType::SingleTap, this,
                                      [this](const engine::Gesture& g) { On_SimpleTap(g); });
    engine::GestureService::Subscribe(engine::GestureType::LongPressStart, this,
                                      [this](const engine::Gesture& g) { On_LongTapStart(g); });
}

void MineGrid::Unsubscribe() {
    m_events.Clear();
    engine::GestureService::Unsubscribe(this);
}

// ---------------------------------------------------------------- board area

void MineGrid::On_SetGridScreenRect(engine::Rect rect) {
    LocalSettings* settings = LocalSettings::Instance();
    if (ZoomDrag* zoom = zoomDrag()) {
        zoom->SetEnabled(settings && settings->MineAllowZoom());
        zoom->SetViewport(rect);
    }
    const BoardWorldArea area = CentreInArea(rect);
    const float worldW = area.width();
    const float worldH = area.height();
    float size = static_cast<float>(settings ? settings->MineCellSize() : 32);
    // At least one whole cell in the area, and not so small that the board becomes a sea of
    // specks.
    const float fitsOne = std::min(worldW, worldH) * 100.0f;
    size = std::clamp(size, static_cast<float>(kMinCellSize), static_cast<float>(kMaxCellSize));
    if (fitsOne >= 1.0f && size > fitsOne)
        size = std::floor(fitsOne);
    m_cellSize = size;

    m_bestWidth = static_cast<int>(std::floor(worldW / m_cellSize * 100.0f));
    m_bestHeight = static_cast<int>(std::floor(worldH / m_cellSize * 100.0f));
    if (m_DoubleCells) {
        m_bestWidth -= m_bestWidth % 2;
        m_bestHeight -= m_bestHeight % 2;
    }
    m_bestWidth = std::max(m_bestWidth, 1);
    m_bestHeight = std::max(m_bestHeight, 1);
}

// ---------------------------------------------------------------- setting up

void MineGrid::ClearCells() {
    // The views are kept for the next board (made again only when the count changes); they
    // are hidden until it is laid out.
    for (auto& c : m_cells)
        if (c)
            c->gameObject()->SetActive(false);
}

// Lays out m_width by m_height views, using those of the last board before making new ones. Both
// sizes, m_cellSize and m_level must be set by now.
void MineGrid::MakeCells() {
    // A cell size of 32 with pictures of 128 gives a scale of 0.25.
    const float scale =
        m_cellSize / static_cast<float>(m_CellSpriteSize > 0 ? m_CellSpriteSize : 128);
    engine::SceneObject* parent = m_grid ? m_grid.get() : gameObject();
    const std::size_t needed =
        static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    std::vector<engine::Ref<MineCell>> pool;
    pool.reserve(m_cells.size());
    for (auto& c : m_cells)
        if (c)
            pool.push_back(c);
    // Going from 9 by 9 to 8 by 8 cells destroys 17 of the 81 views; the other 64 are moved to
    // their new places.
    while (pool.size() > needed) {
        engine::Object::Destroy(pool.back()->gameObject());
        pool.pop_back();
    }
    // Every slot starts as null and stays so when the template fails, which is why users of
    // CellView check its result.
    m_cells.assign(needed, nullptr);
    std::size_t next = 0;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            MineCell* cell = nullptr;
            if (next < pool.size()) {
                cell = pool[next++].get();
                cell->gameObject()->SetActive(true);
            } else {
                engine::SceneObject* obj = engine::Templates::Instantiate(m_cellprefab, parent);
                cell = obj ? obj->GetComponent<MineCell>() : nullptr;
                // An object without a MineCell is destroyed at once, or each failed cell would
                // leave a stray object on the board. The loop goes on, but the error is logged
                // only once.
                if (!cell) {
                    if (obj)
                        engine::Object::Destroy(obj);
                    if (!m_loggedPrefab) {
                        engine::Log::Error(
                            fmt::format("MineGrid: the cell template {} gives no MineCell; the "
                                        "board is not drawn",
                                        m_cellprefab));
                        m_loggedPrefab = true;
                    }
                    continue;
                }
            }
            engine::SceneObject* obj = cell->gameObject();
            obj->SetName(fmt::format("Cell {},{}", x, y));
            obj->transform().localPosition = CellXYToLocalPos(x, y, 0);
            obj->transform().localScale = {scale, scale, scale};
            cell->m_coverStyle = m_level;
            // A view from the last board still has its old look, so it is covered again here.
            cell->Reset();
            m_cells[static_cast<std::size_t>(x) * m_height + y] = cell;
        }
    }
}

void MineGrid::FitHitArea() {
    if (!m_hitArea)
        return;
    m_hitArea->size = {m_width * CellWorldSize(), m_height * CellWorldSize()};
}

Vector3 MineGrid::ContentSize() const {
    // The board's extent in the world at scale 1 (the corners seen through the board's
    // rotation; its present zoom divided out).
    const engine::Transform& t = gameObject()->transform();
    // A scale of 0 counts as 1 to avoid dividing by it. Only x is read, so the zoom is taken to be
    // the same along both axes.
    const float s = t.localScale.x != 0 ? t.localScale.x : 1.0f;
    const Vector3 centre = t.position();
    // Half the width in world units: 10 cells of size 32 give 1.6.
    const float hw = m_width * m_cellSize / 200.0f;
    const float hh = m_height * m_cellSize / 200.0f;
    float ex = 0, ey = 0;
    for (Vector3 corner :
         {Vector3{-hw, -hh, 0}, Vector3{hw, -hh, 0}, Vector3{-hw, hh, 0}, Vector3{hw, hh, 0}}) {
        // TransformPoint applies both turn and zoom. For that board at zoom 2 without a turn, the
        // corner lies 3.2 from the centre, and 3.2 * 2 / 2 gives back the full width of 3.2. A
        // quarter turn swaps width and height.
        const Vector3 d = t.TransformPoint(corner) - centre;
        ex = std::max(ex, std::fabs(d.x));
        ey = std::max(ey, std::fabs(d.y));
    }
    return {ex * 2.0f / s, ey * 2.0f / s, 0};
}

void MineGrid::InitGameLevel(int area, int level) {
    m_ready = false;
    // A SetReady still pending from the last board would otherwise open this one to touches too
    // early.
    CancelInvoke(&MineGrid::SetReady);
    ClearCells();
    m_steps = 0;
    m_area = area;
    m_level = level;

    LocalSettings* settings = LocalSettings::Instance();
    // The marker only tells that there may be a saved game. When the restore succeeds, the area
    // and level of the snapshot replace the ones passed in.
    const std::string backup = settings ? settings->MineStateBackup() : std::string();
    if (backup.empty() || !RestoreMineState(backup))
        m_minefield =
            MineMatrix(m_bestWidth, m_bestHeight, Flow().Value(static_cast<float>(m_level)));
    // Set after either way of getting the board, because a restored minefield brings along the
    // option it was saved with.
    m_minefield.AutoMarkEasyMine = settings ? settings->AutoMarkEasyMine() : true;

    // Taken from the minefield and not from the best size, since a restored board may be smaller
    // than the area. MakeCells, FitHitArea and ContentSize all depend on these two values.
    m_width = m_minefield.Width();
    m_height = m_minefield.Height();
    MakeCells();
    FitHitArea();

    if (ZoomDrag* zoom = zoomDrag())
        zoom->SetSize(ContentSize(), Vector3::Zero(), false);
    GridWorld::ShowDefaultScale();

    // A board not yet started needs no redraw: MakeCells has left every view covered.
    if (m_minefield.GameStarted) {
        UpdateGrid();
        // The restored board redraws every cell and takes the player's present options: the
        // saved game is the board as it is now.
        BackupMineState();
    }
    RaiseMineMarkCount(m_minefield.GameStarted ? CountMarks() : 0);
    m_gamestate = GameState::PLAYING;
    EventBus::GameState.Invoke(static_cast<int>(GameState::PLAYING), 0, 0);
    Invoke(&MineGrid::SetReady, kReadySeconds);
}

void MineGrid::SetReady() {
    m_ready = true;
}

int MineGrid::CountMarks() const {
    if (!m_minefield.GameStarted || !m_minefield.LayersFit())
        return 0;
    return m_minefield.Status.Count(static_cast<int>(CellState::MARK));
}

void MineGrid::RaiseMineMarkCount(int marks) {
    EventBus::MineMarkCount.Invoke(m_minefield.CountOfMines, marks);
}

// ---------------------------------------------------------------- events

void MineGrid::On_NewGame(int area, int level) {
    InitGameLevel(area, level);
}

void MineGrid::On_ChangeDifficulty(int difficulty) {
    // The curve and the setting are changed before NextGame is raised, so that a new board made in
    // answer to it gets the new share of mines. The board in play keeps its mines.
    MineFlow::SetDifficulty(Flow(), m_level, difficulty);
    if (LocalSettings* settings = LocalSettings::Instance())
        settings->SetMineDifficulty(difficulty);
    EventBus::NextGame.Invoke(m_area, m_level);
}

void MineGrid::On_ChangeMode(int mode) {
    // Any value other than MARK means digging.
    m_tapmode = mode == static_cast<int>(TapMode::MARK) ? TapMode::MARK : TapMode::DIG;
}

void MineGrid::On_OptionAutoMarkEasyMine(bool onoff) {
    m_minefield.AutoMarkEasyMine = onoff;
    if (m_minefield.GameStarted && m_gamestate == GameState::PLAYING)
        BackupMineState();
}

void MineGrid::On_OptionKeepGameDraft(bool onoff) {
    // BackupMineState checks the setting itself, so the setting must already be on when this event
    // arrives. Turning the option off leaves an earlier saved game where it is.
    if (onoff && m_minefield.GameStarted && m_gamestate == GameState::PLAYING)
        BackupMineState();
}

void MineGrid::On_AllowZoomDrag(bool onoff) {
    if (ZoomDrag* zoom = zoomDrag()) {
        zoom->SetEnabled(onoff);
        if (!onoff)
            zoom->ShowDefaultScale(kRescaleSeconds);
    }
}

void MineGrid::On_ShowHint() {
    if (!m_minefield.GameStarted || m_gamestate != GameState::PLAYING)
        return;
    auto tip = m_minefield.GetMineCellTips();
    if (!tip)
        return;
    m_minefield.Tips.Data().At(tip->x, tip->y) = 1;
    m_minefield.LastChanges.Data().At(tip->x, tip->y) = 1;
    // Only this view is drawn. UpdateGrid would also go over the cells that the last action left
    // in LastChanges.
    if (MineCell* view = CellView(tip->x, tip->y)) {
        view->Reset();
        view->Tips();
    }
    // The marker is part of the board: a restored game shows it again.
    BackupMineState();
}

void MineGrid::On_Revive() {
    // Touches stay shut out until the delayed SetReady at the end, which is scheduled even when
    // there was no explosion to undo.
    m_ready = false;
    if (m_minefield.IsExploded()) {
        m_minefield.Revive();
        RaiseMineMarkCount(CountMarks());
        // The crosses over wrong flags belong to the lost board; the game goes on without them.
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (m_minefield.Status.Data().At(x, y) == static_cast<int>(CellState::MARK))
                    m_minefield.LastChanges.Data().At(x, y) = 1;
        // For a flag, UpdateGrid calls Reset, which hides the cross, and then Mark, which brings
        // back the flag.
        UpdateGrid();
        m_gamestate = GameState::PLAYING;
        // Carries the steps of the lost game as a negative number, -12 after 12 steps, so it has
        // to go out before m_steps is cleared.
        EventBus::GameState.Invoke(static_cast<int>(GameState::PLAYING), 0, -m_steps);
        // The lost game's steps were filed with the loss; the revived game counts anew, so
        // each step is filed once.
        m_steps = 0;
        // Saved at once: a restart goes on with the revived board, not the exploded one.
        BackupMineState();
    }
    CancelInvoke(&MineGrid::SetReady);
    Invoke(&MineGrid::SetReady, kReadySeconds);
}

// ---------------------------------------------------------------- taps

bool MineGrid::IsBoardObject(const engine::SceneObject* picked) const {
    // Touches may pick a cell or one of its pictures, so the search climbs the parents until it
    // meets the board. A null pick gives false.
    for (const engine::SceneObject* o = picked; o; o = o->parent()) {
        if (o == gameObject())
            return true;
    }
    return false;
}

void MineGrid::On_SimpleTap(const engine::Gesture& gesture) {
    OnTouch(gesture, false);
}
void MineGrid::On_LongTapStart(const engine::Gesture& gesture) {
    OnTouch(gesture, true);
}

void MineGrid::OnTouch(const engine::Gesture& gesture, bool longPress) {
    const engine::Vector2 at{gesture.x, gesture.y};
    // Interface elements can lie over the board, so a touch on one of them must not reach the cell
    // below.
    if (IsOverUI(at))
        return;
    if (!IsBoardObject(gesture.picked) || m_gamestate != GameState::PLAYING || !m_ready)
        return;
    const CellXY cell = ScreenPointToCellXY(at);
    if (!InBoard(cell))
        return;
    // Counts every touch that lands on the board during play, including one that turns out to
    // change nothing.
    ++m_steps;
    // The first touch prepares the minefield around the touched cell, whether it is going to dig
    // or to mark.
    if (!m_minefield.GameStarted) {
        const LocalSettings* settings = LocalSettings::Instance();
        const bool noGuess = settings && settings->MineNoGuess();
        // Off the main thread when the screen has the helper; it finishes the action.
        if (auto* first = GetComponent<NoGuessFirstDig>();
            noGuess && first && first->Begin(cell.x, cell.y, longPress))
            return;
        NoGuessLayout::PrepareFirstDig(m_minefield, cell.x, cell.y, noGuess);
    }
    // A long press marks in both modes; a tap digs or marks according to the mode.
    if (!longPress && m_tapmode == TapMode::DIG)
        m_minefield.Dig(cell.x, cell.y);
    else
        m_minefield.Mark(cell.x, cell.y);
    // The state is settled before the save, so the move that ends a game is saved as well;
    // RestoreMineState then turns that finished board down.
    RefreshStatus(cell.x, cell.y);
    BackupMineState();
}

void MineGrid::RefreshStatus(int x, int y) {
    RaiseMineMarkCount(CountMarks());
    // No change means that the action had no effect, and the covered cells around the touch light
    // up instead of a redraw and a sound.
    const bool changed = m_minefield.LastChanges.Count(1) > 0;
    if (changed) {
        UpdateGrid();
        PlayAudioForResult();
    } else {
        FlashAround(x, y);
    }
    // A win is tested first and returns, so one action cannot announce both a win and a loss.
    if (m_minefield.IsCleared()) {
        m_gamestate = GameState::WIN;
        EventBus::GameState.Invoke(static_cast<int>(GameState::WIN), m_minefield.CountOfMines,
                                   m_steps);
        // Delayed, so the player sees the end at the present zoom before the board goes back to
        // scale 1.
        Invoke(&GridWorld::ShowDefaultScale, kRescaleSeconds);
        return;
    }
    if (m_minefield.IsExploded()) {
        m_gamestate = GameState::LOSE;
        EventBus::GameState.Invoke(static_cast<int>(GameState::LOSE), 0, m_steps);
        Invoke(&GridWorld::ShowDefaultScale, kRescaleSeconds);
    }
}

void MineGrid::FlashAround(int x, int y) {
    if (!m_minefield.GameStarted || !m_minefield.LayersFit())
        return;
    // Covers the touched cell and its eight neighbours; in a corner of the board only four of
    // these nine exist.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = x + dx, cy = y + dy;
            if (!m_minefield.Contains(cx, cy))
                continue;
            // Flagged and opened cells are passed over, so the light falls on cells that can still
            // be dug.
            if (m_minefield.Status.Data().At(cx, cy) != static_cast<int>(CellState::COVER))
                continue;
            if (MineCell* view = CellView(cx, cy))
                view->Flash();
        }
}

void MineGrid::UpdateGrid() {
    const MineMatrix& m = m_minefield;
    if (!m.GameStarted || !m.LayersFit())
        return;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // LastChanges limits the redraw to what the last action touched. Callers that need
            // more set it first: On_Revive for the flags, RestoreMineState for the whole board.
            if (m.LastChanges.Data().At(x, y) == 0)
                continue;
            MineCell* view = CellView(x, y);
            if (!view)
                continue;
            switch (static_cast<CellState>(m.Status.Data().At(x, y))) {
                case CellState::COVER:
                    // Reset comes before Tips and Mark because neither of them hides a number or a
                    // cross left from an earlier look.
                    view->Reset();
                    if (m.Tips.Data().At(x, y) > 0)
                        view->Tips();
                    break;
                case CellState::DIG:
                    view->ShowContent(m.GetValue(x, y));
                    break;
                case CellState::MARK:
                    view->Reset();
                    view->Mark(true);
                    break;
                case CellState::TRIGGER:
                    view->Trigger();
                    break;
            }
        }
    }
    // The look of a loss goes on after the loop, since Reset would hide the crosses again and
    // Trigger would turn the red base white.
    int ex = -1, ey = -1;
    if (m.GetExplosionXY(ex, ey)) {
        // Goes over the whole board, not just the changed cells: a flag on a cell of value 2 gets
        // a cross, while a flag on a mine stays as it is.
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (m.Status.Data().At(x, y) == static_cast<int>(CellState::MARK) &&
                    m.GetValue(x, y) != MineMatrix::kMine)
                    if (MineCell* view = CellView(x, y))
                        view->Wrong();
        if (MineCell* view = CellView(ex, ey))
            view->Explode();
    }
}

void MineGrid::PlayAudioForResult() {
    AudioManager* audio = AudioManager::Instance();
    switch (m_minefield.LastResult) {
        case ActionResult::DIG:
            if (audio)
                audio->Dig();
            break;
        case ActionResult::MARK:
        case ActionResult::UNMARK:
            if (audio)
                audio->Mark();
            break;
        case ActionResult::DIG_AROUND:
            if (audio)
                audio->DigMany();
            break;
        case ActionResult::FLOOD:
            if (audio)
                audio->FloodBlank();
            // Raised whether or not there is an AudioManager, as is the camera shake below.
            EventBus::FloodCells.Invoke(m_minefield.FloodBlankCells, m_minefield.FloodBlankCorner);
            break;
        case ActionResult::EXPLODE:
            if (audio)
                audio->Explode();
            if (engine::Camera* cam = engine::Camera::main())
                engine::Tweens::ShakePosition(cam->gameObject(), kShakeSeconds,
                                              Vector3{0.5f, 0.5f, 0}, kShakeVibrato, true);
            break;
        // These two results have no sound or effect of their own.
        case ActionResult::NOTHING:
        case ActionResult::CLEAR:
            break;
    }
}

// ---------------------------------------------------------------- saved game

void MineGrid::BackupMineState() {
    LocalSettings* settings = LocalSettings::Instance();
    if (!settings || !settings->KeepGameDraft())
        return;
    // The marker is a durable write of its own: only when it changes.
    const std::string marker = fmt::format("{},{}", m_area, m_level);
    // For area 2 and level 15 the marker is "2,15".
    if (settings->MineStateBackup() != marker)
        settings->SetMineStateBackup(marker);
    MineGameSnapshot snapshot;
    snapshot.area = m_area;
    snapshot.level = m_level;
    // Takes the whole minefield, including the Tips and LastChanges layers.
    snapshot.minefield = m_minefield;
    if (DataManager* data = DataManager::Instance())
        data->SaveObject(snapshot, DataManager::kMineSnapshotFile);
}

bool MineGrid::RestoreMineState(const std::string& strStateBackup) {
    // Only the comma is looked for; the numbers in the marker are not read. All checks come before
    // the first change to the grid, so a false result leaves it untouched and InitGameLevel makes
    // a new board.
    if (strStateBackup.find(',') == std::string::npos)
        return false;
    DataManager* data = DataManager::Instance();
    if (!data)
        return false;
    auto snapshot = data->LoadObject<MineGameSnapshot>(DataManager::kMineSnapshotFile);
    if (!snapshot)
        return false;
    if (snapshot->version != MineGameSnapshot::kVersion) {
        engine::Log::Warning(
            fmt::format("MineGrid: saved game of version {} ignored", snapshot->version));
        return false;
    }
    const MineMatrix& saved = snapshot->minefield;
    // Must come before the tests below, and before anything reads the layers cell by cell at the
    // saved size.
    if (saved.Width() <= 0 || saved.Height() <= 0 || !saved.LayersFit()) {
        engine::Log::Warning("MineGrid: saved board is damaged; a new game starts");
        return false;
    }
    // A finished board is never played on again: its reward and steps were paid when it
    // ended.
    if (saved.GameStarted && (saved.IsCleared() || saved.IsExploded())) {
        engine::Log::Info("MineGrid: the saved board is finished; a new game starts");
        return false;
    }
    // A board made for another cell size or a larger area would cover the page around it.
    if (saved.Width() > m_bestWidth || saved.Height() > m_bestHeight) {
        engine::Log::Info(fmt::format(
            "MineGrid: the saved {}x{} board does not fit the {}x{} area; a new game starts",
            saved.Width(), saved.Height(), m_bestWidth, m_bestHeight));
        return false;
    }
    m_area = snapshot->area;
    m_level = snapshot->level;
    m_minefield = MineMatrix(saved);
    // MakeCells is about to cover every view, so each cell has to count as changed for UpdateGrid
    // to draw the saved state.
    if (m_minefield.GameStarted)
        m_minefield.LastChanges.Fill(1);
    return true;
}

void MineGrid::RegisterComponent() {
    // Fields are bound by name, so a renamed string no longer matches data stored under the old
    // one. The board's width and height are not listed, as InitGameLevel takes them from the
    // minefield.
    engine::ComponentRegistry::Register<MineGrid>("MineGrid")
        .Field("m_cellSize", &MineGrid::m_cellSize)
        .Field("m_offset", &MineGrid::m_offset)
        .Field("m_DoubleCells", &MineGrid::m_DoubleCells)
        .Field("m_grid", &MineGrid::m_grid)
        .Field("m_cellprefab", &MineGrid::m_cellprefab)
        .Field("m_CellSpriteSize", &MineGrid::m_CellSpriteSize)
        .Field("m_area", &MineGrid::m_area)
        .Field("m_level", &MineGrid::m_level);
}

}  // namespace Tessaro
