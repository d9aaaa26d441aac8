#pragma once
// The application's private data folder: where settings and player files live.
// Default: $XDG_DATA_HOME/tessaro, else $HOME/.local/share/tessaro, else ./tessaro-data.
// The game's --data option and tests point it elsewhere with SetRoot.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFolder {
public:
    // The folder, created on first use.
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);

    // Path of a file directly inside the folder. Names with a separator, "..", or that are
    // empty are refused (an empty optional and a log line): callers pass plain file names.
    static std::optional<std::filesystem::path> PathOf(std::string_view fileName);

    // Replaces the file atomically: writes a temporary file in the same folder, flushes it to
    // disk, then renames it over the old one. A crash at any moment leaves either the old or
    // the new content. Returns false (and logs) on failure; the old file is then untouched.
    static bool WriteAtomic(std::string_view fileName, std::span<const std::uint8_t> bytes);
    static bool WriteAtomic(std::string_view fileName, std::string_view text);
    // The same for any path, without a log line: the reason goes to `error`, its errno value
    // to `errorNumber`.
    static bool WriteFileAtomic(const std::filesystem::path& target,
                                std::span<const std::uint8_t> bytes, std::string* error,
                                int* errorNumber = nullptr);

    // Hands the file's new content to the writer (FileWriter) and returns at once; false only
    // for a refused name. Read, Exists and Remove see the saved content at once.
    static bool Save(std::string_view fileName, std::vector<std::uint8_t> bytes);
    // Waits until every saved file is on disk (or failed once more); true when none is left.
    static bool Flush();

    // The whole file (or the content saved for it and not yet written), or none when it is
    // absent or unreadable. Files larger than maxBytes are
    // refused with a log line.
    static std::optional<std::vector<std::uint8_t>> Read(std::string_view fileName,
                                                          std::size_t maxBytes = 64u << 20);

    static bool Exists(std::string_view fileName);
    // Removes the file and forgets content saved for it; true when it is gone afterwards (also
    // when it never existed).
    static bool Remove(std::string_view fileName);
};

}  // namespace engine
