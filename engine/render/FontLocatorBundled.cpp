#include "engine/render/FontLocator.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

struct BundledFace {
    std::string_view family;
    const char* regular;
    const char* bold;
};

// The files the web build packs under /fonts (scripts/web/fonts.sh makes them); the CJK
// faces there are cut down to the characters the game's texts use.
constexpr BundledFace kFaces[] = {
    {"Noto Sans", "NotoSans-Regular.ttf", "NotoSans-Bold.ttf"},
    {"Noto Sans Devanagari", "NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf"},
    {"Noto Sans CJK SC", "NotoSansCJKsc-Regular.otf", "NotoSansCJKsc-Bold.otf"},
    {"Noto Sans CJK TC", "NotoSansCJKtc-Regular.otf", "NotoSansCJKtc-Bold.otf"},
    {"Noto Sans CJK JP", "NotoSansCJKjp-Regular.otf", "NotoSansCJKjp-Bold.otf"},
    {"Noto Sans CJK KR", "NotoSansCJKkr-Regular.otf", "NotoSansCJKkr-Bold.otf"},
};

std::string FontFolder() {
    const char* dir = std::getenv("TESSARO_FONT_DIR");
    return dir && *dir ? dir : "/fonts";
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool LocateFontFile(const char* family, bool bold, std::string& file, int& index) {
    for (const auto& face : kFaces) {
        if (face.family != family)
            continue;
        // a missing bold cut falls back to the regular one
        for (const char* name : {bold ? face.bold : face.regular, face.regular}) {
            std::string path = FontFolder() + "/" + name;
            if (IsFile(path)) {
                file = path;
                index = 0;
                return true;
            }
        }
    }
    return false;
}

void ReleaseFontLocator() {}

}  // namespace engine
