/*
 * Drives FloatText::Show in the loaded Main scene and checks where the text lands, how long it
 * lives and how wide its holder grows. Show puts its object under Canvas/UIPages, so each test
 * depends on that container, and the last one removes it to see the refusal. Time passes only
 * through app.Frame and app.Advance, which makes the timeouts exact.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/foundation/ui/FloatText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/UITest.h"

namespace {

using namespace Tessaro;

class FloatTextTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(LoadScene("Main"));
    }
};

TEST_F(FloatTextTest, ShowsTheMessageInItsColourAtItsHeightInsideThePages) {
    FloatText* ft = FloatText::Show("Saved", engine::Color{0, 1, 0, 1}, 3.f, 200.f);
    ASSERT_TRUE(ft);
    app.Frame();
    EXPECT_EQ(ft->gameObject()->parent(), engine::Find("Canvas/UIPages"));
    EXPECT_TRUE(ft->gameObject()->activeInHierarchy());
    EXPECT_EQ(ft->m_text->text(), "Saved");
    EXPECT_EQ(ft->m_text->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(ft->transform().localPosition.y, 200.f);
    EXPECT_FLOAT_EQ(ft->transform().localPosition.x, 0.f);
}

TEST_F(FloatTextTest, TwoFloatingTextsEachLiveUntilTheirOwnTimeout) {
    // An engine::Ref tests false once its object is destroyed, so the timeouts can be checked
    // without touching a dead pointer.
    engine::Ref<FloatText> first = FloatText::Show("one", engine::Color{1, 1, 1, 1}, 3.f, 0.f);
    app.Advance(1.f);
    engine::Ref<FloatText> second = FloatText::Show("two", engine::Color{1, 1, 1, 1}, 3.f, 100.f);
    // The first text is now 2.9 s old and the second 1.9 s, both short of their 3 s.
    app.Advance(1.9f);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    app.Advance(0.2f);  // 3.1 s after the first
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    app.Advance(1.f);
    EXPECT_FALSE(second);
}

TEST_F(FloatTextTest, HolderFitsTheTextAfterItIsSet) {
    FloatText* ft =
        FloatText::Show("A somewhat longer message", engine::Color{1, 1, 1, 1}, 3.f, 0.f);
    app.Advance(0.1f);
    auto* holder = ft->m_obj->GetComponent<engine::RectTransform>();
    float textWidth = ft->m_text->preferredWidth();
    // The padding and a little slack, so the text drawn at the screen's size does not wrap.
    EXPECT_GE(holder->rect().width, textWidth + 64.f);
    // The upper bound allows 2 percent and 3 units beyond the 64 of padding, so the holder must
    // follow the text and not keep some wide default.
    EXPECT_LE(holder->rect().width, textWidth * 1.02f + 64.f + 3.f);
}

TEST_F(FloatTextTest, WithoutThePagesContainerNothingIsMade) {
    engine::DestroyImmediate(engine::Find("Canvas/UIPages"));
    testing_support::LogCapture log;
    EXPECT_EQ(FloatText::Show("x", engine::Color{1, 1, 1, 1}, 1.f, 0.f), nullptr);
    EXPECT_TRUE(log.Contains("Canvas/UIPages"));
}

}  // namespace
