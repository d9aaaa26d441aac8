#pragma once
// Copies of templates: JSON trees of nodes loaded from the resources ("UI/WinDialog" →
// UI/WinDialog.json). Scenes use the same format. A node is
//
//   { "name": "Panel", "active": true, "layer": "UI",
//     "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//     "rect": { ... },                   // kept raw on the object for the interface layer
//     "template": "UI/Widgets/Button",   // optional: start from a copy of that template
//     "components": [ { "type": "WinDialog", "enabled": true, "m_rewardCoins": 1,
//                       "m_btnNext": "@Panel/Buttons/Next" } ],
//     "children": [ ...nodes... ] }
//
// A node with "template" extends the copy: its name, active flag, layer and transform
// replace the template's, its "rect" is merged over the template's, a component entry whose
// type the copy already has sets fields on that component (others are added), and a child
// whose name matches a child of the copy extends it (others are added). "@paths" are
// relative to the root of the template in which they are written.
//
// The whole copy is built and its fields bound while it is inactive; then it is put under
// its parent and becomes active, so Awake and OnEnable see every field set. Anything wrong
// (missing file, bad JSON, unknown component type or field, bad field value, unresolved
// reference) gives none and one error line naming the template and the fault.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class SceneObject;

class Templates {
public:
    static SceneObject* Instantiate(std::string_view templatePath, SceneObject* parent = nullptr);
    // The same from a node already in memory; `sourceName` names it in log lines.
    static SceneObject* InstantiateJson(const nlohmann::json& node, SceneObject* parent,
                                        std::string_view sourceName);

    // Called, while the copy is still inactive and before fields are bound, for every object
    // made from a node with a "rect" (after merging), parents before children; the interface
    // layer adds its rect transform here. A false return (with `error`) makes the copy fail.
    using RectHook = std::function<bool(SceneObject&, std::string& error)>;
    // Returns the hook it replaces.
    static RectHook SetRectHook(RectHook hook);
};

inline SceneObject* Instantiate(std::string_view templatePath, SceneObject* parent = nullptr) {
    return Templates::Instantiate(templatePath, parent);
}

namespace detail {
// A copy built under an inactive holder object; `root` is null on failure (already logged).
struct StagedCopy {
    SceneObject* holder = nullptr;
    SceneObject* root = nullptr;
};
StagedCopy StageTemplate(std::string_view templatePath, std::string_view what);
// Destroys the holder (and whatever is still under it) without callbacks having run.
void DiscardStaging(StagedCopy& staged);
}  // namespace detail

}  // namespace engine
