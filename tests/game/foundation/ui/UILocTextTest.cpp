/*
 * Tests labels whose text comes from a localisation key through UILocText and follows the language
 * chosen in LocManager. Field builds such a label under the scene's canvas, and the tests then
 * switch language, hide the label or shrink its box. The second half covers fitting: Text::Fitted
 * gives the size really drawn, while fontSize keeps the designed one. LocManager is shared, so one
 * ChooseLanguage call reaches the scene's labels and the font library too.
 */
#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "engine/ui/Text.h"
#include "game/content/LocManager.h"
#include "game/content/ui/UILocText.h"
#include "tests/support/ui/UITest.h"

namespace {

using namespace Tessaro;

class UILocTextTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(LoadScene("Main"));
    }
    // A text field of w × h units with font size `size`, keyed by `key`.
    engine::Text* Field(float w, float h, int size, int key) {
        auto* obj = engine::SceneObject::Create("Label");
        // Kept inactive until size, font and key are set, so UILocText first becomes active with
        // its final key and fills the text from it.
        obj->SetActive(false);
        obj->SetParent(engine::Find("Canvas"), false);
        auto* rt = obj->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({w, h});
        auto* text = obj->AddComponent<engine::Text>();
        text->SetFontSize(size);
        auto* loc = obj->AddComponent<UILocText>();
        loc->locID = key;
        obj->SetActive(true);
        return text;
    }
};

TEST_F(UILocTextTest, ShowsItsKeyAndChangesAtOnceWhenTheLanguageChanges) {
    engine::Text* ok = Field(300, 80, 30, KEY_OK);
    engine::Text* title =
        engine::Find("Canvas/SafeArea/Header/Title")->GetComponent<engine::Text>();
    EXPECT_EQ(ok->text(), "OK");
    LocManager::Instance()->ChooseLanguage(KEY_RU);
    // The Latin and Cyrillic words look alike but differ in their bytes, so a label left unchanged
    // would fail here.
    EXPECT_EQ(ok->text(), "ОК");  // Cyrillic, the same frame
    LocManager::Instance()->ChooseLanguage(KEY_CN);
    EXPECT_EQ(ok->text(), "确定");
    EXPECT_FALSE(title->text().empty());
}

TEST_F(UILocTextTest, TheTextEngineFollowsTheLanguageForTextsPagesSetThemselves) {
    LocManager::Instance()->ChooseLanguage(KEY_ZH_TW);
    // Fonts are chosen by language tag, which matters for characters that Chinese and Japanese
    // draw differently.
    EXPECT_EQ(engine::FontLibrary::Instance().Language(), "zh-Hant");
    LocManager::Instance()->ChooseLanguage(KEY_JP);
    EXPECT_EQ(engine::FontLibrary::Instance().Language(), "ja");
}

TEST_F(UILocTextTest, LocTypeIsUsedWhenNoLocIdIsGiven) {
    engine::Text* t = Field(300, 80, 30, 0);
    t->GetComponent<UILocText>()->locType = KEY_NO;
    // Assigning locType changes nothing on screen by itself; SetText has to be called to look the
    // key up again.
    t->GetComponent<UILocText>()->SetText();
    EXPECT_EQ(t->text(), "No");
}

TEST_F(UILocTextTest, HiddenTextStopsListeningAndCatchesUpWhenShownAgain) {
    engine::Text* t = Field(300, 80, 30, KEY_OK);
    t->gameObject()->SetActive(false);
    LocManager::Instance()->ChooseLanguage(KEY_CN);
    // While inactive it keeps the old text; becoming active looks the key up in the language
    // chosen meanwhile.
    EXPECT_EQ(t->text(), "OK");
    t->gameObject()->SetActive(true);
    EXPECT_EQ(t->text(), "确定");
}

TEST_F(UILocTextTest, ALongTextIsSetSmallerToFitAndAChangeStartsAgainFromItsDesignedSize) {
    // KEY_CELL_CLEARED is a sentence; give it a field too small for 40 points
    engine::Text* t = Field(260, 60, 40, 115);
    const engine::Text::Fit& fit = t->Fitted();
    EXPECT_LT(fit.size, 40);
    EXPECT_GE(fit.size, t->MinimumSize());
    engine::Rect box = t->rectTransform()->rect();
    EXPECT_TRUE(engine::Text::Fits(fit.width, fit.height, box.width, box.height, fit.size));
    // the designed size is kept: a shorter text in another language gets it back
    EXPECT_EQ(t->fontSize(), 40);
    EXPECT_EQ(t->GetComponent<UILocText>()->_fontSize, 40);
    t->GetComponent<UILocText>()->locID = KEY_OK;
    t->GetComponent<UILocText>()->SetText();
    // Fitting starts from 40 again, not from the reduced size; otherwise a label would shrink a
    // little more with each long text.
    EXPECT_EQ(t->Fitted().size, 40);
}

TEST_F(UILocTextTest, ATextThatCannotFitAtTheMinimumIsCutWithAnEllipsis) {
    // The same sentence in a 60 x 30 box, where shrinking alone is not enough.
    engine::Text* t = Field(60, 30, 30, 115);
    const engine::Text::Fit& fit = t->Fitted();
    EXPECT_EQ(fit.size, t->MinimumSize());
    EXPECT_TRUE(fit.ellipsized);
    EXPECT_TRUE(fit.text.ends_with("\u2026")) << fit.text;
}

TEST_F(UILocTextTest, AFieldWithoutATextLabelIsLeftAlone) {
    auto* obj = engine::SceneObject::Create("Bare", engine::Find("Canvas"));
    auto* loc = obj->AddComponent<UILocText>();
    loc->SetText();
    // With no Text to read a size from, the remembered size stays 0 and SetText simply does
    // nothing.
    EXPECT_EQ(loc->_fontSize, 0);
}

}  // namespace
