#pragma once
// The button row of the win and lose dialogs: the visible buttons, in the order given, stand
// 180 units apart, centred on x 0, at the height of the first visible one.

#include <vector>

#include "engine/core/SceneObject.h"

namespace Tessaro {

class DialogButtons {
public:
    static constexpr float kSpacing = 180.f;

    // Places the visible buttons (nulls and hidden ones are skipped); the count placed.
    static int Arrange(const std::vector<engine::SceneObject*>& buttons);
    // Local x of the i-th of k visible buttons.
    static float XOf(int i, int k) { return kSpacing * i - kSpacing / 2 * (k - 1); }
};

}  // namespace Tessaro
