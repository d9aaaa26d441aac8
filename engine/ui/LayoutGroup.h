#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class RectTransform;

// Arranges the active children of its element; the layout runs it before their positions are
// brought up to date. Padding is left, right, top, bottom.
class LayoutGroup : public Component {
public:
    float padding[4] = {0, 0, 0, 0};
    float spacing = 0;

    virtual void Arrange() = 0;

protected:
    std::vector<RectTransform*> ActiveChildren() const;
};

}  // namespace engine
