#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Color.h"
#include "engine/render/RectF.h"
#include "engine/render/TextLayout.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Drawing over an SDL_Renderer in pixels, origin at the top-left corner, y down. Either wraps
// the renderer of a window or owns a software renderer on a surface (no display needed), which
// is what screenshots and tests draw into. Textures made for images, shapes and text runs are
// cached within a byte budget: Present drops those unused for a while, and the least recently
// used ones (never one drawn in the frame just presented) while the cache is over its budget.
// Main thread only.
class Renderer {
public:
    // A software renderer on a new w × h surface.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    // Wraps a renderer owned by someone else (the window backend).
    static std::unique_ptr<Renderer> Wrap(SDL_Renderer* renderer);
    ~Renderer();

    int Width() const;
    int Height() const;

    void Clear(Color color);
    // Rectangles rotate about pivot (fractions of the rectangle, (0.5, 0.5) the centre) by
    // degrees clockwise on screen.
    void FillRect(const RectF& r, Color color, float rotationDeg = 0.f, float pivotX = .5f,
                  float pivotY = .5f);
    // Anti-aliased rounded rectangle (radius in pixels, clamped to half the shorter side);
    // outlineWidth > 0 draws only the outline.
    void FillRoundedRect(const RectF& r, float radius, Color color, float outlineWidth = 0.f,
                         float rotationDeg = 0.f);
    // An image file (SVG rasterised at the drawn size, PNG or anything SDL_image reads) tinted by
    // color. False when the file cannot be read (logged once per file).
    bool DrawImage(const std::string& file, const RectF& dst, Color tint, float rotationDeg = 0.f,
                   float pivotX = .5f, float pivotY = .5f);
    // A laid-out text inside box, aligned per axis; lines are aligned one by one. With a scale
    // other than 1 the layout's runs are drawn that much larger or smaller (a text set at one
    // size and shown at another while it animates).
    void DrawText(const TextLayout& layout, const RectF& box, Color color,
                  TextAlign horizontal = TextAlign::Start, TextAlign vertical = TextAlign::Start,
                  float scale = 1.f);

    // Limits drawing to r (pixels); none removes the limit.
    void SetClip(const std::optional<RectF>& r);
    std::optional<RectF> Clip() const { return m_clip; }

    // Signing: between BeginSigning and EndSigning the drawing calls draw nothing and only mix
    // their arguments into a 64-bit signature of the frame, so that a caller can tell whether
    // a frame would look like the one drawn before without drawing it.
    void BeginSigning();
    std::uint64_t EndSigning();
    bool Signing() const { return m_signing; }

    // Shows the frame (window) and ages the caches.
    void Present();
    // Writes what has been drawn to a PNG file; false (logged) on failure.
    bool SavePNG(const std::string& path);

    // Cached textures and their bytes (4 a pixel), for tests of the caches and figures.
    std::size_t CachedTextureCount() const { return m_textures.size(); }
    std::size_t CachedTextureBytes() const { return m_textureBytes; }
    // The byte budget of the texture cache, applied at the next Present.
    void SetTextureBudget(std::size_t bytes) { m_textureBudget = bytes; }
    static constexpr std::size_t kDefaultTextureBudget = 32u << 20;

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

private:
    Renderer() = default;
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUse = 0;
    };
    Cached* Find(const std::string& key);
    Cached* Store(const std::string& key, SDL_Surface* surface);
    SDL_Texture* White();
    void Copy(SDL_Texture* tex, const RectF& dst, Color tint, float rotationDeg, float pivotX,
              float pivotY);

    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_target = nullptr;  // owned when offscreen
    bool m_owns = false;
    void Mix(const void* data, std::size_t size);
    template <class... T>
    void MixAll(const T&... v) {
        (Mix(&v, sizeof v), ...);
    }
    void MixText(const std::string& s);

    std::optional<RectF> m_clip;
    std::uint64_t m_frame = 0;
    bool m_signing = false;
    std::uint64_t m_signature = 0;
    void Evict(std::unordered_map<std::string, Cached>::iterator it);
    std::unordered_map<std::string, Cached> m_textures;
    std::size_t m_textureBytes = 0;
    std::size_t m_textureBudget = kDefaultTextureBudget;
    std::unordered_set<std::string> m_missing;
};

}  // namespace engine
