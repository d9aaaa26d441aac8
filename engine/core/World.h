#pragma once
// Internal: the set of live scene objects and components, the activation rules and the
// deferred destruction. Used by SceneObject, Component, the scene manager and Engine.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::detail {

class World {
public:
    static World& Get();

    // Roots in creation order; scene objects and survivors alike.
    std::vector<std::unique_ptr<SceneObject>> roots;
    // Every component ever attached and not yet destroyed, in creation order.
    std::vector<Component*> components;

    // The object's active-in-hierarchy state changed to `nowActive`: runs Awake/OnEnable or
    // OnDisable on it and the descendants that follow it.
    void PropagateActive(SceneObject& object, bool nowActive);
    void EnableIfNeeded(Component& c);
    // `stopRoutines` when the object went inactive (routines end with it).
    void DisableIfNeeded(Component& c, bool stopRoutines);

    void RequestDestroy(Object* object, double delaySeconds);
    void DestroyNow(Object* object);
    // Game time of the earliest delayed destruction; +infinity when none is waiting.
    double NextDelayedDue() const;
    // Drops the delayed requests for the object; whether there were any.
    bool CancelDelayed(Object* object);
    bool HasDelayed(Object* object) const;
    // The frame's destruction phase: due delayed requests, then every pending one.
    void ProcessDestroys();
    bool HasPendingDestroys() const { return !pending_.empty(); }
    // Destroys every object at once (callbacks included) and forgets pending requests.
    void DestroyAll();

    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void AttachRoot(std::unique_ptr<SceneObject> object);

private:
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void Bury(SceneObject& object, std::vector<Component*>& dead);
    // Drops destroyed components from `components` (before they are deleted).
    void Forget(std::vector<Component*>& dead);

    struct Delayed {
        Ref<Object> object;
        double due;
    };
    std::vector<Ref<Object>> pending_;
    std::vector<Delayed> delayed_;
};

}  // namespace engine::detail
