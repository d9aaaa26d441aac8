/*
 * Finds what lies under a screen point by walking object trees in reverse drawing order and
 * stopping at the first match. RaycastGraphic orders the canvases and HitIn searches each one's
 * tree. Pick falls back to world sprites only when no interface element is hit.
 */
#include "engine/ui/UIRaycaster.h"

#include <algorithm>

#include "engine/input/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRenderer.h"

namespace engine {

namespace {

// Taking the minimum and maximum of two opposite corners keeps the test right when the rect is
// mirrored. Edges count as inside, and a view without a rect transform clips nothing.
bool InsideViewport(const SceneObject& viewport, Vector2 p) {
    RectTransform* rt = viewport.GetComponent<RectTransform>();
    if (!rt)
        return true;
    auto c = rt->GetWorldCorners();
    float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

// Children are tried before the object's own graphics because they are drawn over it. An inactive
// object, or a scroll view whose viewport misses the point, rules out its whole subtree.
Graphic* HitIn(SceneObject& obj, Vector2 p) {
    if (!obj.activeSelf())
        return nullptr;
    if (ScrollRect* s = obj.GetComponent<ScrollRect>();
        s && s->isActiveAndEnabled() && !InsideViewport(obj, p)) {
        return nullptr;
    }
    const auto& kids = obj.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Graphic* g = HitIn(**it, p))
            return g;
    auto graphics = obj.GetComponents<Graphic>();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (g->isActiveAndEnabled() && g->raycastTarget && g->Contains(p.x, p.y))
            return g;
    }
    return nullptr;
}

}  // namespace

Graphic* UIRaycaster::RaycastGraphic(Vector2 screen) {
    std::vector<Canvas*> canvases = FindObjectsOfType<Canvas>();
    // The sort is stable, so canvases of equal order keep the sequence in which they were found.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder > b->sortingOrder;
    });
    for (Canvas* c : canvases) {
        if (!c->isActiveAndEnabled())
            continue;
        if (Graphic* g = HitIn(*c->gameObject(), screen))
            return g;
    }
    return nullptr;
}

SceneObject* UIRaycaster::Raycast(Vector2 screen) {
    Graphic* g = RaycastGraphic(screen);
    return g ? g->gameObject() : nullptr;
}

SceneObject* UIRaycaster::Pick(Vector2 screen) {
    if (SceneObject* ui = Raycast(screen))
        return ui;
    Camera* cam = Camera::main();
    if (!cam)
        return nullptr;
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    SpriteRenderer* best = nullptr;
    for (SpriteRenderer* s : FindObjectsOfType<SpriteRenderer>()) {
        if (!s->isActiveAndEnabled() || !s->Contains(w.x, w.y))
            continue;
        // On a tie the later sprite wins: with orders 1, 3, 3 the third is picked.
        if (!best || s->sortingOrder >= best->sortingOrder)
            best = s;
    }
    return best ? best->gameObject() : nullptr;
}

}  // namespace engine
