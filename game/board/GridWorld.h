#pragma once
// Base of the board controllers: conversions between screen points, world points on the
// board's plane (z = 0, seen by the main camera along +z), positions local to the board and
// cell coordinates. The board is centred on its object's origin; a cell is m_cellSize / 100
// world units wide.

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/board/BoardArea.h"

namespace Tessaro {

class ZoomDrag;

struct CellXY {
    int x = -1;
    int y = -1;
    bool operator==(const CellXY&) const = default;
};

class GridWorld : public engine::Component {
public:
    float m_cellSize = 32.0f;  // hundredths of a world unit per cell
    int m_width = 0;           // board size in cells
    int m_height = 0;
    float m_offset = 0.5f;  // a cell's centre from its corner, in cells

    // World units per cell.
    float CellWorldSize() const { return m_cellSize / 100.0f; }

    // Where the main camera's ray through the screen point meets the plane z = 0; zero when
    // there is no camera or the ray runs parallel to the plane.
    static engine::Vector3 ScreenToWorld(engine::Vector2 point);
    // The board area's corners on the plane z = 0; the board's object moves to its centre.
    BoardWorldArea CentreInArea(const engine::Rect& rect);
    // The centre of cell (x, y) in the board's own coordinates.
    engine::Vector3 CellXYToLocalPos(int x, int y, float z = 0) const;
    // The cell holding a local position (halves round to the even neighbour); may lie
    // outside the board.
    CellXY LocalPosToCellXY(engine::Vector3 pos) const;
    // The cell under a screen point, or (-1, -1) when the point is over the interface or
    // the ray misses the board's plane. Not checked against the board's size.
    CellXY ScreenPointToCellXY(engine::Vector2 pos) const;
    bool InBoard(CellXY c) const { return c.x >= 0 && c.y >= 0 && c.x < m_width && c.y < m_height; }

    // The board's zoom behaviour, when it has one: back to scale 1 / the whole board.
    void ShowDefaultScale();
    void ShowFullContent();

    // Whether an interface element lies under the screen point (the "UI" ray test).
    static bool IsOverUI(engine::Vector2 point);

protected:
    ZoomDrag* zoomDrag() const;
};

}  // namespace Tessaro
