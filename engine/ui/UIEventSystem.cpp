/*
 * Follows a finger from press to release and turns its phases into pointer calls on one control.
 * Began finds that control by a raycast and records it in a shared map keyed by touch id. Moved
 * and Ended look the record up and do nothing without one, so a press that found no control stays
 * ignored until the finger lifts. Moved can change the recorded control to a surrounding scroll
 * view.
 */
#include "engine/ui/UIEventSystem.h"

#include <cmath>
#include <map>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

float UIEventSystem::dragDistance = 12.f;

namespace {

struct Capture {
    // A Ref, checked for null before use, because the control may go away while the finger is
    // down.
    Ref<Selectable> target;
    Vector2 start, last;
};

std::map<int, Capture>& Captures() {
    static std::map<int, Capture> c;
    return c;
}

// Starts at the object itself and passes over disabled or non-interactable controls, so a touch on
// one can reach a control further up.
Selectable* ControlAbove(SceneObject* obj) {
    for (SceneObject* o = obj; o; o = o->parent()) {
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->isActiveAndEnabled() && s->interactable)
                return s;
    }
    return nullptr;
}

// Starts at the parent, so a scroll view never finds itself here.
ScrollRect* ScrollAbove(SceneObject* obj) {
    for (SceneObject* o = obj ? obj->parent() : nullptr; o; o = o->parent()) {
        if (ScrollRect* s = o->GetComponent<ScrollRect>(); s && s->isActiveAndEnabled())
            return s;
    }
    return nullptr;
}

// A graphic of another element covering the control makes this false; a child's graphic counts as
// the control.
bool Over(Selectable* s, Vector2 p) {
    if (Graphic* g = UIRaycaster::RaycastGraphic(p)) {
        for (SceneObject* o = g->gameObject(); o; o = o->parent())
            if (o == s->gameObject())
                return true;
    }
    return false;
}

}  // namespace

void UIEventSystem::OnTouch(const Touch& t) {
    Vector2 p{t.x, t.y};
    auto& caps = Captures();
    switch (t.phase) {
        case TouchPhase::Began: {
            Graphic* hit = UIRaycaster::RaycastGraphic(p);
            Selectable* s = hit ? ControlAbove(hit->gameObject()) : nullptr;
            // Comes before the null check so that a touch on empty space ends the edit too.
            if (InputField* f = InputField::Focused(); f && static_cast<Selectable*>(f) != s)
                f->EndEdit();
            if (!s)
                return;
            // A finger put down on a gliding list stops it; the touch is the list's, so the
            // control under the finger is not pressed by it.
            if (ScrollRect* scroll = ScrollAbove(s->gameObject()); scroll && scroll->Gliding())
                s = scroll;
            caps[t.id] = Capture{s, p, p};
            s->OnPointerDown(p);
            return;
        }
        case TouchPhase::Moved: {
            auto it = caps.find(t.id);
            if (it == caps.end())
                return;
            Selectable* s = it->second.target.get();
            if (!s) {
                caps.erase(it);
                return;
            }
            Vector2 delta = p - it->second.last;
            // With a limit of 12, a finger 12 pixels from its start stays with the control; at 13
            // the scroll view gets a press at the start and one drag of the full 13, losing no
            // movement.
            if (s->PassesDragsOn() && Vector2::Distance(p, it->second.start) > dragDistance) {
                if (ScrollRect* scroll = ScrollAbove(s->gameObject())) {
                    s->OnPointerUp(p, false);
                    it->second.target = scroll;
                    scroll->OnPointerDown(it->second.start);
                    scroll->OnPointerDrag(p, p - it->second.start);
                    it->second.last = p;
                    return;
                }
            }
            s->OnPointerDrag(p, delta);
            it->second.last = p;
            return;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            auto it = caps.find(t.id);
            if (it == caps.end())
                return;
            Ref<Selectable> target = it->second.target;
            // Erased before the handler runs, since a handler that leads to Reset would invalidate
            // the iterator.
            caps.erase(it);
            if (Selectable* s = target.get())
                s->OnPointerUp(p, t.phase == TouchPhase::Ended && Over(s, p));
            return;
        }
    }
}

void UIEventSystem::Reset() {
    Captures().clear();
}

}  // namespace engine
