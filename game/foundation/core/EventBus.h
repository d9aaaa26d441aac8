#pragma once
// The process-wide catalogue of typed broadcast events through which pages, dialogs and
// board controllers talk without holding each other. Each event exists once, from the first
// use of the catalogue until the process ends (never destroyed, so late removals are safe).
//
//   m_events.Add(EventBus::NewGame, this, &MineGrid::On_NewGame);   // in OnEnable
//   m_events.Clear();                                                // in OnDisable, OnDestroy
//   EventBus::NewGame.Invoke(area, level);
//
// (m_events is the component's Subscriptions: it removes exactly what it added.)

#include <functional>
#include <string>

#include "engine/core/Rect.h"
#include "game/foundation/core/Event.h"

namespace Tessaro {

namespace detail {
void RegisterCatalogueEvent(std::function<void()> clear);
// Events are never destroyed: a component removing its listener during shutdown is safe.
template <class E>
E& MakeCatalogueEvent() {
    E* e = new E;
    RegisterCatalogueEvent([e] { e->RemoveAllListeners(); });
    return *e;
}
}  // namespace detail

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
    static inline eRect& GridScreenRect = detail::MakeCatalogueEvent<eRect>();
    // area, level
    static inline eIntInt& NewGame = detail::MakeCatalogueEvent<eIntInt>();
    // area, level of the game to start next
    static inline eIntInt& NextGame = detail::MakeCatalogueEvent<eIntInt>();
    // new difficulty
    static inline eInt& ChangeDifficulty = detail::MakeCatalogueEvent<eInt>();
    // state (GameState), value (coin reward on WIN, else 0), steps
    static inline eIntIntInt& GameState = detail::MakeCatalogueEvent<eIntIntInt>();
    static inline ePlain& ShowHint = detail::MakeCatalogueEvent<ePlain>();
    static inline ePlain& Revive = detail::MakeCatalogueEvent<ePlain>();
    // item, count
    static inline eStringInt& RewardItem = detail::MakeCatalogueEvent<eStringInt>();
    // reward item, reward count of the advertisement just watched
    static inline eStringInt& WatchAdReward = detail::MakeCatalogueEvent<eStringInt>();
    // the player's assets changed
    static inline ePlain& ProfileChange = detail::MakeCatalogueEvent<ePlain>();
    // stored Sudoku progress changed
    static inline ePlain& GameProgress = detail::MakeCatalogueEvent<ePlain>();
    // the new TapMode
    static inline eInt& TapMode = detail::MakeCatalogueEvent<eInt>();
    // mines, flags
    static inline eIntInt& MineMarkCount = detail::MakeCatalogueEvent<eIntInt>();
    // blank cells flooded, blank corner met
    static inline eIntBool& FloodCells = detail::MakeCatalogueEvent<eIntBool>();
    static inline eBool& OptionAutoMarkEasyMine = detail::MakeCatalogueEvent<eBool>();
    static inline eBool& OptionSmartSwitchMark = detail::MakeCatalogueEvent<eBool>();
    static inline ePlain& AdjustCellSize = detail::MakeCatalogueEvent<ePlain>();
    static inline eBool& AllowZoomDrag = detail::MakeCatalogueEvent<eBool>();
    static inline eBool& OptionSudokuHighlightRelated = detail::MakeCatalogueEvent<eBool>();
    // the player's option to keep an unfinished game across sessions, on or off
    static inline eBool& OptionKeepGameDraft = detail::MakeCatalogueEvent<eBool>();
    // player 1 is the computer, player 2 is the computer
    static inline eBoolBool& HumanVsAI = detail::MakeCatalogueEvent<eBoolBool>();
    // stone colour (GoColor) of player 1
    static inline eInt& Player1GoColor = detail::MakeCatalogueEvent<eInt>();
    // colour to move next
    static inline eInt& NextGoColor = detail::MakeCatalogueEvent<eInt>();
    static inline eBool& ToggleRedLine = detail::MakeCatalogueEvent<eBool>();
    static inline eBool& HighlightNewPiece = detail::MakeCatalogueEvent<eBool>();
    static inline ePlain& NpcList = detail::MakeCatalogueEvent<ePlain>();
    // opponent id
    static inline eInt& ChallengeNpc = detail::MakeCatalogueEvent<eInt>();

    // Removes every listener of every event. Engine::Reset does it too, so every test
    // starts from an empty catalogue.
    static void RemoveAllListeners();
};

}  // namespace Tessaro
