/*
 * Replaces the current scene with one loaded by name. LoadScene checks that the resource exists,
 * then loads at once or, inside a frame, stores the name for RunPendingLoad. LoadNow builds the
 * new scene under a staging holder before it destroys the old roots, so a failed build changes
 * nothing; then it moves the new objects to the top level and calls the hooks.
 */
#include "engine/core/SceneManager.h"

#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct State {
    std::string active;
    std::string pending;
    bool hasPending = false;
    std::vector<std::function<void(const std::string&)>> hooks;
};

State& S() {
    static State s;
    return s;
}

std::string ScenePath(std::string_view name) {
    return "Scenes/" + std::string(name);
}

bool LoadNow(const std::string& name) {
    auto staged = detail::StageTemplate(ScenePath(name), fmt::format("LoadScene '{}'", name));
    if (!staged.root)
        return false;
    auto& world = detail::World::Get();
    // Collected before destroying, as that can change the root list. If destroying one object
    // takes another with it, the Ref reads null and is skipped.
    std::vector<Ref<SceneObject>> old;
    for (const auto& r : world.roots) {
        if (r.get() != staged.holder && !r->dontDestroyOnLoad())
            old.emplace_back(r.get());
    }
    for (const auto& ref : old) {
        if (SceneObject* o = ref.get())
            Object::DestroyImmediate(o);
    }
    // The scene node itself is only a holder: its children become root objects.
    if (!staged.root->components().empty()) {
        Log::Warning(fmt::format(
            "LoadScene '{}': components on the scene node itself are ignored; put them on a child",
            name));
    }
    // SetParent takes each child out of the node's list, so moving them inside the indexed loop
    // would skip every second one.
    std::vector<Ref<SceneObject>> roots;
    for (int i = 0; i < staged.root->childCount(); ++i)
        roots.emplace_back(staged.root->GetChild(i));
    for (const auto& ref : roots) {
        // Objects destroyed or moved elsewhere in the meantime are left alone. Passing false keeps
        // their local transform values.
        if (SceneObject* o = ref.get(); o && o->parent() == staged.root)
            o->SetParent(nullptr, false);
    }
    detail::DiscardStaging(staged);
    S().active = name;
    Log::Info(fmt::format("Scene '{}' loaded", name));
    // Iterates over a copy, so a hook may add further hooks; those first run at the next load.
    auto hooks = S().hooks;
    for (const auto& h : hooks)
        h(name);
    return true;
}

}  // namespace

bool SceneManager::LoadScene(std::string_view name) {
    if (!Resources::Exists(ScenePath(name))) {
        Log::Error(fmt::format("LoadScene '{}' failed: no resource '{}'", name, ScenePath(name)));
        return false;
    }
    if (Engine::InFrame()) {
        // There is one slot: a later request in the same frame replaces the earlier one.
        S().pending = std::string(name);
        S().hasPending = true;
        return true;
    }
    return LoadNow(std::string(name));
}

const std::string& SceneManager::ActiveSceneName() {
    return S().active;
}

void SceneManager::AddSceneLoadedHook(std::function<void(const std::string&)> hook) {
    if (hook)
        S().hooks.push_back(std::move(hook));
}

void SceneManager::RunPendingLoad() {
    if (!S().hasPending)
        return;
    // Cleared first, so a request queued while this load runs is not lost.
    S().hasPending = false;
    std::string name = std::move(S().pending);
    LoadNow(name);
}

// Registered hooks are kept.
void SceneManager::ResetState() {
    S().active.clear();
    S().pending.clear();
    S().hasPending = false;
}

}  // namespace engine
