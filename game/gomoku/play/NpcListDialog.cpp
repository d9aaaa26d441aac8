/*
 * Creates one row for each entry of the opponent table and keeps the rows in step with the stored
 * statuses. Start makes the rows and paints them; each later OnEnable rereads the statuses, so an
 * opponent unlocked while the list was hidden loses its lock. A row's click comes back through
 * OpenDetail, which reuses one detail dialog for all opponents.
 */
#include "game/gomoku/play/NpcListDialog.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "game/content/NumericManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/gomoku/play/NpcDetailDialog.h"
#include "game/gomoku/play/NpcListItem.h"

namespace Tessaro {

namespace {

// Returns a copy. Without a data manager or a stored record the opponent gets a fresh NpcStatus
// built from its id, so callers need no null check.
NpcStatus StoredStatus(int id) {
    if (DataManager* data = DataManager::Instance())
        if (const NpcStatus* s = data->GetAllNpcStatus().Get(id))
            return *s;
    return NpcStatus(id);
}

}  // namespace

void NpcListDialog::Start() {
    MakeItems();
    RefreshItems();
}

void NpcListDialog::OnEnable() {
    UIDialog::OnEnable();
    // Before Start has run there are no rows to refresh, and Start refreshes them itself.
    if (m_made)
        RefreshItems();
}

void NpcListDialog::MakeItems() {
    if (m_made)
        return;
    // Set before the loop, so a template that fails is logged once and not tried again.
    m_made = true;
    engine::SceneObject* parent = m_list ? m_list.get() : gameObject();
    for (const auto& [id, npc] : NumericManager::Instance()->GetNpcConfig()) {
        engine::SceneObject* obj = engine::Templates::Instantiate(m_itemPrefab, parent);
        NpcListItem* item = obj ? obj->GetComponent<NpcListItem>() : nullptr;
        if (!item) {
            if (obj)
                engine::Object::Destroy(obj);
            engine::Log::Error(
                fmt::format("NpcListDialog: the row template {} gives no NpcListItem", m_itemPrefab));
            return;
        }
        obj->SetName(fmt::format("Npc {}", id));
        item->Init(this, npc, StoredStatus(id), id);
        m_items.push_back(item);
    }
}

void NpcListDialog::RefreshItems() {
    for (auto& item : m_items)
        if (item) {
            item->m_status = StoredStatus(item->m_id);
            item->Refresh();
        }
}

NpcDetailDialog* NpcListDialog::OpenDetail(int id) {
    if (!m_detailDialog)
        m_detailDialog = CreateFromPrefab<NpcDetailDialog>("UI/NpcDetailDialog", false);
    if (!m_detailDialog)
        return nullptr;
    // The dialog may still hold the opponent of an earlier click, so the new id goes in before it
    // is shown.
    m_detailDialog->SetNpcId(id);
    // Above the page, not above the list: closing the list closes it anyway.
    m_detailDialog->Popup(m_parentPage ? m_parentPage.get() : this);
    m_detailDialog->Display();
    return m_detailDialog.get();
}

void NpcListDialog::Close() {
    if (m_detailDialog && m_detailDialog->gameObject()->activeSelf())
        m_detailDialog->Close();
    UIDialog::Close();
}

void NpcListDialog::OnDestroy() {
    for (auto& item : m_items)
        if (item)
            engine::Object::Destroy(item->gameObject());
    m_items.clear();
    if (m_detailDialog)
        engine::Object::Destroy(m_detailDialog->gameObject());
}

void NpcListDialog::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<NpcListDialog>("NpcListDialog");
    RegisterDialogFields(reg);
    reg.Field("m_list", &NpcListDialog::m_list).Field("m_itemPrefab", &NpcListDialog::m_itemPrefab);
}

}  // namespace Tessaro
