#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/InheritedField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void HorizontalLayoutGroup::Arrange() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self)
        return;
    auto kids = ActiveChildren();
    std::vector<Vector2> sizes;
    float total = 0, tallest = 0;
    float room = maxWidth > 0 ? maxWidth - padding[0] - padding[1] : 1e9f;
    for (RectTransform* k : kids) {
        Vector2 s{k->rect().width, k->rect().height};
        if (Text* t = k->GetComponent<Text>()) {
            float w = std::min(t->preferredWidth(), std::max(1.f, room));
            s = {w, t->PreferredHeightFor(w + 0.5f)};
        }
        room -= s.x + spacing;
        sizes.push_back(s);
        total += s.x;
        tallest = std::max(tallest, s.y);
    }
    total += spacing * static_cast<float>(std::max<std::size_t>(1, kids.size()) - 1);
    if (fitWidth || fitHeight) {
        Rect r = self->rect();
        self->SetSize({fitWidth ? total + padding[0] + padding[1] : r.width,
                       fitHeight ? tallest + padding[2] + padding[3] : r.height});
    }
    Rect r = self->rect();
    float x = r.x + padding[0] + (r.width - padding[0] - padding[1] - total) * 0.5f;
    float cy = r.y + padding[3] + (r.height - padding[2] - padding[3]) * 0.5f;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        RectTransform* k = kids[i];
        k->anchorMin = self->pivot;
        k->anchorMax = self->pivot;
        k->SetSizeDelta(sizes[i]);
        k->SetAnchoredPosition(
            {x + sizes[i].x * k->pivot.x, cy + (k->pivot.y - 0.5f) * sizes[i].y});
        x += sizes[i].x + spacing;
    }
}

void HorizontalLayoutGroup::Register() {
    auto reg = ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    InheritedField(reg, "spacing", &LayoutGroup::spacing);
    reg.Field("fitWidth", &HorizontalLayoutGroup::fitWidth)
        .Field("fitHeight", &HorizontalLayoutGroup::fitHeight)
        .Field("maxWidth", &HorizontalLayoutGroup::maxWidth)
        .Custom("padding", [](HorizontalLayoutGroup& g, const nlohmann::json& v,
                              const BindContext& ctx, std::string& e) {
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
