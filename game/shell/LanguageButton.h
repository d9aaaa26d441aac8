#pragma once
// One button of the language picker; made by LanguageDialog::CreateButtons.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tessaro {

class LanguageDialog;

class LanguageButton : public engine::Component {
public:
    engine::Ref<LanguageDialog> m_dialog;
    int m_index = 0;

    void On_ClickMe();
    static void RegisterComponent();
};

}  // namespace Tessaro
