#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tessaro {

// One group of the shop: a coloured title over a grid of items, three to a row.
class ShopGroup : public engine::Component {
public:
    static constexpr int kItemsPerRow = 3;
    static constexpr float kTitleGap = 10.f;

    engine::Ref<engine::Text> m_text;
    engine::Ref<engine::Image> m_titleBg;
    int m_groupId = 0;
    engine::Ref<engine::GridLayoutGroup> m_grid;

    void SetTitle(int gid, const std::string& title, const engine::Color& bgColor);
    // Keeps the width; height = title + 10 + the grid's cell height for each row of items.
    void FixHeight();
    // The group's height once fixed (canvas units).
    float Height() const;

    static void RegisterComponent();
};

}  // namespace Tessaro
