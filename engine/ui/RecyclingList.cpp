/*
 * Shows m_count entries with a small pool of objects, rebinding them as the list scrolls. Place()
 * does the work: it sizes the content, finds the visible index range, grows the pool to fit, hands
 * free items to missing indices and positions them. SetCount() and Refresh() make it rebind
 * everything, while LateUpdate() and ScrollTo() keep items whose index is still in range. Without
 * a RectTransform and a ScrollRect with its content set, Place() returns early.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

ScrollRect* RecyclingList::Scroll() const {
    return GetComponent<ScrollRect>();
}

void RecyclingList::SetCount(int count) {
    m_count = std::max(0, count);
    Place(true);
}

void RecyclingList::Refresh() {
    Place(true);
}

void RecyclingList::ScrollTo(int index) {
    ScrollRect* s = Scroll();
    if (!s)
        return;
    int cols = std::max(1, columns);
    s->SetPosition({0, paddingTop + static_cast<float>(index / cols) * RowHeight()});
    // Placing now lets ItemFor() find the new rows before the next LateUpdate().
    Place(false);
}

SceneObject* RecyclingList::ItemFor(int index) const {
    for (const Item& it : m_items)
        if (it.index == index && it.obj)
            return it.obj.get();
    return nullptr;
}

void RecyclingList::LateUpdate() {
    Place(false);
}

void RecyclingList::Place(bool rebindAll) {
    ScrollRect* s = Scroll();
    RectTransform* view = GetComponent<RectTransform>();
    RectTransform* content = s ? s->content.get() : nullptr;
    if (!s || !view || !content)
        return;
    int cols = std::max(1, columns);
    int rows = (m_count + cols - 1) / cols;
    float contentHeight = paddingTop + static_cast<float>(rows) * RowHeight();
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0, 1};
    content->SetSizeDelta({0, contentHeight});
    float top = s->position().y;
    float viewHeight = view->rect().height;
    // With row height 132, view height 600, position 300 and no padding, the first row is 2 and 5
    // + 1 rows are taken; the extra one covers the row partly scrolled in at the bottom. The row
    // height must be above zero.
    int firstRow = std::max(0, static_cast<int>(std::floor((top - paddingTop) / RowHeight())));
    int visibleRows = static_cast<int>(std::ceil(viewHeight / RowHeight())) + 1;
    int first = firstRow * cols;
    int last = std::min(m_count, (firstRow + visibleRows) * cols);  // exclusive
    int needed = std::max(0, last - first);
    // grow the pool
    while (static_cast<int>(m_items.size()) < needed && !m_failed && !itemTemplate.empty()) {
        SceneObject* obj = Templates::Instantiate(itemTemplate, content->gameObject());
        if (!obj) {
            m_failed = true;  // logged by the loader; do not try every frame
            break;
        }
        if (!obj->GetComponent<RectTransform>())
            obj->AddComponent<RectTransform>();
        m_items.push_back({obj, -1});
    }
    // keep items whose index stays visible, give the others the missing indices
    std::vector<bool> shown(static_cast<std::size_t>(std::max(0, needed)), false);
    for (Item& it : m_items) {
        // Scrolling from indices 2-7 to 3-8 keeps 3 to 7 and frees the item of 2, which the loop
        // below gives index 8.
        if (it.index >= first && it.index < last && !rebindAll)
            shown[static_cast<std::size_t>(it.index - first)] = true;
        else
            it.index = -1;
    }
    std::size_t next = 0;
    float totalWidth =
        static_cast<float>(cols) * itemSize.x + static_cast<float>(cols - 1) * itemSpacing.x;
    float left = (content->rect().width - totalWidth) * 0.5f;
    for (Item& it : m_items) {
        SceneObject* obj = it.obj.get();
        if (!obj)
            continue;
        if (it.index < 0) {
            while (next < shown.size() && shown[next])
                ++next;
            if (next < shown.size()) {
                it.index = first + static_cast<int>(next);
                shown[next] = true;
                // The binder runs before the item is activated and placed. It must not call
                // SetCount(), which could grow m_items during this loop.
                if (m_binder)
                    m_binder(it.index, obj);
            }
        }
        obj->SetActive(it.index >= 0);
        if (it.index < 0)
            continue;
        RectTransform* rt = obj->GetComponent<RectTransform>();
        int row = it.index / cols, col = it.index % cols;
        rt->anchorMin = {0, 1};
        rt->anchorMax = {0, 1};
        rt->SetSizeDelta(itemSize);
        // Anchored to the top left, so y runs negative: row 2 with row height 132, item height
        // 120, pivot 0.5 and no padding is at -264 - 60 = -324.
        rt->SetAnchoredPosition({left + static_cast<float>(col) * (itemSize.x + itemSpacing.x) +
                                     itemSize.x * rt->pivot.x,
                                 -(paddingTop + static_cast<float>(row) * RowHeight()) -
                                     itemSize.y * (1 - rt->pivot.y)});
    }
}

// The key for itemSpacing is "spacing"; the binder has no key and is set from code.
void RecyclingList::Register() {
    ComponentRegistry::Register<RecyclingList>("RecyclingList")
        .Field("itemTemplate", &RecyclingList::itemTemplate)
        .Field("itemSize", &RecyclingList::itemSize)
        .Field("spacing", &RecyclingList::itemSpacing)
        .Field("columns", &RecyclingList::columns)
        .Field("paddingTop", &RecyclingList::paddingTop);
}

}  // namespace engine
