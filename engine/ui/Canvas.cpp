/*
 * Turns the screen size into a scale and a root rectangle, then walks the tree parents first, so
 * that children are positioned from a parent already settled. Awake adds the RectTransform that
 * Layout needs and runs the first pass; LateUpdate and ForceUpdateCanvases repeat it. The passes
 * share m_scale, which Layout writes and size() divides by.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 Canvas::size() const {
    return {static_cast<float>(Screen::width()) / m_scale,
            static_cast<float>(Screen::height()) / m_scale};
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>())
        gameObject()->AddComponent<RectTransform>();
    gameObject()->SetLayer("UI");
    Layout();
}

void Canvas::LateUpdate() {
    Layout();
}

void Canvas::Layout() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt)
        return;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    m_scale = scaler && scaler->enabled() ? scaler->ScaleFactorFor(w, h) : 1.f;
    // Negated so that NaN is caught too; the floor keeps the divisions below and in size() away
    // from zero.
    if (!(m_scale > 1e-4f))
        m_scale = 1e-4f;
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    // At scale 2, a 1280 × 2272 screen gives a 640 × 1136 root, which localScale enlarges to full
    // pixels again.
    rt->SetSizeDelta({w / m_scale, h / m_scale});
    rt->SetAnchoredPosition({w * 0.5f, h * 0.5f});
    rt->SyncPosition();
    transform().localScale = {m_scale, m_scale, 1.f};
    LayoutChildren(*gameObject());
}

void Canvas::LayoutChildren(SceneObject& obj) {
    for (LayoutGroup* g : obj.GetComponents<LayoutGroup>())
        if (g->isActiveAndEnabled())
            g->Arrange();
    for (const auto& child : obj.children()) {
        // Skips the whole subtree, not just this child.
        if (!child->activeSelf())
            continue;
        if (RectTransform* rt = child->GetComponent<RectTransform>())
            rt->SyncPosition();
        LayoutChildren(*child);
    }
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled())
            c->Layout();
}

void Canvas::Register() {
    ComponentRegistry::Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
