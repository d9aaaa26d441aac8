#pragma once
// One row of the opponent list: portrait, name, stars and a lock while the opponent is
// locked; its background takes one of five grade colours. A click opens the opponent's
// detail dialog through the list.

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/data/NpcStatus.h"
#include "proto/GomokuNpc.pb.h"

namespace Tessaro {

class NpcListDialog;

class NpcListItem : public engine::Component {
public:
    engine::Ref<engine::Image> m_portrait;
    engine::Ref<engine::Image> m_background;  // the row's own picture unless set
    engine::Ref<engine::Text> m_name;
    engine::Ref<engine::Text> m_record;  // the player's wins and losses against it
    engine::Ref<engine::SceneObject> m_lock;  // shown while locked
    engine::Color m_gradeColor0, m_gradeColor1, m_gradeColor2, m_gradeColor3, m_gradeColor4;

    engine::Ref<NpcListDialog> m_dialog;
    std::shared_ptr<const GomokuNpcItem> m_npc;
    NpcStatus m_status;
    int m_id = 0;

    void Init(NpcListDialog* dialog, std::shared_ptr<const GomokuNpcItem> npc,
              const NpcStatus& status, int id);
    // Portrait, colour by grade, name and lock from the record and the stored state.
    void Refresh();
    // The background colour for a grade: colour number (grade + 4) mod 5.
    engine::Color GradeColor(int grade) const;
    void On_Click();
    // "Won n · Lost m" in the player's language.
    static std::string RecordText(const NpcStatus& status);

    static void RegisterComponent();
};

}  // namespace Tessaro
