/*
 * Runs the life cycle of components and scene objects: waking, enabling, disabling and destroying.
 * Destruction is normally queued by RequestDestroy and carried out by ProcessDestroys through
 * DestroyNow, which runs the callbacks first and frees memory last. User callbacks may destroy,
 * add or switch anything, so the code keeps a copy of the life token or a Ref across each callback
 * and checks it before touching the object again.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <limits>

#include "engine/core/InvokeScheduler.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine::detail {
namespace {

// Lists a parent before its children, which is also the order in which destruction runs their
// callbacks.
void CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (const auto& c : o.children())
        CollectSubtree(*c, out);
}

}  // namespace

World& World::Get() {
    static World w;
    return w;
}

const std::vector<Component*>& AllComponents() {
    return World::Get().components;
}

// Awake runs once, before the first OnEnable, and even for a component that is disabled. The
// enable conditions are read only afterwards, because Awake may change them.
void World::EnableIfNeeded(Component& c) {
    if (c.IsDestroyed())
        return;
    std::shared_ptr<LifeToken> life = c.life_;  // a callback may destroy it at once
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (!life->alive)
            return;
    }
    if (c.enabled_ && !c.onEnableCalled_ && c.owner_->activeInHierarchy()) {
        // Set before the call, so that a nested pass started from OnEnable does not call it a
        // second time.
        c.onEnableCalled_ = true;
        c.OnEnable();
    }
}

// OnDisable runs only to match an earlier OnEnable, and the flag is cleared first so that nested
// calls do not repeat it.
void World::DisableIfNeeded(Component& c, bool stopRoutines) {
    std::shared_ptr<LifeToken> life = c.life_;
    if (c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        c.OnDisable();
        if (!life->alive)
            return;
    }
    if (stopRoutines)
        RoutineScheduler::Get().StopAll(&c);
}

void World::PropagateActive(SceneObject& o, bool nowActive) {
    std::shared_ptr<LifeToken> life = o.life_;
    // Uses an index and reads the size anew each time, because callbacks may add or remove
    // components and so invalidate iterators.
    for (size_t i = 0;; ++i) {
        if (!life->alive)
            return;  // destroyed at once by a callback
        if (i >= o.components_.size())
            break;
        if (o.activeInHierarchy() != nowActive)
            return;  // a callback flipped it back
        Component& c = *o.components_[i];
        if (nowActive) {
            EnableIfNeeded(c);
        } else {
            DisableIfNeeded(c, true);
        }
    }
    if (!life->alive)
        return;
    // Callbacks below may destroy or reparent children, so the walk goes over a list of Refs and
    // checks each child again.
    std::vector<Ref<SceneObject>> children;
    children.reserve(o.children_.size());
    for (const auto& c : o.children_)
        children.emplace_back(c.get());
    for (const auto& ref : children) {
        SceneObject* child = ref.get();
        // A child switched off by itself was inactive before and stays so, whatever its parent
        // does.
        if (!child || child->parent_ != &o || !child->activeSelf_)
            continue;
        if (child->activeInHierarchy() != nowActive)
            continue;
        PropagateActive(*child, nowActive);
    }
}

// Infinity means that no delayed destruction is waiting.
double World::NextDelayedDue() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& d : delayed_)
        next = std::min(next, d.due);
    return next;
}

// A delayed request does not mark the object, so it can still be cancelled or overtaken by an
// immediate one. The destroying_ flag keeps an object from being queued twice. The object must not
// be null.
void World::RequestDestroy(Object* object, double delaySeconds) {
    if (delaySeconds > 0) {
        delayed_.push_back({Ref<Object>(object), Time::timeAsDouble() + delaySeconds});
        return;
    }
    if (object->destroying_)
        return;
    object->destroying_ = true;
    pending_.emplace_back(object);
}

// Affects only requests still waiting for their time; one already moved to the pending queue goes
// ahead.
bool World::CancelDelayed(Object* object) {
    const auto before = delayed_.size();
    std::erase_if(delayed_, [object](const Delayed& d) { return d.object.get() == object; });
    return delayed_.size() != before;
}

bool World::HasDelayed(Object* object) const {
    return std::any_of(delayed_.begin(), delayed_.end(),
                       [object](const Delayed& d) { return d.object.get() == object; });
}

void World::DestroyNow(Object* object) {
    if (!object || object->IsDestroyed() || object->dying_)
        return;
    // Separate from destroying_, which is already set on a queued object. This flag marks
    // destruction under way, so a callback that destroys the same object again does not recurse.
    object->dying_ = true;
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        DestroyObjectNow(*so);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(*c);
    }
}

// Sorts the dead pointers so that one pass over all components can look each up by binary search.
// The pointers are only compared, never followed.
void World::Forget(std::vector<Component*>& dead) {
    if (dead.empty())
        return;
    std::sort(dead.begin(), dead.end());
    std::erase_if(components,
                  [&](Component* c) { return std::binary_search(dead.begin(), dead.end(), c); });
}

void World::DestroyComponentNow(Component& c) {
    c.destroying_ = true;
    std::shared_ptr<LifeToken> life = c.life_;
    DisableIfNeeded(c, true);
    if (c.awoken_ && life->alive)
        c.OnDestroy();
    if (!life->alive)
        return;  // a callback destroyed its object at once, and the component with it
    // Repeated after DisableIfNeeded, since OnDestroy may have started routines or invokes that
    // would outlive the component.
    RoutineScheduler::Get().StopAll(&c);
    InvokeScheduler::Get().Cancel(&c, nullptr);
    c.life_->alive = false;
    std::vector<Component*> dead{&c};
    Forget(dead);
    SceneObject* owner = c.owner_;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end())
        list.erase(it);  // deletes the component
}

// Marks the whole subtree dead and cancels its scheduled work before any memory is freed, while
// the pointers gathered in dead are still valid.
void World::Bury(SceneObject& o, std::vector<Component*>& dead) {
    o.life_->alive = false;
    for (const auto& c : o.components_) {
        RoutineScheduler::Get().StopAll(c.get());
        InvokeScheduler::Get().Cancel(c.get(), nullptr);
        c->life_->alive = false;
        dead.push_back(c.get());
    }
    for (const auto& child : o.children_)
        Bury(*child, dead);
}

void World::DestroyObjectNow(SceneObject& o) {
    std::shared_ptr<LifeToken> life = o.life_;
    std::vector<SceneObject*> subtree;
    CollectSubtree(o, subtree);
    std::vector<Ref<Component>> comps;
    // Marks everything before the first callback runs, so callbacks already find the whole subtree
    // being destroyed.
    for (SceneObject* s : subtree) {
        s->destroying_ = true;
        s->dying_ = true;
        for (const auto& c : s->components_) {
            c->destroying_ = true;
            if (c->dying_)
                continue;  // its own destruction is under way and runs its callbacks
            c->dying_ = true;
            comps.emplace_back(c.get());
        }
    }
    // All OnDisable calls come before the first OnDestroy. The Refs skip components that an
    // earlier callback has deleted.
    for (const auto& ref : comps) {
        if (Component* c = ref.get())
            DisableIfNeeded(*c, true);
    }
    for (const auto& ref : comps) {
        if (Component* c = ref.get(); c && c->awoken_)
            c->OnDestroy();
    }
    if (!life->alive)
        return;  // a callback destroyed it (or a parent) at once
    std::vector<Component*> dead;
    Bury(o, dead);
    Forget(dead);
    // Taken out of its parent's list or the roots first, so the tree no longer holds the object
    // while it is being deleted.
    std::unique_ptr<SceneObject> owned = Detach(o);
    owned.reset();
}

void World::ProcessDestroys() {
    double now = Time::timeAsDouble();
    std::vector<Delayed> later;
    for (auto& d : delayed_) {
        Object* obj = d.object.get();
        if (!obj)
            continue;
        // The small tolerance keeps rounding in the due time from putting a destruction off to the
        // next call.
        if (d.due <= now + 1e-6) {
            RequestDestroy(obj, 0);
        } else {
            later.push_back(std::move(d));
        }
    }
    delayed_ = std::move(later);
    // Destructions requested by callbacks are handled in the same call, in further rounds. The
    // limit stops callbacks that keep requesting more; what remains waits for the next call.
    for (int round = 0; round < 64 && !pending_.empty(); ++round) {
        std::vector<Ref<Object>> batch;
        // The swap leaves pending_ empty, so callbacks can add to it while the batch is walked.
        batch.swap(pending_);
        for (const auto& ref : batch) {
            if (Object* obj = ref.get())
                DestroyNow(obj);
        }
    }
}

void World::DestroyAll() {
    // Callbacks may create new root objects while the old ones go, hence the repeated rounds and
    // their limit.
    for (int round = 0; round < 64 && !roots.empty(); ++round) {
        std::vector<Ref<SceneObject>> all;
        for (const auto& r : roots)
            all.emplace_back(r.get());
        for (const auto& ref : all) {
            if (SceneObject* o = ref.get())
                DestroyNow(o);
        }
    }
    pending_.clear();
    delayed_.clear();
    components.clear();
}

// Hands ownership to the caller, so dropping the result deletes the object. It is null if the
// object was in neither list.
std::unique_ptr<SceneObject> World::Detach(SceneObject& o) {
    auto& list = o.parent_ ? o.parent_->children_ : roots;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &o; });
    std::unique_ptr<SceneObject> owned;
    if (it != list.end()) {
        owned = std::move(*it);
        list.erase(it);
    }
    o.parent_ = nullptr;
    return owned;
}

// Takes ownership. The object must already be out of its former parent's list, as only its parent
// pointer is reset here.
void World::AttachRoot(std::unique_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    roots.push_back(std::move(object));
}

}  // namespace engine::detail
