#include "game/content/ContentResources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Tessaro {
namespace {

ContentResources::Loader& CurrentLoader() {
    static ContentResources::Loader loader;
    return loader;
}

std::optional<ContentResource> LoadFromAssets(const std::string& path) {
    namespace fs = std::filesystem;
    for (const char* root : {TESSARO_BINARY_DIR "/assets/", TESSARO_SOURCE_DIR "/assets/"}) {
        for (const char* ext : {".bytes", ".txt"}) {
            const fs::path file = fs::path(root) / (path + ext);
            std::error_code ec;
            if (!fs::is_regular_file(file, ec)) continue;
            std::ifstream in(file, std::ios::binary);
            std::ostringstream out;
            out << in.rdbuf();
            return ContentResource{true, out.str()};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<ContentResource> ContentResources::Load(const std::string& path) {
    if (CurrentLoader()) return CurrentLoader()(path);
    return LoadFromAssets(path);
}

ContentResources::Loader ContentResources::SetLoader(Loader loader) {
    Loader previous = std::move(CurrentLoader());
    CurrentLoader() = std::move(loader);
    return previous;
}

}  // namespace Tessaro
