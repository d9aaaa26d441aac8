/*
 * Hands out SDL_ttf fonts by face, weight and pixel size, opening each on first request and
 * keeping it in a map. Get takes the file from Locate, which searches once per face and weight,
 * then stamps the entry with the frame and a running Get count. Those stamps decide what
 * CloseOldest (called inside Get) and EndFrame may close once the byte estimate is too high.
 * Reload drops fonts and file locations together and changes the cache key.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/FontLocator.h"

namespace engine {

namespace {

const char* FamilyOf(FontFace face) {
    switch (face) {
        case FontFace::Latin:
            return "Noto Sans";
        case FontFace::CjkSC:
            return "Noto Sans CJK SC";
        case FontFace::CjkTC:
            return "Noto Sans CJK TC";
        case FontFace::CjkJP:
            return "Noto Sans CJK JP";
        case FontFace::CjkKR:
            return "Noto Sans CJK KR";
        case FontFace::Devanagari:
            return "Noto Sans Devanagari";
        case FontFace::Count:
            break;
    }
    return "Noto Sans";
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

// When SDL_ttf does not start, m_ttfReady stays false and Get returns null for every face, while
// file lookups still work.
FontLibrary::FontLibrary() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error(fmt::format("font library: TTF_Init failed: {}", TTF_GetError()));
        return;
    }
    m_ttfReady = true;
}

FontLibrary::~FontLibrary() {
    // at process exit: nothing draws any more. A missing face keeps no font of its own.
    for (auto& [key, open] : m_fonts)
        if (open.font)
            TTF_CloseFont(open.font);
    m_fonts.clear();
    // Comes after the loop above, since fonts must be closed while SDL_ttf is still running.
    if (m_ttfReady)
        TTF_Quit();
    ReleaseFontLocator();
}

void FontLibrary::SetLanguage(std::string tag) {
    if (tag != m_language)
        PrepareFontsFor(tag);
    m_language = std::move(tag);
    // Generation 0 gives the bare tag, "ja"; after two reloads it is "ja#2".
    m_cacheKey = m_generation == 0 ? m_language : fmt::format("{}#{}", m_language, m_generation);
}

// Font pointers handed out before are dangling after this. The generation grows even if the same
// files are found again, so text cached under the old key is not reused.
void FontLibrary::Reload() {
    for (auto& [key, open] : m_fonts)
        if (open.font)
            TTF_CloseFont(open.font);
    m_fonts.clear();
    m_openBytes = 0;
    m_locations = {};
    ++m_generation;
    m_cacheKey = fmt::format("{}#{}", m_language, m_generation);
}

// Matches by prefix, so "zh-Hant-HK" gives CjkTC. "zh-Hans" and tags such as "en" end at CjkSC.
FontFace FontLibrary::HanFace() const {
    const std::string& l = m_language;
    auto starts = [&](std::string_view p) { return l.compare(0, p.size(), p) == 0; };
    if (starts("ja"))
        return FontFace::CjkJP;
    if (starts("ko"))
        return FontFace::CjkKR;
    if (starts("zh-Hant") || starts("zh-TW") || starts("zh-HK"))
        return FontFace::CjkTC;
    return FontFace::CjkSC;
}

FontLibrary::Location& FontLibrary::Locate(FontFace face, bool bold) {
    // Two slots per face, regular then bold: CjkJP is 3, so its bold slot is 3 * 2 + 1 = 7.
    Location& loc = m_locations[static_cast<int>(face) * 2 + (bold ? 1 : 0)];
    if (loc.resolved)
        return loc;
    // Set before the search, so a face that is not found is neither searched for nor logged again
    // until Reload empties the slots.
    loc.resolved = true;
    const char* family = FamilyOf(face);
    LocateFontFile(family, bold, loc.file, loc.index);
    if (loc.file.empty())
        Log::Warning(fmt::format(
            "font library: no font for \"{}\"{} (install fonts-noto-core and fonts-noto-cjk)",
            family, bold ? " bold" : ""));
    return loc;
}

bool FontLibrary::Available(FontFace face, bool bold) {
    return !Locate(face, bold).file.empty();
}

std::string FontLibrary::FileOf(FontFace face, bool bold) {
    return Locate(face, bold).file;
}

TTF_Font* FontLibrary::Get(FontFace face, bool bold, int pixelSize) {
    if (!m_ttfReady)
        return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_tuple(static_cast<int>(face), bold, pixelSize);
    auto it = m_fonts.find(key);
    // A failed open is stored too, with a null font, so later calls go straight to the Latin
    // fallback without trying the file again.
    if (it == m_fonts.end()) {
        Location& loc = Locate(face, bold);
        Open open;
        if (!loc.file.empty()) {
            open.font = TTF_OpenFontIndex(loc.file.c_str(), pixelSize, loc.index);
            if (!open.font)
                Log::Error(fmt::format("font library: cannot open {} #{}: {}", loc.file,
                                       loc.index, TTF_GetError()));
            else {
                TTF_SetFontHinting(open.font, TTF_HINTING_LIGHT);
                TTF_SetFontDirection(open.font, TTF_DIRECTION_LTR);
                open.bytes = EstimatedBytes(face);
                m_openBytes += open.bytes;
                ++m_openedTotal;
            }
        }
        it = m_fonts.emplace(key, open).first;
    }
    // Stamped before CloseOldest runs: the fresh lastGet keeps this entry from being closed, and
    // erasing other map entries leaves the iterator valid.
    it->second.lastUse = m_frame;
    it->second.lastGet = ++m_gets;
    // With the default 32 MiB budget this fires above 48 MiB: sixteen CJK fonts at 3 MiB each just
    // fit, a seventeenth sets it off.
    if (m_openBytes > m_budget + m_budget / 2)
        CloseOldest();
    if (!it->second.font && face != FontFace::Latin)
        return Get(FontFace::Latin, bold, pixelSize);
    return it->second.font;
}

std::size_t FontLibrary::EstimatedBytes(FontFace face) {
    // Measured resident growth per open font with a few lines set: about 0.25 MB for the Latin
    // and Devanagari faces, 2.7 MB for a CJK face (its large tables).
    switch (face) {
        case FontFace::CjkSC:
        case FontFace::CjkTC:
        case FontFace::CjkJP:
        case FontFace::CjkKR:
            return 3u << 20;
        default:
            return 256u << 10;
    }
}

void FontLibrary::CloseOldest() {
    while (m_openBytes > m_budget) {
        auto oldest = m_fonts.end();
        for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it) {
            const Open& f = it->second;
            // With m_gets at 100, a font last fetched at 37 is spared (37 + 64 > 100) and one
            // fetched at 36 may go.
            if (!f.font || f.lastGet + kRecentGets > m_gets)
                continue;
            if (oldest == m_fonts.end() || f.lastGet < oldest->second.lastGet)
                oldest = it;
        }
        if (oldest == m_fonts.end())
            return;  // all in use now
        TTF_CloseFont(oldest->second.font);
        m_openBytes -= oldest->second.bytes;
        m_fonts.erase(oldest);
    }
}

void FontLibrary::EndFrame() {
    while (m_openBytes > m_budget) {
        auto oldest = m_fonts.end();
        for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it)
            if (it->second.font && it->second.lastUse < m_frame &&
                (oldest == m_fonts.end() || it->second.lastGet < oldest->second.lastGet))
                oldest = it;
        if (oldest == m_fonts.end())
            break;  // everything open was used in this frame
        TTF_CloseFont(oldest->second.font);
        m_openBytes -= oldest->second.bytes;
        m_fonts.erase(oldest);
    }
    // Advanced after the closing, because lastUse == m_frame is what marks this frame's fonts in
    // the loop above.
    ++m_frame;
}

}  // namespace engine
