#pragma once

#include <array>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The typefaces text is set in. Latin also covers Cyrillic and Greek; the four CJK faces are
// the regional forms of one family, chosen by the language being shown.
enum class FontFace { Latin, CjkSC, CjkTC, CjkJP, CjkKR, Devanagari, Count };

// Finds the Noto faces through fontconfig and keeps one opened font per face, weight and pixel
// size for the life of the process. Used from the main thread only.
class FontLibrary {
public:
    static FontLibrary& Instance();

    // BCP 47 tag of the language whose texts are shown ("en", "zh-Hans", "zh-Hant", "ja", "ko",
    // "hi", "ru", ...). It picks the regional face for Han characters and the line-break rules.
    void SetLanguage(std::string tag);
    const std::string& Language() const { return m_language; }
    // The CJK face for Han characters under the current language.
    FontFace HanFace() const;

    // The font for face/weight at a size in pixels (em size); null when the face is missing
    // (logged once). Sizes are clamped to [1, 512].
    TTF_Font* Get(FontFace face, bool bold, int pixelSize);
    // Whether the face could be found on this machine.
    bool Available(FontFace face, bool bold);
    // The font file chosen for a face ("" when none), for diagnostics.
    std::string FileOf(FontFace face, bool bold);

    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    FontLibrary();
    ~FontLibrary();

    struct Location {
        std::string file;
        int index = 0;
        bool resolved = false;
    };
    Location& Locate(FontFace face, bool bold);

    std::string m_language = "en";
    bool m_ttfReady = false;
    std::array<Location, static_cast<int>(FontFace::Count) * 2> m_locations{};
    std::map<std::tuple<int, bool, int>, TTF_Font*> m_fonts;
};

}  // namespace engine
