#pragma once
// tessaro-save: shows any player data file (MS-NRBF) as JSON and writes one back from that JSON.
//
//   tessaro-save show FILE            the file's object graph as JSON on standard output
//   tessaro-save write JSON OUTFILE   the data file described by JSON (as printed by show)
//
// The JSON form is described in engine/serial/NrbfJson.h; a file shown and written back comes
// out byte for byte the same.

#include <iosfwd>
#include <string>
#include <vector>

namespace tessaro_save {

// Runs the tool with its arguments (without the program name); answers the exit status.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tessaro_save
