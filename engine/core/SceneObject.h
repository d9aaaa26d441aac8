#pragma once
// A node of a scene: a name, an active flag, a parent and children, a transform and the
// components. Root objects belong to the world (the loaded scene, or the survivors kept
// across scene changes); children are owned by their parent.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;

class SceneObject : public Object {
public:
    // Makes an active object under `parent` (a root object when null).
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    ~SceneObject() override;

    const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The object's own flag; it is active in the hierarchy when it and all its parents are.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    SceneObject* parent() const { return parent_; }
    // Moves the object under `parent` (a root when null) as its last child. With
    // `worldPositionStays` the world position, rotation and scale are kept.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    SceneObject* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(childCount() - 1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A descendant by relative path ("Panel/Buttons/Next"), inactive ones included.
    SceneObject* FindChild(std::string_view path) const;
    // "Canvas/UIPages/WinDialog".
    std::string path() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Layer name ("UI" for interface elements); empty by default.
    const std::string& layer() const { return layer_; }
    void SetLayer(std::string layer) { layer_ = std::move(layer); }
    // The raw "rect" JSON of the template node this object was made from (null if none);
    // the interface layer reads it.
    const nlohmann::json& rectJson() const { return rect_; }
    void SetRectJson(nlohmann::json rect) { rect_ = std::move(rect); }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
        return out;
    }
    // This object first, then its descendants depth-first; inactive objects skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (T* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Whether DontDestroyOnLoad marked this (root) object to survive scene loads.
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    // An active object by path: "Canvas/UIPages" starts at a root object of that name; a
    // name without '/' matches any active object of that name (depth-first from the roots).
    static SceneObject* Find(std::string_view path);

private:
    friend class detail::World;
    friend class Component;
    friend void DontDestroyOnLoad(SceneObject* object);
    explicit SceneObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy())
            return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
        for (const auto& child : children_)
            child->CollectInChildren(out, includeInactive);
    }

    std::string name_;
    bool activeSelf_ = true;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
    std::string layer_;
    nlohmann::json rect_;
    bool dontDestroyOnLoad_ = false;
};

// Every component of type T on active objects (enabled or not; with `includeInactive` also on
// inactive objects), in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(SceneObject* object);

inline SceneObject* Find(std::string_view path) {
    return SceneObject::Find(path);
}

namespace detail {
// All live components in creation order (for FindObjectsOfType).
const std::vector<Component*>& AllComponents();
}  // namespace detail

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Component* c : detail::AllComponents()) {
        if (c->IsDestroyed())
            continue;
        auto* t = dynamic_cast<T*>(c);
        if (!t)
            continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy())
            continue;
        out.push_back(t);
    }
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (Component* c : detail::AllComponents()) {
        if (c->IsDestroyed())
            continue;
        auto* t = dynamic_cast<T*>(c);
        if (t && (includeInactive || c->gameObject()->activeInHierarchy()))
            return t;
    }
    return nullptr;
}
}  // namespace engine
