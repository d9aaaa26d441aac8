/*
 * Moves the player's options between PlayerPrefs and the members. Load fills the members, using
 * the default for an absent key; from then on the getters answer from the members, and each setter
 * changes its member and the store together. A value that other code writes to the store is
 * therefore not seen here until Load runs again. An option must use the same key in Load and in
 * its setter, or a change would be lost at the next Load.
 */
#include "game/foundation/settings/LocalSettings.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "game/foundation/settings/RandomIdentifier.h"

namespace Tessaro {
namespace {

using engine::PlayerPrefs;

// The default goes through GetInt as 1 or 0, so absent and stored values meet the same test: a
// stored 2 reads as on.
bool ReadSwitch(std::string_view key, bool defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) != 0;
}

void WriteSwitch(std::string_view key, bool on) {
    PlayerPrefs::SetInt(key, on ? 1 : 0);
}

}  // namespace

void LocalSettings::RegisterComponent() {
    engine::ComponentRegistry::Register<LocalSettings>("LocalSettings");
}

void LocalSettings::OnAwake() {
    // Whoever creates the settings first (the start-up sequence, or a page asking for the
    // instance) sees the stored options, not the defaults, from the first frame.
    Load();
}

// Reads the store a second time, picking up what was written to it since OnAwake. A setter called
// in between loses nothing, because it wrote the store as well.
void LocalSettings::Start() {
    Load();
}

void LocalSettings::Load() {
    m_ticketId = PlayerPrefs::GetString(Key::TicketId, "");
    // An identifier stored as an empty string counts as missing too. This is the one place where
    // Load writes to the store.
    if (m_ticketId.empty()) {
        // When no identifier can be made, the member stays empty and nothing is stored, so the
        // next Load tries again.
        if (auto id = RandomIdentifier::New()) {
            m_ticketId = std::move(*id);
            // Stores the member, since the text has already been moved out of id.
            PlayerPrefs::SetString(Key::TicketId, m_ticketId);
        }
    }
    m_music = ReadSwitch(Key::Music, Default::Music);
    m_soundFx = ReadSwitch(Key::SoundFx, Default::SoundFx);
    m_keepGameDraft = ReadSwitch(Key::KeepGameDraft, Default::KeepGameDraft);
    m_smartSwitchMark = ReadSwitch(Key::SmartSwitchMark, Default::SmartSwitchMark);
    m_autoMarkEasyMine = ReadSwitch(Key::AutoMarkEasyMine, Default::AutoMarkEasyMine);
    m_mineDifficulty = PlayerPrefs::GetInt(Key::MineDifficulty, Default::MineDifficulty);
    m_mineCellSize = PlayerPrefs::GetInt(Key::MineCellSize, Default::MineCellSize);
    m_mineAllowZoom = ReadSwitch(Key::MineAllowZoom, Default::MineAllowZoom);
    m_mineNoGuess = ReadSwitch(Key::MineNoGuess, Default::MineNoGuess);
    m_mineStateBackup = PlayerPrefs::GetString(Key::MineStateBackup, "");
    m_sudokuDifficulty = PlayerPrefs::GetInt(Key::SudokuDifficulty, Default::SudokuDifficulty);
    m_sudokuHighlightRelated =
        ReadSwitch(Key::SudokuHighlightRelated, Default::SudokuHighlightRelated);
    m_sudokuDarkenConflict = ReadSwitch(Key::SudokuDarkenConflict, Default::SudokuDarkenConflict);
    m_sudokuRotate = ReadSwitch(Key::SudokuRotate, Default::SudokuRotate);
    m_sudokuShortcutInput = ReadSwitch(Key::SudokuShortcutInput, Default::SudokuShortcutInput);
    m_sudokuShowTimer = ReadSwitch(Key::SudokuShowTimer, Default::SudokuShowTimer);
    m_sudokuCheckMistakes = ReadSwitch(Key::SudokuCheckMistakes, Default::SudokuCheckMistakes);
    m_sudokuToolbox = ReadSwitch(Key::SudokuToolbox, Default::SudokuToolbox);
    m_sudokuAI = ReadSwitch(Key::SudokuAI, Default::SudokuAI);
    m_sudokuStateBackup = PlayerPrefs::GetString(Key::SudokuStateBackup, "");
    m_gomokuDifficulty = PlayerPrefs::GetInt(Key::GomokuDifficulty, Default::GomokuDifficulty);
    m_gomokuRedLine = ReadSwitch(Key::GomokuRedLine, Default::GomokuRedLine);
    m_highlightNewPiece = ReadSwitch(Key::HighlightNewPiece, Default::HighlightNewPiece);
}

