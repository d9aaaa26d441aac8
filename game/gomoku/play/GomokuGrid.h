#pragma once
// The controller of one Gomoku game on screen: the 19 x 19 board (GomokuMatrix), moves from
// taps, the computer player's routine, the end of the game (five in a row, or a draw once
// fewer than 180 points are empty), the stones, the marker on the newest stone and the line
// through a winning five. Black always moves first; player 1 is black in the first game
// after the board is made and the colours change after every finished game.
//
// A component of the Gomoku screen; it owns the board model and the stone objects under
// m_grid. It talks to the page only through the event bus.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/Gesture.h"
#include "engine/ui/Sprite.h"
#include "game/board/GameState.h"
#include "game/board/GridWorld.h"
#include "game/foundation/core/Subscriptions.h"
#include "game/gomoku/model/GoColor.h"
#include "game/gomoku/model/GomokuMatrix.h"
#include "game/gomoku/model/GomokuMovePicker.h"

namespace engine {
class SpriteRenderer;
}

namespace Tessaro {

class GomokuGrid : public GridWorld {
public:
    static constexpr int kBoardSize = 19;
    // The board is drawn this many cells wide: the 19 points and a margin for coordinates.
    static constexpr float kPictureCells = 20.0f;
    static constexpr int kDrawEmptyPoints = 180;  // fewer empty points than this: a draw
    static constexpr float kReadySeconds = 0.1f;
    static constexpr float kAIPollSeconds = 0.5f;
    static constexpr float kAIThinkSeconds = 1.0f;
    static constexpr float kRescaleSeconds = 0.5f;
    static constexpr int kWinValue = 50;

    // ---- configuration of the screen ----
    engine::Ref<engine::SceneObject> m_grid;            // parent of the stones
    engine::Ref<engine::SpriteRenderer> m_board;        // the board picture
    std::string m_stonePrefab = "UI/GomokuStone";       // a stone (a SpriteRenderer)
    std::string m_linePrefab = "UI/GomokuRedLine";      // the winning line, one cell = 1 unit
    engine::Sprite m_blackSprite, m_whiteSprite;
    int m_CellSpriteSize = 192;  // the stone template's size in hundredths of a unit

    // ---- state ----
    GameState m_gamestate = GameState::NONE;
    bool m_ready = false;
    GomokuMatrix m_goMatrix{kBoardSize};
    bool m_drawRedLine = true;
    bool m_highlightNewPiece = true;
    int m_area = 0, m_level = 0;
    int m_steps = 0;  // stones placed by taps in this game
    bool m_player1IsAI = false, m_player2IsAI = true;
    int m_AI1_level = 99, m_AI2_level = 99;
    GoColor m_player1Color = GoColor::WHITE, m_player2Color = GoColor::BLACK;
    GoColor m_nextColor = GoColor::BLACK;

    int GetDifficulty() const { return m_AI2_level; }
    // The stone object at (x, y), or null.
    engine::SceneObject* StoneAt(int x, int y) const;
    engine::SceneObject* Highlight() const { return m_highlight.get(); }
    engine::SceneObject* RedLine() const { return m_redline.get(); }
    // The board at scale 1, in world units.
    engine::Vector3 GetContentSize() const;
    // Whether the side to move is played by the computer.
    bool ComputerToMove() const;
    // The move the computer would make now (the priority map and GomokuMovePicker).
    std::optional<GomokuMove> ChooseMove() const;

    // ---- event handlers ----
    void On_SetGridScreenRect(engine::Rect rect);
    void On_NewGame(int area, int level);
    void On_ChangeDifficulty(int difficulty);
    void On_ToggleRedLine(bool onoff);
    void On_HighlightNewPiece(bool onoff);
    void On_HumanVsAI(bool player1IsAI, bool player2IsAI);
    void On_ChallengeNpc(int id);
    void On_ShowHint() {}
    void On_SimpleTap(const engine::Gesture& gesture);

    void InitGameLevel(int area, int level);
    // Places the colour to move at (x, y); false when the point is taken, off the board or
    // no game is being played.
    bool Go(int x, int y);
    void ClearGrid();
    void GetReady();
    void ShowWinRedLine();
    void RemoveRedLine();
    void SwitchFirstHand();
    engine::Routine AI();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void RegisterComponent();

private:
    void Subscribe();
    void Unsubscribe();
    bool IsBoardObject(const engine::SceneObject* picked) const;
    float StoneScale() const;
    void PlaceStone(int x, int y, GoColor color);
    void ShowHighlight(engine::SceneObject* stone);
    void EndGame(GameState state, int value);
    void ShowFullBoard();

    std::vector<engine::Ref<engine::SceneObject>> m_cells;  // [y * m_width + x]
    engine::Ref<engine::SceneObject> m_highlight;
    engine::Ref<engine::SceneObject> m_redline;
    engine::RoutineHandle m_aiRoutine{};
    bool m_aiRunning = false;
    Subscriptions m_events;  // the listeners added while enabled
};

}  // namespace Tessaro
