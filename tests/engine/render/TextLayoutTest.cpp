/*
 * Checks how text is split into runs by script, broken into lines and measured, using the fonts
 * that FontLibrary finds. The language is shared state in the FontLibrary singleton and decides
 * which CJK face Han characters take, so it has to be set before a layout is built. The fixture
 * puts it back to English after each test, which keeps the tests independent of their order.
 */
#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"

namespace {

using engine::FontFace;
using engine::FontLibrary;
using engine::TextLayout;
using engine::TextStyle;

class TextLayoutTest : public ::testing::Test {
protected:
    // GoogleTest calls this even when an ASSERT ends the test early, so a changed language does
    // not leak into the next test.
    void TearDown() override { FontLibrary::Instance().SetLanguage("en"); }
};

TEST_F(TextLayoutTest, EveryScriptFindsItsNotoFace) {
    for (FontFace f : {FontFace::Latin, FontFace::CjkSC, FontFace::CjkTC, FontFace::CjkJP,
                       FontFace::CjkKR, FontFace::Devanagari}) {
        EXPECT_TRUE(FontLibrary::Instance().Available(f, false)) << static_cast<int>(f);
        EXPECT_TRUE(FontLibrary::Instance().Available(f, true)) << static_cast<int>(f);
    }
}

struct ScriptCase {
    const char* lang;
    const char* text;
    FontFace face;
    const char* script;
};

TEST_F(TextLayoutTest, RunsTakeTheFaceOfTheirScript) {
    const ScriptCase cases[] = {
        {"en", "Hello", FontFace::Latin, "Latn"},     {"ru", "Привет", FontFace::Latin, "Cyrl"},
        {"hi", "नमस्ते", FontFace::Devanagari, "Deva"}, {"zh-Hans", "你好", FontFace::CjkSC, "Hani"},
        {"zh-Hant", "你好", FontFace::CjkTC, "Hani"}, {"ja", "こんにちは", FontFace::CjkJP, "Hira"},
        {"ja", "漢字", FontFace::CjkJP, "Hani"},      {"ko", "안녕", FontFace::CjkKR, "Hang"},
    };
    for (const ScriptCase& c : cases) {
        // The script alone does not settle the face: "你好" is Hani in both Chinese cases, yet takes
        // CjkSC under zh-Hans and CjkTC under zh-Hant.
        FontLibrary::Instance().SetLanguage(c.lang);
        TextLayout layout = TextLayout::Build(c.text, TextStyle{32});
        // This has to be an ASSERT because the next lines index the first run.
        ASSERT_EQ(layout.Runs().size(), 1u) << c.text;
        EXPECT_EQ(layout.Runs()[0].face, c.face) << c.text;
        EXPECT_STREQ(layout.Runs()[0].script, c.script) << c.text;
        EXPECT_GT(layout.Width(), 0.f) << c.text;
    }
}

TEST_F(TextLayoutTest, MixedTextSplitsIntoRunsOnOneBaseline) {
    TextLayout layout = TextLayout::Build("Level 3: 你好 नमस्ते", TextStyle{30});
    ASSERT_EQ(layout.Lines().size(), 1u);
    // Spaces, the digit and the colon open no runs of their own, so the three scripts give exactly
    // three runs.
    ASSERT_EQ(layout.Runs().size(), 3u);
    EXPECT_EQ(layout.Runs()[0].face, FontFace::Latin);
    EXPECT_EQ(layout.Runs()[1].face, FontFace::CjkSC);
    EXPECT_EQ(layout.Runs()[2].face, FontFace::Devanagari);
    // The first run starts at zero, so its width is where the second begins, with no gap between
    // them.
    EXPECT_FLOAT_EQ(layout.Runs()[1].x, layout.Runs()[0].w);
    EXPECT_NEAR(layout.Width(), layout.Runs()[2].x + layout.Runs()[2].w, 0.01f);
}

TEST_F(TextLayoutTest, WrapsAtWordsWithinTheWidthAndKeepsNewlines) {
    TextStyle style{24};
    float one = TextLayout::MeasureLine("word", style);
    // A width of 2.6 words holds two words and a space but not three. The four words therefore
    // fill two lines, and the newline puts "end" on a third.
    TextLayout layout = TextLayout::Build("word word word word\nend", style, one * 2.6f);
    ASSERT_EQ(layout.Lines().size(), 3u);
    for (const auto& line : layout.Lines())
        EXPECT_LE(line.width, one * 2.6f);
    EXPECT_GT(layout.Height(), layout.Lines()[0].height * 2.5f);
}

TEST_F(TextLayoutTest, WrapsChineseBetweenCharacters) {
    FontLibrary::Instance().SetLanguage("zh-Hans");
    TextStyle style{24};
    float one = TextLayout::MeasureLine("你", style);
    // Three and a half characters leave room for three per line, so eight characters break as 3, 3
    // and 2 although the text has no spaces.
    TextLayout layout = TextLayout::Build("你好世界你好世界", style, one * 3.5f);
    EXPECT_EQ(layout.Lines().size(), 3u);
}

TEST_F(TextLayoutTest, SmallerFontGivesSmallerPreferredSize) {
    TextLayout big = TextLayout::Build("Preferred size", TextStyle{40});
    TextLayout small = TextLayout::Build("Preferred size", TextStyle{20});
    // Doubling the font size should about double both measures; the factor 1.6 leaves slack for
    // rounding in the font metrics.
    EXPECT_GT(big.Width(), small.Width() * 1.6f);
    EXPECT_GT(big.Height(), small.Height() * 1.6f);
}

TEST_F(TextLayoutTest, EmptyTextHasOneLineOfHeightAndNoWidth) {
    TextLayout layout = TextLayout::Build("", TextStyle{20});
    EXPECT_EQ(layout.Width(), 0.f);
    EXPECT_EQ(layout.Lines().size(), 1u);
    EXPECT_GT(layout.Height(), 0.f);
}

}  // namespace
