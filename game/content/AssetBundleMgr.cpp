/*
 * Serves asset bytes from bundle folders through one process-wide state. InitlizeAssetBundle must
 * run first: it reads the manifest and records each listed folder, and GetAssetObject finds only
 * bundles recorded there. Loaded bytes stay in a cache that is consulted before the disk. Reset
 * returns everything to the unopened state.
 */
#include "game/content/AssetBundleMgr.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Tessaro {
namespace {

namespace fs = std::filesystem;

struct BundleState {
    bool opened = false;
    std::string folder;                             // empty: the default
    std::map<std::string, fs::path> bundles;        // name -> folder
    std::map<std::string, std::string> assetCache;  // "bundle/asset" -> bytes
};

BundleState& State() {
    static BundleState state;
    return state;
}

std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A bundle or asset name is one plain path element: no separators, no "." or "..".
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

// An empty file gives an empty string, not none, so callers can tell it from a missing one. The
// error_code overload keeps a failed file check from throwing.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

// Call before InitlizeAssetBundle: opened bundles keep their full folder path, so a later change
// doesn't move them.
void AssetBundleMgr::SetStreamingAssetsPath(std::string path) {
    State().folder = std::move(path);
}

std::string AssetBundleMgr::StreamingAssetsPath() {
    if (!State().folder.empty())
        return State().folder;
    // The first resource root that has the folder; else where the first root would have it.
    const auto& roots = engine::Resources::Roots();
    std::error_code ec;
    for (const auto& root : roots)
        if (fs::is_directory(root / "StreamingAssets", ec))
            return (root / "StreamingAssets").string();
    return roots.empty() ? std::string("StreamingAssets")
                         : (roots.front() / "StreamingAssets").string();
}

void AssetBundleMgr::InitlizeAssetBundle() {
    BundleState& st = State();
    if (st.opened)
        return;
    // Set before the manifest is read, so a missing manifest isn't looked for again until Reset.
    st.opened = true;
    const fs::path folder = StreamingAssetsPath();
    const auto manifest = ReadFile(folder / "StreamingAssets");
    if (!manifest) {
        engine::Log::Info("AssetBundleMgr: no asset bundle manifest in " + folder.string() +
                          ", bundles skipped");
        return;
    }
    std::istringstream lines(*manifest);
    std::string name;
    while (std::getline(lines, name)) {
        // getline leaves the carriage return of a CRLF manifest on the name, and the folder would
        // then not be found.
        if (!name.empty() && name.back() == '\r')
            name.pop_back();
        if (name.empty() || name.front() == '#')
            continue;
        std::error_code ec;
        if (!IsPlainName(name) || !fs::is_directory(folder / name, ec)) {
            engine::Log::Warning("AssetBundleMgr: bundle " + name + " cannot be opened");
            continue;
        }
        // Keyed by name, so a bundle listed twice is stored and counted once.
        st.bundles[name] = folder / name;
    }
    engine::Log::Info(fmt::format("AssetBundleMgr: {} bundles opened", st.bundles.size()));
}

std::string AssetBundleMgr::GetAssetBundleNameByType(int type) {
    switch (type) {
        case kUiTexture:
            return "ui_texture";
        case kEffect:
            return "effect";
        case kRole:
            return "role";
        case kTable:
            return "table";
        case kSound:
            return "sound";
        case kUi:
            return "ui";
        default:
            return "";
    }
}

std::optional<std::string> AssetBundleMgr::GetAssetObject(int type,
                                                          const std::string& strAsstName) {
    if (strAsstName.empty())
        return std::nullopt;
    const std::string bundle = GetAssetBundleNameByType(type);
    if (bundle.empty())
        return std::nullopt;
    BundleState& st = State();
    const std::string asset = Lower(strAsstName);
    // For kTable and "Item" the key is "table/item". Names differing only in ASCII case therefore
    // share one entry.
    const std::string cacheKey = bundle + "/" + asset;
    if (auto it = st.assetCache.find(cacheKey); it != st.assetCache.end())
        return it->second;
    auto b = st.bundles.find(bundle);
    // A name with a path separator is refused, since assets lie directly in the bundle's folder.
    if (b == st.bundles.end() || !IsPlainName(asset))
        return std::nullopt;
    auto bytes = ReadFile(b->second / asset);
    if (!bytes)
        return std::nullopt;
    // Only successful loads are cached. A failed one goes to the disk again next time, while a
    // cached asset ignores later file changes until Reset.
    st.assetCache.emplace(cacheKey, *bytes);
    return bytes;
}

void AssetBundleMgr::Reset() {
    // This also drops the folder given to SetStreamingAssetsPath, so set it again before
    // reopening.
    State() = BundleState{};
}

}  // namespace Tessaro
