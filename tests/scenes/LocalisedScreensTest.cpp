// A message box and a floating text rendered in English, Chinese, Japanese, Hindi and Russian
// to build/test-output/screens/, with every character set in a face that has its glyph.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "game/content/LocManager.h"
#include "game/foundation/ui/FloatText.h"
#include "game/foundation/ui/MessageBox.h"
#include "tests/support/ui/UITest.h"

namespace {

using namespace Tessaro;
namespace fs = std::filesystem;

// Code points of a layout's runs that their face cannot draw.
int MissingGlyphs(const engine::TextLayout& layout, std::string& which) {
    int missing = 0;
    for (const engine::TextRun& run : layout.Runs()) {
        // Looked up with the layout's own weight and pixel size, so the font asked is the one for
        // this run's face and style.
        TTF_Font* f = engine::FontLibrary::Instance().Get(run.face, layout.Style().bold,
                                                          layout.Style().pixelSize);
        const auto* p = reinterpret_cast<const unsigned char*>(run.text.data());
        std::size_t i = 0, n = run.text.size();
        while (i < n) {
            Uint32 cp = p[i];
            // The lead byte gives the length of the UTF-8 sequence: below 0x80 one byte, below
            // 0xE0 two, below 0xF0 three, else four.
            int len = cp < 0x80 ? 1 : cp < 0xE0 ? 2 : cp < 0xF0 ? 3 : 4;
            // Drops the length bits of the lead byte. For "确" (E7 A1 AE) the length is 3, the mask
            // 0x0F leaves 7, and the two following bytes add six bits each, giving U+786E.
            if (len > 1)
                cp &= (0xFFu >> (len + 1));
            // The bound on i + k keeps a sequence cut off at the end of the run from reading past
            // it.
            for (int k = 1; k < len && i + k < n; ++k)
                cp = (cp << 6) | (p[i + k] & 0x3F);
            i += static_cast<std::size_t>(len);
            // The zero-width joiner and non-joiner steer shaping, as in Hindi, and need no glyph
            // of their own.
            if (cp == ' ' || cp == 0x200D || cp == 0x200C)
                continue;
            // A face without a font counts each remaining character as missing.
            if (!f || !TTF_GlyphIsProvided32(f, cp)) {
                ++missing;
                which += run.text + " ";
            }
        }
    }
    return missing;
}

struct LanguageCase {
    int id;
    const char* name;
    const char* okText;  // KEY_OK in that language
};

class LocalisedScreensTest : public testing_support::UITest {};

TEST_F(LocalisedScreensTest, MessageBoxAndFloatTextDrawEveryGlyphInFiveScripts) {
    const LanguageCase cases[] = {
        {KEY_EN, "en", "OK"},    {KEY_CN, "zh", "确定"}, {KEY_JP, "ja", "OK"},
        {KEY_HI, "hi", "ठीक है"}, {KEY_RU, "ru", "ОК"},
    };
    fs::path out = fs::path(TESSARO_BINARY_DIR) / "test-output" / "screens";
    fs::create_directories(out);
    for (const LanguageCase& c : cases) {
        // Chosen before the scene loads and before T() is called, so page, box and floating text
        // all come up in this language.
        LocManager::Instance()->ChooseLanguage(c.id);
        ASSERT_TRUE(LoadScene("Main"));
        MessageBox* box =
            MessageBox::Show(LocManager::T(KEY_TIPS), LocManager::T(KEY_WELCOME_FEEDBACK));
        ASSERT_TRUE(box);
        FloatText* ft = FloatText::Show(LocManager::T(KEY_FEEDBACK_SENT),
                                        engine::Color{0, 0.62f, 0.45f, 1}, 3.f, -420.f);
        ASSERT_TRUE(ft);
        app.Advance(0.3f);
        // Shows that the switch took effect: the glyph check alone would also pass on text left in
        // another language.
        EXPECT_EQ(box->Buttons[0]->text(), c.okText) << c.name;

        auto renderer = engine::Renderer::CreateOffscreen(720, 1280);
        engine::SceneRenderer::Draw(*renderer);
        fs::path png = out / (std::string("messagebox-floattext-") + c.name + ".png");
        EXPECT_TRUE(renderer->SavePNG(png.string()));
        // A rough guard against an empty picture: 720x1280 pixels of one colour compress to far
        // less than 10000 bytes.
        EXPECT_GT(fs::file_size(png), 10000u);

        // Takes in the main page's texts along with the box and the floating text.
        for (engine::Text* t : engine::FindObjectsOfType<engine::Text>()) {
            if (t->text().empty())
                continue;
            std::string which;
            // Laid out afresh from the text, its font size and weight, so the check needs nothing
            // from the drawing above.
            auto layout =
                engine::TextLayout::Build(t->text(), engine::TextStyle{t->fontSize(), t->bold});
            EXPECT_EQ(MissingGlyphs(layout, which), 0)
                << c.name << ": " << t->gameObject()->path() << ": " << which;
        }
        // Chinese and Japanese share code points whose shapes differ, so a wrong font language
        // could pass the glyph check. Only Chinese has a tag here that differs from its short
        // name: "zh-Hans" for "zh".
        EXPECT_EQ(engine::FontLibrary::Instance().Language(),
                  std::string(c.id == KEY_CN   ? "zh-Hans"
                              : c.id == KEY_JP ? "ja"
                                               : c.name));
    }
}

}  // namespace
