/*
 * Checks the orientation each frame and, when it differs from the last one seen, sets the
 * element's horizontal anchors to the safe area's share of the screen width.
 */
#include "game/foundation/ui/UGUIAdapt.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Tessaro {

void UGUIAdapt::Update() {
    engine::ScreenOrientation now = engine::Screen::orientation();
    if (now == _curScreen)
        return;
    _curScreen = now;
    Adapt();
}

void UGUIAdapt::Adapt() {
    engine::RectTransform* rt = GetComponent<engine::RectTransform>();
    float w = static_cast<float>(engine::Screen::width());
    if (!rt || w <= 0)
        return;
    engine::Rect safe = engine::Screen::safeArea();
    _adaptValLeft = safe.x / w;
    // With a 1000 wide screen and a safe area from 50 to 950, left is 0.05 and right is 1 -
    // 50/1000 = 0.95.
    _adaptValRight = 1.f - (w - safe.x - safe.width) / w;
    rt->anchorMin = {_adaptValLeft, rt->anchorMin.y};
    rt->anchorMax = {_adaptValRight, rt->anchorMax.y};
    // Zero offset and size put the left and right edges exactly on the new anchors.
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({0, 0});
}

void UGUIAdapt::RegisterComponent() {
    engine::ComponentRegistry::Register<UGUIAdapt>("UGUIAdapt");
}

}  // namespace Tessaro
