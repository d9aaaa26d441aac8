#pragma once

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// The layout rectangle of an interface element, relative to its parent's rectangle:
// anchors (fractions of the parent's rectangle), the pivot (a fraction of its own), the
// anchored position (of the pivot from the anchors' reference point) and the size delta (the
// size beyond what the anchors span). The object's transform keeps the pivot's local position
// as the parent's layout gives it; setting transform().localPosition moves the element (the
// anchored position follows at the next layout), as tweens do.
//
// Template "rect": { "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//                    "pos": [x, y], "size": [w, h], "offsetMin": [l, b], "offsetMax": [r, t] }
// (defaults: anchors and pivot at the centre, pos 0, size 100 × 100; offsets, when given, set
// pos and size from the edges).
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};

    Vector2 anchoredPosition() const { return m_anchored; }
    void SetAnchoredPosition(Vector2 p);
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 s) { m_sizeDelta = s; }
    // Size along each axis without changing the anchors (sets the size delta).
    void SetSize(Vector2 size);
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Anchors (0,0)-(1,1), no offsets.
    void Stretch();

    // The rectangle in the element's own space (origin at the pivot).
    Rect rect() const;
    // The parent's rectangle in the parent's space (the screen for a canvas without parent).
    Rect parentRect() const;
    // World corners: bottom-left, top-left, top-right, bottom-right. For interface elements
    // under a canvas, world space is screen pixels from the bottom-left corner.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Brings positions from the canvas down to this element up to date.
    void EnsureLayout();

    // Reads a template "rect" object; false with error set when a value is malformed.
    bool ReadJson(const nlohmann::json& rect, std::string& error);
    // Layout use: puts the transform's local position where the anchors say, or takes a
    // position someone set on the transform as the new anchored position.
    void SyncPosition();

    static void Register();

private:
    Vector2 AnchorReference() const;
    Vector2 m_anchored{0, 0};
    Vector2 m_sizeDelta{100, 100};
    bool m_fromAnchored = true;  // the anchored position was set since the last sync
    Vector3 m_lastLocal{0, 0, 0};
};

}  // namespace engine
