#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

class ScrollRect;

// A long list shown through a scroll view with only as many item objects as are visible (plus
// one row): items are copies of itemTemplate made inside the scroll view's content, laid out
// in rows of `columns`, and reused as the list scrolls; the binder fills an item for its index
// whenever an item takes a new index. Sits beside the ScrollRect.
class RecyclingList : public Component {
public:
    std::string itemTemplate;  // resource path of the item ("UI/LevelItem")
    Vector2 itemSize{600, 120};
    Vector2 itemSpacing{0, 12};
    int columns = 1;
    float paddingTop = 0;

    using Binder = std::function<void(int index, SceneObject* item)>;
    void SetBinder(Binder binder) { m_binder = std::move(binder); }
    // Number of entries; refills the visible items.
    void SetCount(int count);
    int count() const { return m_count; }
    // Rebinds every visible item (the data behind them changed).
    void Refresh();
    // Scrolls so that the row of index is at the top.
    void ScrollTo(int index);
    // The item object showing index, or null when it is not visible.
    SceneObject* ItemFor(int index) const;
    int PoolSize() const { return static_cast<int>(m_items.size()); }

    void LateUpdate() override;
    static void Register();

private:
    void Place(bool rebindAll);
    float RowHeight() const { return itemSize.y + itemSpacing.y; }
    ScrollRect* Scroll() const;
    int m_count = 0;
    Binder m_binder;
    struct Item {
        Ref<SceneObject> obj;
        int index = -1;
    };
    std::vector<Item> m_items;
    bool m_failed = false;
};

}  // namespace engine
