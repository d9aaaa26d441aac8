#pragma once
// The language picker ("UI/LanguageDialog"): one button per enabled language, two columns at
// x -110 and 110, rows 100 apart going down. Choosing one switches the interface language and
// announces the change, so every localized label and open settings dialog refreshes.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/ui/UIDialog.h"
#include "proto/Localization.pb.h"

namespace Tessaro {

class LanguageButton;

class LanguageDialog : public UIDialog {
public:
    // The template of one button ("UI/LanguageButton").
    std::string m_btnPrefab = "UI/LanguageButton";
    engine::Ref<engine::SceneObject> m_btnContainer;
    // The buttons made, and the languages they stand for, in button order.
    std::vector<engine::Ref<LanguageButton>> m_btns;
    std::vector<std::shared_ptr<const LocalizationItem>> m_langList;

    void CreateButtons();
    void DestroyButtons();
    // Ignores an index outside the list.
    void On_ClickButton(int index);

    // Where the n-th button stands in the container.
    static float ButtonX(int n) { return 220.f * static_cast<float>(n % 2) - 110.f; }
    static float ButtonY(int n) { return -100.f * static_cast<float>(n / 2); }

    void Start() override;
    void OnDestroy() override;
    static void RegisterComponent();
};

}  // namespace Tessaro
