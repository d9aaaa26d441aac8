/*
 * Reads pictures through SDL_image and hands them back as ARGB8888 surfaces, which the caller then
 * owns. Each loader ends in ToArgb, which lets a null from a failed read pass through.
 */
#include "engine/render/ImageCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Takes ownership of s: it comes back itself when the format already fits, and is otherwise freed,
// even if the conversion fails and gives null.
SDL_Surface* ToArgb(SDL_Surface* s) {
    if (!s)
        return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888)
        return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

}  // namespace

bool ImageCache::IsSvgPath(std::string_view path) {
    // The length is tested first: on a shorter path size() - 4 would wrap around and substr would
    // throw.
    return path.size() >= 4 &&
           (path.substr(path.size() - 4) == ".svg" || path.substr(path.size() - 4) == ".SVG");
}

SDL_Surface* ImageCache::LoadFile(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s)
        Log::Warning(fmt::format("image: cannot read {}: {}", path, IMG_GetError()));
    return ToArgb(s);
}

SDL_Surface* ImageCache::LoadSvgFile(const std::string& path, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        Log::Warning(fmt::format("image: cannot open {}: {}", path, SDL_GetError()));
        return nullptr;
    }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not the picture
    // could be read.
    SDL_RWclose(rw);
    if (!s)
        Log::Warning(fmt::format("image: {} is not a readable SVG: {}", path, IMG_GetError()));
    return ToArgb(s);
}

SDL_Surface* ImageCache::RasteriseSvg(std::string_view svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw)
        return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return ToArgb(s);
}

}  // namespace engine
