#pragma once
// A guide character that tells tips from a range of localised texts, one after another. The
// game pages make it once and keep it, so it goes on where it stopped.

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/ui/UIDialog.h"

namespace Tessaro {

class TipsDialog : public UIDialog {
public:
    static constexpr const char* kTemplate = "UI/TipsDialog";

    int m_startStrId = 0;  // first and last localisation id of the tips
    int m_endStrId = -1;
    int m_chatIndex = 0;  // the next tip's position in the range
    engine::Ref<engine::Text> m_message;

    // Stores the range and brings m_chatIndex inside it.
    void SetChatStr(int start, int end);
    // Shows the next tip (the range cycles).
    void ShowNextTip();
    void On_ClickNpc();
    void On_ClickTellMore();
    // The id of the tip shown last, or -1.
    int shownId() const { return m_shownId; }

    void OnEnable() override;
    static void RegisterComponent();

private:
    int m_shownId = -1;
};

}  // namespace Tessaro
