#pragma once

#include <string>
#include <vector>
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/ui/UIPage.h"
#include "game/shell/TipsDialog.h"

namespace Tessaro {

// The first screen: a welcome panel with a progress bar once per run (which then resumes a
// saved Sudoku or Minesweeper game), the start button that reopens the last game chosen, the
// three games, today's score, and the calendar, today, shop, settings and guide buttons.
class MainPage : public UIPage {
public:
    // Settings store key of the last game chosen (0 Minesweeper, 1 Sudoku, 2 Gomoku).
    static constexpr const char* kDefaultGame = "DefaultGame";

    engine::Ref<engine::SceneObject> m_welcome;  // optional
    engine::Ref<engine::Slider> m_slider;        // optional, 0..1
    engine::Ref<engine::Text> m_todayScore;
    // Optional: days in a row with a solved challenge, and the longest run.
    engine::Ref<engine::Text> m_streak;
    engine::Ref<TipsDialog> m_tipsDlg;  // made by the guide button, destroyed when closed
    // Optional: the start button's picture of the game it reopens, and the pictures by game id.
    engine::Ref<engine::Image> m_startGameIcon;
    std::vector<std::string> m_gameIcons = {"game/minesweeper", "game/sudoku", "game/gomoku"};

    void On_ClickStart();
    void On_ClickMinesweeper() { ChooseGame(0); }
    void On_ClickSudoku() { ChooseGame(1); }
    void On_ClickGomoku() { ChooseGame(2); }
    void On_ClickSettings();
    void On_ClickCalendar();
    void On_ClickToday();
    void On_ClickShop();
    void On_ClickStats();
    void On_ClickNpc();
    // Quits the application.
    void Close() override;
    void HideWelcome();

    // Loads "Minesweeper", "Sudoku" or "Gomoku" for game id 0, 1 or 2; any other id does
    // nothing (and says so in the log).
    static void LoadGameScene(int game);

    void OnEnable() override;
    void OnDisable() override;
    // The privacy reminder stood on the main page when it was left: it comes back with it.
    static inline bool s_reminderAway = false;
    void OnApplicationFocus(bool focused) override;
    static void RegisterComponent();

private:
    void ShowTodayScore();
    void ShowStartGame();
    void ChooseGame(int game);
    engine::Routine RunProgress();
};

}  // namespace Tessaro
