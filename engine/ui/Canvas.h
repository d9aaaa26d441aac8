#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class RectTransform;

// The root of an interface tree, drawn over the world in screen space. Its element covers the
// screen; its children are laid out in canvas units (screen pixels ÷ the scale factor of its
// CanvasScaler, 1 without one). World space under a canvas is screen pixels, origin bottom-left.
// The layout runs at the end of every frame (LateUpdate) and whenever an element's corners
// are asked for.
class Canvas : public Component {
public:
    int sortingOrder = 0;

    float scaleFactor() const { return m_scale; }
    // The canvas's size in canvas units.
    Vector2 size() const;

    void Awake() override;
    void LateUpdate() override;
    // Lays out this canvas's tree now.
    void Layout();
    // Lays out every canvas now.
    static void ForceUpdateCanvases();
    static void Register();

private:
    void LayoutChildren(class SceneObject& obj);
    float m_scale = 1.f;
};

}  // namespace engine
