/*
 * Keeps the application's files in one folder, each addressed by a plain name that PathOf checks
 * and joins to the root. WriteAtomic replaces a file on the calling thread, while Save hands the
 * bytes to FileWriter, which comes back to WriteFileAtomic for the actual write. Read and Exists
 * ask FileWriter for waiting content before they look at the disk. The root is looked up anew for
 * each path, so SetRoot has to come before the calls it should affect.
 */
#include "engine/services/files/DataFolder.h"

#include "engine/core/Durability.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/services/files/FileWriter.h"
#include "engine/services/files/StorageFault.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path>& Override() {
    static std::optional<fs::path> root;
    return root;
}

// A variable that is set but empty counts as unset, as it would otherwise give a relative path.
fs::path DefaultRoot() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tessaro";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "tessaro";
    return fs::path("tessaro-data");
}

// write may take only part: of 10 bytes it may take 4, and the loop goes on with the other 6. On
// failure errno is left for the caller.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

fs::path DataFolder::Root() {
    fs::path root = Override().value_or(DefaultRoot());
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec) Log::Error(fmt::format("data folder {} cannot be created: {}", root.string(), ec.message()));
    return root;
}

void DataFolder::SetRoot(fs::path root) { Override() = std::move(root); }

// Accepts a single path component only. A NUL is refused because C file calls would cut the name
// there.
std::optional<fs::path> DataFolder::PathOf(std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find('/') != std::string_view::npos ||
        fileName.find('\\') != std::string_view::npos ||
        fileName.find('\0') != std::string_view::npos) {
        Log::Error(fmt::format("data folder: refused file name \"{}\"", fileName));
        return std::nullopt;
    }
    return Root() / fs::path(std::string(fileName));
}

bool DataFolder::WriteFileAtomic(const fs::path& target, std::span<const std::uint8_t> bytes,
                                 std::string* error, int* errorNumber) {
    // The temporary file sits beside the target because rename cannot cross file systems. mkstemp
    // fills in the X's in place, so tmpl then holds the real name.
    std::string tmpl = target.string() + ".tmp-XXXXXX";
    const int injected = StorageFault::ErrnoOf(StorageFault::Injected());
    int fd = injected ? -1 : ::mkstemp(tmpl.data());
    if (fd < 0) {
        const int saved = injected ? injected : errno;
        if (error)
            *error = fmt::format("cannot create a temporary file: {}", std::strerror(saved));
        if (errorNumber)
            *errorNumber = saved;
        return false;
    }
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete content.
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int saved = errno;
    // close stands first so that the descriptor is released after a failed write too.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmpl.c_str(), target.c_str()) != 0) {
        saved = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tmpl.c_str());
        if (error)
            *error = std::strerror(saved);
        if (errorNumber)
            *errorNumber = saved;
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    // The target already has its new content here, so failing to open the folder does not turn the
    // result into a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    Durability::Written();
    return true;
}

bool DataFolder::WriteAtomic(std::string_view fileName, std::span<const std::uint8_t> bytes) {
    auto target = PathOf(fileName);
    if (!target) return false;
    std::string error;
    if (!WriteFileAtomic(*target, bytes, &error)) {
        Log::Error(fmt::format("data folder: writing {} failed: {}", fileName, error));
        return false;
    }
    return true;
}

// The path is fixed at this moment, so a later SetRoot does not redirect a waiting write.
bool DataFolder::Save(std::string_view fileName, std::vector<std::uint8_t> bytes) {
    auto target = PathOf(fileName);
    if (!target) return false;
    FileWriter::Save(std::string(fileName), *target, std::move(bytes));
    return true;
}

bool DataFolder::Flush() { return FileWriter::Flush(); }

bool DataFolder::WriteAtomic(std::string_view fileName, std::string_view text) {
    return WriteAtomic(fileName, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<std::uint8_t>> DataFolder::Read(std::string_view fileName, std::size_t maxBytes) {
    auto path = PathOf(fileName);
    if (!path) return std::nullopt;
    // Saved content is newer than the file on disk, so it wins, under the same size limit.
    if (auto pending = FileWriter::Pending(fileName)) {
        if (pending->size() > maxBytes) {
            Log::Error(fmt::format("data folder: {} is {} bytes, more than the {} allowed", fileName,
                                   pending->size(), maxBytes));
            return std::nullopt;
        }
        return pending;
    }
    std::error_code ec;
    auto size = fs::file_size(*path, ec);
    if (ec) return std::nullopt;
    if (size > maxBytes) {
        Log::Error(fmt::format("data folder: {} is {} bytes, more than the {} allowed", fileName, size, maxBytes));
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Fewer bytes than the measured size, as when the file shrank in between, give none rather
    // than a zero-filled tail.
    if (static_cast<std::size_t>(in.gcount()) != bytes.size()) {
        Log::Error(fmt::format("data folder: {} could not be read whole", fileName));
        return std::nullopt;
    }
    return bytes;
}

bool DataFolder::Exists(std::string_view fileName) {
    auto path = PathOf(fileName);
    if (!path) return false;
    if (FileWriter::Pending(fileName)) return true;
    std::error_code ec;
    return fs::is_regular_file(*path, ec);
}

bool DataFolder::Remove(std::string_view fileName) {
    auto path = PathOf(fileName);
    if (!path) return false;
    // Discard comes first: it waits for a write of this name under way, which could otherwise
    // bring the file back after the removal.
    FileWriter::Discard(fileName);
    std::error_code ec;
    // Removing a missing file sets no error, so the result is still true.
    if (fs::remove(*path, ec))
        Durability::Written();
    return !ec;
}

}  // namespace engine
