/*
 * Keeps the tree of scene objects: a parent owns its children, the world owns the roots, and
 * parent_ is a plain pointer back. Create, SetParent and SetSiblingIndex place objects in those
 * lists. An object counts as active only when it and all its ancestors have their own flag set;
 * SetActive and SetParent compare that result before and after, and tell the world only when it
 * changed. The lookups walk the same lists by name or path.
 */
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

using detail::World;

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children first, then components: everything below is already buried by the world.
    children_.clear();
    components_.clear();
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
    SceneObject* raw = owned.get();
    // A destroyed parent is treated like none, and the new object becomes a root.
    if (parent && !parent->IsDestroyed()) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        World::Get().AttachRoot(std::move(owned));
    }
    return raw;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_)
            return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed())
        return;
    // Below an inactive ancestor the flag changes but the result stays false both times, so
    // nothing is propagated.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (was != now)
        World::Get().PropagateActive(*this, now);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_ || IsDestroyed())
        return;
    // Starts at the new parent itself, which also catches an object being moved under itself. A
    // cycle would make the subtree own itself and the upward walks endless.
    for (SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error(
                fmt::format("SetParent: '{}' cannot be moved under its own descendant", name_));
            return;
        }
    }
    // World values depend on the old ancestors, so they must be read before detaching.
    Vector3 pos = transform_.position();
    Quaternion rot = transform_.rotation();
    Vector3 scale = transform_.lossyScale();
    bool was = activeInHierarchy();
    // From here this function owns the object; it has to go into one of the two lists below, or it
    // would be destroyed on return.
    std::unique_ptr<SceneObject> owned = World::Get().Detach(*this);
    if (parent && !parent->IsDestroyed()) {
        parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        World::Get().AttachRoot(std::move(owned));
    }
    // Done after attaching, when parent_ already names the new parent. The local scale is worked
    // out from the old world scale and the new parent's, with a scale of one for a root.
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        Vector3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vector3::One();
        transform_.localScale = Vector3::InverseScale(scale, parentScale);
    }
    // A move alone can change this, for example when an active child leaves an inactive parent.
    bool now = activeInHierarchy();
    if (was != now)
        World::Get().PropagateActive(*this, now);
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// The position among the parent's children, or among the world's roots. It is -1 when the object
// is in neither list, and SetSiblingIndex then does nothing.
int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : World::Get().roots;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : World::Get().roots;
    int current = siblingIndex();
    if (current < 0)
        return;
    int last = static_cast<int>(list.size()) - 1;
    // Out-of-range positions are clamped to the ends of the list.
    if (index < 0)
        index = 0;
    if (index > last)
        index = last;
    if (index == current)
        return;
    auto owned = std::move(list[static_cast<size_t>(current)]);
    // The index is the final position, counted after the removal. Moving A to 2 in A B C D leaves
    // B C D, then gives B C A D.
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(owned));
}

// An empty path gives the object itself. Only the first living child with a matching name is
// followed at each level, with no return to a later namesake if the rest of the path fails there.
// Inactive objects are found too.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* o = this;
    while (!path.empty() && o) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" and "a/b/" both mean "a/b".
        if (part.empty() || part == ".")
            continue;
        const SceneObject* next = nullptr;
        for (const auto& c : o->children_) {
            if (c->name_ == part && !c->IsDestroyed()) {
                next = c.get();
                break;
            }
        }
        o = next;
    }
    return const_cast<SceneObject*>(o);
}

std::string SceneObject::path() const {
    std::string p = name_;
    for (const SceneObject* o = parent_; o; o = o->parent_)
        p = o->name_ + "/" + p;
    return p;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner must be set before the world may enable the component. The object owns it; the
    // world's list gets a plain pointer.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    World::Get().components.push_back(raw);
    if (activeInHierarchy() && !IsDestroyed())
        World::Get().EnableIfNeeded(*raw);
}

namespace {

// Searches depth first, testing an object before its children. An inactive or destroyed object
// hides everything below it.
SceneObject* FindByName(const SceneObject& o, std::string_view name) {
    if (!o.activeInHierarchy() || o.IsDestroyed())
        return nullptr;
    if (o.name() == name)
        return const_cast<SceneObject*>(&o);
    for (const auto& c : o.children()) {
        if (SceneObject* f = FindByName(*c, name))
            return f;
    }
    return nullptr;
}

}  // namespace

SceneObject* SceneObject::Find(std::string_view path) {
    auto& roots = World::Get().roots;
    if (path.empty())
        return nullptr;
    // A bare name matches at any depth, while a path with a slash starts at a root: "Panel" can be
    // found anywhere, "/Panel" only among the roots.
    if (path.find('/') == std::string_view::npos) {
        for (const auto& r : roots) {
            if (SceneObject* f = FindByName(*r, path))
                return f;
        }
        return nullptr;
    }
    if (path.front() == '/')
        path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // For "/Panel" the rest is empty, and FindChild then returns the root itself.
    std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (const auto& r : roots) {
        if (r->name() != first || r->IsDestroyed())
            continue;
        SceneObject* f = r->FindChild(rest);
        // Several roots may share a name, so a missing or inactive result moves the search on to
        // the next one.
        if (f && f->activeInHierarchy())
            return f;
    }
    return nullptr;
}

void DontDestroyOnLoad(SceneObject* object) {
    if (!object || object->IsDestroyed())
        return;
    // Scene loading reads this flag on root objects only, so on a child it would have no effect.
    if (object->parent()) {
        Log::Warning(fmt::format("DontDestroyOnLoad only works for root objects; '{}' has a parent",
                                 object->path()));
        return;
    }
    object->dontDestroyOnLoad_ = true;
}

}  // namespace engine
