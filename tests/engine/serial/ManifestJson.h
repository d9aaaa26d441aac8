#pragma once
// The values of a graph in the form of the golden files' manifests (see
// tests/data/nrbf/golden/README.md): classes by .NET name and member, collections by content with
// their internal sizes under "$nrbf", a second reference to an object as "$same_object_as".

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serial/NrbfGraph.h"

namespace nrbf_test {

struct ManifestView {
    nlohmann::json value;
    // [path, earlier path] for every string that is the same instance as an earlier one.
    std::vector<std::pair<std::string, std::string>> sameStrings;
};

ManifestView ToManifest(const engine::nrbf::Graph& graph);

}  // namespace nrbf_test
