#pragma once
// The player's options, each held here and mirrored in the settings store under its key.
// This table is the one declaration of every option: its key, kind and default. A property
// set writes the store at once (switches as 1 or 0); reading a switch treats any non-zero
// value as on. Load never writes defaults, so a key that was never set stays absent and
// other readers can tell a first run (PlayerPrefs::GetInt(Key::MineDifficulty, -1) == -1).
//
// A process-wide singleton scene component: lives as long as the process.

#include <string>
#include <string_view>

#include "game/foundation/core/Singleton.h"

namespace Tessaro {

class LocalSettings : public Singleton<LocalSettings> {
public:
    // The keys of the settings store that the game uses.
    struct Key {
        static constexpr std::string_view TicketId = "TicketId";
        static constexpr std::string_view Music = "Music";
        static constexpr std::string_view SoundFx = "SoundFx";
        static constexpr std::string_view KeepGameDraft = "KeepGameDraft";
        static constexpr std::string_view SmartSwitchMark = "SmartSwitchMark";
        static constexpr std::string_view AutoMarkEasyMine = "AutoMarkEasyMine";
        static constexpr std::string_view MineDifficulty = "MineDifficulty";
        static constexpr std::string_view MineCellSize = "MineCellSize";
        static constexpr std::string_view MineAllowZoom = "MineAllowZoom";
        static constexpr std::string_view MineStateBackup = "MineStateBackup";
        static constexpr std::string_view MineNoGuess = "MineNoGuess";
        static constexpr std::string_view SudokuDifficulty = "SudokuDifficulty";
        static constexpr std::string_view SudokuHighlightRelated = "SudokuHighlightRelated";
        static constexpr std::string_view SudokuDarkenConflict = "SudokuDarkenConflict";
        static constexpr std::string_view SudokuRotate = "SudokuRotate";
        static constexpr std::string_view SudokuShortcutInput = "SudokuShortcutInput";
        static constexpr std::string_view SudokuShowTimer = "SudokuShowTimer";
        static constexpr std::string_view SudokuCheckMistakes = "SudokuCheckMistakes";
        static constexpr std::string_view SudokuToolbox = "SudokuToolbox";
        static constexpr std::string_view SudokuAI = "SudokuAI";
        static constexpr std::string_view SudokuStateBackup = "SudokuStateBackup";
        static constexpr std::string_view GomokuDifficulty = "GomokuDifficulty";
        static constexpr std::string_view GomokuRedLine = "GomokuRedLine";
        static constexpr std::string_view HighlightNewPiece = "HighlightNewPiece";
        // Read and written in the store directly by their owners (integer, default 0).
        static constexpr std::string_view SudokuDefaultArea = "SudokuDefaultArea";
        static constexpr std::string_view DefaultGame = "DefaultGame";
        static constexpr std::string_view LanguageType = "LanguageType";
        // Strings, default empty: the analytics registration and the consent flag
        // ("true", written through PlayerPrefsExtend).
        static constexpr std::string_view TD_UUID = "TD_UUID";
        static constexpr std::string_view GDPRTip = "GDPRTip";
    };

    // The value of each option while its key is absent.
    struct Default {
        static constexpr bool Music = true;
        static constexpr bool SoundFx = true;
        static constexpr bool KeepGameDraft = true;
        static constexpr bool SmartSwitchMark = true;
        static constexpr bool AutoMarkEasyMine = true;
        static constexpr int MineDifficulty = 10;
        static constexpr int MineCellSize = 32;
        static constexpr bool MineAllowZoom = false;
        static constexpr bool MineNoGuess = false;
        static constexpr int SudokuDifficulty = 10;
        static constexpr bool SudokuHighlightRelated = true;
        static constexpr bool SudokuDarkenConflict = false;
        static constexpr bool SudokuRotate = true;
        static constexpr bool SudokuShortcutInput = true;
        static constexpr bool SudokuShowTimer = true;
        // Off: only clashes between numbers are shown; on: a number that differs from the
        // solution is marked as soon as it is entered.
        static constexpr bool SudokuCheckMistakes = false;
        static constexpr bool SudokuToolbox = false;
        static constexpr bool SudokuAI = false;
        static constexpr int GomokuDifficulty = 0;
        static constexpr bool GomokuRedLine = true;
        static constexpr bool HighlightNewPiece = true;
    };

    // Makes "LocalSettings" known to scenes and templates.
    static void RegisterComponent();

    // Reads every option from the store; makes and stores TicketId when there is none.
    void Load();

    // This installation's identifier (8-4-4-4-12 hexadecimal), made once and never changed.
    const std::string& TicketId() const { return m_ticketId; }

