/*
 * Passes a click on one language button to its dialog, together with the button's index in the
 * dialog's list.
 */
#include "game/shell/LanguageButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/shell/LanguageDialog.h"

namespace Tessaro {

void LanguageButton::On_ClickMe() {
    if (LanguageDialog* dialog = m_dialog.get()) dialog->On_ClickButton(m_index);
}

void LanguageButton::RegisterComponent() {
    // m_dialog is not registered, as LanguageDialog sets it when it makes the button.
    engine::ComponentRegistry::Register<LanguageButton>("LanguageButton")
        .Field("m_index", &LanguageButton::m_index)
        .Handler("On_ClickMe", &LanguageButton::On_ClickMe);
}

}  // namespace Tessaro
