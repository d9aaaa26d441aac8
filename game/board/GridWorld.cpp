/*
 * Turns screen points into cells and cells into positions by casting camera rays onto a plane.
 * ScreenPointToCellXY goes from the pointer through the board's own plane and transform to
 * LocalPosToCellXY, the inverse of CellXYToLocalPos. Both share m_cellSize, m_width, m_height and
 * m_offset, so these must be set before a conversion is asked for.
 */
#include "game/board/GridWorld.h"

#include "engine/input/Camera.h"
#include "engine/input/Ray.h"
#include "engine/ui/UIRaycaster.h"
#include "game/board/ZoomDrag.h"
#include "game/grid/RoundHalfToEven.h"

namespace Tessaro {

using engine::Vector2;
using engine::Vector3;

Vector3 GridWorld::ScreenToWorld(Vector2 point) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam)
        return Vector3::Zero();
    engine::Ray ray = cam->ScreenPointToRay(point);
    engine::Plane plane({0, 0, -1}, Vector3::Zero());
    float enter = 0;
    if (!plane.Raycast(ray, enter))
        return Vector3::Zero();
    return ray.GetPoint(enter);
}

BoardWorldArea GridWorld::CentreInArea(const engine::Rect& rect) {
    const BoardWorldArea area{ScreenToWorld(rect.min()), ScreenToWorld(rect.max())};
    gameObject()->transform().SetPosition(area.centre());
    return area;
}

Vector3 GridWorld::CellXYToLocalPos(int x, int y, float z) const {
    // With 9 cells of size 100 and offset 0.5, x = 0 gives 0.5 - 4.5 = -4 and x = 8 gives 4, so
    // the cells lie evenly about the origin.
    const float c = CellWorldSize();
    return {(m_offset + static_cast<float>(x) - static_cast<float>(m_width) / 2.0f) * c,
            (m_offset + static_cast<float>(y) - static_cast<float>(m_height) / 2.0f) * c, z * c};
}

CellXY GridWorld::LocalPosToCellXY(Vector3 pos) const {
    const float c = CellWorldSize();
    if (c <= 0)
        return {};
    // On that same board -3.5 gives 0.5 and rounds to cell 0, while -2.5 gives 1.5 and rounds to
    // cell 2.
    return {RoundHalfToEven(pos.x / c + static_cast<float>(m_width) / 2.0f - m_offset),
            RoundHalfToEven(pos.y / c + static_cast<float>(m_height) / 2.0f - m_offset)};
}

bool GridWorld::IsOverUI(Vector2 point) {
    return engine::UIRaycaster::IsPointerOverUI(point);
}

CellXY GridWorld::ScreenPointToCellXY(Vector2 pos) const {
    if (IsOverUI(pos))
        return {};
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !gameObject())
        return {};
    engine::Transform& t = gameObject()->transform();
    engine::Ray ray = cam->ScreenPointToRay(pos);
    // The plane through the board's origin spanned by its local x and y axes.
    Vector3 origin = t.position();
    // Taking the axes from the transform keeps the plane right when the board is moved or turned.
    Vector3 ax = t.TransformPoint({1, 0, 0}) - origin;
    Vector3 ay = t.TransformPoint({0, 1, 0}) - origin;
    Vector3 normal = Vector3::Cross(ax, ay).Normalized();
    // Axes collapsed by a zero scale span no plane.
    if (normal == Vector3::Zero())
        return {};
    engine::Plane plane(normal, origin);
    float enter = 0;
    if (!plane.Raycast(ray, enter))
        return {};
    // The inverse transform undoes the board's shift and zoom, so the cell size needs no
    // correction for scale.
    return LocalPosToCellXY(t.InverseTransformPoint(ray.GetPoint(enter)));
}

ZoomDrag* GridWorld::zoomDrag() const {
    return GetComponent<ZoomDrag>();
}

void GridWorld::ShowDefaultScale() {
    if (ZoomDrag* z = zoomDrag())
        z->ShowDefaultScale(0.5f);
}

void GridWorld::ShowFullContent() {
    if (ZoomDrag* z = zoomDrag())
        z->ShowFullContent(0.5f);
}

}  // namespace Tessaro
