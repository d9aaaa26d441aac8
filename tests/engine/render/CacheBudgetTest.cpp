// The font library and the renderer's texture cache stay within their byte budgets, closing
// and dropping the least recently used entries, never one in use in the current frame.

#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"

namespace {

using engine::FontFace;
using engine::FontLibrary;

class FontBudgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fonts.Available(FontFace::Latin, false))
            GTEST_SKIP() << "no Latin font on this machine";
        fonts.EndFrame();
        fonts.SetBudget(4 * FontLibrary::EstimatedBytes(FontFace::Latin));
        fonts.EndFrame();  // starts within the small budget
    }
    void TearDown() override { fonts.SetBudget(FontLibrary::kDefaultBudget); }
    FontLibrary& fonts = FontLibrary::Instance();
};

TEST_F(FontBudgetTest, FontsOfTheFrameStayAndTheLeastRecentlyUsedGoAtItsEnd) {
    // Twelve sizes in one frame: all stay open through it, over the budget or not.
    std::vector<TTF_Font*> open;
    for (int px = 101; px <= 112; ++px)
        open.push_back(fonts.Get(FontFace::Latin, false, px));
    for (int px = 101; px <= 112; ++px)
        EXPECT_EQ(fonts.Get(FontFace::Latin, false, px), open[static_cast<size_t>(px - 101)]);
    const std::size_t opened = fonts.OpenedTotal();
    fonts.EndFrame();  // all were used in the frame just ended: nothing closes yet
    // The next frame uses two; at its end the rest close down to the budget.
    fonts.Get(FontFace::Latin, false, 104);
    fonts.Get(FontFace::Latin, false, 111);
    fonts.EndFrame();
    EXPECT_LE(fonts.OpenBytes(), fonts.Budget());
    // The two in use survived: asking again opens nothing.
    fonts.Get(FontFace::Latin, false, 104);
    fonts.Get(FontFace::Latin, false, 111);
    EXPECT_EQ(fonts.OpenedTotal(), opened);
    // One that was closed opens again, as good as before.
    TTF_Font* again = fonts.Get(FontFace::Latin, false, 101);
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(fonts.OpenedTotal(), opened + 1);
}

TEST_F(FontBudgetTest, WithoutFramesTheLibraryStillBoundsItselfAndSparesRecentFonts) {
    // Measuring without drawing: nothing ends a frame.
    TTF_Font* last = nullptr;
    for (int px = 120; px < 120 + 300; ++px) {
        last = fonts.Get(FontFace::Latin, px % 2 == 0, px);
        ASSERT_NE(last, nullptr);
    }
    const std::size_t bound = fonts.Budget() + fonts.Budget() / 2 +
                              FontLibrary::kRecentGets * FontLibrary::EstimatedBytes(FontFace::Latin);
    EXPECT_LE(fonts.OpenBytes(), bound);
    EXPECT_LT(fonts.OpenCount(), 300u);
    // The font just handed out is still the open one.
    EXPECT_EQ(fonts.Get(FontFace::Latin, false, 120 + 299), last);
}

TEST(TextureBudgetTest, TexturesOfTheFrameStayAndTheOldestGoWhenOverBudget) {
    auto r = engine::Renderer::CreateOffscreen(256, 256);
    ASSERT_TRUE(r);
    r->SetTextureBudget(64 * 64 * 4 * 4);  // four 64 x 64 textures
    // Frame 1: twenty shapes, each its own texture; all were drawn, so all stay.
    for (int i = 0; i < 20; ++i)
        r->FillRoundedRect(engine::RectF{0, 0, 60.f + i, 64.f}, 8.f, engine::Color::White());
    const std::size_t drawn = r->CachedTextureCount();
    r->Present();
    EXPECT_EQ(r->CachedTextureCount(), drawn);
    // Frame 2 draws one of them: the others are dropped down to the budget.
    r->FillRoundedRect(engine::RectF{0, 0, 79.f, 64.f}, 8.f, engine::Color::White());
    r->Present();
    EXPECT_LE(r->CachedTextureBytes(), 64u * 64u * 4u * 4u);
    EXPECT_LT(r->CachedTextureCount(), drawn);
    // The one in use is still cached: drawing it again makes nothing new.
    const std::size_t kept = r->CachedTextureCount();
    r->FillRoundedRect(engine::RectF{0, 0, 79.f, 64.f}, 8.f, engine::Color::White());
    EXPECT_EQ(r->CachedTextureCount(), kept);
}

}  // namespace
