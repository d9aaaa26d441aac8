#pragma once
// The list of computer opponents, one row (NpcListItem) per row of the opponent table in
// table order. A row opens the opponent's detail dialog above the page; closing the list
// closes the detail too.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/ui/UIDialog.h"

namespace Tessaro {

class NpcListItem;
class NpcDetailDialog;

class NpcListDialog : public UIDialog {
public:
    engine::Ref<engine::SceneObject> m_list;      // container of the rows
    std::string m_itemPrefab = "UI/NpcListItem";  // template of one row
    engine::Ref<NpcDetailDialog> m_detailDialog;  // made on first use, kept

    const std::vector<engine::Ref<NpcListItem>>& Items() const { return m_items; }
    // Opens the detail dialog of opponent `id` above the page.
    NpcDetailDialog* OpenDetail(int id);
    void RefreshItems();
    void Close() override;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void RegisterComponent();

private:
    void MakeItems();
    std::vector<engine::Ref<NpcListItem>> m_items;
    bool m_made = false;
};

}  // namespace Tessaro
