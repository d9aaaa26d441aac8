/*
 * Fills one row of the opponent list from a table record and a stored player state, and passes
 * clicks back to the list. Init must come before Refresh, which draws from what Init stored and
 * does nothing while there is no record. On_Click sends the stored id to the list's OpenDetail.
 */
#include "game/gomoku/play/NpcListItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/content/LocManager.h"
#include "game/content/enLanguage.h"
#include "game/foundation/ui/SpriteManager.h"
#include "game/foundation/ui/UISound.h"
#include "game/gomoku/play/NpcListDialog.h"

namespace Tessaro {

// Stores the data without drawing it. The status is held by value, so a later change to the
// caller's object does not reach the row by itself.
void NpcListItem::Init(NpcListDialog* dialog, std::shared_ptr<const GomokuNpcItem> npc,
                       const NpcStatus& status, int id) {
    m_dialog = dialog;
    m_npc = std::move(npc);
    m_status = status;
    m_id = id;
}

engine::Color NpcListItem::GradeColor(int grade) const {
    const engine::Color colours[5] = {m_gradeColor0, m_gradeColor1, m_gradeColor2, m_gradeColor3,
                                      m_gradeColor4};
    // The second modulo keeps the index in 0..4 for negative grades too: grade 1 gives 0, grade 0
    // gives 4, and grade -7 gives -3, then 2.
    const int i = ((grade + 4) % 5 + 5) % 5;
    return colours[i];
}

void NpcListItem::Refresh() {
    if (!m_npc)
        return;
    if (!m_background)
        m_background = GetComponent<engine::Image>();
    if (m_portrait) {
        if (SpriteManager* sm = SpriteManager::Instance())
            m_portrait->sprite = sm->GetSprite("npc/" + m_npc->msprite2());
    }
    if (m_background)
        m_background->color = GradeColor(m_npc->mgrade());
    if (m_name)
        m_name->SetText(LocManager::T(m_npc->mlocname()));
    // An opponent with unlock price 0 shows no lock, even when its stored state is not unlocked.
    if (m_lock)
        m_lock->SetActive(!m_status.unlocked && m_npc->munlockprice() != 0);
    if (m_record)
        m_record->SetText(RecordText(m_status));
    // The stars of its grade and its price a game, as in its details.
    const int lit = m_npc->mgrade() % 6;
    // Stars below `lit` turn opaque white and the others faint black: grade 3 lights S0 to S2. A
    // missing star is skipped.
    for (int i = 0; i < 5; ++i)
        if (engine::SceneObject* s = gameObject()->FindChild("Stars/S" + std::to_string(i)))
            if (auto* star = s->GetComponent<engine::Image>())
                star->color = i < lit ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0.125f};
    if (engine::SceneObject* n = gameObject()->FindChild("Price/Number"))
        if (auto* t = n->GetComponent<engine::Text>())
            t->SetText(std::to_string(m_npc->mplayprice()));
}

std::string NpcListItem::RecordText(const NpcStatus& status) {
    auto with = [](enLanguage key, int n) {
        std::string text = LocManager::T(static_cast<int>(key));
        // Replaces the first "{0}", three characters long; a text without it stays as it is, with
        // no number.
        if (auto at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(n));
        return text;
    };
    return with(enLanguage::KEY_GOMOKU_WON, status.win) + " · " +
           with(enLanguage::KEY_GOMOKU_LOST, status.lose);
}

void NpcListItem::On_Click() {
    UISound::Click();
    if (m_dialog)
        m_dialog->OpenDetail(m_id);
}

void NpcListItem::RegisterComponent() {
    engine::ComponentRegistry::Register<NpcListItem>("NpcListItem")
        .Field("m_portrait", &NpcListItem::m_portrait)
        .Field("m_background", &NpcListItem::m_background)
        .Field("m_name", &NpcListItem::m_name)
        .Field("m_lock", &NpcListItem::m_lock)
        .Field("m_record", &NpcListItem::m_record)
        .Field("m_gradeColor0", &NpcListItem::m_gradeColor0)
        .Field("m_gradeColor1", &NpcListItem::m_gradeColor1)
        .Field("m_gradeColor2", &NpcListItem::m_gradeColor2)
        .Field("m_gradeColor3", &NpcListItem::m_gradeColor3)
        .Field("m_gradeColor4", &NpcListItem::m_gradeColor4)
        .Handler("On_Click", &NpcListItem::On_Click);
}

}  // namespace Tessaro
