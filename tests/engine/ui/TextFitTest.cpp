// The fitting rule of text labels: smaller to fit, then wrapped (single-line labels), then cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "tests/support/EngineTest.h"

namespace {

// Shared setup for the fitting tests: a canvas on an 800 x 600 screen and a helper that puts
// labels of a given box on it. The tests ask a label for Fitted() and compare the chosen size,
// text and flags with the box, rather than looking at drawn pixels.
class TextFitTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::UIModule::Install();
        engine::Screen::SetSize(800, 600);
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // The language lives in a singleton, so a test that switches to "ja" or "ru" would otherwise
    // change the outcome of the tests that run after it.
    void TearDown() override { engine::FontLibrary::Instance().SetLanguage("en"); }
    // Without a parent the label goes on the canvas. The size delta equals the box only while both
    // anchors are the same point; the pill test passes 0 x 0 here and then stretches the anchors,
    // so its box comes from the offsets.
    engine::Text* Label(const std::string& text, float w, float h, int size, bool wrap,
                        engine::SceneObject* parent = nullptr) {
        auto* obj = engine::SceneObject::Create("Label", parent ? parent : canvas);
        obj->AddComponent<engine::RectTransform>()->SetSizeDelta({w, h});
        auto* t = obj->AddComponent<engine::Text>();
        t->SetText(text);
        t->SetFontSize(size);
        t->wrap = wrap;
        return t;
    }
    engine::SceneObject* canvas = nullptr;
};

// One label and the stage of the fitting rule at which it should come to rest.
struct FitCase {
    const char* what;
    const char* text;
    float w, h;
    int size;
    bool wrap;
    enum { Kept, Smaller, Wrapped, Cut } outcome;
};

// Runs the whole rule through a table. Checks that hold for all outcomes come first, then the ones
// of the expected stage. At a designed size of 30 the minimum is 18, so a Smaller case must be
// solved between 18 and 29.
TEST_F(TextFitTest, ALabelIsSetSmallerThenWrappedThenCutAndNeverLeavesItsBox) {
    const FitCase cases[] = {
        {"fits as designed", "OK", 200, 60, 30, false, FitCase::Kept},
        {"single line a little too wide", "Nouvelle partie", 180, 50, 30, false, FitCase::Smaller},
        {"single line far too wide, box holds two lines", "Benachrichtigungen und Einstellungen",
         200, 90, 30, false, FitCase::Wrapped},
        {"one word wider than the box at the minimum: cut, not broken",
         "Benachrichtigungseinstellungen", 200, 90, 30, false, FitCase::Cut},
        {"single line far too wide, one-line box", "Benachrichtigungseinstellungen Extra", 150, 40,
         30, false, FitCase::Cut},
        {"wrapped paragraph too tall", "one two three four five six seven eight nine ten", 300, 100,
         30, true, FitCase::Smaller},
        {"wrapped paragraph that cannot fit", "one two three four five six seven eight nine ten",
         120, 40, 30, true, FitCase::Cut},
        {"Japanese label", "マインスイーパー", 200, 50, 32, false, FitCase::Smaller},
    };
    for (const FitCase& c : cases) {
        engine::Text* t = Label(c.text, c.w, c.h, c.size, c.wrap);
        const engine::Text::Fit& fit = t->Fitted();
        SCOPED_TRACE(c.what);
        // Applies to cut labels too: the shortened text has to fit the box just as a whole one
        // does.
        EXPECT_TRUE(engine::Text::Fits(fit.width, fit.height, c.w, c.h, fit.size))
            << fit.width << " x " << fit.height << " at " << fit.size;
        EXPECT_GE(fit.size, t->MinimumSize());
        EXPECT_EQ(t->fontSize(), c.size);  // the designed size stays
        switch (c.outcome) {
            case FitCase::Kept:
                EXPECT_EQ(fit.size, c.size);
                EXPECT_FALSE(fit.wrapped || fit.ellipsized);
                break;
            case FitCase::Smaller:
                EXPECT_LT(fit.size, c.size);
                EXPECT_FALSE(fit.wrapped || fit.ellipsized);
                // Equal text shows that shrinking alone solved it, with no character dropped and
                // no break written into the string.
                EXPECT_EQ(fit.text, c.text);
                break;
            // The size is left open here; only the general lower bound above applies to it.
            case FitCase::Wrapped:
                EXPECT_TRUE(fit.wrapped);
                EXPECT_FALSE(fit.ellipsized);
                EXPECT_EQ(fit.text, c.text);
                break;
            case FitCase::Cut:
                EXPECT_TRUE(fit.ellipsized);
                EXPECT_TRUE(fit.text.ends_with("\u2026")) << fit.text;
                // The ellipsis takes three bytes in UTF-8, so staying below the old length plus 3
                // means that at least one byte of the text went. The 30-byte
                // "Benachrichtigungseinstellungen" may give at most 32 bytes: 29 kept and 3 for
                // the ellipsis.
                EXPECT_LT(fit.text.size(), std::string(c.text).size() + 3);
                break;
        }
    }
}

