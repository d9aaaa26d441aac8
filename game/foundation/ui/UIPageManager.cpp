#include "game/foundation/ui/UIPageManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/BackKey.h"
#include "engine/input/Input.h"
#include "game/foundation/ui/UIPage.h"

namespace Tessaro {

void UIPageManager::Update() {
    // Whatever is drawn over every page hears the key first; the pages only when nothing is.
    if (engine::Input::BackPressed() && !engine::BackKey::DispatchToOverlay())
        UIPage::CloseTopPage();
}

void UIPageManager::OnEnable() {
    m_events.AddGlobal(EVENT_LANGUAGE_CONFIG_CHANGE, this, &UIPageManager::HandleLanguageChange);
    if (s_languageSync)
        s_languageSync();
}

void UIPageManager::OnDisable() {
    m_events.Clear();
}

void UIPageManager::HandleLanguageChange(int, const EventArgs*) {
    if (s_languageSync)
        s_languageSync();
}

void UIPageManager::RegisterComponent() {
    engine::ComponentRegistry::Register<UIPageManager>("UIPageManager");
}

}  // namespace Tessaro
