#pragma once

#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

// Loading of picture files into surfaces: SVG rasterised at a size, everything else as stored.
// Failures are logged with the file and the reason and give null.
class ImageCache {
public:
    static bool IsSvgPath(std::string_view path);
    static SDL_Surface* LoadFile(const std::string& path);
    // Rasterised to fit width × height, keeping its aspect ratio.
    static SDL_Surface* LoadSvgFile(const std::string& path, int width, int height);
    static SDL_Surface* RasteriseSvg(std::string_view svg, int width, int height);
};

}  // namespace engine
