#pragma once
// A behaviour attached to a scene object. The engine calls, in this order over its life:
//   Awake      once, when the object is first active in the hierarchy (at creation if it is);
//   OnEnable   each time the component becomes active and enabled;
//   Start      once, before its first Update;
//   Update, FixedUpdate (every 0.02 s of game time), LateUpdate   each frame while active;
//   OnDisable  each time it stops being active and enabled (also before destruction);
//   OnDestroy  once, when destroyed, if Awake ran.
// Components are owned by their scene object; keep Ref<T> to other components.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/MemberKey.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Engine;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject* gameObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const override;

    // The component's own switch. Disabling calls OnDisable (if it was active), enabling
    // calls OnEnable (if its object is active in the hierarchy).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Called on every component when the application is about to quit, is paused or
    // resumed (sent to the background and back), and gains or loses focus.
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}

    // Deferred calls, identified by this component and the member. They are due after the
    // given seconds of game time and run in the frame's deferred-call phase. As in the usual
    // game engines they also run while the component is disabled or its object inactive, but
    // never after it is destroyed.
    template <class C>
    void Invoke(void (C::*method)(), float seconds) {
        Schedule(method, seconds, -1);
    }
    // First call after `seconds`, then every `repeatSeconds` (a non-positive repeat is
    // taken as one call per frame).
    template <class C>
    void InvokeRepeating(void (C::*method)(), float seconds, float repeatSeconds) {
        Schedule(method, seconds, repeatSeconds > 0 ? repeatSeconds : 1e-6);
    }
    template <class C>
    void CancelInvoke(void (C::*method)()) {
        CancelInvokeKey(MemberKey::Of(method));
    }
    void CancelInvoke();
    template <class C>
    bool IsInvoking(void (C::*method)()) const {
        return IsInvokingKey(MemberKey::Of(method));
    }
    bool IsInvoking() const;

    // Starts a routine owned by this component; it runs at once up to its first wait.
    // Refused (empty handle and a log line) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

private:
    friend class SceneObject;
    friend class Engine;
    friend class detail::World;

    template <class C>
    void Schedule(void (C::*method)(), double seconds, double repeat) {
        static_assert(std::is_base_of_v<Component, C>, "Invoke takes a member of a component");
        C* self = dynamic_cast<C*>(this);
        if (!self) {
            RefuseInvoke();
            return;
        }
        ScheduleInvoke(
            MemberKey::Of(method), [self, method] { (self->*method)(); }, seconds, repeat);
    }
    void RefuseInvoke() const;
    void ScheduleInvoke(MemberKey key, std::function<void()> call, double delay, double repeat);
    void CancelInvokeKey(const MemberKey& key);
    bool IsInvokingKey(const MemberKey& key) const;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran without a matching OnDisable yet
    bool started_ = false;
};

}  // namespace engine

// Scene objects and components are used together; either header gives both.
#include "engine/core/SceneObject.h"
