#pragma once
// Screens loaded by name from the resources ("Main" → Scenes/Main.json, a template node whose
// children become the scene's root objects). Loading destroys every root object not marked
// by DontDestroyOnLoad, then activates the new scene's objects. Asked during a frame, the load
// happens at the end of that frame (after its destruction phase); asked outside a frame, at
// once. A scene that cannot be loaded leaves the current one in place and logs why.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class SceneManager {
public:
    // True when the load was done or queued; false (and a log line) when there is no such
    // scene or, for a load done at once, when it cannot be built. A queued load that cannot
    // be built logs why at the end of the frame and keeps the current scene.
    static bool LoadScene(std::string_view name);
    // The name of the scene last loaded (empty before the first).
    static const std::string& ActiveSceneName();
    // Called after each scene load with the scene's name.
    static void AddSceneLoadedHook(std::function<void(const std::string&)> hook);

    // Engine use.
    static void RunPendingLoad();
    static void ResetState();
};

}  // namespace engine
