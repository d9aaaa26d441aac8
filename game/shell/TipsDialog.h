#pragma once
// A guide character with tips ("UI/TipsDialog"): the localized texts of one id range, shown one
// after another each time the dialog is shown and on each tap of the character or of the
// tell-more button. A kept dialog goes on where it stopped.

#include "game/foundation/ui/UIDialog.h"

namespace Tessaro {

class TipsDialog : public UIDialog {
public:
    // The first and last localization id of the tips; an empty range (end < start) shows
    // nothing, which is what a dialog that no opener has set up yet has.
    int m_startStrId = 0;
    int m_endStrId = -1;
    // The next tip's position in the range.
    int m_chatIndex = 0;

    void SetChatStr(int start, int end);
    void On_ClickNpc();
    void On_ClickTellMore();
    // Shows the tip at m_chatIndex (wrapped into the range) and moves on by one.
    void ShowNext();

    void OnEnable() override;
    static void RegisterComponent();
};

}  // namespace Tessaro
