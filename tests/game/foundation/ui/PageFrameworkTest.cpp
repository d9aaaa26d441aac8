/*
 * Tests the page life cycle that dialogs share: copy a template into Canvas/UIPages, show it,
 * track it on the static page stack, close it and perhaps destroy it. Pages enter the stack when
 * shown and leave it when closed, and the back key acts on the last entry. Hiding happens at the
 * close itself, while destruction of an auto-destroy page follows later, so tests hold engine::Ref
 * where a page may vanish. LogCapture is set up before the calls that are expected to fail, to
 * catch their messages.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/foundation/ui/UIPage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/UITest.h"

namespace {

using namespace Tessaro;
using testing_support::LogCapture;

class PageFrameworkTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(LoadScene("Main"));
        pages = engine::Find("Canvas/UIPages");
        ASSERT_TRUE(pages);
    }
    // Makes a hidden dialog that the test must show itself; by default it outlives closing, so
    // plain pointers to it stay valid.
    UIDialog* Dialog(bool autoDestroy = false) {
        return UIPage::CreateFromPrefab<UIDialog>("UI/HelloDialog", autoDestroy);
    }
    engine::SceneObject* pages = nullptr;
};

TEST_F(PageFrameworkTest, CreateFromPrefabWithAMissingTemplateGivesNoneAndChangesNothing) {
    LogCapture log;
    int before = pages->childCount();
    EXPECT_EQ(UIPage::CreateFromPrefab("UI/NoSuchDialog", true), nullptr);
    EXPECT_EQ(pages->childCount(), before);
    EXPECT_TRUE(log.Contains("UI/NoSuchDialog"));
    EXPECT_TRUE(UIPage::PageStack().empty());
}

TEST_F(PageFrameworkTest, CreateFromPrefabWithoutTheContainerGivesNone) {
    // Removes the container at once and not at the end of a frame, so the next call already finds
    // it gone.
    engine::DestroyImmediate(pages);
    LogCapture log;
    EXPECT_EQ(UIPage::CreateFromPrefab("UI/MessageBox", true), nullptr);
    EXPECT_TRUE(log.Contains("Canvas/UIPages"));
}

TEST_F(PageFrameworkTest, ATemplateWithoutAPageIsRefusedAndRemoved) {
    LogCapture log;
    int before = pages->childCount();
    EXPECT_EQ(UIPage::CreateFromPrefab("UI/FloatText", true), nullptr);
    // The copy is made before the page component is looked for, so a frame passes for its removal
    // before the children are counted.
    app.Frame();
    EXPECT_EQ(pages->childCount(), before);
    EXPECT_TRUE(log.Contains("no page component"));
}

TEST_F(PageFrameworkTest, CopyIsHiddenStretchedOverTheContainerUntilShown) {
    UIDialog* d = Dialog();
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->gameObject()->activeSelf());
    EXPECT_EQ(d->gameObject()->parent(), pages);
    auto* rt = d->GetComponent<engine::RectTransform>();
    // Anchors at opposite corners with zero offsets make the copy exactly as large as its
    // container, whatever the screen size.
    EXPECT_EQ(rt->anchorMin, (engine::Vector2{0, 0}));
    EXPECT_EQ(rt->anchorMax, (engine::Vector2{1, 1}));
    EXPECT_EQ(rt->offsetMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rt->offsetMax(), (engine::Vector2{0, 0}));
    EXPECT_TRUE(UIPage::PageStack().empty());
    d->Show();
    EXPECT_TRUE(d->gameObject()->activeSelf());
}

TEST_F(PageFrameworkTest, StackListsVisiblePagesInTheOrderTheyAppeared) {
    UIDialog* a = Dialog();
    UIDialog* b = Dialog();
    a->Show();
    // The argument is remembered as the parent page; it does not hide or remove a, which stays
    // below b on the stack.
    b->Show(a);
    EXPECT_EQ(UIPage::PageStack(), (std::vector<UIPage*>{a, b}));
    EXPECT_EQ(b->m_parentPage.get(), a);
    a->Show();  // already there: not pushed twice
    EXPECT_EQ(UIPage::PageStack(), (std::vector<UIPage*>{a, b}));
    b->Close();
    EXPECT_EQ(UIPage::PageStack(), (std::vector<UIPage*>{a}));
    EXPECT_FALSE(b->gameObject()->activeSelf());
    b->Close();  // not on the stack: only hidden
    EXPECT_EQ(UIPage::PageStack(), (std::vector<UIPage*>{a}));
    UIPage::ResetPageStack();
    EXPECT_TRUE(UIPage::PageStack().empty());
    UIPage::CloseTopPage();  // empty stack: nothing happens
    // Still visible: ResetPageStack forgets the pages without closing them, and CloseTopPage had
    // nothing left to close.
    EXPECT_TRUE(a->gameObject()->activeSelf());
}

TEST_F(PageFrameworkTest, ClosingAPageNeverDestroysThePagesBelow) {
    engine::Ref<UIDialog> a = Dialog(false);
    engine::Ref<UIDialog> b = Dialog(true);
    a->Show();
    b->Show(a.get());
    // b remembers a as its parent, yet its closing and its later destruction must leave a both
    // alive and on the stack.
    b->Close();
    app.Advance(1.f);
    EXPECT_FALSE(b);
    EXPECT_TRUE(a);
    EXPECT_EQ(UIPage::PageStack(), (std::vector<UIPage*>{a.get()}));
}

TEST_F(PageFrameworkTest, AutoDestroyedPageGoesHalfASecondAfterClosingAndAKeptOneStays) {
    engine::Ref<UIDialog> gone = Dialog(true);
    engine::Ref<UIDialog> kept = Dialog(false);
    gone->Show();
    kept->Show();
    gone->Close();
    kept->Close();
    app.Advance(0.45f);
    // 0.45 s after closing the page is hidden but still exists; the next 0.1 s carries it past the
    // half second.
    EXPECT_TRUE(gone);
    app.Advance(0.1f);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(kept);
    // A kept page can be shown again after closing and returns to the top of the stack.
    kept->Show();
    EXPECT_EQ(UIPage::PageStack().back(), kept.get());
}

TEST_F(PageFrameworkTest, BackKeyClosesTheTopPageOncePerPress) {
    UIDialog* a = Dialog();
    UIDialog* b = Dialog();
    a->Show();
    b->Show(a);
    Back();
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // Many frames pass here; a key state that was not used up by the first press would close a as
    // well.
    app.Advance(0.5f);  // no press: nothing more closes
    EXPECT_TRUE(a->gameObject()->activeSelf());
    Back();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(UIPage::PageStack().empty());
    Back();  // empty stack
    EXPECT_TRUE(UIPage::PageStack().empty());
}

TEST_F(PageFrameworkTest, PopupGrowsThePanelAndDismissClosesAfterShrinking) {
    UIDialog* d = Dialog();
    d->Popup();
    engine::SceneObject* panel = d->m_dialog.get();
    ASSERT_TRUE(panel);
    // Popup sets the small starting scale at once, before a frame has run.
    EXPECT_FLOAT_EQ(panel->transform().localScale.x, 0.2f);
    app.Advance(0.25f);
    EXPECT_NEAR(panel->transform().localScale.x, 1.f, 1e-4);
    d->Dismiss();
    // 0.15 s into the shrinking the page must still be active, or the animation would be cut off;
    // 0.25 s in, it is hidden.
    app.Advance(0.15f);
    EXPECT_TRUE(d->gameObject()->activeSelf());
    app.Advance(0.1f);
    EXPECT_FALSE(d->gameObject()->activeSelf());
    // The panel stays at the small scale after closing, so it is Popup that brings it back to full
    // size.
    EXPECT_NEAR(panel->transform().localScale.x, 0.2f, 1e-4);
}

TEST_F(PageFrameworkTest, CloseButtonClosesTheDialogATenthOfASecondLater) {
    UIDialog* d = Dialog();
    d->Popup();
    app.Advance(0.3f);
    Tap(Centre(d->gameObject()->FindChild("Panel/Close")));
    // The delay leaves the dialog visible right after the tap; it is gone at 0.12 s.
    EXPECT_TRUE(d->gameObject()->activeSelf());
    app.Advance(0.12f);
    EXPECT_FALSE(d->gameObject()->activeSelf());
}

TEST_F(PageFrameworkTest, ScreenRectangleOfAnElementRunsFromItsBottomLeftToItsTopRight) {
    engine::Screen::SetSize(640, 1136);  // canvas units are pixels
    app.Frame();
    auto* panel =
        engine::Find("Canvas/SafeArea/Placeholder")->GetComponent<engine::RectTransform>();
    engine::Rect r = UIPage::RectTransformToScreenSpace(panel, nullptr, true);
    EXPECT_FLOAT_EQ(r.width, 400);
    EXPECT_FLOAT_EQ(r.height, 400);
    // The 400 x 400 element is centred: (640 - 400) / 2 = 120 and (1136 - 400) / 2 = 368, measured
    // from the bottom left.
    EXPECT_FLOAT_EQ(r.x, 120);
    EXPECT_FLOAT_EQ(r.y, 368);
}

}  // namespace
