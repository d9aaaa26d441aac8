#pragma once
// Writes an object graph as an MS-NRBF stream, the way .NET's BinaryFormatter does: the root
// first, then every referenced object breadth first in the order of its first reference; strings
// and value types in place; library records just before the first record that needs them; ids
// from one counter shared by objects, strings, libraries and value types (value types negative).
// Node identity decides sharing: two references to one node become one record and a reference.
// For a graph built the way .NET builds the same values, the bytes are identical to .NET's.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/NrbfGraph.h"

namespace engine::nrbf {

class NrbfWriter {
public:
    // The stream for `graph`, or an empty vector with `error` set when the graph is not
    // well-formed (a primitive member holding a node, an array whose items do not fit its
    // lengths, no root).
    static std::vector<std::uint8_t> Write(const Graph& graph, std::string* error = nullptr);
};

}  // namespace engine::nrbf
