/*
 * Collects, in child order, the RectTransforms that a layout may place; children that are inactive
 * or have no RectTransform are left out.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject()->children()) {
        if (!child->activeSelf())
            continue;
        if (RectTransform* rt = child->GetComponent<RectTransform>())
            out.push_back(rt);
    }
    return out;
}

}  // namespace engine
