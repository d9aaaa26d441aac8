/*
 * Draws into small offscreen renderers, saves the picture as a PNG and reads pixels back from that
 * file, so most checks cover drawing and saving together. The image tests also watch the return
 * value of the draw call, the number of cached textures and the captured log. Pictures go to a
 * directory under the build tree, with a different file name in each test that saves one, so the
 * tests do not overwrite each other's output.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Renderer.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Color;
using engine::RectF;
using engine::Renderer;

std::filesystem::path OutDir() {
    auto dir = std::filesystem::path(TESSARO_BINARY_DIR) / "test-output" / "render";
    std::filesystem::create_directories(dir);
    return dir;
}

// Converting to ARGB8888 first makes a pixel one 0xAARRGGBB value whatever format the PNG loaded
// as. Callers mask with 0xffffff to compare colour without alpha. A file that cannot be loaded
// gives 0.
Uint32 PixelAt(const std::filesystem::path& png, int x, int y) {
    SDL_Surface* s = IMG_Load(png.c_str());
    if (!s)
        return 0;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    // The pitch is the row length in bytes and may include padding, so pitch / 4, not the width,
    // is the step from one row to the next.
    Uint32 p = static_cast<Uint32*>(c->pixels)[y * (c->pitch / 4) + x];
    SDL_FreeSurface(c);
    return p;
}

TEST(RendererTest, OffscreenDrawsShapesAndWritesAPng) {
    auto r = Renderer::CreateOffscreen(64, 48);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Width(), 64);
    EXPECT_EQ(r->Height(), 48);
    r->Clear(Color{0, 0, 1, 1});
    r->FillRect(RectF{0, 0, 16, 16}, Color{1, 0, 0, 1});
    r->FillRoundedRect(RectF{32, 16, 32, 32}, 8, Color{0, 1, 0, 1});
    auto path = OutDir() / "shapes.png";
    ASSERT_TRUE(r->SavePNG(path.string()));
    EXPECT_EQ(PixelAt(path, 4, 4) & 0xffffffu, 0xff0000u);
    EXPECT_EQ(PixelAt(path, 48, 32) & 0xffffffu, 0x00ff00u);
    // The box starts at (32, 16) with radius 8, so the corner circle is centred on (40, 24). This
    // pixel's middle is 6.5 away on both axes, about 9.2 in all, which is past the radius, so the
    // blue background must show.
    EXPECT_EQ(PixelAt(path, 33, 17) & 0xffffffu, 0x0000ffu);  // outside the rounded corner
    EXPECT_EQ(PixelAt(path, 20, 40) & 0xffffffu, 0x0000ffu);
}

TEST(RendererTest, SvgIsRasterisedAtTheDrawnSizeAndCachedPerSize) {
    auto dir = OutDir();
    auto svg = dir / "dot.svg";
    std::ofstream(svg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                          "<rect width=\"10\" height=\"10\" fill=\"#ffffff\"/></svg>";
    auto r = Renderer::CreateOffscreen(40, 40);
    r->Clear(Color::Black());
    std::size_t before = r->CachedTextureCount();
    EXPECT_TRUE(r->DrawImage(svg.string(), RectF{0, 0, 20, 20}, Color{1, 1, 0, 1}));
    EXPECT_TRUE(r->DrawImage(svg.string(), RectF{20, 20, 20, 20}, Color{1, 1, 0, 1}));
    // Both draws so far are 20 by 20, so they share one texture although their positions differ.
    // The 10 by 10 draw below needs a second one. Counts are taken relative to the value before
    // the first draw.
    EXPECT_EQ(r->CachedTextureCount(), before + 1);
    EXPECT_TRUE(r->DrawImage(svg.string(), RectF{0, 20, 10, 10}, Color::White()));
    EXPECT_EQ(r->CachedTextureCount(), before + 2);
    auto png = dir / "svg.png";
    ASSERT_TRUE(r->SavePNG(png.string()));
    // The SVG is plain white, so the tint {1, 1, 0} alone gives the yellow.
    EXPECT_EQ(PixelAt(png, 10, 10) & 0xffffffu, 0xffff00u);
    EXPECT_EQ(PixelAt(png, 30, 10) & 0xffffffu, 0u);
}

TEST(RendererTest, MissingImageIsLoggedOnceAndReportsFalse) {
    testing_support::LogCapture cap;
    auto r = Renderer::CreateOffscreen(8, 8);
    EXPECT_FALSE(r->DrawImage("/nonexistent/picture.png", RectF{0, 0, 4, 4}, Color::White()));
    // The second attempt must fail like the first but add no further log line.
    EXPECT_FALSE(r->DrawImage("/nonexistent/picture.png", RectF{0, 0, 4, 4}, Color::White()));
    int mentions = 0;
    for (const auto& line : cap.Lines())
        if (line.text.find("/nonexistent/picture.png") != std::string::npos)
            ++mentions;
    EXPECT_EQ(mentions, 1);
}

TEST(RendererTest, TextInkLandsInsideItsBox) {
    auto r = Renderer::CreateOffscreen(200, 60);
    r->Clear(Color::Black());
    auto layout = engine::TextLayout::Build("Tessaro", engine::TextStyle{28, true});
    r->DrawText(layout, RectF{0, 0, 200, 60}, Color::White(), engine::TextAlign::Center,
                engine::TextAlign::Center);
    auto png = OutDir() / "text.png";
    ASSERT_TRUE(r->SavePNG(png.string()));
    SDL_Surface* s = IMG_Load(png.c_str());
    ASSERT_TRUE(s);
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    // These start values are out of range on purpose: if no bright pixel is found, minX stays 200
    // and maxX stays -1, and the ASSERT_LT below fails. Testing one channel is enough for white on
    // black, and the threshold of 128 leaves out faint antialiased edges.
    int minX = 200, maxX = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if ((static_cast<Uint32*>(c->pixels)[y * (c->pitch / 4) + x] & 0xff) > 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    SDL_FreeSurface(c);
    ASSERT_LT(minX, maxX);
    // The ink is compared with the middle of the 200 pixel box. The tolerance of 6 allows for the
    // blank space glyphs carry at their sides.
    EXPECT_NEAR((minX + maxX) / 2.0, 100.0, 6.0);  // centred
}

}  // namespace
