// Text while a dialog pops up: a few fonts for the whole animation instead of one for every
// pixel size it passes, and at rest the very pixels of a dialog that never moved.

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "game/content/LanguageSetting.h"
#include "game/foundation/ui/UIDialog.h"
#include "tests/monkey/GameFixture.h"

namespace monkey_test {
namespace {

TEST(TextDrawSizeTest, AtRestTheScreenSizeWhileMovingTheNextStepOfTheLadder) {
    struct Case {
        int px;
        bool animating;
        int expected;
    };
    const Case cases[] = {
        {7, false, 7},    {37, false, 37},  {512, false, 512}, {1, true, 16},
        {16, true, 16},   {17, true, 23},   {23, true, 23},    {24, true, 32},
        {33, true, 45},   {46, true, 64},   {100, true, 128},  {400, true, 512},
        {512, true, 512},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Text::DrawSize(c.px, c.animating), c.expected)
            << c.px << (c.animating ? " moving" : " at rest");
}

struct LanguageCase {
    const char* what;
    int language;       // stored language id
    unsigned maxFonts;  // opened for the whole popup
};

class PopupFontsTest : public GameFixture, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Tessaro::LanguageSetting::Write(GetParam().language);
        engine::Screen::SetSize(kWidth, kHeight);
        Start("Main");
        renderer = engine::Renderer::CreateOffscreen(kWidth, kHeight);
        ASSERT_TRUE(renderer);
        DrawFrame();
        DrawFrame();
    }
    void DrawFrame() {
        engine::SceneRenderer::Draw(*renderer);
        renderer->Present();
    }
    // Frames of the simulated clock, each drawn, for `seconds`.
    void PlayDrawn(float seconds) {
        for (float t = 0; t < seconds; t += app.FrameSeconds()) {
            app.Frame();
            DrawFrame();
        }
    }
    std::vector<std::uint8_t> Pixels() {
        const std::string path =
            (dir_ / ("shot-" + std::to_string(shots++) + ".png")).string();
        EXPECT_TRUE(renderer->SavePNG(path));
        std::vector<std::uint8_t> out;
        std::ifstream in(path, std::ios::binary);
        out.assign(std::istreambuf_iterator<char>(in), {});
        return out;
    }
    static constexpr int kWidth = 540, kHeight = 960;
    std::unique_ptr<engine::Renderer> renderer;
    int shots = 0;
};

TEST_P(PopupFontsTest, APopupOpensAFewFontsAndEndsAsSharpAsADialogThatNeverMoved) {
    engine::FontLibrary& fonts = engine::FontLibrary::Instance();
    if (!fonts.Available(engine::FontFace::Latin, false))
        GTEST_SKIP() << "no fonts on this machine";
    // The settings dialog popped up (scale 0.2 to 1 over 0.2 s), drawn in every frame.
    const std::size_t before = fonts.OpenedTotal();
    auto* dlg = Tessaro::UIPage::CreateFromPrefab<Tessaro::UIDialog>("UI/SettingsMiniDialog", true);
    ASSERT_NE(dlg, nullptr);
    dlg->Popup(nullptr);
    PlayDrawn(0.1f);
    // Mid-way (and at rest below) for people to look at.
    const std::filesystem::path out = std::filesystem::path(TESSARO_BINARY_DIR) / "test-output" / "monkey";
    std::filesystem::create_directories(out);
    const std::string lang = GetParam().language == 1 ? "en" : "zh";
    renderer->SavePNG((out / ("popup-" + lang + "-moving.png")).string());
    PlayDrawn(0.2f);
    renderer->SavePNG((out / ("popup-" + lang + "-rest.png")).string());
    const std::size_t opened = fonts.OpenedTotal() - before;
    // Each text style of the dialog passes a few steps of the ladder (in each face it uses)
    // and comes to rest at its own size; a font for every size on the way was 32 in English
    // and 72 in Chinese on a larger screen.
    EXPECT_LE(opened, GetParam().maxFonts) << GetParam().what;
    const auto popped = Pixels();

    // The same dialog shown without its animation, drawn at rest.
    dlg->Close();
    PlayDrawn(0.1f);
    auto* still = Tessaro::UIPage::CreateFromPrefab<Tessaro::UIDialog>("UI/SettingsMiniDialog", true);
    ASSERT_NE(still, nullptr);
    still->Show(nullptr);
    PlayDrawn(0.1f);
    EXPECT_TRUE(Pixels() == popped) << "the popped-up dialog looks different at rest";
}

INSTANTIATE_TEST_SUITE_P(Languages, PopupFontsTest,
                         ::testing::Values(LanguageCase{"English", 1, 16},
                                           LanguageCase{"Simplified Chinese", 2, 24}),
                         [](const ::testing::TestParamInfo<LanguageCase>& i) {
                             return std::string(i.param.language == 1 ? "English" : "Chinese");
                         });

}  // namespace
}  // namespace monkey_test
