#include "game/foundation/core/EventBus.h"

namespace Tessaro {

void EventBus::RemoveAllListeners() {
    GridScreenRect.RemoveAllListeners();
    NewGame.RemoveAllListeners();
    NextGame.RemoveAllListeners();
    ChangeDifficulty.RemoveAllListeners();
    GameState.RemoveAllListeners();
    ShowHint.RemoveAllListeners();
    Revive.RemoveAllListeners();
    RewardItem.RemoveAllListeners();
    WatchAdReward.RemoveAllListeners();
    ProfileChange.RemoveAllListeners();
    GameProgress.RemoveAllListeners();
    TapMode.RemoveAllListeners();
    MineMarkCount.RemoveAllListeners();
    FloodCells.RemoveAllListeners();
    OptionAutoMarkEasyMine.RemoveAllListeners();
    OptionSmartSwitchMark.RemoveAllListeners();
    AdjustCellSize.RemoveAllListeners();
    AllowZoomDrag.RemoveAllListeners();
    OptionSudokuHighlightRelated.RemoveAllListeners();
    HumanVsAI.RemoveAllListeners();
    Player1GoColor.RemoveAllListeners();
    NextGoColor.RemoveAllListeners();
    ToggleRedLine.RemoveAllListeners();
    HighlightNewPiece.RemoveAllListeners();
    NpcList.RemoveAllListeners();
    ChallengeNpc.RemoveAllListeners();
}

}  // namespace Tessaro
