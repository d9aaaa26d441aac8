/*
 * Cycles through a run of consecutive localization ids, one text per showing or tap. An opener
 * gives the range with SetChatStr before the dialog is enabled, because OnEnable already shows a
 * tip and advances the position.
 */
#include "game/shell/TipsDialog.h"

#include "game/content/LocManager.h"
#include "game/foundation/ui/UISound.h"

namespace Tessaro {

void TipsDialog::SetChatStr(int start, int end) {
    m_startStrId = start;
    m_endStrId = end;
    const int n = end - start + 1;
    if (m_chatIndex < 0) m_chatIndex = 0;
    // A position beyond a shorter new range is pulled back to its last tip: position 7 with ids
    // 100 to 104 becomes 4.
    if (m_chatIndex >= n) m_chatIndex = end - start;
}

void TipsDialog::ShowNext() {
    const int n = m_endStrId - m_startStrId + 1;
    if (n <= 0) return;
    // The double modulo also brings negative positions into the range: with n = 5, -1 gives 4, and
    // 5 gives 0, so the tips start over after the last.
    m_chatIndex = ((m_chatIndex % n) + n) % n;
    if (m_text) m_text->SetText(LocManager::T(m_startStrId + m_chatIndex));
    ++m_chatIndex;
}

void TipsDialog::On_ClickNpc() {
    UISound::Click();
    ShowNext();
}

void TipsDialog::On_ClickTellMore() {
    UISound::Click();
    ShowNext();
}

void TipsDialog::OnEnable() {
    UIDialog::OnEnable();
    ShowNext();
}

void TipsDialog::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<TipsDialog>("TipsDialog");
    RegisterDialogFields(reg);
    reg.Field("m_startStrId", &TipsDialog::m_startStrId)
        .Field("m_endStrId", &TipsDialog::m_endStrId)
        .Field("m_chatIndex", &TipsDialog::m_chatIndex)
        .Handler("On_ClickNpc", &TipsDialog::On_ClickNpc)
        .Handler("On_ClickTellMore", &TipsDialog::On_ClickTellMore);
}

}  // namespace Tessaro
