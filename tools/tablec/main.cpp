// tablec: compiles one table sheet (CSV) into the encoded table message that the game loads.
//
//   tablec --table GomokuNpc --input GomokuNpc.csv --output GomokuNpc.bytes
//   tablec --table Language --input Texts.csv --columns mID,EN=mValue --output Language_EN.bytes
//
// A bad sheet is reported as "FILE:LINE:COLUMN: reason" and ends the program with status 1.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/tablec/CsvReader.h"
#include "tools/tablec/TableCompiler.h"

namespace {

// Returns the exit status along with printing the help, so main can end with "return Usage()"; 2
// marks a wrong command line, 1 a failed compile.
int Usage() {
    std::cerr << "usage: tablec --table NAME --input SHEET.csv --output FILE "
                 "[--columns HEADER[=FIELD],...]\n";
    return 2;
}

// Fills a neighbouring temporary file and renames it over the target, so a failed write leaves an
// earlier output as it was. Returns false when opening, writing or renaming fails.
bool WriteAtomically(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    // "out/Npc.bytes" gives "out/Npc.bytes.tmp": the same directory, because a rename cannot cross
    // file systems.
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, which Windows may refuse for an
        // open file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Buffered bytes may fail only when they reach the disk, so they are pushed out before the
        // state is tested.
        out.flush();
        if (!out)
            return false;
    }
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    std::string table, input, output, columns;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so an argument in last place is an error; this also keeps
        // the ++i below inside argv.
        if (i + 1 >= argc)
            return Usage();
        if (arg == "--table")
            table = argv[++i];
        else if (arg == "--input")
            input = argv[++i];
        else if (arg == "--output")
            output = argv[++i];
        else if (arg == "--columns")
            columns = argv[++i];
        else
            return Usage();
    }
    if (table.empty() || input.empty() || output.empty())
        return Usage();

    const auto* descriptor = tablec::FindTable(table);
    if (!descriptor) {
        std::cerr << "tablec: no table message named " << table << "\n";
        return 1;
    }
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << input << ": error: cannot read the file\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    const auto csv = tablec::ReadCsv(text.str());
    if (!csv.ok) {
        std::cerr << input << ":" << csv.error << "\n";
        return 1;
    }
    tablec::CompileOptions options;
    options.columns = tablec::ParseColumns(columns);
    const auto result = tablec::CompileTable(descriptor, csv.rows, options);
    // Warnings are printed before the result is tested, so they also appear when the compile
    // fails.
    for (const auto& w : result.warnings)
        std::cerr << input << ":" << w << " (warning)\n";
    if (!result.ok) {
        std::cerr << input << ":" << result.error << "\n";
        return 1;
    }
    if (!WriteAtomically(output, result.bytes)) {
        std::cerr << output << ": error: cannot write the file\n";
        return 1;
    }
    return 0;
}
