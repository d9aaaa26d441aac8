#include "tools/tablec/CsvReader.h"

#include <csv.h>

#include <fmt/format.h>

namespace tablec {
namespace {

// libcsv's parser states in which no cell is under way: the next byte starts a cell.
constexpr int kRowNotBegun = 0;
constexpr int kFieldNotBegun = 1;

struct ParseState {
    std::vector<CsvRow> rows;
    CsvRow current;
    int line = 1;
    int column = 1;  // byte column on the current line, for parse errors
    int cellLine = 1;
};

void OnCell(void* data, size_t len, void* user) {
    auto* st = static_cast<ParseState*>(user);
    CsvCell cell;
    cell.text.assign(static_cast<const char*>(data), len);
    cell.line = st->cellLine;
    cell.column = static_cast<int>(st->current.cells.size()) + 1;
    if (st->current.cells.empty())
        st->current.line = st->cellLine;
    st->current.cells.push_back(std::move(cell));
}

void OnRowEnd(int, void* user) {
    auto* st = static_cast<ParseState*>(user);
    st->rows.push_back(std::move(st->current));
    st->current = CsvRow{};
}

// Every byte is content: spaces around unquoted cells are kept as written.
int NoSpace(unsigned char) {
    return 0;
}

}  // namespace

CsvReadResult ReadCsv(std::string_view text) {
    CsvReadResult result;
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        result.error = "0:0: cannot set up the CSV parser";
        return result;
    }
    csv_set_space_func(&parser, NoSpace);

    ParseState st;
    // One byte at a time, so that every cell knows the line it starts on.
    for (char ch : text) {
        if (parser.pstate == kRowNotBegun || parser.pstate == kFieldNotBegun)
            st.cellLine = st.line;
        if (csv_parse(&parser, &ch, 1, OnCell, OnRowEnd, &st) != 1) {
            result.error =
                fmt::format("{}:{}: {}", st.line, st.column, csv_strerror(csv_error(&parser)));
            csv_free(&parser);
            return result;
        }
        if (ch == '\n') {
            ++st.line;
            st.column = 1;
        } else {
            ++st.column;
        }
    }
    if (csv_fini(&parser, OnCell, OnRowEnd, &st) != 0) {
        result.error = fmt::format("{}:{}: a quoted cell is not closed", st.cellLine, st.column);
        csv_free(&parser);
        return result;
    }
    csv_free(&parser);
    result.rows = std::move(st.rows);
    result.ok = true;
    return result;
}

}  // namespace tablec
