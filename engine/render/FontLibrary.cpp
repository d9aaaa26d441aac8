#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <set>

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

FontLibrary::FontLibrary() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error(fmt::format("font library: TTF_Init failed: {}", TTF_GetError()));
        return;
    }
    m_ttfReady = true;
}

FontLibrary::~FontLibrary() {
    // at process exit: nothing draws any more. A face that could not be opened shares the
    // Latin font, so each font is closed once.
    std::set<TTF_Font*> open;
    for (auto& [key, font] : m_fonts)
        if (font)
            open.insert(font);
    for (TTF_Font* font : open)
        TTF_CloseFont(font);
    m_fonts.clear();
    if (m_ttfReady)
        TTF_Quit();
    ReleaseFontLocator();
}

void FontLibrary::SetLanguage(std::string tag) {
    m_language = std::move(tag);
}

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
    Location& loc = m_locations[static_cast<int>(face) * 2 + (bold ? 1 : 0)];
    if (loc.resolved)
        return loc;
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
    if (auto it = m_fonts.find(key); it != m_fonts.end())
        return it->second;
    Location& loc = Locate(face, bold);
    TTF_Font* font = nullptr;
    if (!loc.file.empty()) {
        font = TTF_OpenFontIndex(loc.file.c_str(), pixelSize, loc.index);
        if (!font)
            Log::Error(fmt::format("font library: cannot open {} #{}: {}", loc.file, loc.index,
                                   TTF_GetError()));
        else {
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
        }
    }
    if (!font && face != FontFace::Latin)
        font = Get(FontFace::Latin, bold, pixelSize);
    m_fonts[key] = font;
    return font;
}

}  // namespace engine
