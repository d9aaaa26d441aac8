/*
 * Describes saved-game records as plain structs whose VisitFields template hands the fields, with
 * their stored names, to a visitor. The visitor supplies Grid, Base, Field and Stack, so one walk
 * can serve different visitors. Control goes from a snapshot to its nested records when the
 * visitor descends into a value it was given. The order of the calls and the quoted names describe
 * the record, while the C++ member names are free to differ.
 */
#pragma once
// Records shaped like the saved games, declared the way the golden files' .NET classes are:
// a Matrix holding its int[,], a MineMatrix deriving from it with an enum, a float and bools,
// and the Sudoku snapshot with a Stack of steps that each hold a Stack<int[]>. The step comes as
// a class (default build) and as a struct (the variant build).

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace nrbf_test {

struct Matrix {
    static constexpr std::string_view kRecordName = "Matrix";
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Column by column: with height 9, cell (2, 3) is at 2 * 9 + 3 = 21. Nothing here ties the
    // size to width * height, so whoever fills the record keeps the three in step.
    std::vector<std::int32_t> cells;  // [x * height + y]

    template <class V>
    void VisitFields(V& v) {
        // One call passes both sizes and the cells under one name, because the record has a single
        // two-dimensional field. The arguments are not const, so a visitor can fill them as well
        // as read them.
        v.Grid("_data", width, height, cells);
    }
};

struct MineMatrix : Matrix {
    // Hides the constant inherited from Matrix; without it this record would answer to the name
    // "Matrix".
    static constexpr std::string_view kRecordName = "MineMatrix";
    // The enumerators count from 0 (DIG) to 7 (CLEAR), so inserting one in the middle renumbers
    // those after it.
    enum class ActionResult { DIG, MARK, UNMARK, DIG_AROUND, FLOOD, NOTHING, EXPLODE, CLEAR };
    // Found by argument-dependent lookup from the enum's type; the value passed in is ignored. The
    // plus sign is how .NET writes a nested type.
    friend constexpr std::string_view NrbfTypeName(ActionResult) {
        return "Tessaro.MineMatrix+ActionResult";
    }

    Matrix Status;
    Matrix Tips;
    std::int32_t CountOfMines = 0;
    std::int32_t CountToDig = 0;
    std::int32_t CountOfMarks = 0;
    ActionResult LastResult = ActionResult::DIG;
    Matrix LastChanges;
    std::int32_t FloodBlankCells = 0;
    bool FloodBlankCorner = false;
    bool AutoMarkEasyMine = false;
    std::int32_t _explosionX = 0;
    std::int32_t _explosionY = 0;
    float m_MinePercent = 0;
    bool GameStarted = false;

    template <class V>
    void VisitFields(V& v) {
        // The cast makes the visitor see a plain Matrix, so the inherited grid is visited through
        // Matrix's own VisitFields and not this one again.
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
};

struct MineGameSnapshot {
    static constexpr std::string_view kRecordName = "MineGameSnapshot";
    std::int32_t version = 1;
    std::int32_t area = 0;
    std::int32_t level = 0;
    MineMatrix minefield;

    template <class V>
    void VisitFields(V& v) {
        v.Field("version", version);
        v.Field("area", area);
        v.Field("level", level);
        v.Field("minefield", minefield);
    }
};

template <bool kStruct>
struct BasicSudokuStep {
    static constexpr std::string_view kRecordName = "SudokuStep";
    static constexpr std::string_view kTypeName = "SudokuStep";
    // Both instantiations share their names and fields; this constant is what tells a visitor
    // which kind it has.
    static constexpr bool kValueType = kStruct;
    std::int32_t verb = 0, x = 0, y = 0, n = 0;
    // The last element is the top of the stack, so push_back pushes.
    std::vector<std::array<std::int32_t, 4>> undo;  // bottom first

    template <class V>
    void VisitFields(V& v) {
        v.Field("verb", verb);
        v.Field("x", x);
        v.Field("y", y);
        v.Field("n", n);
        v.Stack("undo", undo);
    }
};

template <class Step>
struct BasicSudokuGameSnapshot {
    static constexpr std::string_view kRecordName = "SudokuGameSnapshot";
    std::int32_t version = 2;
    std::int32_t area = 0;
    std::int32_t level = 0;
    Matrix puzzle;
    Matrix matrix;
    std::vector<Step> history;  // bottom first

    template <class V>
    void VisitFields(V& v) {
        v.Field("version", version);
        v.Field("area", area);
        v.Field("level", level);
        v.Field("puzzle", puzzle);
        v.Field("matrix", matrix);
        v.Stack("history", history);
    }
};

using SudokuStep = BasicSudokuStep<false>;
using SudokuStepStruct = BasicSudokuStep<true>;
using SudokuGameSnapshot = BasicSudokuGameSnapshot<SudokuStep>;
using SudokuGameSnapshotStructStep = BasicSudokuGameSnapshot<SudokuStepStruct>;

}  // namespace nrbf_test
