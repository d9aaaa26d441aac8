#pragma once
// Reads comma-separated text as a spreadsheet writes it: quoted cells may hold commas, quotes
// ("" inside quotes) and line breaks; a UTF-8 byte order mark at the start is dropped; blank
// lines are skipped. Every cell keeps the line on which it starts and its column (both from 1),
// so that a tool can point a designer at the cell that is wrong.

#include <string>
#include <string_view>
#include <vector>

namespace tablec {

struct CsvCell {
    std::string text;
    int line = 0;
    int column = 0;
};

struct CsvRow {
    int line = 0;  // line on which the row's first cell starts
    std::vector<CsvCell> cells;
};

struct CsvReadResult {
    bool ok = false;
    std::vector<CsvRow> rows;
    std::string error;  // "line:column: reason" when !ok
};

CsvReadResult ReadCsv(std::string_view text);

}  // namespace tablec
