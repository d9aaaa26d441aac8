/*
 * Feeds short CSV texts to ReadCsv and checks the rows, the positions or the error that come back.
 * One test compares cell texts over a table of inputs, one checks line and column numbers, and one
 * checks that broken quoting fails with a message that starts with its line number.
 */
#include "tools/tablec/CsvReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tablec::ReadCsv;

// Drops the line and column of each cell, so that a result compares directly with nested string
// lists.
std::vector<std::vector<std::string>> Texts(const tablec::CsvReadResult& r) {
    std::vector<std::vector<std::string>> out;
    for (const auto& row : r.rows) {
        out.emplace_back();
        for (const auto& c : row.cells)
            out.back().push_back(c.text);
    }
    return out;
}

struct ReadCase {
    const char* name;
    std::string input;
    std::vector<std::vector<std::string>> rows;
};

TEST(CsvReaderTest, ReadsWhatASpreadsheetWrites) {
    const std::vector<ReadCase> cases = {
        {"plain", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"no final line feed", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"comma inside quotes", "\"x,y\",z\n", {{"x,y", "z"}}},
        {"doubled quote", "\"say \"\"hi\"\"\",z\n", {{"say \"hi\"", "z"}}},
        {"line break inside quotes", "\"two\nlines\",z\n", {{"two\nlines", "z"}}},
        {"byte order mark dropped",
         "\xEF\xBB\xBF"
         "mID,v\n",
         {{"mID", "v"}}},
        {"windows line ends", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"blank lines skipped", "a\n\n\nb\n", {{"a"}, {"b"}}},
        {"empty cells kept", "a,,c,\n", {{"a", "", "c", ""}}},
        {"spaces kept", " a , b\n", {{" a ", " b"}}},
        {"utf-8 passes through", "日本語,Русский\n", {{"日本語", "Русский"}}},
    };
    for (const auto& c : cases) {
        const auto r = ReadCsv(c.input);
        // ASSERT ends the whole test at the first input that fails to parse, while the EXPECT
        // below lets later inputs run.
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
        EXPECT_EQ(Texts(r), c.rows) << c.name;
    }
}

TEST(CsvReaderTest, CellsKnowTheLineTheyStartOn) {
    const auto r = ReadCsv("h1,h2\n\n1,\"multi\nline\"\n2,x\n");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[1].line, 3);
    EXPECT_EQ(r.rows[1].cells[1].line, 3);
    EXPECT_EQ(r.rows[1].cells[1].column, 2);
    EXPECT_EQ(r.rows[2].line, 5);  // after the line break inside the quoted cell
    EXPECT_EQ(r.rows[2].cells[1].column, 2);
}

TEST(CsvReaderTest, MalformedQuotesAreErrorsWithTheirLine) {
    const auto open = ReadCsv("a,b\n1,\"never closed\n");
    EXPECT_FALSE(open.ok);
    EXPECT_EQ(open.error.rfind("2:", 0), 0u) << open.error;

    const auto stray = ReadCsv("a,b\n\"x\"y,2\n");
    EXPECT_FALSE(stray.ok);
    EXPECT_EQ(stray.error.rfind("2:", 0), 0u) << stray.error;
}

}  // namespace
