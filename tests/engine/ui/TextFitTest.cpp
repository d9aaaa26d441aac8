// The fitting rule of text labels: smaller to fit, then wrapped (single-line labels), then cut.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "tests/support/EngineTest.h"

namespace {

// Sets up an 800 by 600 screen with one canvas, under which the tests place their labels.
class TextFitTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::UIModule::Install();
        engine::Screen::SetSize(800, 600);
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // Makes a label with a box of w by h and the designed font size. Fitting is left to the later
    // call of Fitted, so a test can still change the text or the minimum first.
    engine::Text* Label(const std::string& text, float w, float h, int size, bool wrap) {
        auto* obj = engine::SceneObject::Create("Label", canvas);
        obj->AddComponent<engine::RectTransform>()->SetSizeDelta({w, h});
        auto* t = obj->AddComponent<engine::Text>();
        t->SetText(text);
        t->SetFontSize(size);
        t->wrap = wrap;
        return t;
    }
    engine::SceneObject* canvas = nullptr;
};

// One label and the step of the fitting rule at which it should come to rest. The wrap flag is the
// label's own setting; the Wrapped outcome means that the fit broke a single-line label into
// lines.
struct FitCase {
    const char* what;
    const char* text;
    float w, h;
    int size;
    bool wrap;
    enum { Kept, Smaller, Wrapped, Cut } outcome;
};

TEST_F(TextFitTest, ALabelIsSetSmallerThenWrappedThenCutAndNeverLeavesItsBox) {
    const FitCase cases[] = {
        {"fits as designed", "OK", 200, 60, 30, false, FitCase::Kept},
        {"single line a little too wide", "Nouvelle partie", 180, 50, 30, false,
         FitCase::Smaller},
        {"single line far too wide, box holds two lines", "Benachrichtigungseinstellungen Extra",
         200, 90, 30, false, FitCase::Wrapped},
        {"single line far too wide, one-line box", "Benachrichtigungseinstellungen Extra", 150,
         40, 30, false, FitCase::Cut},
        {"wrapped paragraph too tall", "one two three four five six seven eight nine ten", 300,
         100, 30, true, FitCase::Smaller},
        {"wrapped paragraph that cannot fit", "one two three four five six seven eight nine ten",
         120, 40, 30, true, FitCase::Cut},
        {"Japanese label", "マインスイーパー", 200, 50, 32, false, FitCase::Smaller},
    };
    for (const FitCase& c : cases) {
        engine::Text* t = Label(c.text, c.w, c.h, c.size, c.wrap);
        const engine::Text::Fit& fit = t->Fitted();
        SCOPED_TRACE(c.what);
        // Holds for every outcome, including a cut one: the fitted size of the text must stay
        // within the box.
        EXPECT_TRUE(engine::Text::Fits(fit.width, fit.height, c.w, c.h, fit.size))
            << fit.width << " x " << fit.height << " at " << fit.size;
        EXPECT_GE(fit.size, t->MinimumSize());
        EXPECT_EQ(t->fontSize(), c.size);  // the designed size stays
        // Each outcome also excludes the later steps. Smaller, for example, must neither wrap nor
        // cut, and its text must be complete.
        switch (c.outcome) {
            case FitCase::Kept:
                EXPECT_EQ(fit.size, c.size);
                EXPECT_FALSE(fit.wrapped || fit.ellipsized);
                break;
            case FitCase::Smaller:
                EXPECT_LT(fit.size, c.size);
                EXPECT_FALSE(fit.wrapped || fit.ellipsized);
                EXPECT_EQ(fit.text, c.text);
                break;
            case FitCase::Wrapped:
                EXPECT_TRUE(fit.wrapped);
                EXPECT_FALSE(fit.ellipsized);
                EXPECT_EQ(fit.text, c.text);
                break;
            case FitCase::Cut:
                EXPECT_TRUE(fit.ellipsized);
                EXPECT_TRUE(fit.text.ends_with("\u2026")) << fit.text;
                // The ellipsis takes three bytes in UTF-8, so a result shorter than the original
                // plus three shows that some of the text was really removed.
                EXPECT_LT(fit.text.size(), std::string(c.text).size() + 3);
                break;
        }
    }
}

TEST_F(TextFitTest, ALargerSizeIsTakenWhenItFitsAndTheFitFollowsTheText) {
    engine::Text* t = Label("Nouvelle partie", 180, 50, 30, false);
    int small = t->Fitted().size;
    ASSERT_LT(small, 30);
    // one point more would not fit: the fit is the largest size that does
    engine::TextLayout l = engine::TextLayout::Build("Nouvelle partie", {small + 1});
    EXPECT_FALSE(engine::Text::Fits(l.Width(), l.Height(), 180, 50, small + 1));
    t->SetText("Jeu");
    // The short word returns to the designed 30, so a new fit starts from the designed size and
    // not from the reduced one found before.
    EXPECT_EQ(t->Fitted().size, 30);
}

TEST_F(TextFitTest, ALongWrappedTextInATallBoxKeepsItsSizeAndAllItsWords) {
    std::string para;
    // Builds 40 sentences of 41 characters, 1640 in all, for a box 2000 high. Length alone must
    // not cause a smaller size or a cut.
    for (int i = 0; i < 40; ++i)
        para += "Tessaro keeps your games on this device. ";
    engine::Text* t = Label(para, 500, 2000, 24, true);
    const engine::Text::Fit& fit = t->Fitted();
    EXPECT_EQ(fit.size, 24);
    EXPECT_FALSE(fit.ellipsized);
    EXPECT_EQ(fit.text, para);
}

TEST_F(TextFitTest, TheMinimumIsSixtyPercentNotBelowTwelveOrTheGivenOne) {
    // Sixty percent of 30 is 18, which is above the floor of 12 and so is used as it is.
    EXPECT_EQ(Label("x", 10, 10, 30, false)->MinimumSize(), 18);
    // Sixty percent of 16 is 9.6, so the floor of 12 applies.
    EXPECT_EQ(Label("x", 10, 10, 16, false)->MinimumSize(), 12);
    // The designed size is already below the floor, and the minimum never exceeds it: 10 stays 10.
    EXPECT_EQ(Label("x", 10, 10, 10, false)->MinimumSize(), 10);
    engine::Text* t = Label("x", 10, 10, 30, false);
    // A minimum given on the label replaces the computed 18 when it is larger.
    t->minSize = 24;
    EXPECT_EQ(t->MinimumSize(), 24);
}

}  // namespace
