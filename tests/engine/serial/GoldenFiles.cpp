/*
 * Finds the golden files in the source tree and loads their bytes and manifests for the
 * serialization tests. Paths are relative to the data directory, and a file's manifest sits beside
 * it under the same name with the extension .json.
 */
#include "tests/engine/serial/GoldenFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace nrbf_test {

std::filesystem::path GoldenDir() {
    return std::filesystem::path(TESSARO_SOURCE_DIR) / "tests" / "data" / "nrbf";
}

std::vector<std::string> GoldenFiles() {
    std::vector<std::string> out;
    for (const char* dir : {"golden", "golden-variant", "golden-variant-protected"})
        for (const auto& e : std::filesystem::directory_iterator(GoldenDir() / dir))
            if (e.path().extension() == ".dat")
                out.push_back(std::string(dir) + "/" + e.path().filename().string());
    // Directory iteration has no fixed order, so sorting keeps the list the same on every machine.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

nlohmann::json Manifest(const std::string& relative) {
    auto path = GoldenDir() / relative;
    path.replace_extension(".json");
    std::ifstream in(path);
    // The parser throws on an absent or malformed manifest, which fails the test that asked for
    // it.
    return nlohmann::json::parse(in);
}

std::vector<std::uint8_t> Golden(const std::string& relative) {
    return ReadBytes(GoldenDir() / relative);
}

}  // namespace nrbf_test
