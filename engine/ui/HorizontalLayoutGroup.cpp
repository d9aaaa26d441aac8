#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/InheritedField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Widths of text drawn at the screen's pixel size over its width measured at the canvas's.
constexpr float kTextSlack = 1.02f;
// Where the room ends first, the height is that of the text wrapped this much narrower.
constexpr float kWrapSlack = 1.04f;
}  // namespace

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
            // The text is drawn at the screen's pixel size and wrapped at its box's width; a
            // font does not scale exactly, so a line that just fits at the canvas's size can
            // come out a little wider and break. Give it some slack, and where the room ends
            // first, make the box as tall as the text wrapped a little narrower.
            const float wanted = std::ceil(t->preferredWidth() * kTextSlack) + 2.f;
            const float w = std::min(wanted, std::max(1.f, room));
            const float wrapAt = w < wanted ? std::max(1.f, w / kWrapSlack - 2.f) : w;
            s = {w, t->PreferredHeightFor(wrapAt)};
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
