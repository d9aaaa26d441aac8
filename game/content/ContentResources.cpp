#include "game/content/ContentResources.h"

#include <filesystem>

#include "engine/core/Resources.h"

namespace Tessaro {
namespace {

ContentResources::Loader& CurrentLoader() {
    static ContentResources::Loader loader;
    return loader;
}

// Extensions of data resources (raw bytes or text); anything else (pictures, sounds) is a
// resource of another kind.
bool IsDataFile(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    for (const char* data : {".bytes", ".txt", ".json", ".csv", ".pb", ".bin"})
        if (ext == data)
            return true;
    return false;
}

std::optional<ContentResource> LoadFromAssets(const std::string& path) {
    // An encoded table wins over the sheet it was compiled from, wherever the two lie.
    std::string name = path + ".bytes";
    auto file = engine::Resources::Resolve(name);
    if (!file) {
        name = path;
        file = engine::Resources::Resolve(name);
    }
    if (!file)
        return std::nullopt;
    if (!IsDataFile(*file))
        return ContentResource{false, {}};
    auto text = engine::Resources::ReadText(name);
    if (!text)
        return std::nullopt;
    return ContentResource{true, std::move(*text)};
}

}  // namespace

std::optional<ContentResource> ContentResources::Load(const std::string& path) {
    if (CurrentLoader())
        return CurrentLoader()(path);
    return LoadFromAssets(path);
}

ContentResources::Loader ContentResources::SetLoader(Loader loader) {
    Loader previous = std::move(CurrentLoader());
    CurrentLoader() = std::move(loader);
    return previous;
}

}  // namespace Tessaro