TEST_F(TextFitTest, ALargerSizeIsTakenWhenItFitsAndTheFitFollowsTheText) {
    engine::Text* t = Label("Nouvelle partie", 180, 50, 30, false);
    int small = t->Fitted().size;
    // Guards the next check: with small below 30, small + 1 is still a size the label was allowed
    // to take.
    ASSERT_LT(small, 30);
    // one point more would not fit: the fit is the largest size that does
    engine::TextLayout l = engine::TextLayout::Build("Nouvelle partie", {small + 1});
    // Measured without a wrap width, as the label is a single line. If this layout did fit, the
    // search would have stopped too low.
    EXPECT_FALSE(engine::Text::Fits(l.Width(), l.Height(), 180, 50, small + 1));
    // The new text must be measured afresh and from the designed size. A search that started at
    // the last fitted size could never get back to 30.
    t->SetText("Jeu");
    EXPECT_EQ(t->Fitted().size, 30);
}

// Guards against needless shrinking or cutting of long text: 40 sentences of 41 bytes make 1640
// bytes, and the comparison at the end includes the trailing blank.
TEST_F(TextFitTest, ALongWrappedTextInATallBoxKeepsItsSizeAndAllItsWords) {
    std::string para;
    for (int i = 0; i < 40; ++i)
        para += "Tessaro keeps your games on this device. ";
    engine::Text* t = Label(para, 500, 2000, 24, true);
    const engine::Text::Fit& fit = t->Fitted();
    EXPECT_EQ(fit.size, 24);
    EXPECT_FALSE(fit.ellipsized);
    EXPECT_EQ(fit.text, para);
}

// Takes the limits in turn: 30 gives 60% = 18; 16 gives 9.6, which is raised to 12; 10 would also
// be raised to 12, but the minimum may not exceed the designed size, so it stays 10. A minSize set
// on the label replaces the computed value.
TEST_F(TextFitTest, TheMinimumIsSixtyPercentNotBelowTwelveOrTheGivenOne) {
    EXPECT_EQ(Label("x", 10, 10, 30, false)->MinimumSize(), 18);
    EXPECT_EQ(Label("x", 10, 10, 16, false)->MinimumSize(), 12);
    EXPECT_EQ(Label("x", 10, 10, 10, false)->MinimumSize(), 10);
    engine::Text* t = Label("x", 10, 10, 30, false);
    t->minSize = 24;
    EXPECT_EQ(t->MinimumSize(), 24);
}

// Lines of the text as the fit sets it.
std::vector<std::string> FittedLines(engine::Text* t) {
    const engine::Text::Fit& fit = t->Fitted();
    // The size, weight and wrap width must all be those of the fit; with another value for one of
    // them the lines could break elsewhere than in the label.
    return engine::TextLayout::Build(fit.text, {fit.size, t->bold}, fit.wrapWidth).LineTexts();
}

// Splits at white space and drops it, so runs of blanks and a trailing blank add no empty words.
// Text without blanks comes back as a single word.
std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

struct WordCase {
    const char* language;
    const char* text;
    float w, h;
    int size;
    bool wrap;
};

