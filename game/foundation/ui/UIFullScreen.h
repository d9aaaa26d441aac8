#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include "engine/ui/RectTransform.h"

namespace Tessaro {

// Stretches its element over the whole canvas, the parts outside the safe area included
// (backgrounds inside a safe-area element).
class UIFullScreen : public engine::Component {
public:
    engine::Ref<engine::RectTransform> m_canvasRect;  // the canvas's rectangle; found when unset

    void Apply();
    void Start() override { Apply(); }
    void Update() override { Apply(); }
    static void RegisterComponent();
};

}  // namespace Tessaro
