/*
 * Steps through consecutive localisation ids. ShowNextTip runs each time the dialog is enabled and
 * on both click handlers; m_chatIndex already points at the following tip when it returns.
 */
#include "game/minesweeper/play/TipsDialog.h"

#include "engine/core/ComponentRegistry.h"
#include "game/content/LocManager.h"
#include "game/foundation/ui/UISound.h"

namespace Tessaro {

void TipsDialog::SetChatStr(int start, int end) {
    m_startStrId = start;
    m_endStrId = end;
    const int n = end - start + 1;
    if (m_chatIndex < 0)
        m_chatIndex = 0;
    // An index past the end falls back to the last tip: for ids 100 to 104, index 7 becomes 4.
    if (n > 0 && m_chatIndex >= n)
        m_chatIndex = end - start;
}

void TipsDialog::ShowNextTip() {
    const int n = m_endStrId - m_startStrId + 1;
    if (n <= 0)
        return;
    // The second modulo handles negatives: with five tips, 5 wraps to 0 and -1 to 4. The increment
    // below may therefore leave the index at n.
    m_chatIndex = ((m_chatIndex % n) + n) % n;
    m_shownId = m_startStrId + m_chatIndex;
    if (engine::Text* t = m_message.get())
        t->SetText(LocManager::T(m_shownId));
    else if (engine::Text* t = m_text.get())
        t->SetText(LocManager::T(m_shownId));
    ++m_chatIndex;
}

void TipsDialog::On_ClickNpc() {
    UISound::Click();
    ShowNextTip();
}

void TipsDialog::On_ClickTellMore() {
    UISound::Click();
    ShowNextTip();
}

void TipsDialog::OnEnable() {
    UIDialog::OnEnable();
    ShowNextTip();
}

void TipsDialog::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<TipsDialog>("TipsDialog");
    RegisterDialogFields(reg);
    reg.Field("m_startStrId", &TipsDialog::m_startStrId)
        .Field("m_endStrId", &TipsDialog::m_endStrId)
        .Field("m_chatIndex", &TipsDialog::m_chatIndex)
        .Field("m_message", &TipsDialog::m_message)
        .Handler("On_ClickNpc", &TipsDialog::On_ClickNpc)
        .Handler("On_ClickTellMore", &TipsDialog::On_ClickTellMore);
}

}  // namespace Tessaro
