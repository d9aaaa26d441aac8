/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local transform
 * position. Sizes are computed on demand by rect(), which climbs through parentRect() to the root.
 * Positions are stored in the transform instead, and are current only after EnsureLayout() has
 * synced the chain from the top down. Setting an anchored position only marks it as newer;
 * SyncPosition() later decides whether it or a moved transform wins.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Screen.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {

// A missing key succeeds and leaves out as it was, which is how defaults survive.
bool ReadVec2(const nlohmann::json& v, const char* key, Vector2& out, std::string& error) {
    auto it = v.find(key);
    if (it == v.end())
        return true;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        error = std::string("\"") + key + "\" must be [x, y]";
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

RectTransform* ParentRect(const Component& c) {
    SceneObject* p = c.gameObject()->parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void RectTransform::SetAnchoredPosition(Vector2 p) {
    m_anchored = p;
    // Makes the next sync favour this value over a change made to the transform in the meantime.
    m_fromAnchored = true;
}

void RectTransform::SetSize(Vector2 size) {
    Rect pr = parentRect();
    // rect() adds the anchor span back: with a parent 800 wide, anchors 0 to 1 and size 300, the
    // delta is -500.
    m_sizeDelta = {size.x - pr.width * (anchorMax.x - anchorMin.x),
                   size.y - pr.height * (anchorMax.y - anchorMin.y)};
}

Vector2 RectTransform::offsetMin() const {
    return {m_anchored.x - m_sizeDelta.x * pivot.x, m_anchored.y - m_sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {m_anchored.x + m_sizeDelta.x * (1 - pivot.x),
            m_anchored.y + m_sizeDelta.y * (1 - pivot.y)};
}

// Moves the left and bottom edges while the right and top ones stay put. With pivot 0.5, size 100
// and position 0, setting -30 gives size 80 and position 10, so the far edge is still at 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 mx = offsetMax();
    m_sizeDelta = {mx.x - v.x, mx.y - v.y};
    SetAnchoredPosition({v.x + m_sizeDelta.x * pivot.x, v.y + m_sizeDelta.y * pivot.y});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 mn = offsetMin();
    m_sizeDelta = {v.x - mn.x, v.y - mn.y};
    SetAnchoredPosition({mn.x + m_sizeDelta.x * pivot.x, mn.y + m_sizeDelta.y * pivot.y});
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    m_sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

Rect RectTransform::parentRect() const {
    if (RectTransform* p = ParentRect(*this))
        return p->rect();
    // A root element (a canvas): the screen.
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return Rect{-w * 0.5f, -h * 0.5f, w, h};
}

Rect RectTransform::rect() const {
    Rect pr = parentRect();
    float w = pr.width * (anchorMax.x - anchorMin.x) + m_sizeDelta.x;
    float h = pr.height * (anchorMax.y - anchorMin.y) + m_sizeDelta.y;
    return Rect{-pivot.x * w, -pivot.y * h, w, h};
}

// The pivot's fraction picks a point between the anchors: anchors 0 to 1 across 800 units starting
// at -400 give -400 for pivot 0 and 0 for pivot 0.5.
Vector2 RectTransform::AnchorReference() const {
    Rect pr = parentRect();
    float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

void RectTransform::SyncPosition() {
    Transform& t = transform();
    Vector2 ref = AnchorReference();
    // A transform moved since the last sync is taken over only if no anchored position was set
    // meanwhile. The other branch also runs when nothing moved, so an element follows its parent's
    // new size.
    if (!m_fromAnchored && !(t.localPosition == m_lastLocal)) {
        // moved through the transform (a tween, a page placing it): keep it there
        m_anchored = {t.localPosition.x - ref.x, t.localPosition.y - ref.y};
    } else {
        t.localPosition = {ref.x + m_anchored.x, ref.y + m_anchored.y, t.localPosition.z};
    }
    m_fromAnchored = false;
    m_lastLocal = t.localPosition;
}

void RectTransform::EnsureLayout() {
    std::vector<RectTransform*> chain;
    for (SceneObject* o = gameObject(); o; o = o->parent()) {
        RectTransform* rt = o->GetComponent<RectTransform>();
        if (!rt)
            break;
        chain.push_back(rt);
    }
    // Root first, because a group may resize an element in Arrange() and the elements below
    // measure themselves against it. Groups arrange before the child syncs, so an anchored
    // position they set is applied in the same pass.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        SceneObject* parent = (*it)->gameObject()->parent();
        if (parent) {
            for (LayoutGroup* g : parent->GetComponents<LayoutGroup>())
                if (g->isActiveAndEnabled())
                    g->Arrange();
        }
        (*it)->SyncPosition();
    }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Layout writes to the transforms, hence the cast; without this call the corners could come
    // from old positions.
    const_cast<RectTransform*>(this)->EnsureLayout();
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y, 0})};
}

bool RectTransform::ReadJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "must be an object";
        return false;
    }
    static const char* known[] = {"anchorMin", "anchorMax", "pivot",    "pos",
                                  "size",      "offsetMin", "offsetMax"};
    // Unknown keys are refused before any member is written, so such a failure changes nothing.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || it.key() == k;
        if (!ok) {
            error = "unknown key \"" + it.key() + "\"";
            return false;
        }
    }
    Vector2 pos = m_anchored, size = m_sizeDelta;
    if (!ReadVec2(j, "anchorMin", anchorMin, error) ||
        !ReadVec2(j, "anchorMax", anchorMax, error) || !ReadVec2(j, "pivot", pivot, error) ||
        !ReadVec2(j, "pos", pos, error) || !ReadVec2(j, "size", size, error))
        return false;
    // stretched anchors without a size mean "fill": no size beyond the anchors
    if (!j.contains("size") && (anchorMin.x != anchorMax.x || anchorMin.y != anchorMax.y)) {
        // Judged per axis: anchors stretched only in x turn the default size of 100, 100 into 0,
        // 100.
        if (anchorMin.x != anchorMax.x)
            size.x = 0;
        if (anchorMin.y != anchorMax.y)
            size.y = 0;
    }
    m_sizeDelta = size;
    SetAnchoredPosition(pos);
    Vector2 v;
    // Offsets come after size and position because each one keeps the opposite edge. Anchors 0 to
    // 1 with pivot 0.5 and offsets 10 and -10 end at size delta -20 and position 0.
    if (j.contains("offsetMin")) {
        if (!ReadVec2(j, "offsetMin", v, error))
            return false;
        SetOffsetMin(v);
    }
    if (j.contains("offsetMax")) {
        if (!ReadVec2(j, "offsetMax", v, error))
            return false;
        SetOffsetMax(v);
    }
    return true;
}

void RectTransform::Register() {
    ComponentRegistry::Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Custom("anchoredPosition",
                [](RectTransform& r, const nlohmann::json& v, const BindContext& ctx,
                   std::string& err) {
                    Vector2 p;
                    if (!FieldCodec<Vector2>::Read(v, p, ctx, err))
                        return false;
                    r.SetAnchoredPosition(p);
                    return true;
                })
        .Custom("sizeDelta", [](RectTransform& r, const nlohmann::json& v, const BindContext& ctx,
                                std::string& err) {
            Vector2 p;
            if (!FieldCodec<Vector2>::Read(v, p, ctx, err))
                return false;
            r.SetSizeDelta(p);
            return true;
        });
}

}  // namespace engine
