#include "game/foundation/ui/UIPageManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "game/foundation/ui/UIPage.h"

namespace Tessaro {

void UIPageManager::Update() {
    if (engine::Input::BackPressed()) UIPage::CloseTopPage();
}

void UIPageManager::RegisterComponent() { engine::ComponentRegistry::Register<UIPageManager>("UIPageManager"); }

}  // namespace Tessaro
