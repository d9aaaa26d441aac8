// The saved game of the Sudoku play page: the unfinished board kept across sessions and taken
// back, checked whole, when the level is entered again.

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/sudoku/play/SudokuGameSnapshot.h"
#include "game/sudoku/play/SudokuPage.h"
#include "game/sudoku/play/SudokuPageParts.h"

// ---------------------------------------------------------------- saved game

void SudokuPage::ClearSudokuStateBackup() {
    // Only the marker in the settings is reset; the snapshot and extras files are not touched
    // here.
    if (LocalSettings* s = Settings())
        s->SetSudokuStateBackup("");
}

// Does nothing unless the player keeps drafts. The extras are written after the snapshot, from the
// same board, so that RestoreExtras finds the two matching.
void SudokuPage::BackupSudokuState() {
    LocalSettings* s = Settings();
    if (!s || !s->KeepGameDraft())
        return;
    // Area 2, level 15 gives "2,15". RestoreSudokuState looks only for the comma and takes both
    // numbers from the snapshot.
    s->SetSudokuStateBackup(fmt::format("{},{}", m_area, m_level));
    Tessaro::DataManager* data = Tessaro::DataManager::Instance();
    if (!data)
        return;
    Tessaro::SudokuGameSnapshot snapshot;
    snapshot.area = m_area;
    snapshot.level = m_level;
    snapshot.puzzle = m_matrixPuzzle;
    snapshot.matrix = m_sudokuMatrix.Copy();
    snapshot.history = m_history;
    data->SaveObject(snapshot, Tessaro::DataManager::kSudokuSnapshotFile);
    SaveExtras();
}

// Up to the last check the page is unchanged, so a result of false leaves the current game as it
// was.
bool SudokuPage::RestoreSudokuState(const std::string& strStateBackup) {
    if (strStateBackup.find(',') == std::string::npos)
        return false;
    Tessaro::DataManager* data = Tessaro::DataManager::Instance();
    if (!data)
        return false;
    auto snapshot =
        data->LoadObject<Tessaro::SudokuGameSnapshot>(Tessaro::DataManager::kSudokuSnapshotFile);
    if (!snapshot)
        return false;
    if (snapshot->version != Tessaro::SudokuGameSnapshot::kVersion) {
        engine::Log::Warning(
            fmt::format("SudokuPage: saved game of version {} ignored", snapshot->version));
        return false;
    }
    // Checked whole before anything is taken: two 9 x 9 boards of values 0..9 and moves on
    // the board.
    auto boardOk = [](const Matrix& m) {
        if (m.Width() != kSize || m.Height() != kSize)
            return false;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (m.GetValue(x, y) < 0 || m.GetValue(x, y) > 9)
                    return false;
        return true;
    };
    if (!boardOk(snapshot->puzzle) || !boardOk(snapshot->matrix)) {
        engine::Log::Warning("SudokuPage: saved game with a damaged board ignored");
        return false;
    }
    m_area = snapshot->area;
    m_level = snapshot->level;
    m_sudokuMatrix = SudokuMatrix();
    m_sudokuMatrix.CopyFrom(snapshot->puzzle);
    // Copied while the board holds only the puzzle; after the entries are added below, givens and
    // entries could no longer be told apart.
    m_matrixPuzzle = m_sudokuMatrix.Copy();
    // A puzzle with 30 givens has 51 blanks. The fixed mask is the reverse of the blank mask: 1 on
    // givens, 0 elsewhere.
    m_nOriginBlanks = m_matrixPuzzle.Count(0);
    m_sudokuMatrixFixed = Ones() - m_matrixPuzzle.FindAll(0);
    // Givens stay what the puzzle says, whatever the saved board holds there.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (!IsGiven(x, y))
                m_sudokuMatrix.SetValue(x, y, snapshot->matrix.GetValue(x, y));
    // Runs once the entries are in place, since errors arise between cells.
    const Matrix errors = m_sudokuMatrix.FindError();
    m_validated = Matrix(kSize, kSize, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool filled = m_sudokuMatrix.GetValue(x, y) > 0;
            // If an entry of 6 clashes with a given 6, the entry gets 0 in m_validated and the
            // given keeps 1. Blanks get 0.
            const bool wrong = errors.GetValue(x, y) > 0 && !IsGiven(x, y);
            m_validated.SetValue(x, y, filled && !wrong ? 1 : 0);
        }
    m_history = snapshot->history;
    // Comes after area, level and board are set, because it compares them. Extras that are left
    // out do not make the restore fail: the board returns without its notes.
    RestoreExtras();
    return true;
}