TEST_F(TextFitTest, AWordIsMadeSmallerUntilItFitsAndNeverBrokenBetweenItsLetters) {
    // the narrow buttons of the result dialogs and the first-run question
    const WordCase cases[] = {
        {"de", "Doppelte Belohnung", 110, 76, 24, true},
        {"de", "Wiederbeleben", 110, 76, 24, true},
        {"fr", "Double récompense", 110, 76, 24, true},
        {"es", "Recompensa doble", 110, 76, 24, true},
        {"pt", "Recompensa em dobro", 110, 76, 24, true},
        {"ru", "Воскресить", 110, 76, 24, true},
        {"id", "Hidupkan", 110, 76, 24, true},
        {"de", "Nein, ich bin Profi", 144, 84, 32, false},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.text);
        // Set before the label is made, so that its text is measured under this language.
        engine::FontLibrary::Instance().SetLanguage(c.language);
        engine::Text* t = Label(c.text, c.w, c.h, c.size, c.wrap);
        const engine::Text::Fit& fit = t->Fitted();
        EXPECT_FALSE(fit.ellipsized);
        EXPECT_TRUE(engine::Text::Fits(fit.width, fit.height, c.w, c.h, fit.size));
        // every word stands whole on one line
        std::vector<std::string> lines = FittedLines(t);
        std::vector<std::string> set;
        for (const std::string& line : lines)
            for (const std::string& w : Words(line))
                set.push_back(w);
        // Compares the words in order over all lines. If "Wiederbeleben" were split into "Wieder"
        // and "beleben", the list would hold two entries against one.
        EXPECT_EQ(set, Words(c.text)) << lines.size() << " lines";
    }
}

// With glyphs as wide as the font size, the eight characters of the first text need 256 at size
// 32. A width of 230 holds seven (224), so plain filling would leave one alone.
struct LoneCase {
    const char* language;
    const char* text;
    float width;  // room for all characters but the last
};

TEST_F(TextFitTest, JapaneseAndChineseNeverLeaveOneCharacterAloneOnTheLastLine) {
    const LoneCase cases[] = {
        {"ja", "はい、初心者です", 230},
        {"ja", "いいえ、上級者です", 262},
        {"zh-Hans", "是的，我是新手", 200},
        {"zh-Hant", "不，我是專家喔", 200},
    };
    for (const LoneCase& c : cases) {
        SCOPED_TRACE(c.text);
        engine::FontLibrary::Instance().SetLanguage(c.language);
        engine::TextLayout l = engine::TextLayout::Build(c.text, {32}, c.width);
        std::vector<std::string> lines = l.LineTexts();
        // With a single line the check of the last line would pass without a break having been
        // tested.
        ASSERT_GT(lines.size(), 1u);
        std::string joined;
        for (const std::string& line : lines)
            joined += line;
        EXPECT_EQ(joined, c.text);
        // three bytes a character: at least two on the last line
        EXPECT_GE(lines.back().size(), 6u) << lines.back();
        // Moving a character down to keep the last one company must not be reported as breaking a
        // word.
        EXPECT_FALSE(l.BrokeWord());
    }
    // Japanese breaks between phrases: "初心者" stays whole when the box allows it
    engine::FontLibrary::Instance().SetLanguage("ja");
    // At size 32 a width of 150 holds four such characters, so plain filling would tear the
    // three-character word after its first one.
    engine::Text* t = Label("はい、初心者です", 150, 84, 32, false);
    ASSERT_FALSE(t->Fitted().ellipsized);
    std::vector<std::string> lines = FittedLines(t);
    // One line is accepted as well, because the label is made smaller before it is wrapped and may
    // then need no break.
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "はい、") != lines.end() || lines.size() == 1)
        << lines.front();
}

// Signed distance of point (x, y) from the outline of a w × h rectangle with corner radius r,
// centred at the origin (negative inside).
float DistanceInside(float x, float y, float w, float h, float r) {
    // Shrinks the rectangle by r to an inner core, measures the distance to that, and takes r off
    // again. For 168 x 84 with r = 42, the centre gives -42, the point (84, 0) lies on the outline
    // with 0, and the corner (84, 42) gives about 17.4, outside.
    float qx = std::fabs(x) - (w * 0.5f - r), qy = std::fabs(y) - (h * 0.5f - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.f) - r;
}

