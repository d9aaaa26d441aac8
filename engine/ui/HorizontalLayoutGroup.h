#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children side by side, centred vertically, at their preferred widths (a text's preferred
// size, else their own size); with fitWidth/fitHeight the element itself takes the size of
// its content plus padding. With maxWidth > 0 the whole stays within that width: a text child
// that would make it wider wraps.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    bool fitWidth = false;
    bool fitHeight = false;
    float maxWidth = 0;

    void Arrange() override;
    static void Register();
};

}  // namespace engine
