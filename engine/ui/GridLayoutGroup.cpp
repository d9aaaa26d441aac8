/*
 * Places the active children in equal cells. ColumnsFor settles the column count for both
 * HeightFor and Arrange, so a computed content height agrees with the arrangement at the same
 * width. Arrange overwrites the children's anchors, size and position on every pass, so values set
 * on them elsewhere do not last.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayoutGroup::ColumnsFor(float width) const {
    if (columns > 0)
        return columns;
    float inner = width - padding[0] - padding[1];
    // n cells have n - 1 gaps, so one spacing is added before dividing: an inner width of 320 with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. Too narrow a width still yields one column.
    int n = static_cast<int>(
        std::floor((inner + cellSpacing.x) / std::max(1.f, cellSize.x + cellSpacing.x)));
    return std::max(1, n);
}

float GridLayoutGroup::HeightFor(int count, float width) const {
    int cols = ColumnsFor(width);
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. No children give no rows,
    // leaving just the padding.
    int rows = (count + cols - 1) / cols;
    return padding[2] + padding[3] + static_cast<float>(rows) * cellSize.y +
           static_cast<float>(std::max(0, rows - 1)) * cellSpacing.y;
}

void GridLayoutGroup::Arrange() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self)
        return;
    Rect r = self->rect();
    int cols = ColumnsFor(r.width);
    auto kids = ActiveChildren();
    // Fewer children than columns are centred by the cells they fill, not by the full row.
    int used = std::min<int>(cols, static_cast<int>(kids.size()));
    float gridWidth = static_cast<float>(used) * cellSize.x +
                      static_cast<float>(std::max(0, used - 1)) * cellSpacing.x;
    float left = r.x + padding[0];
    if (centre)
        left = r.x + padding[0] + (r.width - padding[0] - padding[1] - gridWidth) * 0.5f;
    float top = r.y + r.height - padding[2];
    for (std::size_t i = 0; i < kids.size(); ++i) {
        int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        RectTransform* k = kids[i];
        // centre-anchored at the parent's pivot, so the anchored position is in parent space
        Vector2 c{left + static_cast<float>(col) * (cellSize.x + cellSpacing.x) + cellSize.x * 0.5f,
                  top - static_cast<float>(row) * (cellSize.y + cellSpacing.y) - cellSize.y * 0.5f};
        Vector2 anchor{self->pivot.x, self->pivot.y};
        k->anchorMin = anchor;
        k->anchorMax = anchor;
        k->SetSizeDelta(cellSize);
        // c is the cell's centre; the offset moves it to the child's pivot, so a pivot x of 0
        // shifts it left by half a cell.
        k->SetAnchoredPosition(
            {c.x + (k->pivot.x - 0.5f) * cellSize.x, c.y + (k->pivot.y - 0.5f) * cellSize.y});
    }
}

void GridLayoutGroup::Register() {
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup")
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::cellSpacing)
        .Field("columns", &GridLayoutGroup::columns)
        .Field("centre", &GridLayoutGroup::centre)
        .Custom("padding", [](GridLayoutGroup& g, const nlohmann::json& v, const BindContext& ctx,
                              std::string& e) {
            // Read into a temporary, so a malformed value leaves the current padding untouched.
            std::vector<float> p;
            if (!FieldCodec<std::vector<float>>::Read(v, p, ctx, e))
                return false;
            if (p.size() != 4) {
                e = "padding is [left, right, top, bottom]";
                return false;
            }
            std::copy(p.begin(), p.end(), g.padding);
            return true;
        });
}

}  // namespace engine
