#pragma once
// The process-wide catalogue of typed broadcast events through which pages, dialogs and
// board controllers talk without holding each other. Each event exists once, from the first
// use of the catalogue until the process ends (never destroyed, so late removals are safe).
//
//   EventBus::NewGame.AddListener(this, &MineGrid::On_NewGame);      // in OnEnable
//   EventBus::NewGame.RemoveListener(this, &MineGrid::On_NewGame);   // in OnDisable, OnDestroy
//   EventBus::NewGame.Invoke(area, level);

#include <string>

#include "engine/core/Rect.h"
#include "game/foundation/core/Event.h"

namespace Tessaro {

class EventBus {
public:
    using ePlain = Event<>;
    using eInt = Event<int>;
    using eIntInt = Event<int, int>;
    using eIntIntInt = Event<int, int, int>;
    using eBool = Event<bool>;
    using eBoolBool = Event<bool, bool>;
    using eIntBool = Event<int, bool>;
    using eStringInt = Event<std::string, int>;
    // A screen rectangle in pixels, origin at the bottom-left corner of the screen.
    using eRect = Event<engine::Rect>;

    // Screen rectangle of the page's board area.
    static inline eRect& GridScreenRect = *new eRect;
    // area, level
    static inline eIntInt& NewGame = *new eIntInt;
    // area, level of the game to start next
    static inline eIntInt& NextGame = *new eIntInt;
    // new difficulty
    static inline eInt& ChangeDifficulty = *new eInt;
    // state (GameState), value (coin reward on WIN, else 0), steps
    static inline eIntIntInt& GameState = *new eIntIntInt;
    static inline ePlain& ShowHint = *new ePlain;
    static inline ePlain& Revive = *new ePlain;
    // item, count
    static inline eStringInt& RewardItem = *new eStringInt;
    // reward item, reward count of the advertisement just watched
    static inline eStringInt& WatchAdReward = *new eStringInt;
    // the player's assets changed
    static inline ePlain& ProfileChange = *new ePlain;
    // stored Sudoku progress changed
    static inline ePlain& GameProgress = *new ePlain;
    // the new TapMode
    static inline eInt& TapMode = *new eInt;
    // mines, flags
    static inline eIntInt& MineMarkCount = *new eIntInt;
    // blank cells flooded, blank corner met
    static inline eIntBool& FloodCells = *new eIntBool;
    static inline eBool& OptionAutoMarkEasyMine = *new eBool;
    static inline eBool& OptionSmartSwitchMark = *new eBool;
    static inline ePlain& AdjustCellSize = *new ePlain;
    static inline eBool& AllowZoomDrag = *new eBool;
    static inline eBool& OptionSudokuHighlightRelated = *new eBool;
    // player 1 is the computer, player 2 is the computer
    static inline eBoolBool& HumanVsAI = *new eBoolBool;
    // stone colour (GoColor) of player 1
    static inline eInt& Player1GoColor = *new eInt;
    // colour to move next
    static inline eInt& NextGoColor = *new eInt;
    static inline eBool& ToggleRedLine = *new eBool;
    static inline eBool& HighlightNewPiece = *new eBool;
    static inline ePlain& NpcList = *new ePlain;
    // opponent id
    static inline eInt& ChallengeNpc = *new eInt;

    // Removes every listener of every event (tests start from an empty catalogue).
    static void RemoveAllListeners();
};

}  // namespace Tessaro
