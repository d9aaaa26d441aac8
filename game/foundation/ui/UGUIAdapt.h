#pragma once

#include "engine/core/Component.h"
#include "engine/input/Screen.h"

namespace Tessaro {

// Fits its element's horizontal anchors to the safe area whenever the screen turns.
class UGUIAdapt : public engine::Component {
public:
    engine::ScreenOrientation _curScreen = engine::ScreenOrientation::AutoRotation;
    float _adaptValLeft = 0, _adaptValRight = 1;

    void Update() override;
    void Adapt();
    static void RegisterComponent();
};

}  // namespace Tessaro
