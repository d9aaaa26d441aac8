// Sudoku command-line tool: solves, counts, grades and generates puzzles, and makes the
// catalogues in assets/TextFile/.
//
//   tessaro-sudoku solve      < puzzles   one solution or "unsolvable" a line
//   tessaro-sudoku count      < puzzles   0, 1 or 2 (two or more solutions) a line
//   tessaro-sudoku grade      < puzzles   grade, hardest technique, steps, givens a line
//   tessaro-sudoku generate --grade G --count N --seed S [--catalogue]
//   tessaro-sudoku hint [--near rRcC] < board   the next step on a player's board
//
// `generate` prints each puzzle with its grade line; with --catalogue it prints the puzzles
// alone, one a line, from the easiest to the hardest (hardest technique, then the steps that
// need it, then all steps, then fewer givens), which is the form of assets/TextFile/.
//
// Input lines hold a puzzle in their first 81 characters ('1'..'9' givens, '0' or '.'
// blanks); a carriage return or further columns after them are ignored, '#' lines and empty
// lines are skipped.
//
// `hint` reads the givens (81 characters, '.' or '0' blank), the player's board on the next
// line in the same form, and optionally a third line with the numbers still possible in each
// cell: 81 fields separated by spaces, the digits of a blank or '.' for a filled cell. It
// prints "wrong r2c7" when an entry differs from the solution, "solved" for a full correct
// board, or the step: the technique's name, "place r3c5=7" or "eliminate r1c2-4 ...", then
// "because" and the cells that prove it. Among the steps of the easiest technique the one
// nearest the --near cell is taken. Bad input exits with 2 and the reason.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "game/sudoku/grader/PuzzleGenerator.h"
#include "game/sudoku/grader/SolutionCounter.h"
#include "game/sudoku/grader/SudokuHint.h"
#include "game/sudoku/grader/SudokuGrader.h"
#include "game/sudoku/model/DancingLinkOptimizedSolver.h"

namespace {

using Tessaro::SudokuGrade;
using Board = std::array<int, 81>;

int Usage() {
    std::fputs(
        "usage: tessaro-sudoku solve|count|grade < puzzles\n"
        "       tessaro-sudoku generate --grade G --count N --seed S\n"
        "       tessaro-sudoku hint [--near rRcC] < givens, board [, candidates]\n",
        stderr);
    return 2;
}

// The board in the first 81 characters of `line`; none when the line is shorter or holds
// another character than a digit or '.'.
std::optional<Board> ParseLine(std::string_view line) {
    if (line.size() < 81)
        return std::nullopt;
    Board b{};
    for (int i = 0; i < 81; ++i) {
        char c = line[i];
        if (c == '.')
            c = '0';
        if (c < '0' || c > '9')
            return std::nullopt;
        b[i] = c - '0';
    }
    return b;
}

std::string Text(const Board& b) {
    std::string s;
    for (int v : b)
        s += static_cast<char>('0' + v);
    return s;
}

// Runs `each` on every puzzle line of standard input; lines that are no puzzle print
// `invalid` (and a note on standard error).
template <class F>
int ForEachLine(const char* invalid, F&& each) {
    std::string line;
    int number = 0;
    while (std::getline(std::cin, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::optional<Board> board = ParseLine(line);
        if (!board) {
            std::fprintf(stderr, "line %d: not an 81-character puzzle\n", number);
            std::puts(invalid);
            continue;
        }
        each(*board);
    }
    return 0;
}

std::string GradeLine(const SudokuGrade& g) {
    std::string line =
        fmt::format("{} {} {} {}", g.grade, Tessaro::TechniqueName(g.hardest), g.steps, g.givens);
    if (std::getenv("TESSARO_SUDOKU_VERBOSE")) {
        for (int t = 0; t < Tessaro::kTechniqueCount; ++t)
            if (g.uses[t])
                line += fmt::format(
                    " [{}:{}]", Tessaro::TechniqueName(static_cast<Tessaro::SudokuTechnique>(t)),
                    g.uses[t]);
    }
    return line;
}

bool ReadInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

int Generate(int argc, char** argv) {
    int grade = -1, count = 0, seed = 0;
    bool catalogue = false;
    for (int i = 2; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--catalogue") {
            catalogue = true;
            continue;
        }
        int* target = arg == "--grade"   ? &grade
                      : arg == "--count" ? &count
                      : arg == "--seed"  ? &seed
                                         : nullptr;
        if (!target || i + 1 >= argc || !ReadInt(argv[++i], *target))
            return Usage();
    }
    if (grade < 0 || grade > 4 || count < 0)
        return Usage();
    engine::Random::Seed(static_cast<std::uint64_t>(seed));
    std::vector<Tessaro::GeneratedPuzzle> made;
    while (static_cast<int>(made.size()) < count) {
        std::optional<Tessaro::GeneratedPuzzle> p = Tessaro::PuzzleGenerator::TryGenerate(grade);
        if (!p)
            continue;
        if (!catalogue) {
            std::printf("%s %s\n", Text(p->puzzle).c_str(), GradeLine(p->grade).c_str());
            std::fflush(stdout);
        }
        made.push_back(*p);
    }
    if (catalogue) {
        std::stable_sort(made.begin(), made.end(), [](const auto& a, const auto& b) {
            auto key = [](const SudokuGrade& g) {
                return std::array<int, 4>{static_cast<int>(g.hardest), g.hardSteps, g.steps,
                                          -g.givens};
            };
            return key(a.grade) < key(b.grade);
        });
        for (const auto& p : made)
            std::printf("%s\n", Text(p.puzzle).c_str());
    }
    return 0;
}

int BadHint(const std::string& reason) {
    std::fprintf(stderr, "hint: %s\n", reason.c_str());
    return 2;
}

// A board line of exactly 81 digits or '.'.
std::optional<Board> ParseBoard(std::string line, const char* what, std::string& reason) {
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() != 81) {
        reason = fmt::format("the {} line has {} characters, not 81", what, line.size());
        return std::nullopt;
    }
    std::optional<Board> b = ParseLine(line);
    if (!b)
        reason = fmt::format("the {} line holds a character other than a digit or '.'", what);
    return b;
}

