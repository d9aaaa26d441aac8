#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

// Finds the Noto faces through fontconfig and keeps opened fonts per face, weight and pixel
// size, within a byte budget. At the end of a frame (EndFrame) the least recently used fonts
// not used in that frame are closed until the estimate is within the budget. Between frame
// ends (and where nothing ends frames: measuring without drawing) Get itself closes the least
// recently used ones once the estimate passes one and a half budgets, sparing the last
// kRecentGets fonts handed out: a font from Get is for use at once (callers hold a few at a
// time), not for keeping. Used from the main thread only.
class FontLibrary {
public:
    static FontLibrary& Instance();

    // BCP 47 tag of the language whose texts are shown ("en", "zh-Hans", "zh-Hant", "ja", "ko",
    // "hi", "ru", ...). It picks the regional face for Han characters and the line-break rules.
    void SetLanguage(std::string tag);
    const std::string& Language() const { return m_language; }
    // What text laid out or drawn earlier depends on: the language, and (once fonts arrived
    // that were missing and Reload ran) a generation. Equal keys: the same fonts and rules.
    const std::string& CacheKey() const { return m_cacheKey; }
    int Generation() const { return m_generation; }
    // Closes every font and finds each face's file again (fonts that were missing may be
    // there now); text laid out before is laid out again (CacheKey changes).
    void Reload();
    // The CJK face for Han characters under the current language.
    FontFace HanFace() const;

    // The font for face/weight at a size in pixels (em size); null when the face is missing
    // (logged once). Sizes are clamped to [1, 512].
    TTF_Font* Get(FontFace face, bool bold, int pixelSize);
    // Whether the face could be found on this machine.
    bool Available(FontFace face, bool bold);
    // The font file chosen for a face ("" when none), for diagnostics.
    std::string FileOf(FontFace face, bool bold);

    // The end of a frame's drawing: closes the least recently used fonts while the estimate is
    // over the budget (never one used since the last EndFrame).
    void EndFrame();
    // Estimated bytes of one open font of a face (its tables and glyph cache).
    static std::size_t EstimatedBytes(FontFace face);
    // The byte budget of the open fonts (default kDefaultBudget); applied at the next EndFrame.
    void SetBudget(std::size_t bytes) { m_budget = bytes; }
    std::size_t Budget() const { return m_budget; }
    static constexpr std::size_t kDefaultBudget = 32u << 20;
    // Fonts open now and their estimated bytes; fonts opened since the process started.
    std::size_t OpenCount() const { return m_fonts.size(); }
    std::size_t OpenBytes() const { return m_openBytes; }
    std::size_t OpenedTotal() const { return m_openedTotal; }
    static constexpr std::uint64_t kRecentGets = 64;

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
    std::string m_cacheKey = "en";
    int m_generation = 0;
    bool m_ttfReady = false;
    std::array<Location, static_cast<int>(FontFace::Count) * 2> m_locations{};
    struct Open {
        TTF_Font* font = nullptr;  // null: the face is missing and Latin stands in
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;  // the frame (EndFrame count) of the last Get
        std::uint64_t lastGet = 0;  // the Get count at the last Get
    };
    void CloseOldest();
    std::map<std::tuple<int, bool, int>, Open> m_fonts;
    std::size_t m_budget = kDefaultBudget;
    std::size_t m_openBytes = 0;
    std::size_t m_openedTotal = 0;
    std::uint64_t m_frame = 1;
    std::uint64_t m_gets = 0;
};

}  // namespace engine
