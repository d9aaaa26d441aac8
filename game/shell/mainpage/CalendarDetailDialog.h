#pragma once

#include <chrono>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/ui/UIDialog.h"

namespace Tessaro {

// One day of the calendar: the date as title, the day's stars and total, each game's score
// and a button per game that plays its board of that day (shown for today and earlier), with
// a mark on each game whose challenge of the day is solved.
class CalendarDetailDialog : public UIDialog {
public:
    std::vector<engine::Ref<engine::Image>> m_stars;
    std::vector<engine::Ref<engine::SceneObject>> m_playButtons;  // in game-id order
    std::vector<engine::Ref<engine::Text>> m_playScores;          // in game-id order
    // Optional, in game-id order: shown when that game's challenge of the day is solved.
    std::vector<engine::Ref<engine::SceneObject>> m_solvedMarks;
    std::chrono::year_month_day m_date{};

    void SetDate(const std::chrono::year_month_day& date);
    void RefreshDisplay();
    void On_ClickPlayGame0() { PlayForDay(0); }
    void On_ClickPlayGame1() { PlayForDay(1); }
    void On_ClickPlayGame2() { PlayForDay(2); }

    void OnEnable() override;
    static void RegisterComponent();

private:
    // Click sound; the games file their results under this dialog's date from now on and the
    // game plays that day's board (its challenge); the game's screen is loaded.
    void PlayForDay(int game);
};

}  // namespace Tessaro