    bool Music() const { return m_music; }
    void SetMusic(bool on);
    bool SoundFx() const { return m_soundFx; }
    void SetSoundFx(bool on);
    bool KeepGameDraft() const { return m_keepGameDraft; }
    void SetKeepGameDraft(bool on);
    bool SmartSwitchMark() const { return m_smartSwitchMark; }
    void SetSmartSwitchMark(bool on);
    bool AutoMarkEasyMine() const { return m_autoMarkEasyMine; }
    void SetAutoMarkEasyMine(bool on);
    int MineDifficulty() const { return m_mineDifficulty; }
    void SetMineDifficulty(int value);
    int MineCellSize() const { return m_mineCellSize; }
    void SetMineCellSize(int value);
    bool MineAllowZoom() const { return m_mineAllowZoom; }
    void SetMineAllowZoom(bool on);
    // New Minesweeper boards are laid so that logic alone clears them.
    bool MineNoGuess() const { return m_mineNoGuess; }
    void SetMineNoGuess(bool on);
    // "area,level" of a saved unfinished Minesweeper game; empty when there is none.
    const std::string& MineStateBackup() const { return m_mineStateBackup; }
    void SetMineStateBackup(std::string value);
    int SudokuDifficulty() const { return m_sudokuDifficulty; }
    void SetSudokuDifficulty(int value);
    bool SudokuHighlightRelated() const { return m_sudokuHighlightRelated; }
    void SetSudokuHighlightRelated(bool on);
    bool SudokuDarkenConflict() const { return m_sudokuDarkenConflict; }
    void SetSudokuDarkenConflict(bool on);
    bool SudokuRotate() const { return m_sudokuRotate; }
    void SetSudokuRotate(bool on);
    bool SudokuShortcutInput() const { return m_sudokuShortcutInput; }
    void SetSudokuShortcutInput(bool on);
    bool SudokuShowTimer() const { return m_sudokuShowTimer; }
    void SetSudokuShowTimer(bool on);
    bool SudokuCheckMistakes() const { return m_sudokuCheckMistakes; }
    void SetSudokuCheckMistakes(bool on);
    bool SudokuToolbox() const { return m_sudokuToolbox; }
    void SetSudokuToolbox(bool on);
    bool SudokuAI() const { return m_sudokuAI; }
    void SetSudokuAI(bool on);
    // Marker of a saved unfinished Sudoku game; empty when there is none.
    const std::string& SudokuStateBackup() const { return m_sudokuStateBackup; }
    void SetSudokuStateBackup(std::string value);
    int GomokuDifficulty() const { return m_gomokuDifficulty; }
    void SetGomokuDifficulty(int value);
    bool GomokuRedLine() const { return m_gomokuRedLine; }
    void SetGomokuRedLine(bool on);
    bool HighlightNewPiece() const { return m_highlightNewPiece; }
    void SetHighlightNewPiece(bool on);

protected:
    void OnAwake() override;
    void Start() override;

private:
    // In the order of the table; the initial values are the defaults.
    std::string m_ticketId;
    bool m_music = Default::Music;
    bool m_soundFx = Default::SoundFx;
    bool m_keepGameDraft = Default::KeepGameDraft;
    bool m_smartSwitchMark = Default::SmartSwitchMark;
    bool m_autoMarkEasyMine = Default::AutoMarkEasyMine;
    int m_mineDifficulty = Default::MineDifficulty;
    int m_mineCellSize = Default::MineCellSize;
    bool m_mineAllowZoom = Default::MineAllowZoom;
    bool m_mineNoGuess = Default::MineNoGuess;
    std::string m_mineStateBackup;
    int m_sudokuDifficulty = Default::SudokuDifficulty;
    bool m_sudokuHighlightRelated = Default::SudokuHighlightRelated;
    bool m_sudokuDarkenConflict = Default::SudokuDarkenConflict;
    bool m_sudokuRotate = Default::SudokuRotate;
    bool m_sudokuShortcutInput = Default::SudokuShortcutInput;
    bool m_sudokuShowTimer = Default::SudokuShowTimer;
    bool m_sudokuCheckMistakes = Default::SudokuCheckMistakes;
    bool m_sudokuToolbox = Default::SudokuToolbox;
    bool m_sudokuAI = Default::SudokuAI;
    std::string m_sudokuStateBackup;
    int m_gomokuDifficulty = Default::GomokuDifficulty;
    bool m_gomokuRedLine = Default::GomokuRedLine;
    bool m_highlightNewPiece = Default::HighlightNewPiece;
};

}  // namespace Tessaro
