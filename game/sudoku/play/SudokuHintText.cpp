/*
 * Puts the outcome of a hint search into sentences in the player's language. Why explains the
 * reason for a step and What tells its effect; both pick a localised template by kind and
 * technique and hand it to Fill with the values to insert. Those values come from small namers:
 * Cell and Unit turn zero-based indices into one-based names, while Digits and Lines turn bit
 * masks into lists of numbers. No state is kept between calls, and a result that has no words
 * gives an empty string.
 */
#include "game/sudoku/play/SudokuHintText.h"

#include <algorithm>
#include <bit>

#include <fmt/format.h>

#include "game/content/LocManager.h"
#include "game/content/enLanguage.h"
#include "game/sudoku/grader/CandidateGrid.h"

namespace Tessaro {
namespace {

std::string T(enLanguage key) {
    return LocManager::T(static_cast<int>(key));
}

using Grid = CandidateGrid;

// Bit k stands for the number k + 1, so the mask 0b101 gives "1, 3". Bits from 9 up are ignored,
// and an empty mask gives an empty string.
std::string Numbers(unsigned bits) {
    std::string out;
    for (int k = 0; k < 9; ++k)
        if (bits & (1u << k))
            out += (out.empty() ? "" : ", ") + fmt::format("{}", k + 1);
    return out;
}

// The rows or columns (bits 0..8) named as a group.
std::string Lines(bool rows, unsigned bits) {
    return SudokuHintText::Fill(T(rows ? KEY_SUDOKU_ROWS_NAME : KEY_SUDOKU_COLUMNS_NAME),
                                {{"n", Numbers(bits)}});
}

}  // namespace

// The arguments are applied one after the other, each over the whole text. A value that holds the
// mark of a later argument would therefore have that mark replaced too, so the order of the
// arguments can matter.
std::string SudokuHintText::Fill(std::string text, const Args& args) {
    for (const auto& [name, value] : args) {
        const std::string mark = "{" + name + "}";
        // The search goes on behind the inserted value; a value that contains its own mark would
        // otherwise be replaced without end.
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

// Cells count row by row, so 20 is row 2 and column 2 from zero and is named with 3 and 3.
std::string SudokuHintText::Cell(int i) {
    return Fill(T(KEY_SUDOKU_CELL_NAME), {{"row", fmt::format("{}", Grid::RowOf(i) + 1)},
                                          {"column", fmt::format("{}", Grid::ColOf(i) + 1)}});
}

std::string SudokuHintText::Cells(const std::vector<int>& cells) {
    std::string out;
    for (int c : cells)
        out += (out.empty() ? "" : ", ") + Cell(c);
    return out;
}

// The index is not checked and must lie in 0..26. For example 12 is a column with 12 % 9 + 1 = 4,
// and 26 is box 9.
std::string SudokuHintText::Unit(int u) {
    const enLanguage key = u < 9    ? KEY_SUDOKU_ROW_NAME
                           : u < 18 ? KEY_SUDOKU_COLUMN_NAME
                                    : KEY_SUDOKU_BOX_NAME;
    return Fill(T(key), {{"n", fmt::format("{}", u % 9 + 1)}});
}

// A digit's bit has the digit's own number, so bit 0 is unused. The shift lines the mask up with
// Numbers: digits 2 and 7 are 0b10000100, which becomes 0b1000010 and reads "2, 7".
std::string SudokuHintText::Digits(std::uint16_t bits) {
    return Numbers(bits >> 1);
}

// The technique's value is an offset from the key of the hidden single. The keys must therefore
// follow one another in the order of SudokuTechnique; a technique put in the middle needs its key
// at the same place.
std::string SudokuHintText::Technique(SudokuTechnique t) {
    return T(static_cast<enLanguage>(static_cast<int>(KEY_SUDOKU_TECH_HIDDEN_SINGLE) +
                                     static_cast<int>(t)));
}

std::string SudokuHintText::Why(const SudokuHintResult& r) {
    if (r.kind == SudokuHintResult::Kind::Wrong)
        return Fill(T(KEY_SUDOKU_HINT_WRONG), {{"spot", Cell(r.wrongCell)}});
    if (r.kind != SudokuHintResult::Kind::Step)
        return "";
    const SudokuStepInfo& s = r.step;
    const std::string d = Digits(s.digits);
    // One bit for each row and column that the proof cells touch. The intersection and fish cases
    // read from these which lines the step is about.
    unsigned rows = 0, cols = 0;
    for (int c : s.because) {
        rows |= 1u << Grid::RowOf(c);
        cols |= 1u << Grid::ColOf(c);
    }
    switch (s.technique) {
        case SudokuTechnique::HiddenSingle:
            // Asked first, since a unit with one blank left needs no proof cells and has a simpler
            // sentence.
            if (s.lastBlank)
                return Fill(T(KEY_SUDOKU_HINT_LAST_CELL),
                            {{"unit", Unit(s.unit)}, {"spot", Cell(s.cell)}, {"digit", d}});
            // Without proof cells the list of spots would be empty, so this template does without
            // it.
            if (s.because.empty())
                return Fill(T(KEY_SUDOKU_HINT_HIDDEN_SINGLE_NOTES),
                            {{"unit", Unit(s.unit)}, {"digit", d}, {"spot", Cell(s.cell)}});
            return Fill(T(KEY_SUDOKU_HINT_HIDDEN_SINGLE), {{"unit", Unit(s.unit)},
                                                           {"digit", d},
                                                           {"spot", Cell(s.cell)},
                                                           {"spots", Cells(s.because)}});
        case SudokuTechnique::NakedSingle:
            return Fill(T(KEY_SUDOKU_HINT_NAKED_SINGLE),
                        {{"spot", Cell(s.cell)}, {"digit", d}, {"spots", Cells(s.because)}});
        case SudokuTechnique::Pointing:
        case SudokuTechnique::Claiming: {
            // Both techniques need at least one proof cell, as front() on an empty list is
            // undefined. For Claiming the other unit is the box that holds the cells.
            int to = 18 + Grid::BoxOf(s.because.front());
            // Pointing cells share a line. If they touch one row, that row is meant: bit 4 alone
            // gives unit 4, the fifth row. Cells in two rows of column index 6 give 9 + 6 = 15,
            // the seventh column.
            if (s.technique == SudokuTechnique::Pointing)
                to = std::popcount(rows) == 1 ? std::countr_zero(rows) : 9 + std::countr_zero(cols);
            return Fill(T(KEY_SUDOKU_HINT_INTERSECTION), {{"unit", Unit(s.unit)},
                                                          {"digit", d},
                                                          {"spots", Cells(s.because)},
                                                          {"other", Unit(to)}});
        }
        case SudokuTechnique::NakedPair:
        case SudokuTechnique::NakedTriple:
        case SudokuTechnique::NakedQuad:
            return Fill(T(KEY_SUDOKU_HINT_NAKED_SUBSET),
                        {{"unit", Unit(s.unit)}, {"spots", Cells(s.because)}, {"digits", d}});
        case SudokuTechnique::HiddenPair:
        case SudokuTechnique::HiddenTriple:
        case SudokuTechnique::HiddenQuad:
            return Fill(T(KEY_SUDOKU_HINT_HIDDEN_SUBSET),
                        {{"unit", Unit(s.unit)}, {"digits", d}, {"spots", Cells(s.because)}});
        case SudokuTechnique::XWing:
        case SudokuTechnique::Swordfish: {
            // The struck cells lie in the covering lines, outside the base lines.
            bool coverColumns = std::all_of(
                s.eliminations.begin(), s.eliminations.end(),
                [&](const SudokuElimination& e) { return (cols >> Grid::ColOf(e.cell)) & 1u; });
            // When the struck cells all stand in columns of the proof, the rows are the base. With
            // proof cells in rows 2 and 6 and columns 3 and 7, a strike at R4C3 makes "lines" rows
            // 2, 6 and "other" columns 3, 7. A strike outside those columns swaps the roles. An
            // empty strike list counts as all in columns.
            return Fill(T(KEY_SUDOKU_HINT_FISH),
                        {{"digit", d},
                         {"lines", coverColumns ? Lines(true, rows) : Lines(false, cols)},
                         {"spots", Cells(s.because)},
                         {"other", coverColumns ? Lines(false, cols) : Lines(true, rows)}});
        }
        case SudokuTechnique::XYWing:
        case SudokuTechnique::XYZWing: {
            // The digit struck by the wing, or 0 when the step strikes nothing.
            const int z = s.eliminations.empty() ? 0 : s.eliminations.front().digit;
            std::vector<int> pincers;
            for (int c : s.because)
                if (c != s.pivot)
                    pincers.push_back(c);
            // The pivot of an XY-Wing lacks the struck digit, so z is taken out: digits 1, 2, 5
            // with z = 5 leave "1, 2". The pivot of an XYZ-Wing holds all three, so its mask stays
            // whole.
            std::uint16_t own = s.digits;
            if (s.technique == SudokuTechnique::XYWing)
                own = static_cast<std::uint16_t>(own & ~(1u << z));
            return Fill(T(s.technique == SudokuTechnique::XYWing ? KEY_SUDOKU_HINT_XY_WING
                                                                 : KEY_SUDOKU_HINT_XYZ_WING),
                        {{"pivot", Cell(s.pivot)},
                         {"digits", Digits(own)},
                         {"pincers", Cells(pincers)},
                         {"digit", fmt::format("{}", z)}});
        }
        case SudokuTechnique::Trial:
            if (s.IsPlacement())
                return Fill(T(KEY_SUDOKU_HINT_TRIAL_GUESS),
                            {{"spot", Cell(s.cell)}, {"digit", fmt::format("{}", s.digit)}});
            // Names the first elimination alone; a trial step that places nothing must carry at
            // least one.
            return Fill(T(KEY_SUDOKU_HINT_TRIAL_STRIKE),
                        {{"spot", Cell(s.eliminations.front().cell)},
                         {"digit", fmt::format("{}", s.eliminations.front().digit)}});
    }
    return "";
}

std::string SudokuHintText::What(const SudokuHintResult& r) {
    if (r.kind != SudokuHintResult::Kind::Step)
        return "";
    const SudokuStepInfo& s = r.step;
    if (s.IsPlacement())
        return Fill(T(KEY_SUDOKU_HINT_PLACED),
                    {{"digit", fmt::format("{}", s.digit)}, {"spot", Cell(s.cell)}});
    // "R8C1: 4; R9C6: 4, 5"
    std::string list;
    // Strikes in the same cell are joined by comparing with the entry before, so the list has to
    // keep a cell's strikes together. Entries (63, 4), (77, 4), (77, 5) name cell 77 once, with
    // "4, 5"; were they apart, the cell would be named twice.
    for (std::size_t k = 0; k < s.eliminations.size(); ++k) {
        const SudokuElimination& e = s.eliminations[k];
        const bool sameCell = k > 0 && s.eliminations[k - 1].cell == e.cell;
        if (sameCell)
            list += fmt::format(", {}", e.digit);
        else
            list += fmt::format("{}{}: {}", list.empty() ? "" : "; ", Cell(e.cell), e.digit);
    }
    return Fill(T(KEY_SUDOKU_HINT_STRUCK), {{"list", list}});
}

}  // namespace Tessaro
