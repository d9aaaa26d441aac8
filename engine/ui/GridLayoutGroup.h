#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a grid of equal cells from the top-left corner, row by row; with columns > 0
// that many per row, else as many as fit the width. The grid is centred horizontally when
// centre is set.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 cellSpacing{0, 0};
    int columns = 0;
    bool centre = true;

    void Arrange() override;
    // Rows needed for n children and the resulting content height (for scroll contents).
    int ColumnsFor(float width) const;
    float HeightFor(int count, float width) const;

    static void Register();
};

}  // namespace engine
