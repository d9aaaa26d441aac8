#include "engine/render/FontLocator.h"

#include <sys/stat.h>

#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {

namespace {

struct BundledFace {
    std::string_view family;
    const char* regular;
    const char* bold;
    const char* names;  // the cut holding only the language names, packed with the page
};

// The files of the web build (scripts/web/fonts.sh makes them). Noto Sans comes with the page;
// the other faces are fetched when a language needs them (PrepareFontsFor), and until then
// their small cut of the language names stands in.
constexpr BundledFace kFaces[] = {
    {"Noto Sans", "NotoSans-Regular.ttf", "NotoSans-Bold.ttf", nullptr},
    {"Noto Sans Devanagari", "NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf",
     "NotoSansDevanagari-Regular.names.ttf"},
    {"Noto Sans CJK SC", "NotoSansCJKsc-Regular.otf", "NotoSansCJKsc-Bold.otf",
     "NotoSansCJKsc-Regular.names.otf"},
    {"Noto Sans CJK TC", "NotoSansCJKtc-Regular.otf", "NotoSansCJKtc-Bold.otf",
     "NotoSansCJKtc-Regular.names.otf"},
    {"Noto Sans CJK JP", "NotoSansCJKjp-Regular.otf", "NotoSansCJKjp-Bold.otf",
     "NotoSansCJKjp-Regular.names.otf"},
    {"Noto Sans CJK KR", "NotoSansCJKkr-Regular.otf", "NotoSansCJKkr-Bold.otf",
     "NotoSansCJKkr-Regular.names.otf"},
};

// The folders searched in order: TESSARO_FONT_DIR (several joined with ':'), else /fonts.
std::vector<std::string> FontFolders() {
    const char* dir = std::getenv("TESSARO_FONT_DIR");
    std::vector<std::string> out;
    std::stringstream list(dir && *dir ? dir : "/fonts");
    for (std::string item; std::getline(list, item, ':');)
        if (!item.empty())
            out.push_back(item);
    return out;
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Find(const char* name, std::string& file) {
    if (!name)
        return false;
    for (const std::string& folder : FontFolders()) {
        std::string path = folder + "/" + name;
        if (IsFile(path)) {
            file = path;
            return true;
        }
    }
    return false;
}

#ifdef __EMSCRIPTEN__
// platform.js fetches the files of a language into /fonts, if the page has that script half.
EM_JS(void, tessaro_js_want_fonts, (const char* tag), {
    if (typeof Module !== 'undefined' && Module.tessaro && Module.tessaro.wantFonts)
        Module.tessaro.wantFonts(UTF8ToString(tag));
});
#endif

}  // namespace

bool LocateFontFile(const char* family, bool bold, std::string& file, int& index) {
    for (const auto& face : kFaces) {
        if (face.family != family)
            continue;
        // a missing bold cut falls back to the regular one, a face not fetched yet to its
        // cut of the language names
        for (const char* name : {bold ? face.bold : face.regular, face.regular, face.names}) {
            if (Find(name, file)) {
                index = 0;
                return true;
            }
        }
    }
    return false;
}

void PrepareFontsFor(const std::string& languageTag) {
#ifdef __EMSCRIPTEN__
    tessaro_js_want_fonts(languageTag.c_str());
#else
    (void)languageTag;
#endif
}

void ReleaseFontLocator() {}

}  // namespace engine
