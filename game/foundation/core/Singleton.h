#pragma once
// Base of the managers that live in a scene as components (LocalSettings, DataManager, ...).
//
//   class LocalSettings : public Singleton<LocalSettings> {
//       void OnAwake() override { ... }   // instead of Awake
//   };
//   LocalSettings::Instance()->...
//
// The non-generic base Singleton<> holds the flag Quitting shared by all of them. When such a
// component is first set up and is not the instance, it destroys itself (a duplicate placed
// in a later scene; its object and that object's other components stay); otherwise its
// object survives scene changes when _persistent (default) and it calls OnAwake().

#include <mutex>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "game/foundation/core/SingletonReset.h"

namespace Tessaro {

template <class T = void>
class Singleton;

template <>
class Singleton<void> : public engine::Component {
public:
    // Set when the application is about to quit; from then on Instance() answers none.
    static inline bool Quitting = false;

protected:
    void OnApplicationQuit() override { Quitting = true; }
};

template <class T>
class Singleton : public Singleton<void> {
public:
    static T* Instance() {
        RegisterReset();
        const std::string name = engine::ShortTypeName<T>();
        if (engine::Engine::IsQuitting())
            Quitting = true;
        if (Quitting) {
            engine::Log::Warning(fmt::format(
                "[{0}<{1}>] Instance will not be returned because the application is quitting.",
                "Singleton", name));
            return nullptr;
        }
        std::lock_guard lock(Lock());
        if (T* i = s_instance.get())
            return i;
        std::vector<T*> found = engine::FindObjectsOfType<T>();
        if (found.size() == 1) {
            s_instance = found[0];
            return found[0];
        }
        if (found.size() > 1) {
            engine::Log::Warning(fmt::format(
                "[{0}<{1}>] There should never be more than one {2} of type {3} in the scene, "
                "but {4} were found. The first instance found will be used, and all others "
                "will be destroyed.",
                "Singleton", name, "Singleton", name, found.size()));
            s_instance = found[0];
            for (size_t i = 1; i < found.size(); ++i)
                Destroy(found[i]);
            return found[0];
        }
        engine::Log::Info(fmt::format(
            "[{0}<{1}>] An instance is needed in the scene and no existing instances were found, "
            "so a new instance will be created.",
            "Singleton", name));
        engine::SceneObject* obj =
            engine::SceneObject::Create(fmt::format("({0}){1}", "Singleton", name));
        T* made = obj->AddComponent<T>();
        if (!s_instance)
            s_instance = made;
        return s_instance.get();
    }

    // Whether an instance is known, without making one.
    static bool NotNull() { return static_cast<bool>(s_instance); }

    // Replaces Awake for derived classes.
    virtual void OnAwake() {}

protected:
    // Whether the instance survives scene changes.
    bool _persistent = true;

    // Final: derived classes set themselves up in OnAwake, which only the instance runs.
    void Awake() final {
        T* instance = Instance();
        if (instance != static_cast<T*>(this)) {
            // A duplicate: it never runs as a manager (no OnEnable, no OnAwake) and goes
            // away at the end of the frame. Only the component goes: other components that
            // share its object are not duplicates.
            SetEnabled(false);
            Destroy(this);
            return;
        }
        if (_persistent)
            engine::DontDestroyOnLoad(gameObject());
        OnAwake();
    }

private:
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex m;
        return m;
    }
    static void RegisterReset() {
        static std::once_flag once;
        std::call_once(once, [] {
            detail::AddSingletonReset([] {
                Quitting = false;
                s_instance.reset();
            });
        });
    }

    static inline engine::Ref<T> s_instance;
};

}  // namespace Tessaro
