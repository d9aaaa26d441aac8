#pragma once

namespace engine {

// Sets up the interface toolkit once per process: registers every interface component type
// (RectTransform, Canvas, CanvasScaler, Image, Text, Button, Toggle, Slider, InputField,
// ScrollRect, RecyclingList, GridLayoutGroup, HorizontalLayoutGroup, ParticleEffect,
// SpriteRenderer, Camera) with the component registry, gives template nodes with a "rect"
// their rect transform on the layer "UI", routes touches to the controls and lets gestures
// pick objects. Call before loading templates or scenes; calling again does nothing.
class UIModule {
public:
    static void Install();
};

}  // namespace engine
