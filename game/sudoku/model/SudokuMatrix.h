#pragma once
// One 9 x 9 Sudoku board: 0 is a blank, 1..9 a number. Cell (x, y) is column x, row y; laid
// out flat (text form, solver arrays) the order is row by row, index 9 * y + x. The board
// knows nothing of givens, notes or selection; it adds no storage to Matrix. Every query
// returns a new object owned by the caller; masks are 9 x 9 grids of 1 (selected) and 0.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/grid/Matrix.h"

namespace Tessaro {

class SudokuMatrix : public Matrix {
public:
    static constexpr std::string_view kRecordName = "SudokuMatrix";
    static constexpr int kSize = 9;

    // A cell position reported by FindOnlyOneBlank.
    struct XY {
        int x = 0;
        int y = 0;
        friend bool operator==(const XY&, const XY&) = default;
    };

    // A board of 81 blanks.
    SudokuMatrix();
    // A random solved grid with exactly `blanks` (0..81) cells blanked at random. No test of
    // uniqueness or difficulty is made.
    explicit SudokuMatrix(int blanks);

    // ---- text form: 81 characters row by row, '1'..'9' a number, '0' or '.' a blank ----
    // 81 values; text of any length but 81 gives zeros and the log line
    // "invalid sudoku text: " with the text.
    static std::vector<int> TextToArray(std::string_view str);
    // The decimal forms of the values joined with no separator.
    static std::string ArrayToText(const std::vector<int>& array);
    // Loads the board from the first 81 characters of `str`.
    void FromText(std::string_view str);
    std::string ToText() const;

    // ---- rule queries (none changes the board) ----
    // Row y, column x and the box of (x, y); (x, y) itself is 0 when `excludeSelf`.
    static Matrix GetRelatedMask(int x, int y, bool excludeSelf);
    static Matrix GetRowMask(int y);
    static Matrix GetColMask(int x);
    static Matrix GetNear3x3Mask(int x, int y);
    // The numbers 1..9, ascending, that no related cell of (x, y) holds (its own value aside).
    std::vector<int> FindAllowNumbers(int x, int y) const;
    bool IsAllowed(int x, int y, int n) const;
    // The related cells of (x, y) holding n (the cell itself never counts); none when there
    // is no such cell.
    std::optional<Matrix> CheckConflict(int x, int y, int n) const;
    // Every cell sharing a row, column or box with a cell holding n, those cells included.
    Matrix FindConflict(int n) const;
    // Blank cells that are the only place for n within their box; at most one per box.
    Matrix FindUniqueAllowedCell(int n) const;
    // Whether the other eight cells of the row, or of the column, or of the box of (x, y) all
    // hold numbers 1..9 (the cell's own value does not matter).
    bool IsOnlyOneBlank(int x, int y) const;
    // The first unit with exactly one blank, scanning rows 0..8, then columns 0..8, then boxes
    // band by band, left to right. Sets `xy` to its blank, sets `related` to 1 at the unit's
    // other eight cells and 0 at the blank, and returns 45 minus the unit's sum (the missing
    // number when the eight are distinct). Returns 0 and touches nothing when there is none.
    int FindOnlyOneBlank(XY& xy, Matrix& related) const;

    // ---- whole-board tests ----
    // False on a value outside 0..9 or a number twice in a row, column or box.
    bool Validate() const;
    // The cells holding a value outside 0..9 or a number repeated in their row, column or box.
    Matrix FindError() const;
    // Whether the nine values, sorted ascending in place, are exactly 1..9.
    static bool Validate9Full(std::vector<int>& values);
    // No blank, and every column, row and box passes Validate9Full.
    bool ValidateAll9Full() const;
    // The union of row y, column x and the box of (x, y), each only when it passes
    // Validate9Full.
    Matrix GetRelated9FullMask(int x, int y) const;

    template <class V>
    void VisitFields(V& v) {
        v.Base("Matrix", static_cast<Matrix&>(*this));
    }

protected:
    // Fills the board with a random solved grid: a shuffled first row rotated by
    // 0, 3, 6, 1, 4, 7, 2, 5, 8 for rows 0..8, then 36 random swaps of two rows or two
    // columns within one band.
    void InitData();

private:
    // The nine values of the box containing (x, y), row by row.
    std::vector<int> GetValueBy3x3(int x, int y) const;
    // The related cells' values of (x, y): the board filtered by GetRelatedMask(x, y, true).
    Matrix RelatedValues(int x, int y) const;
    static bool OnBoard(int x, int y) { return x >= 0 && y >= 0 && x < kSize && y < kSize; }
};

}  // namespace Tessaro
