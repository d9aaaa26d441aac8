#pragma once
// The controller of one Minesweeper game on screen. It sizes the board to the screen area the
// page announces (GridScreenRect), makes the board model or restores the saved one, lays out
// one cell view per cell, turns taps and long presses on the board into digs and flags,
// redraws what changed, plays the sound of each outcome, reports counts and the game state
// through the event bus, shows hints, revives after a loss and saves the game after every
// action ("MineStateBackup" in the settings store and "mine_snapshot.dat").
//
// A component of the Minesweeper screen; it owns the board model and the cell views. It
// talks to the page only through events.

#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/input/Gesture.h"
#include "game/board/GameState.h"
#include "game/board/GridWorld.h"
#include "game/board/TapMode.h"
#include "game/foundation/core/Subscriptions.h"
#include "game/minesweeper/model/FlowCurve.h"
#include "game/minesweeper/model/MineMatrix.h"
#include "game/minesweeper/play/MineCell.h"

namespace engine {
class SpriteRenderer;
}

namespace Tessaro {

class MineGrid : public GridWorld {
public:
    // Cell sizes the controller accepts (hundredths of a world unit); a stored size outside
    // is clamped (and a size that would leave no whole cell in the area shrinks to fit one).
    static constexpr int kMinCellSize = 16;
    static constexpr int kMaxCellSize = 128;
    static constexpr float kReadySeconds = 0.1f;
    static constexpr float kRescaleSeconds = 0.5f;

    // ---- configuration of the screen ----
    bool m_DoubleCells = false;                // make the computed board size even both ways
    engine::Ref<engine::SceneObject> m_grid;   // parent of the cell views
    std::string m_cellprefab = "UI/MineCell";  // template of one cell view
    int m_CellSpriteSize = 128;                // the size the cell template is drawn for

    // ---- state ----
    TapMode m_tapmode = TapMode::DIG;
    GameState m_gamestate = GameState::PLAYING;
    bool m_ready = false;  // taps are accepted
    int m_bestWidth = 10;  // board size that fits the area, for new boards
    int m_bestHeight = 10;
    MineMatrix m_minefield;
    int m_area = 0;
    int m_level = 0;
    int m_steps = 0;  // taps and long presses on cells since the board was set up

    // The difficulty curve, one for the whole process.
    static FlowCurve& Flow();
    // The current board's difficulty (its share of mines as a whole percentage).
    int GetDifficulty() const;
    // The view of cell (x, y), or null.
    MineCell* CellView(int x, int y) const;

    // ---- event handlers ----
    void On_SetGridScreenRect(engine::Rect rect);
    void On_NewGame(int area, int level);
    void On_ChangeDifficulty(int difficulty);
    void On_ChangeMode(int mode);
    void On_Revive();
    void On_ShowHint();
    void On_OptionAutoMarkEasyMine(bool onoff);
    void On_OptionKeepGameDraft(bool onoff);
    void On_AllowZoomDrag(bool onoff);
    void On_SimpleTap(const engine::Gesture& gesture);
    void On_LongTapStart(const engine::Gesture& gesture);

    void InitGameLevel(int area, int level);
    void RefreshStatus(int x, int y);
    void UpdateGrid();
    void PlayAudioForResult();
    void FlashAround(int x, int y);
    void BackupMineState();
    bool RestoreMineState(const std::string& strStateBackup);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void RegisterComponent();

private:
    void Subscribe();
    void Unsubscribe();
    void OnTouch(const engine::Gesture& gesture, bool longPress);
    bool IsBoardObject(const engine::SceneObject* picked) const;
    void SetReady();
    void ClearCells();
    void MakeCells();
    void FitHitArea();
    engine::Vector3 ContentSize() const;
    int CountMarks() const;
    void RaiseMineMarkCount(int marks);

    std::vector<engine::Ref<MineCell>> m_cells;     // [x * m_height + y]
    engine::Ref<engine::SpriteRenderer> m_hitArea;  // the board's touch area
    bool m_loggedPrefab = false;
    Subscriptions m_events;  // the listeners added while enabled
};

}  // namespace Tessaro
