/*
 * Checks which text the tips dialog shows next: SetChatStr() sets a range of text keys, and each
 * opening or click steps through it and wraps round at its end.
 */
#include "game/shell/TipsDialog.h"

#include "tests/scenes/shell/ShellTest.h"

namespace {

using namespace Tessaro;

class TipsDialogTest : public shell_testing::ShellTest {};

TEST_F(TipsDialogTest, AKeptSudokuTipsDialogCyclesThroughItsRange) {
    Start("Sudoku");
    auto* tips = UIPage::CreateFromPrefab<TipsDialog>("UI/TipsDialog", false);
    ASSERT_TRUE(tips);
    tips->SetChatStr(KEY_SUDOKU_TIPS_MIN, KEY_SUDOKU_TIPS_MAX);
    std::vector<std::string> shown;
    // The range has seven keys, 163 to 169, and the same dialog is opened eight times, so the last
    // opening must be back at 163.
    for (int i = 0; i < 8; ++i) {
        tips->Popup(nullptr);
        app.Advance(0.3f);
        shown.push_back(tips->m_text->text());
        tips->Close();
        app.Advance(0.6f);
    }
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(shown[static_cast<std::size_t>(i)], T(163 + i)) << i;
        EXPECT_FALSE(shown[static_cast<std::size_t>(i)].empty()) << i;
    }
    EXPECT_EQ(shown[7], T(163));
}

TEST_F(TipsDialogTest, TheCharacterAndTellMoreShowTheNextTipAndTheRangeIsKeptInBounds) {
    Start();
    auto* tips = UIPage::CreateFromPrefab<TipsDialog>("UI/TipsDialog", true);
    ASSERT_TRUE(tips);
    // Index 9 lies outside the three keys 151 to 153 and is pulled back to 2, the last one. The
    // dialog therefore opens with 153, and the first click wraps to 151.
    tips->m_chatIndex = 9;
    tips->SetChatStr(KEY_MAIN_TIPS_MIN, KEY_MAIN_TIPS_MAX);
    EXPECT_EQ(tips->m_chatIndex, 2);
    tips->Popup(nullptr);
    app.Frame();
    EXPECT_EQ(tips->m_text->text(), T(153));
    Click(tips, "Panel/Npc");
    EXPECT_EQ(tips->m_text->text(), T(151));
    Click(tips, "Panel/TellMore");
    EXPECT_EQ(tips->m_text->text(), T(152));
    tips->m_chatIndex = -4;
    tips->SetChatStr(10, 5);  // empty range: nothing changes
    const std::string before = tips->m_text->text();
    tips->ShowNext();
    EXPECT_EQ(tips->m_text->text(), before);
}

}  // namespace
