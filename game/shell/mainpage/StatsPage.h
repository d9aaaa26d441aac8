#pragma once
// The statistics page, opened from the main page: for each game the games played and won, the
// win rate, the best and average time of a win (Minesweeper, Sudoku), the wins and losses per
// Gomoku opponent, the challenges of the day solved and the current and best streak; and a
// reset button that asks first. The rows are made from a row template, top to bottom, each
// time the page shows.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/PlayerStats.h"
#include "game/foundation/ui/UIPage.h"

namespace Tessaro {

class StatsPage : public UIPage {
public:
    engine::Ref<engine::SceneObject> m_content;  // the scrolled column the rows go in
    std::string m_rowPrefab = "UI/StatsRow";      // children "Label" and "Value" (Text)
    std::string m_headerPrefab = "UI/StatsHeader";  // child "Label" (Text)
    float m_rowHeight = 60.f;
    float m_headerHeight = 84.f;

    struct Line {
        bool header = false;
        std::string label;
        std::string value;
        bool operator==(const Line&) const = default;
    };
    // What the page lists for these records on `today`, in the game's language. `names` are
    // the Gomoku opponents' names by id, in the table's order.
    static std::vector<Line> Lines(const PlayerStats& stats, const NpcStatusMap& npcs,
                                   const std::vector<std::pair<int, std::string>>& names,
                                   const DayKey& today);
    // "m:ss", or "h:mm:ss" from an hour; "–" for no time.
    static std::string Duration(int seconds);

    void OnEnable() override;
    void On_ClickReset();
    void On_ClickBack();
    static void RegisterComponent();

private:
    void Rebuild();
};

}  // namespace Tessaro