// The switch setters below share this shape. They don't compare with the old value, so setting the
// same value writes again, and setting the default makes an absent key present.
void LocalSettings::SetMusic(bool on) {
    m_music = on;
    WriteSwitch(Key::Music, on);
}
void LocalSettings::SetSoundFx(bool on) {
    m_soundFx = on;
    WriteSwitch(Key::SoundFx, on);
}
void LocalSettings::SetKeepGameDraft(bool on) {
    m_keepGameDraft = on;
    WriteSwitch(Key::KeepGameDraft, on);
}
void LocalSettings::SetSmartSwitchMark(bool on) {
    m_smartSwitchMark = on;
    WriteSwitch(Key::SmartSwitchMark, on);
}
void LocalSettings::SetAutoMarkEasyMine(bool on) {
    m_autoMarkEasyMine = on;
    WriteSwitch(Key::AutoMarkEasyMine, on);
}
// Once this is called, even with the default 10, the key exists: a reader that asks for it with -1
// as default gets 10 and no longer sees a first run.
void LocalSettings::SetMineDifficulty(int value) {
    m_mineDifficulty = value;
    PlayerPrefs::SetInt(Key::MineDifficulty, value);
}
void LocalSettings::SetMineCellSize(int value) {
    m_mineCellSize = value;
    PlayerPrefs::SetInt(Key::MineCellSize, value);
}
void LocalSettings::SetMineAllowZoom(bool on) {
    m_mineAllowZoom = on;
    WriteSwitch(Key::MineAllowZoom, on);
}
void LocalSettings::SetMineNoGuess(bool on) {
    m_mineNoGuess = on;
    WriteSwitch(Key::MineNoGuess, on);
}
// The value is moved into the member, so the store must be given the member and not the emptied
// parameter. Passing an empty string marks that no game is saved; the key is overwritten, not
// removed.
void LocalSettings::SetMineStateBackup(std::string value) {
    m_mineStateBackup = std::move(value);
    PlayerPrefs::SetString(Key::MineStateBackup, m_mineStateBackup);
}
void LocalSettings::SetSudokuDifficulty(int value) {
    m_sudokuDifficulty = value;
    PlayerPrefs::SetInt(Key::SudokuDifficulty, value);
}
void LocalSettings::SetSudokuHighlightRelated(bool on) {
    m_sudokuHighlightRelated = on;
    WriteSwitch(Key::SudokuHighlightRelated, on);
}
void LocalSettings::SetSudokuDarkenConflict(bool on) {
    m_sudokuDarkenConflict = on;
    WriteSwitch(Key::SudokuDarkenConflict, on);
}
void LocalSettings::SetSudokuRotate(bool on) {
    m_sudokuRotate = on;
    WriteSwitch(Key::SudokuRotate, on);
}
void LocalSettings::SetSudokuShortcutInput(bool on) {
    m_sudokuShortcutInput = on;
    WriteSwitch(Key::SudokuShortcutInput, on);
}
void LocalSettings::SetSudokuShowTimer(bool on) {
    m_sudokuShowTimer = on;
    WriteSwitch(Key::SudokuShowTimer, on);
}
void LocalSettings::SetSudokuCheckMistakes(bool on) {
    m_sudokuCheckMistakes = on;
    WriteSwitch(Key::SudokuCheckMistakes, on);
}
void LocalSettings::SetSudokuToolbox(bool on) {
    m_sudokuToolbox = on;
    WriteSwitch(Key::SudokuToolbox, on);
}
void LocalSettings::SetSudokuAI(bool on) {
    m_sudokuAI = on;
    WriteSwitch(Key::SudokuAI, on);
}
// Works like SetMineStateBackup but under its own key, so saving or clearing a Sudoku game leaves
// the Minesweeper marker alone.
void LocalSettings::SetSudokuStateBackup(std::string value) {
    m_sudokuStateBackup = std::move(value);
    PlayerPrefs::SetString(Key::SudokuStateBackup, m_sudokuStateBackup);
}
// 0 is the default here, so a member value of 0 doesn't tell whether a difficulty was ever chosen;
// only the presence of the key does.
void LocalSettings::SetGomokuDifficulty(int value) {
    m_gomokuDifficulty = value;
    PlayerPrefs::SetInt(Key::GomokuDifficulty, value);
}
void LocalSettings::SetGomokuRedLine(bool on) {
    m_gomokuRedLine = on;
    WriteSwitch(Key::GomokuRedLine, on);
}
void LocalSettings::SetHighlightNewPiece(bool on) {
    m_highlightNewPiece = on;
    WriteSwitch(Key::HighlightNewPiece, on);
}

}  // namespace Tessaro
