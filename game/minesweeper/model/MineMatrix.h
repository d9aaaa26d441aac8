#pragma once
// One Minesweeper board. The grid cells of the Matrix base are the answer: -1 for a mine,
// otherwise the number of mines among the eight neighbours (0 = blank). The board lays its
// mines on the first Dig or Mark, keeping the 3 x 3 block around that cell free of mines, and
// then answers the player's actions, recording what each one changed.
//
// Owned by the game controller for one game; saved and restored as a record (VisitFields).
// Coordinates passed to Dig and Mark are checked: a cell outside the board is logged as an
// error and changes nothing. A restored board whose layers do not match its size is refused
// the same way.

#include <optional>
#include <string_view>
#include <vector>

#include "game/grid/Matrix.h"
#include "game/grid/RectInt.h"
#include "game/minesweeper/model/ActionResult.h"
#include "game/minesweeper/model/CellState.h"

namespace Tessaro {

class MineMatrix : public Matrix {
public:
    static constexpr std::string_view kRecordName = "MineMatrix";
    // Answer value of a mine.
    static constexpr int kMine = -1;
    // Hint distance when no cell is open.
    static constexpr int kNoDistance = 9999;

    // ---- record fields, in their stored order ----
    Matrix Status;         // CellState of each cell; made when the mines are laid
    Matrix Tips;           // 1 where a hint marks the cell
    int CountOfMines = 0;  // mines on the board
    int CountToDig = 0;    // cells to open to win: area - CountOfMines
    int CountOfMarks = 0;  // flags when the board was made by copying; not kept up to date
    ActionResult LastResult = ActionResult::NOTHING;
    Matrix LastChanges;             // 1 for each cell the last action changed
    int FloodBlankCells = 0;        // blank cells opened by flood fill in the last action
    bool FloodBlankCorner = false;  // the last action's flood met a blank corner
    bool AutoMarkEasyMine = false;  // the player's option: flag easy mines automatically
    int _explosionX = -1;           // cell of the mine that exploded; -1, -1 when none
    int _explosionY = -1;
    float m_MinePercent = 0.0f;  // share of cells holding mines before the first cell is protected
    bool GameStarted = false;    // the mines are laid

    // An empty 0 x 0 board, for reading a record into.
    MineMatrix() = default;
    // An unlaid board: answer all 0, no status layers yet.
    MineMatrix(int width, int height, float percent);
    // Deep copy; the mine, dig and flag counts are recounted from the copied grids.
    MineMatrix(const MineMatrix& other);
    MineMatrix(MineMatrix&&) noexcept = default;
    MineMatrix& operator=(const MineMatrix& other);
    MineMatrix& operator=(MineMatrix&&) noexcept = default;
    ~MineMatrix() override = default;

    // The player opens (x, y); on an untouched board this lays the mines first.
    void Dig(int x, int y);
    // The player flags, unflags or chords (x, y); the first action on an untouched board opens
    // the cell instead.
    void Mark(int x, int y);

    // Lays the given mines (cells of `mines` above 0; same size as the board) instead of a
    // random draw, as the first action would, and marks the board started; the next Dig opens
    // as usual. False, changing nothing, when the board is already started or the sizes differ.
    bool LayMines(const Matrix& mines);

    // The DIG cells number at least CountToDig (never before the mines are laid).
    bool IsCleared() const;
    bool IsExploded() const { return _explosionX >= 0 && _explosionY >= 0; }
    // False when nothing exploded; else true with the exploded cell.
    bool GetExplosionXY(int& x, int& y) const;
    // Every mine shows as a flag and is marked changed.
    void MarkAllMines();
    // The covered mine nearest to an opened cell (squared distance in `value`; ties go to the
    // first in row-major order), or none before the mines are laid or when no mine is covered.
    std::optional<Matrix::Cell> GetMineCellTips() const;
    // Turns the exploded mine into a flag and clears the explosion.
    void Revive();
    // CountOfMines minus the flags on the board.
    int CountUnknownMines() const;
    // Opened cells / CountToDig; 0 while there is nothing to dig.
    float GetProgress() const;

    // Whether every status layer has the board's size (always true for an unlaid board). A
    // restored board that fails this is refused by Dig and Mark.
    bool LayersFit() const;

    template <class V>
    void VisitFields(V& v) {
        v.Base("Matrix", static_cast<Matrix&>(*this));
        v.Field("Status", Status);
        v.Field("Tips", Tips);
        v.Field("CountOfMines", CountOfMines);
        v.Field("CountToDig", CountToDig);
        v.Field("CountOfMarks", CountOfMarks);
        v.Field("LastResult", LastResult);
        v.Field("LastChanges", LastChanges);
        v.Field("FloodBlankCells", FloodBlankCells);
        v.Field("FloodBlankCorner", FloodBlankCorner);
        v.Field("AutoMarkEasyMine", AutoMarkEasyMine);
        v.Field("_explosionX", _explosionX);
        v.Field("_explosionY", _explosionY);
        v.Field("m_MinePercent", m_MinePercent);
        v.Field("GameStarted", GameStarted);
    }

protected:
    // Lays a share `percent` of mines at random (PartialFill, then Shuffle) and makes the
    // status layers.
    void InitMine(int width, int height, float percent);
    // Removes every mine inside `rect` (both corners included, clipped) and recounts.
    void removeMineByRect(const RectInt& rect);
    // The answer grid of a mine grid (1 = mine, 0 = none).
    static Matrix ClueOfMines(const Matrix& mines);
    // Returns 0, or -1 when a mine exploded.
    int digCell(int x, int y);
    int markCell(int x, int y);
    int digCellAround(int x, int y);
    // Opens the blank region around the just-opened blank cell (x, y), depth first.
    void floodBlankCells(int x, int y);
    // Called once for every blank cell the flood opens, after its neighbours are done.
    virtual void CheckBlankCorner(int x, int y);
    void MarkCornerMine(int x, int y);

    CellState StatusAt(int x, int y) const {
        return static_cast<CellState>(Status.Data().At(x, y));
    }
    void SetStatus(int x, int y, CellState s) { Status.Data().At(x, y) = static_cast<int>(s); }
    void SetChanged(int x, int y) { LastChanges.Data().At(x, y) = 1; }

private:
    // Lays the mines and protects the block around (x, y) when not yet started, then resets
    // the per-action record. False when (x, y) or the layers are unusable.
    bool BeginAction(const char* op, int x, int y);
    // CLEAR when the action opened the last safe cell.
    void EndAction();
    int CountStatus(CellState s) const;
};

}  // namespace Tessaro
