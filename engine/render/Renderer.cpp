/*
 * Draws rectangles, rounded rectangles, pictures and text through an SDL renderer, either its own
 * offscreen one or one it wraps. Shapes, pictures and text runs become textures cached under a
 * string key; Find and Store stamp them with the current frame, and Copy tints and places them.
 * Present ends the frame: it evicts old textures by count and by bytes, then lets the font library
 * close fonts. Between BeginSigning and EndSigning the same drawing calls only hash their
 * arguments, which gives a signature of the frame without drawing it.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ImageCache.h"

namespace engine {

namespace {

// Number of textures above which Present starts dropping those idle for more than kUnusedFrames.
// Recently used ones stay, so the cache can remain above it.
constexpr std::size_t kCacheSoftLimit = 768;

// A channel as a byte, clamped.
Uint8 Byte(float v) {
    if (v <= 0.f)
        return 0;
    if (v >= 1.f)
        return 255;
    // Adding a half rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<Uint8>(v * 255.f + 0.5f);
}
constexpr std::uint64_t kUnusedFrames = 120;

}  // namespace

// The renderer draws into the surface, so both are kept and released together by the destructor.
// Sizes below 1 are raised to 1.
std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(fmt::format("renderer: cannot make a {}x{} surface: {}", width, height,
                               SDL_GetError()));
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(fmt::format("renderer: no software renderer: {}", SDL_GetError()));
        // No Renderer owns the surface yet, so it is freed by hand on this path.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->m_renderer = renderer;
    r->m_target = surface;
    r->m_owns = true;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return r;
}

// The SDL renderer stays the caller's and has to outlive this object, whose destructor still
// destroys textures made with it. m_target is not set here, which makes SavePNG read the pixels
// back.
std::unique_ptr<Renderer> Renderer::Wrap(SDL_Renderer* renderer) {
    if (!renderer)
        return nullptr;
    std::unique_ptr<Renderer> r(new Renderer());
    r->m_renderer = renderer;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return r;
}

Renderer::~Renderer() {
    // Textures go first because destroying an SDL renderer frees its textures as well; the surface
    // goes last, as the software renderer draws into it.
    for (auto& [key, c] : m_textures)
        if (c.texture)
            SDL_DestroyTexture(c.texture);
    if (m_owns) {
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_target);
    }
}

int Renderer::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return w;
}

int Renderer::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return h;
}

void Renderer::BeginSigning() {
    m_signing = true;
    m_signature = 14695981039346656037ull;  // FNV-1a offset basis
    // The output size is part of the signature, so equal calls on a differently sized target sign
    // differently.
    MixAll(Width(), Height());
}

std::uint64_t Renderer::EndSigning() {
    m_signing = false;
    return m_signature;
}

// FNV-1a over the bytes: xor, then multiply by the 64-bit prime, with the overflow wrapping as
// intended. The result depends on the order of the calls.
void Renderer::Mix(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        m_signature ^= p[i];
        m_signature *= 1099511628211ull;
    }
}

void Renderer::MixText(const std::string& s) {
    // The length goes first so that the boundary between strings counts: "ab" then "c" differs
    // from "a" then "bc".
    MixAll(s.size());
    Mix(s.data(), s.size());
}

void Renderer::Clear(Color c) {
    if (m_signing) {
        // Each kind of call mixes its own letter first, which keeps calls with equal numbers
        // apart.
        MixAll('C', c.r, c.g, c.b, c.a);
        return;
    }
    SDL_SetRenderDrawColor(m_renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderClear(m_renderer);
}

// A hit counts as a use and protects the texture from this frame's byte-budget eviction. The
// pointer holds until that entry is evicted; adding other entries does not move it.
Renderer::Cached* Renderer::Find(const std::string& key) {
    auto it = m_textures.find(key);
    if (it == m_textures.end())
        return nullptr;
    it->second.lastUse = m_frame;
    return &it->second;
}

// Takes over the surface and frees it on success and failure alike. A null surface gives null, so
// a loader's result can be passed straight in.
Renderer::Cached* Renderer::Store(const std::string& key, SDL_Surface* surface) {
    if (!surface)
        return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(m_renderer, surface);
    Cached c;
    c.w = surface->w;
    c.h = surface->h;
    SDL_FreeSurface(surface);
    if (!tex) {
        Log::Error(fmt::format("renderer: cannot make a texture for {}: {}", key, SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    c.texture = tex;
    c.lastUse = m_frame;
    // emplace would leave an existing entry in place, so the old one is evicted first, which also
    // takes its bytes off the total.
    if (auto old = m_textures.find(key); old != m_textures.end())
        Evict(old);
    // Counted at four bytes per pixel: a 100 x 50 texture adds 20,000. Evict subtracts the same
    // product.
    m_textureBytes += static_cast<std::size_t>(c.w) * static_cast<std::size_t>(c.h) * 4u;
    auto [it, _] = m_textures.emplace(key, c);
    return &it->second;
}

// One white pixel that FillRect stretches and tints to any size and colour. Present skips its key
// in both eviction passes.
SDL_Texture* Renderer::White() {
    if (Cached* c = Find("#white"))
        return c->texture;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return nullptr;
    SDL_FillRect(s, nullptr, 0xffffffffu);
    Cached* c = Store("#white", s);
    return c ? c->texture : nullptr;
}

void Renderer::Copy(SDL_Texture* tex, const RectF& dst, Color tint, float rotationDeg, float pivotX,
                    float pivotY) {
    if (!tex || dst.w <= 0.f || dst.h <= 0.f || tint.a <= 0.f)
        return;
    // The tint is state kept on the texture, which many draws share, so it is set anew before each
    // copy.
    SDL_SetTextureColorMod(tex, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(tex, Byte(tint.a));
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    if (std::fabs(rotationDeg) < 0.01f) {
        SDL_RenderCopyF(m_renderer, tex, nullptr, &d);
    } else {
        // The pivot is a fraction of the destination: .5, .5 on a 200 x 100 box turns about (100,
        // 50), measured from the box's corner.
        SDL_FPoint centre{dst.w * pivotX, dst.h * pivotY};
        SDL_RenderCopyExF(m_renderer, tex, nullptr, &d, rotationDeg, &centre, SDL_FLIP_NONE);
    }
}

void Renderer::FillRect(const RectF& r, Color color, float rotationDeg, float pivotX,
                        float pivotY) {
    if (m_signing) {
        MixAll('F', r.x, r.y, r.w, r.h, color.r, color.g, color.b, color.a, rotationDeg, pivotX,
               pivotY);
        return;
    }
    Copy(White(), r, color, rotationDeg, pivotX, pivotY);
}

void Renderer::FillRoundedRect(const RectF& r, float radius, Color color, float outlineWidth,
                               float rotationDeg) {
    if (m_signing) {
        MixAll('R', r.x, r.y, r.w, r.h, radius, color.r, color.g, color.b, color.a, outlineWidth,
               rotationDeg);
        return;
    }
    int w = static_cast<int>(std::lround(r.w)), h = static_cast<int>(std::lround(r.h));
    if (w <= 0 || h <= 0)
        return;
    // The size check above keeps the upper bound from being negative. A radius of 30 on a 100 x 40
    // box becomes 20.
    radius = std::clamp(radius, 0.f, std::min(r.w, r.h) * 0.5f);
    // A plain rectangle needs no texture of its own, so it is drawn with the shared white pixel.
    if (radius < 0.5f && outlineWidth <= 0.f) {
        FillRect(r, color, rotationDeg);
        return;
    }
    int rad = static_cast<int>(std::lround(radius));
    int stroke = static_cast<int>(std::lround(outlineWidth * 2.f));
    // The colour is left out because the shape is rasterised white and tinted in Copy. Radius is
    // rounded to pixels and stroke to half pixels (1.5 becomes 3), so nearly equal shapes share
    // the texture made for the first.
    std::string key = fmt::format("#rrect:{}:{}:{}:{}", w, h, rad, stroke);
    Cached* c = Find(key);
    if (!c) {
        std::string svg;
        if (outlineWidth > 0.f) {
            // SVG centres a stroke on its path, so the path is inset by half the width to keep the
            // outline inside the box. For width 100, outline 4 and radius 10 the path starts at 2,
            // is 96 wide and has radius 8; its outer edge is back at radius 10.
            float half = outlineWidth * 0.5f;
            svg = fmt::format(
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
                "viewBox=\"0 0 {0} {1}\">"
                "<rect x=\"{2}\" y=\"{2}\" width=\"{3}\" height=\"{4}\" rx=\"{5}\" fill=\"none\" "
                "stroke=\"#fff\" "
                "stroke-width=\"{6}\"/></svg>",
                w, h, half, w - outlineWidth, h - outlineWidth, std::max(0.f, radius - half),
                outlineWidth);
        } else {
            svg = fmt::format(
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
                "viewBox=\"0 0 {0} {1}\">"
                "<rect x=\"0\" y=\"0\" width=\"{0}\" height=\"{1}\" rx=\"{2}\" "
                "fill=\"#fff\"/></svg>",
                w, h, radius);
        }
        // A failed rasterisation is not remembered, so the next call tries again.
        c = Store(key, ImageCache::RasteriseSvg(svg, w, h));
        if (!c)
            return;
    }
    Copy(c->texture, r, color, rotationDeg, .5f, .5f);
}

bool Renderer::DrawImage(const std::string& file, const RectF& dst, Color tint, float rotationDeg,
                         float pivotX, float pivotY) {
    // A file that failed once is not tried again. This also holds while signing, where files are
    // not loaded and so no new failures are found.
    if (m_missing.count(file))
        return false;
    // Nothing to draw is not a failure: false is kept for a picture that cannot be shown.
    if (dst.w <= 0.f || dst.h <= 0.f)
        return true;
    if (m_signing) {
        MixAll('I', dst.x, dst.y, dst.w, dst.h, tint.r, tint.g, tint.b, tint.a, rotationDeg,
               pivotX, pivotY);
        MixText(file);
        return true;
    }
    const bool svg = ImageCache::IsSvgPath(file);
    int w = std::max(1, static_cast<int>(std::lround(dst.w)));
    int h = std::max(1, static_cast<int>(std::lround(dst.h)));
    // An SVG gets one texture per drawn size, such as "a.svg@64x32"; other pictures have one
    // texture that is scaled when copied.
    std::string key = svg ? fmt::format("{}@{}x{}", file, w, h) : file;
    Cached* c = Find(key);
    if (!c) {
        SDL_Surface* s = svg ? ImageCache::LoadSvgFile(file, w, h) : ImageCache::LoadFile(file);
        c = Store(key, s);
        if (!c) {
            m_missing.insert(file);
            return false;
        }
    }
    // An SVG keeps its aspect ratio when rasterised; centre it in the box.
    RectF d = dst;
    // A square SVG in a 100 x 40 box comes out 40 x 40 and moves right by (100 - 40) / 2 = 30. The
    // pivot then refers to this smaller rectangle, not to the box.
    if (svg && (c->w != w || c->h != h)) {
        d.x += (dst.w - static_cast<float>(c->w)) * 0.5f;
        d.y += (dst.h - static_cast<float>(c->h)) * 0.5f;
        d.w = static_cast<float>(c->w);
        d.h = static_cast<float>(c->h);
    }
    Copy(c->texture, d, tint, rotationDeg, pivotX, pivotY);
    return true;
}

void Renderer::DrawText(const TextLayout& layout, const RectF& box, Color color,
                        TextAlign horizontal, TextAlign vertical, float scale) {
    const TextStyle& style = layout.Style();
    if (m_signing) {
        // Everything that places or shapes the text is mixed in: box, alignment, style, line
        // widths, and each run with its position and script.
        MixAll('T', box.x, box.y, box.w, box.h, color.r, color.g, color.b, color.a, horizontal,
               vertical, style.pixelSize, style.bold, layout.Height(), scale);
        for (const TextLine& line : layout.Lines())
            MixAll(line.width);
        for (const TextRun& run : layout.Runs()) {
            MixAll(run.face, run.line, run.x, run.y);
            MixText(run.text);
            MixText(run.script);
        }
        return;
    }
    // Written as a negation so that a NaN scale is rejected too.
    if (!(scale > 0.f))
        return;
    const bool scaled = std::fabs(scale - 1.f) > 1e-4f;
    float top = box.y;
    // A 40-pixel layout at scale 2 in a 100-pixel box starts 10 below its top. Text taller than
    // the box gets a negative offset and sticks out equally at both ends.
    if (vertical == TextAlign::Center)
        top += (box.h - layout.Height() * scale) * 0.5f;
    if (vertical == TextAlign::End)
        top += box.h - layout.Height() * scale;
    FontLibrary& fonts = FontLibrary::Instance();
    for (const TextRun& run : layout.Runs()) {
        if (run.text.empty())
            continue;
        // Alignment goes by the width of the whole line, so all runs of a line share the same left
        // edge.
        const TextLine& line = layout.Lines()[static_cast<std::size_t>(run.line)];
        float left = box.x;
        if (horizontal == TextAlign::Center)
            left += (box.w - line.width * scale) * 0.5f;
        if (horizontal == TextAlign::End)
            left += box.w - line.width * scale;
        // The generation keeps textures made before a font reload from being reused; they are left
        // to age out in Present. Colour and scale are missing from the key because both are
        // applied when copying.
        std::string key = fmt::format("#text:{}:{}:{}:{}:{}:{}", fonts.Generation(),
                                      static_cast<int>(run.face), style.bold ? 1 : 0,
                                      style.pixelSize, run.script, run.text);
        Cached* c = Find(key);
        if (!c) {
            // Used at once and not kept, since a later Get may close it.
            TTF_Font* font = fonts.Get(run.face, style.bold, style.pixelSize);
            if (!font)
                continue;
            // Set before each rendering because runs of different scripts can share one font.
            TTF_SetFontScriptName(font, run.script);
            SDL_Surface* s =
                TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
            c = Store(key, s);
            if (!c)
                continue;
        }
        // Unscaled text is snapped to whole pixels so that its texture maps one to one and stays
        // sharp; scaled text keeps its fractions.
        RectF dst{std::round(left + run.x), std::round(top + run.y), static_cast<float>(c->w),
                  static_cast<float>(c->h)};
        if (scaled)
            dst = RectF{left + run.x * scale, top + run.y * scale,
                        static_cast<float>(c->w) * scale, static_cast<float>(c->h) * scale};
        Copy(c->texture, dst, color, 0.f, .5f, .5f);
    }
}

void Renderer::SetClip(const std::optional<RectF>& r) {
    // Recorded while signing as well, although the SDL clip is then left alone.
    m_clip = r;
    if (m_signing) {
        if (r)
            MixAll('K', r->x, r->y, r->w, r->h);
        else
            MixAll('k');
        return;
    }
    if (!r) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    SDL_Rect rect{static_cast<int>(std::floor(r->x)), static_cast<int>(std::floor(r->y)),
                  static_cast<int>(std::ceil(r->w)), static_cast<int>(std::ceil(r->h))};
    SDL_RenderSetClipRect(m_renderer, &rect);
}

// Invalidates the iterator and any Cached pointer to the entry. The bytes are subtracted before
// the erase, while the size can still be read.
void Renderer::Evict(std::unordered_map<std::string, Cached>::iterator it) {
    SDL_DestroyTexture(it->second.texture);
    m_textureBytes -= static_cast<std::size_t>(it->second.w) *
                      static_cast<std::size_t>(it->second.h) * 4u;
    m_textures.erase(it);
}

void Renderer::Present() {
    if (!m_owns)
        SDL_RenderPresent(m_renderer);
    if (m_textures.size() > kCacheSoftLimit) {
        for (auto it = m_textures.begin(); it != m_textures.end();) {
            // Taken before Evict, which erases it. With m_frame at 500, a texture last used at 379
            // goes (121 frames) and one used at 380 stays.
            auto next = std::next(it);
            if (m_frame - it->second.lastUse > kUnusedFrames && it->first != "#white")
                Evict(it);
            it = next;
        }
    }
    if (m_textureBytes > m_textureBudget) {
        // Least recently used first; what this frame drew stays.
        std::vector<std::pair<std::uint64_t, std::string>> byAge;
        // Keys are copied because Evict removes entries from the map being read. If this frame's
        // textures alone exceed the budget, the total stays above it.
        for (const auto& [key, c] : m_textures)
            if (c.lastUse < m_frame && key != "#white")
                byAge.emplace_back(c.lastUse, key);
        std::sort(byAge.begin(), byAge.end());
        for (const auto& [age, key] : byAge) {
            if (m_textureBytes <= m_textureBudget)
                break;
            Evict(m_textures.find(key));
        }
    }
    // Advanced only after both passes, which compare lastUse with the frame just drawn.
    ++m_frame;
    FontLibrary::Instance().EndFrame();
}

// An offscreen target is written straight from its surface. A wrapped renderer is read back, so
// call this before Present, after which SDL no longer guarantees the back buffer's contents.
bool Renderer::SavePNG(const std::string& path) {
    SDL_Surface* surface = m_target;
    SDL_Surface* read = nullptr;
    if (!surface) {
        int w = Width(), h = Height();
        read = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!read || SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          read->pixels, read->pitch) != 0) {
            Log::Error(
                fmt::format("renderer: cannot read the frame for {}: {}", path, SDL_GetError()));
            if (read)
                SDL_FreeSurface(read);
            return false;
        }
        surface = read;
    }
    int rc = IMG_SavePNG(surface, path.c_str());
    // Only the temporary copy is freed; m_target belongs to the renderer and is still drawn into.
    if (read)
        SDL_FreeSurface(read);
    if (rc != 0) {
        Log::Error(fmt::format("renderer: cannot write {}: {}", path, IMG_GetError()));
        return false;
    }
    return true;
}

}  // namespace engine
