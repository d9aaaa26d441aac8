#pragma once
// One move of the Sudoku play page and how to take it back. Declared at global scope: the
// saved game stores it as the .NET struct "SudokuStep" of the global namespace.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// Kind of a move, and of each record that reverses part of one.
enum class SudokuVerb : std::int32_t {
    SELECT = 0,
    INPUT = 1,
    DELETE = 2,
    NOTE = 3,
    UNNOTE = 4,
};

struct SudokuStep {
    static constexpr std::string_view kRecordName = "SudokuStep";
    static constexpr std::string_view kTypeName = "SudokuStep";
    static constexpr bool kValueType = true;

    // (verb, x, y, n): applied newest first, they reverse the move.
    using Record = std::array<std::int32_t, 4>;

    std::int32_t verb = 0;  // a SudokuVerb
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t n = 0;
    std::vector<Record> undo;  // a stack: the back is the newest record

    SudokuStep() = default;
    SudokuStep(SudokuVerb v, int cx, int cy, int number)
        : verb(static_cast<std::int32_t>(v)), x(cx), y(cy), n(number) {}

    void Push(SudokuVerb v, int cx, int cy, int number) {
        undo.push_back({static_cast<std::int32_t>(v), cx, cy, number});
    }

    template <class V>
    void VisitFields(V& v) {
        v.Field("verb", verb);
        v.Field("x", x);
        v.Field("y", y);
        v.Field("n", n);
        v.Stack("undo", undo);
    }
    bool operator==(const SudokuStep&) const = default;
};