struct PillCase {
    const char* text;
    float pillW, pillH, radius;
    float left, right;  // the label's offsets from the pill's sides
    int size;
    bool wrap;
};

// Checks the fitted block against the curve of the pill and not just against the label's
// rectangle, whose corners reach beyond the round ends.
TEST_F(TextFitTest, ALabelOnAPillKeepsClearOfItsRoundedEnds) {
    const PillCase cases[] = {
        {"Nein, ich bin Profi", 168, 84, 42, 12, 12, 28, false},
        {"Да, я новичок", 168, 84, 42, 12, 12, 28, false},
        {"Nouvelle partie", 176, 72, 36, 0, 0, 26, false},
        {"Doppelte Belohnung", 176, 84, 42, 54, 12, 24, true},
        {"12", 30, 30, 15, 0, 0, 16, false},
    };
    for (const PillCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto* pill = engine::SceneObject::Create("Pill", canvas);
        pill->AddComponent<engine::RectTransform>()->SetSizeDelta({c.pillW, c.pillH});
        auto* image = pill->AddComponent<engine::Image>();
        image->shape = engine::Image::Shape::Rounded;
        image->radius = c.radius;
        engine::Text* t = Label(c.text, 0, 0, c.size, c.wrap, pill);
        auto* rt = t->rectTransform();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->SetOffsetMin({c.left, 0});
        // Offsets of the upper corner count from the parent's, so an inset from the right is
        // negative. Insets of 54 and 12 on a pill 176 wide leave a box 110 wide.
        rt->SetOffsetMax({-c.right, 0});
        // Lays the canvas out with the stretched anchors before the frame and the fit are read.
        engine::Canvas::ForceUpdateCanvases();
        ASSERT_TRUE(t->FrameOf());
        const engine::Text::Fit& fit = t->Fitted();
        EXPECT_FALSE(fit.ellipsized);
        // the block's corners, less the blank part of the line box, lie well inside the pill
        float cx = (c.left - c.right) * 0.5f;
        // Uneven insets move the block off the pill's centre: 54 and 12 give cx = 21. A quarter of
        // the font size comes off the half height above and below.
        float hx = fit.width * 0.5f, hy = fit.height * 0.5f - 0.25f * fit.size;
        // All four corners are tried, since an off-centre block may come near the outline on one
        // side only. With radius 42 each must lie at least 10.5 inside.
        for (float sx : {-1.f, 1.f})
            for (float sy : {-1.f, 1.f})
                EXPECT_LE(DistanceInside(cx + sx * hx, sy * std::max(0.f, hy), c.pillW, c.pillH,
                                         c.radius),
                          -0.25f * c.radius)
                    << "corner " << sx << "," << sy << " of " << fit.width << " x " << fit.height
                    << " at " << fit.size;
    }
}

// The counterpart of the pill test: text, box and designed size are the same, and only the shape
// behind the label differs, so a smaller size must come from the rounded ends.
TEST_F(TextFitTest, TheSameLabelOnARectangleUsesTheWholeBox) {
    auto* plain = engine::SceneObject::Create("Plain", canvas);
    plain->AddComponent<engine::RectTransform>()->SetSizeDelta({168, 84});
    plain->AddComponent<engine::Image>();
    engine::Text* onRect = Label("Nouvelle partie", 168, 84, 30, false, plain);
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_FALSE(onRect->FrameOf());
    // Kept as a number for the comparison with the second label.
    int rectSize = onRect->Fitted().size;
    auto* pill = engine::SceneObject::Create("Pill", canvas);
    pill->AddComponent<engine::RectTransform>()->SetSizeDelta({168, 84});
    auto* image = pill->AddComponent<engine::Image>();
    image->shape = engine::Image::Shape::Rounded;
    image->radius = 42;
    engine::Text* onPill = Label("Nouvelle partie", 168, 84, 30, false, pill);
    // Needed a second time because the pill was added after the first layout pass.
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_LT(onPill->Fitted().size, rectSize) << onPill->Fitted().width;
}

}  // namespace
