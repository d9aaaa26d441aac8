/*
 * Collects the visible buttons before placing them, so hidden ones leave no gap; nothing is
 * remembered, so call it again after showing or hiding a button.
 */
#include "game/economy/DialogButtons.h"

#include "engine/ui/RectTransform.h"

namespace Tessaro {

namespace {

float LocalY(engine::SceneObject* b) {
    if (auto* rt = b->GetComponent<engine::RectTransform>())
        return rt->anchoredPosition().y;
    return b->transform().localPosition.y;
}

void Place(engine::SceneObject* b, float x, float y) {
    if (auto* rt = b->GetComponent<engine::RectTransform>()) {
        rt->SetAnchoredPosition({x, y});
        b->transform().localPosition.z = 0;
    } else {
        b->transform().localPosition = {x, y, 0};
    }
}

}  // namespace

int DialogButtons::Arrange(const std::vector<engine::SceneObject*>& buttons) {
    std::vector<engine::SceneObject*> visible;
    for (engine::SceneObject* b : buttons)
        if (b && b->activeSelf())
            visible.push_back(b);
    if (visible.empty())
        return 0;
    const int k = static_cast<int>(visible.size());
    const float y = LocalY(visible.front());
    // Three buttons land at x -180, 0 and 180, two at -90 and 90.
    for (int i = 0; i < k; ++i)
        Place(visible[i], XOf(i, k), y);
    return k;
}

}  // namespace Tessaro
