#pragma once
// The settings dialog of every screen ("UI/SettingsDialog"; the main page uses the smaller
// "UI/SettingsMiniDialog"): the sound switches, the option switches of the game it was opened
// from, the Minesweeper difficulty, and the ways to the language, feedback and privacy pages.
// A switch stores its option at once and, for options a running game follows at once, raises
// the matching event. The opener sets m_GamePlay and the difficulty, then pops it up.

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/core/EventArgs.h"
#include "game/foundation/core/Subscriptions.h"
#include "game/foundation/ui/UIDialog.h"
#include "game/foundation/ui/UIOnOff.h"

namespace Tessaro {

class SettingsDialog : public UIDialog {
public:
    // "mine", "sudoku", "gomoku", or empty when opened from the main page.
    std::string m_GamePlay;
    engine::Ref<engine::SceneObject> m_MineGamePlay, m_SudokuGamePlay,
        m_GomokuGamePlay;                           // optional
    engine::Ref<engine::SceneObject> m_Difficulty;  // optional; shown only for "mine"
    engine::Ref<engine::Text> m_diffNumber;
    int m_difficulty = 0, m_difficultyMin = 0, m_difficultyMax = 100;
    engine::Ref<UIOnOff> m_music, m_soundfx;
    // Optional switches.
    engine::Ref<UIOnOff> m_keepGameDraft, m_smartmark, m_autoMarkEasyMine, m_allowZoomDrag,
        m_highlightRelated, m_sudokuRotate, m_sudokuShortcutInput, m_sudokuShowTimer,
        m_sudokuCheckMistakes, m_drawRedLine, m_highlightNewPiece, m_noGuess;
    engine::Ref<engine::Text> m_cellSizeNumber, m_LanguageText, m_version;  // optional
    // Taps on the hidden diagnostics button since the dialog was made.
    int m_ClickCount = 0;

    // The last settings dialog made (null once it is destroyed).
    static SettingsDialog* Instance() { return s_instance.get(); }

    void SetDifficulty(int dif, int min, int max);

    void On_ToggleMusic();
    void On_ToggleSoundFX();
    void On_ToggleGameDraft();
    void On_ToggleSudokuRotate();
    void On_ToggleSudokuShortcut();
    void On_ToggleSudokuTimer();
    void On_ToggleSudokuMistakes();
    void On_ToggleSmartMark();
    void On_ToggleAutoMarkCorner();
    void On_ToggleZoomDrag();
    void On_ToggleNoGuess();
    void On_ToggleSudokuHighlightRelated();
    void On_ClickToggleGomokuRedLine();
    void On_ClickToggleHighlightNewPiece();

    void On_ClickAdjustCellSize();
    void On_ClickIncreaseDifficulty();
    void On_ClickReduceDifficulty();
    void On_ClickLanguage();
    void On_ClickFeedback();
    void On_ClickPrivacy();
    void On_ClickDebug();

    // Listener of the language event: shows the current language's name.
    void ChangeLanguage(int iEventID, const EventArgs* args);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    static void RegisterComponent();

    // Diagnostics taps from which on the page opens.
    static constexpr int kDebugTaps = 5;

private:
    // Flips the switch (after the click) and answers its new state; false without a switch.
    bool Flip(UIOnOff* sw);
    void Refresh();
    // Puts the rows under the game options right below the options shown, and fits the panel.
    void LayOutRows();
    void ShowDifficulty();

    // Where the template puts the rows under the options, read on the first layout.
    struct AuthoredLayout {
        bool recorded = false;
        float panelHeight = 0, gap = 0, firstTop = 0, lowest = 0;
        float rowTop[4] = {};
    } m_layout;

    static inline engine::Ref<SettingsDialog> s_instance;
    Subscriptions m_events;  // the listeners added while enabled
};

}  // namespace Tessaro