// 81 fields separated by spaces: the digits still possible in a blank, '.' for a filled cell.
std::optional<std::array<std::uint16_t, 81>> ParseCandidates(const std::string& line,
                                                             const Board& board,
                                                             std::string& reason) {
    std::array<std::uint16_t, 81> cand{};
    std::vector<std::string_view> fields;
    std::string_view rest = line;
    while (!rest.empty()) {
        std::size_t start = rest.find_first_not_of(" \t\r");
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        std::size_t end = std::min(rest.find_first_of(" \t\r"), rest.size());
        fields.push_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    if (fields.size() != 81) {
        reason = fmt::format("the candidates line has {} fields, not 81", fields.size());
        return std::nullopt;
    }
    for (int i = 0; i < 81; ++i) {
        std::string cell = Tessaro::SudokuHint::CellName(i);
        if (fields[i] == ".") {
            if (board[i] == 0) {
                reason = fmt::format("the candidates of the blank {} are '.'", cell);
                return std::nullopt;
            }
            continue;
        }
        if (board[i] != 0) {
            reason = fmt::format("{} is filled but has candidates", cell);
            return std::nullopt;
        }
        for (char c : fields[i]) {
            if (c < '1' || c > '9') {
                reason = fmt::format("the candidates of {} hold '{}'", cell, c);
                return std::nullopt;
            }
            cand[i] = static_cast<std::uint16_t>(cand[i] | (1u << (c - '0')));
        }
    }
    return cand;
}

// "r3c5" as a cell index; -1 when it is none.
int ReadCell(std::string_view text) {
    if (text.size() != 4 || text[0] != 'r' || text[2] != 'c' || text[1] < '1' || text[1] > '9' ||
        text[3] < '1' || text[3] > '9')
        return -1;
    return 9 * (text[1] - '1') + (text[3] - '1');
}

int Hint(int argc, char** argv) {
    Tessaro::SudokuHintInput in;
    for (int i = 2; i < argc; ++i) {
        if (std::string_view(argv[i]) != "--near" || i + 1 >= argc ||
            (in.near = ReadCell(argv[++i])) < 0)
            return Usage();
    }
    std::string lines[3];
    int count = 0;
    while (count < 3 && std::getline(std::cin, lines[count]))
        ++count;
    if (count < 2)
        return BadHint("expected the givens and the board on two lines");
    std::string reason;
    std::optional<Board> givens = ParseBoard(lines[0], "givens", reason);
    if (!givens)
        return BadHint(reason);
    std::optional<Board> board = ParseBoard(lines[1], "board", reason);
    if (!board)
        return BadHint(reason);
    in.givens = *givens;
    in.board = *board;
    if (count == 3 && lines[2].find_first_not_of(" \t\r") != std::string::npos) {
        in.candidates = ParseCandidates(lines[2], *board, reason);
        if (!in.candidates)
            return BadHint(reason);
    }
    Tessaro::SudokuHintResult r = Tessaro::SudokuHint::Next(in);
    if (r.kind == Tessaro::SudokuHintResult::Kind::Invalid)
        return BadHint(r.reason);
    std::printf("%s\n", Tessaro::SudokuHint::Describe(r).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    std::string_view command = argv[1];
    if (command == "solve") {
        Tessaro::DancingLinkOptimizedSolver solver;
        return ForEachLine("unsolvable", [&](Board b) {
            std::puts(solver.Solve(b) ? Text(b).c_str() : "unsolvable");
        });
    }
    if (command == "count") {
        return ForEachLine("0", [](const Board& b) {
            std::printf("%d\n", Tessaro::SolutionCounter::Count(b, 2));
        });
    }
    if (command == "grade") {
        return ForEachLine("unsolvable", [](const Board& b) {
            int solutions = Tessaro::SolutionCounter::Count(b, 2);
            if (solutions == 0) {
                std::puts("unsolvable");
                return;
            }
            SudokuGrade g = Tessaro::SudokuGrader::Grade(b);
            std::printf("%s%s\n", GradeLine(g).c_str(), solutions > 1 ? " not-unique" : "");
        });
    }
    if (command == "generate")
        return Generate(argc, argv);
    if (command == "hint")
        return Hint(argc, argv);
    return Usage();
}
