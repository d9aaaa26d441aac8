#pragma once
// Reads an MS-NRBF stream into an object graph. Every input is treated as hostile: lengths,
// counts, ids, references and the nesting of in-place records are checked before anything is
// allocated, and the total number of array elements is bounded. A truncated, damaged or foreign
// stream gives no graph and a reason, never a crash. Reading stops at the end record; bytes
// after it are ignored (an old longer file may lie behind a shorter record).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/serial/NrbfGraph.h"

namespace engine::nrbf {

struct ReadLimits {
    std::size_t maxStringBytes = 1u << 20;    // one string value or name
    std::size_t maxArrayElements = 1u << 20;  // all arrays of the stream together
    std::int32_t maxMembers = 4096;           // members of one class
    int maxNesting = 32;                      // records written in place inside records
};

class NrbfReader {
public:
    // The graph, or none with `error` set. `consumed` receives the offset after the end record.
    static std::optional<Graph> Read(std::span<const std::uint8_t> bytes,
                                     std::string* error = nullptr, std::size_t* consumed = nullptr,
                                     const ReadLimits& limits = {});
};

}  // namespace engine::nrbf
