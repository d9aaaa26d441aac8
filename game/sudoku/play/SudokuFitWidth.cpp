/*
 * Recomputes the element's size and scale from its parent's rectangle at Start and again in every
 * LateUpdate, so a changed parent size is picked up without an event.
 */
#include "game/sudoku/play/SudokuFitWidth.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

void SudokuFitWidth::Fit() {
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt || m_designWidth <= 0)
        return;
    const engine::Rect parent = rt->parentRect();
    // A parent width of zero would make the scale zero and the divisions below meaningless.
    if (parent.width <= 0 || parent.height <= 0)
        return;
    // With a design width of 640, a parent 480 wide gives scale 0.75 and a width of 480 / 0.75 =
    // 640; a parent 800 wide is capped at 1 and keeps 800.
    const float scale = std::min(1.0f, parent.width / m_designWidth);
    rt->anchorMin = {0.5f, 0.5f};
    rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({parent.width / scale, parent.height / scale});
    transform().localScale = {scale, scale, 1};
}

void SudokuFitWidth::RegisterComponent() {
    engine::ComponentRegistry::Register<SudokuFitWidth>("SudokuFitWidth")
        .Field("m_designWidth", &SudokuFitWidth::m_designWidth);
}
