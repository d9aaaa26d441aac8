/*
 * Exercises MessageBox from creation to closing, with real taps on its buttons in the Main scene.
 * A box comes either from MessageBox::Show, which is already open, or from CreateFromPrefab, which
 * is filled through SetCallback and then opened with Popup. A click runs the button's callbacks at
 * once and closes the box a moment later, so tests look at the calls first and advance the clock
 * before checking that it is hidden.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/foundation/ui/MessageBox.h"
#include "tests/support/ui/UITest.h"

namespace {

using namespace Tessaro;

class MessageBoxTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(LoadScene("Main"));
    }
    engine::SceneObject* Button(MessageBox* box, int i) {
        return box->gameObject()->FindChild("Panel/Buttons/Btn" + std::to_string(i));
    }
    // Taps the button's centre on screen, so the box must be open and laid out before this is
    // used.
    void Click(MessageBox* box, int i) { Tap(Centre(Button(box, i))); }
    std::vector<std::string> calls;
};

TEST_F(MessageBoxTest, ShowMakesAnOkBoxWithTitleTextAndACentredOkButton) {
    MessageBox* box = MessageBox::Show("Title", "Body text");
    ASSERT_TRUE(box);
    app.Frame();
    EXPECT_EQ(box->m_type, OK);
    EXPECT_EQ(box->m_title->text(), "Title");
    EXPECT_EQ(box->m_text->text(), "Body text");
    EXPECT_EQ(box->Buttons[0]->text(), "OK");
    EXPECT_TRUE(Button(box, 0)->activeSelf());
    EXPECT_FALSE(Button(box, 1)->activeSelf());
    // Checked twice: as an offset from the button's parent, then as the place on screen where a
    // tap would land.
    EXPECT_NEAR(Button(box, 0)->transform().localPosition.x, 0.f, 1e-4);
    EXPECT_NEAR(Centre(Button(box, 0)).x, 360.f, 0.5f);
    EXPECT_EQ(UIPage::PageStack().back(), box);
}

TEST_F(MessageBoxTest, OkBoxClosesATenthOfASecondAfterTheClickAndIsDestroyed) {
    engine::Ref<MessageBox> box = MessageBox::Show("T", "M");
    app.Frame();
    Click(box.get(), 0);
    EXPECT_TRUE(box->gameObject()->activeSelf());
    app.Advance(0.12f);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_TRUE(UIPage::PageStack().empty());
    // 0.72 s after the click: the tenth of a second before closing and the half second before
    // destruction have both passed.
    app.Advance(0.6f);
    EXPECT_FALSE(box);
}

TEST_F(MessageBoxTest, CallbacksOfAButtonRunInTheOrderGivenBeforeItCloses) {
    MessageBox* box = UIPage::CreateFromPrefab<MessageBox>("UI/HelloDialog", true);
    ASSERT_TRUE(box);
    box->SetCallback(0, "Yes", [&] { calls.push_back("yes 1"); });
    box->SetCallback(0, "Yes", [&] { calls.push_back("yes 2"); });
    box->SetCallback(1, "No", [&] { calls.push_back("no"); });
    // An index without a button must be ignored, neither failing nor changing the two real
    // buttons.
    box->SetCallback(7, "Nothing", [&] { calls.push_back("never"); });  // no such button
    box->Popup();
    // Lets the opening animation finish, so the buttons are at full size when tapped.
    app.Advance(0.3f);
    EXPECT_EQ(box->Buttons[0]->text(), "Yes");
    EXPECT_EQ(box->Buttons[1]->text(), "No");
    EXPECT_TRUE(Button(box, 1)->activeSelf());  // OK_CANCEL shows both
    Click(box, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"yes 1", "yes 2"}));
    app.Advance(0.12f);
    EXPECT_FALSE(box->gameObject()->activeSelf());
}

TEST_F(MessageBoxTest, ButtonWithoutCallbacksStillCloses) {
    MessageBox* box = UIPage::CreateFromPrefab<MessageBox>("UI/HelloDialog", false);
    box->SetCallback(0, "Yes", [&] { calls.push_back("yes"); });
    box->Popup();
    app.Advance(0.3f);
    Click(box, 1);
    app.Advance(0.12f);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_TRUE(calls.empty());
}

// The box is reused, not destroyed, so callbacks left over from the first round would give "first"
// twice.
TEST_F(MessageBoxTest, KeptBoxRunsOnlyTheCallbacksGivenSinceItWasLastClosed) {
    MessageBox* box = UIPage::CreateFromPrefab<MessageBox>("UI/HelloDialog", false);
    box->SetCallback(0, "Yes", [&] { calls.push_back("first"); });
    box->Popup();
    app.Advance(0.3f);
    Click(box, 0);
    app.Advance(0.2f);
    ASSERT_FALSE(box->gameObject()->activeSelf());

    box->SetCallback(0, "Yes", [&] { calls.push_back("second"); });
    box->Popup();
    app.Advance(0.3f);
    Click(box, 0);
    app.Advance(0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MessageBoxTest, ACallbackThatClosesOrRefillsTheBoxDoesNotBreakTheClick) {
    MessageBox* box = UIPage::CreateFromPrefab<MessageBox>("UI/HelloDialog", false);
    box->SetCallback(0, "Yes", [&] {
        calls.push_back("a");
        // Replaces the callbacks while they are being run: "b" must still be called, and the new
        // one must wait for a later click.
        box->SetCallback(0, "Yes", [&] { calls.push_back("added during the click"); });
        box->Close();
    });
    box->SetCallback(0, "Yes", [&] { calls.push_back("b"); });
    box->Popup();
    app.Advance(0.3f);
    Click(box, 0);
    // Also passes the moment of the click's own delayed close, which now meets a box that is
    // already closed.
    app.Advance(0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
