#pragma once
// Base of the managers made on demand. The first request finds the manager in the scene or
// makes it (from a template when one is named), keeps it across scene changes and puts it
// under the holder object "Single". Once the application is quitting, Instance() answers
// none and makes nothing.
//
//   class GameRes : public QelSingleton<GameRes> { ... };
//   GameRes::Instance()->...

#include <mutex>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/TypeName.h"
#include "game/foundation/core/SingletonReset.h"

namespace Tessaro {

template <class T>
class QelSingleton : public engine::Component {
public:
    // None while the application quits; else the instance, made if needed.
    static T* Instance() { return GetInstance(""); }

    // As Instance, making the instance from the template at `strProfab` when needed.
    static T* GetInstance(const std::string& strProfab) {
        RegisterReset();
        // A type never made before has no instance to hear the quit: ask the engine too.
        if (_applicationIsQuitting || engine::Engine::IsQuitting())
            return nullptr;
        if (T* i = s_instance.get())
            return i;
        CreateInstance(strProfab);
        return s_instance.get();
    }

    // The known instance, else one found in the scene, else none.
    static T* GetInstanceWithoutCreate() {
        RegisterReset();
        if (T* i = s_instance.get())
            return i;
        if (T* found = engine::FindObjectOfType<T>()) {
            s_instance = found;
            return found;
        }
        return nullptr;
    }

    static void CreateInstance(const std::string& strPrefab) {
        RegisterReset();
        if (T* found = engine::FindObjectOfType<T>()) {
            s_instance = found;
            return;
        }
        engine::SceneObject* obj = nullptr;
        T* inst = nullptr;
        if (!strPrefab.empty()) {
            obj = engine::Instantiate(strPrefab);
            if (obj) {
                inst = obj->GetComponent<T>();
                if (!inst) {
                    engine::Log::Warning(fmt::format(
                        "[QelSingleton<{}>] The template '{}' has no {}; one is added.",
                        engine::ShortTypeName<T>(), strPrefab, engine::ShortTypeName<T>()));
                }
            }
        }
        if (!obj)
            obj = engine::SceneObject::Create(engine::FullTypeName<T>());
        if (!inst) {
            // AddComponent runs Awake at once; an Awake asking for Instance finds this one.
            inst = s_instance.get() ? s_instance.get() : obj->AddComponent<T>();
        }
        if (!s_instance)
            s_instance = inst;
        engine::DontDestroyOnLoad(obj);
        engine::SceneObject* single = s_single.get();
        if (!single)
            single = engine::SceneObject::Find("Single");
        if (!single) {
            single = engine::SceneObject::Create("Single");
            engine::DontDestroyOnLoad(single);
        }
        obj->SetParent(single);
        s_single = single;
    }

    // Set when the application is about to quit.
    static inline bool _applicationIsQuitting = false;

protected:
    void OnApplicationQuit() override { _applicationIsQuitting = true; }

private:
    static void RegisterReset() {
        static std::once_flag once;
        std::call_once(once, [] {
            detail::AddSingletonReset([] {
                _applicationIsQuitting = false;
                s_instance.reset();
                s_single.reset();
            });
        });
    }

    static inline engine::Ref<T> s_instance;
    static inline engine::Ref<engine::SceneObject> s_single;
};

}  // namespace Tessaro
