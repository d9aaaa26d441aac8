#pragma once
// Files shipped with the application, read by resource path ("UI/WinDialog",
// "CsvBin/ShopGoods", "TextFile/sudoku_0"). A path names a file below one of the resource
// roots, with or without its extension; the roots are searched in order (by default the
// source tree's assets/ folder, then the build's generated assets/ folder). Contents are
// cached by path. A missing file gives none and one log line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    static std::optional<std::string> ReadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path);
    // Whether the path names a file, without logging or reading it.
    static bool Exists(std::string_view path);
    // The file a path names, trying the extensions below when it has none of its own.
    static std::optional<std::filesystem::path> Resolve(std::string_view path);

    static const std::vector<std::filesystem::path>& Roots();
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static void AddRoot(std::filesystem::path root);
    // The roots an executable uses: $TESSARO_SOURCE_DIR/assets when that variable is set,
    // then assets/ beside the executable and one and two levels up, then the folders
    // compiled into the build (source and generated assets). Only existing folders.
    static std::vector<std::filesystem::path> DefaultRoots(
        const std::filesystem::path& executableDir = {});
    static void ClearCache();
    // Changes whenever roots or cache change; caches built on resources compare it.
    static std::uint64_t Generation();

    // Extensions tried, in order, for a path without a matching file.
    static const std::vector<std::string>& Extensions();
};

}  // namespace engine
