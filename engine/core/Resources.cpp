/*
 * Reads whole files found below an ordered list of root folders and keeps their contents in memory
 * under the path as the caller wrote it. ReadText and ReadBytes go through Load, which checks the
 * cache, resolves the path and reads the file under one mutex; Exists and Resolve share the same
 * resolver without reading. Changing the roots or clearing the cache drops the cached contents and
 * raises the generation number. The default roots are worked out on first need, unless roots were
 * set before that.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct State {
    std::mutex mutex;
    bool rootsSet = false;
    std::vector<fs::path> roots;
    // The transparent comparison lets a string_view be looked up without building a string. Keys
    // are not normalized: "a" and "a.json" can hold the same file twice.
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> cache;
    std::uint64_t generation = 1;
};

State& S() {
    static State s;
    return s;
}

// Call with the mutex held. The flag, not an empty list, marks the roots as unset, so SetRoots
// with no folders is respected and not replaced by the defaults.
void EnsureRoots(State& s) {
    if (!s.rootsSet) {
        s.roots = Resources::DefaultRoots();
        s.rootsSet = true;
    }
}

// Resource paths come from templates and data files: keep them inside the roots.
bool SafePath(std::string_view path) {
    // Joining a root with an absolute path drops the root, so such a path must be refused before
    // the join.
    if (path.empty() || path.front() == '/' || path.front() == '\\')
        return false;
    fs::path p{std::string(path)};
    // Whole path parts are compared: "a..b" passes, while "a/../b" is refused even though it would
    // stay inside the root.
    for (const auto& part : p) {
        if (part == "..")
            return false;
    }
    return path.find(':') == std::string_view::npos && path.find('\0') == std::string_view::npos;
}

// Call with the mutex held; it is not recursive, so this must not call the public methods that
// lock it.
std::optional<fs::path> ResolveLocked(State& s, std::string_view path) {
    if (!SafePath(path))
        return std::nullopt;
    EnsureRoots(s);
    // With an error code, a failed check counts as "not a file" instead of throwing.
    std::error_code ec;
    for (const auto& root : s.roots) {
        fs::path exact = root / std::string(path);
        if (fs::is_regular_file(exact, ec))
            return exact;
        // Extensions are appended, not replaced, and all are tried before the next root. With
        // roots A and B, "x" finds A/x.json even when B/x exists.
        for (const auto& ext : Resources::Extensions()) {
            fs::path withExt = root / (std::string(path) + ext);
            if (fs::is_regular_file(withExt, ec))
                return withExt;
        }
    }
    return std::nullopt;
}

std::shared_ptr<const std::string> Load(std::string_view path) {
    State& s = S();
    // Held during the read too, so threads asking for the same path read its file once.
    std::lock_guard lock(s.mutex);
    if (auto it = s.cache.find(path); it != s.cache.end())
        return it->second;
    auto file = ResolveLocked(s, path);
    // Failures are not cached, so each later request searches and logs again.
    if (!file) {
        Log::Warning(fmt::format("Resources: no resource '{}'", path));
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    // An empty file sets the fail flag on buf, not on in, and so yields an empty string rather
    // than a failure.
    if (!in && !in.eof()) {
        Log::Warning(fmt::format("Resources: cannot read '{}'", file->string()));
        return nullptr;
    }
    auto data = std::make_shared<const std::string>(buf.str());
    s.cache.emplace(std::string(path), data);
    return data;
}

}  // namespace

const std::vector<std::string>& Resources::Extensions() {
    static const std::vector<std::string> exts = {".json", ".bytes", ".txt", ".csv", ".pb",
                                                  ".bin",  ".png",   ".svg", ".wav", ".ogg"};
    return exts;
}

std::optional<std::string> Resources::ReadText(std::string_view path) {
    auto data = Load(path);
    if (!data)
        return std::nullopt;
    return *data;
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(std::string_view path) {
    auto data = Load(path);
    if (!data)
        return std::nullopt;
    return std::vector<std::uint8_t>(data->begin(), data->end());
}

bool Resources::Exists(std::string_view path) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // A cached path counts as existing even if its file has since left the disk.
    if (s.cache.find(path) != s.cache.end())
        return true;
    return ResolveLocked(s, path).has_value();
}

std::uint64_t Resources::Generation() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.generation;
}

std::optional<fs::path> Resources::Resolve(std::string_view path) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return ResolveLocked(s, path);
}

const std::vector<fs::path>& Resources::Roots() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    EnsureRoots(s);
    return s.roots;
}

void Resources::SetRoots(std::vector<fs::path> roots) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.roots = std::move(roots);
    s.rootsSet = true;
    // The same path may name another file under the new roots.
    s.cache.clear();
    ++s.generation;
}

void Resources::AddRoot(fs::path root) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // The defaults must be in place before the push, or the next EnsureRoots would overwrite the
    // added root. It also means the new root is searched last.
    EnsureRoots(s);
    s.roots.push_back(std::move(root));
    s.cache.clear();
    ++s.generation;
}

// Takes no lock, which lets EnsureRoots call it while the mutex is held.
std::vector<fs::path> Resources::DefaultRoots(const fs::path& executableDir) {
    std::vector<fs::path> candidates;
    if (const char* src = std::getenv("TESSARO_SOURCE_DIR"); src && *src) {
        candidates.push_back(fs::path(src) / "assets");
    }
    // For /b/bin/app this adds /b/bin/app/assets, /b/bin/assets and /b/assets. EnsureRoots passes
    // no folder, so it skips this step.
    if (!executableDir.empty()) {
        candidates.push_back(executableDir / "assets");
        candidates.push_back(executableDir.parent_path() / "assets");
        candidates.push_back(executableDir.parent_path().parent_path() / "assets");
    }
    candidates.push_back(fs::path(TESSARO_SOURCE_DIR) / "assets");
    candidates.push_back(fs::path(TESSARO_BINARY_DIR) / "assets");
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto& c : candidates) {
        if (!fs::is_directory(c, ec))
            continue;
        // The canonical form makes two spellings of one folder compare equal; the first one found
        // keeps its place in the search order.
        fs::path canon = fs::weakly_canonical(c, ec);
        bool seen = false;
        for (const auto& o : out)
            seen = seen || o == canon;
        if (!seen)
            out.push_back(canon);
    }
    return out;
}

void Resources::ClearCache() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.cache.clear();
    ++s.generation;
}

}  // namespace engine
