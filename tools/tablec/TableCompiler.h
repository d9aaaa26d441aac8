#pragma once
// Turns a table sheet into the encoded table message the game loads. The first row names the
// fields of the row message (a header starting with '#' marks a column of notes, which is not
// read); every later row is one row of the table, in sheet order. A row whose first cell starts
// with '#' is a note and is skipped, and so is a row with no text at all. An empty cell leaves
// its field unset (it reads 0 or ""). Every other cell must parse as its field's type; the
// first cell that does not stops the compile with its line and column.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "tools/tablec/CsvReader.h"

namespace tablec {

struct CompileOptions {
    // When not empty, only these columns are read, each as (header, field name); all other
    // columns are ignored. This is how one language is taken out of the sheet of all texts.
    std::vector<std::pair<std::string, std::string>> columns;
    // Field whose value should be unique; a repeated value gives a warning (the loader keeps
    // the last row). Empty: no check.
    std::string keyField = "mID";
};

struct CompileResult {
    bool ok = false;
    std::string bytes;  // the encoded table message when ok
    int rowCount = 0;
    std::string error;                  // "line:column: reason" when !ok
    std::vector<std::string> warnings;  // "line:column: reason"
};

// `table` is the root message: its field 1 repeats the row message.
CompileResult CompileTable(const google::protobuf::Descriptor* table,
                           const std::vector<CsvRow>& rows, const CompileOptions& options);

// Parses "GomokuNpc" or "Tessaro.GomokuNpc" to a table message linked into this program.
const google::protobuf::Descriptor* FindTable(std::string_view name);

// Splits "mID,EN=mValue" into (header, field) pairs; a bare name maps to itself.
std::vector<std::pair<std::string, std::string>> ParseColumns(std::string_view spec);

}  // namespace tablec
