/*
 * Titles one shop group and sizes it to its contents. The page first calls SetTitle, then fills
 * the grid, then calls FixHeight, and finally reads Height to stack the groups. FixHeight counts
 * the grid's children, so it has to run again if items are added or removed.
 */
#include "game/economy/shop/ShopGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Tessaro {

void ShopGroup::SetTitle(int gid, const std::string& title, const engine::Color& bgColor) {
    // The page compares this id with the next goods' group to decide whether to start a new group.
    m_groupId = gid;
    if (engine::Text* t = m_text.get())
        t->SetText(title);
    if (engine::Image* bg = m_titleBg.get())
        bg->color = bgColor;
}

void ShopGroup::FixHeight() {
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    if (!rt)
        return;
    float title = 0;
    if (engine::Image* bg = m_titleBg.get())
        if (auto* bgRect = bg->gameObject()->GetComponent<engine::RectTransform>())
            title = bgRect->rect().height;
    int items = 0;
    float cell = 0;
    if (engine::GridLayoutGroup* grid = m_grid.get()) {
        cell = grid->cellSize.y;
        // Children already marked destroyed may still be listed, and they must not add a row.
        for (const auto& child : grid->gameObject()->children())
            if (!child->IsDestroyed())
                ++items;
    }
    // Rounds up to whole rows: 7 items give (7 + 2) / 3 = 3 rows, and none give 0. With a title of
    // 60 and cells of 200, 7 items make 60 + 10 + 600 = 670.
    const int rows = (items + kItemsPerRow - 1) / kItemsPerRow;
    const float height = title + kTitleGap + cell * rows;
    // When the vertical anchors coincide the size delta is the height itself; when they are
    // stretched it is only a difference from the parent, so the full size is set instead.
    if (rt->anchorMin.y == rt->anchorMax.y)
        rt->SetSizeDelta({rt->sizeDelta().x, height});
    else
        rt->SetSize({rt->rect().width, height});
}

float ShopGroup::Height() const {
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    return rt ? rt->rect().height : 0.f;
}

void ShopGroup::RegisterComponent() {
    engine::ComponentRegistry::Register<ShopGroup>("ShopGroup")
        .Field("m_text", &ShopGroup::m_text)
        .Field("m_titleBg", &ShopGroup::m_titleBg)
        .Field("m_groupId", &ShopGroup::m_groupId)
        .Field("m_grid", &ShopGroup::m_grid);
}

}  // namespace Tessaro
