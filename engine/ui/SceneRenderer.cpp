/*
 * Draws the whole scene: sprites seen by the main camera first, then the enabled canvases as trees
 * of graphics, both in sorting order. DrawIfChanged() runs Draw() once to get a signature and
 * again only when the last drawn frame does not match. The renderer, signature and validity of
 * that frame sit in one static record, which Invalidate() marks as unusable.
 */
#include "engine/ui/SceneRenderer.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/input/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRenderer.h"

namespace engine {

namespace {

// Without a clip so far, b alone applies. Rectangles that do not meet give a zero size, not an
// empty optional, which would lift the clip altogether.
std::optional<RectF> Intersect(const std::optional<RectF>& a, const RectF& b) {
    if (!a)
        return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return RectF{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// ctx is a copy, so a tint reaches this object's descendants and not its siblings; the renderer's
// clip is shared and has to be put back.
void DrawTree(SceneObject& obj, UIDrawContext ctx) {
    if (!obj.activeSelf())
        return;
    for (Graphic* g : obj.GetComponents<Graphic>())
        if (g->isActiveAndEnabled())
            g->Draw(ctx);
    // The object's own graphics are already drawn, so these tints affect its children only.
    Button* b = obj.GetComponent<Button>();
    if (b && b->pressed())
        ctx.tint = Tint(ctx.tint, Color{0.82f, 0.82f, 0.82f, 1.f});
    if (b && !b->interactable)
        ctx.tint = Tint(ctx.tint, Color{1.f, 1.f, 1.f, 0.5f});
    std::optional<RectF> saved = ctx.renderer.Clip();
    bool clipped = false;
    if (ScrollRect* s = obj.GetComponent<ScrollRect>(); s && s->isActiveAndEnabled()) {
        if (RectTransform* rt = obj.GetComponent<RectTransform>()) {
            auto c = rt->GetWorldCorners();
            // Taking minimum and maximum of opposite corners also covers mirrored scales. Then y
            // is flipped to run downwards: screen height 600 with corners at 100 and 500 gives top
            // 100 and height 400.
            float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
            float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
            ctx.renderer.SetClip(
                Intersect(saved, RectF{x0, ctx.screenHeight - y1, x1 - x0, y1 - y0}));
            clipped = true;
        }
    }
    for (const auto& child : obj.children())
        DrawTree(*child, ctx);
    if (clipped)
        ctx.renderer.SetClip(saved);
}

struct LastFrame {
    const Renderer* renderer = nullptr;
    std::uint64_t signature = 0;
    bool valid = false;
};

LastFrame& Last() {
    static LastFrame last;
    return last;
}

}  // namespace

void SceneRenderer::Invalidate() {
    Last().valid = false;
}

bool SceneRenderer::DrawIfChanged(Renderer& r) {
    // every test and every new engine starts from a frame not drawn yet
    static const bool hooked = [] {
        // The static initialiser adds the hook once, on the first call.
        Engine::AddResetHook([] { SceneRenderer::Invalidate(); });
        return true;
    }();
    (void)hooked;
    r.BeginSigning();
    Draw(r);
    std::uint64_t signature = r.EndSigning();
    LastFrame& last = Last();
    // A matching signature counts only for the same renderer, as another one has not been given
    // this frame.
    if (last.valid && last.renderer == &r && last.signature == signature)
        return false;
    Draw(r);
    last = LastFrame{&r, signature, true};
    return true;
}

void SceneRenderer::Draw(Renderer& r) {
    Canvas::ForceUpdateCanvases();
    Camera* cam = Camera::main();
    r.SetClip(std::nullopt);
    r.Clear(cam ? cam->backgroundColor : Color{0.957f, 0.945f, 0.918f, 1.f});
    float h = static_cast<float>(r.Height());
    if (cam) {
        std::vector<SpriteRenderer*> sprites;
        for (SpriteRenderer* s : FindObjectsOfType<SpriteRenderer>())
            if (s->isActiveAndEnabled())
                sprites.push_back(s);
        // Equal orders keep the sequence in which they were found.
        std::stable_sort(sprites.begin(), sprites.end(),
                         [](const SpriteRenderer* a, const SpriteRenderer* b) {
                             return a->sortingOrder < b->sortingOrder;
                         });
        for (SpriteRenderer* s : sprites)
            s->Draw(r, *cam, h);
    }
    // Canvases come after the sprites and so cover them; they are drawn even without a camera.
    std::vector<Canvas*> canvases;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled())
            canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : canvases) {
        UIDrawContext ctx{r, h};
        DrawTree(*c->gameObject(), ctx);
    }
}

}  // namespace engine
