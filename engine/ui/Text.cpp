#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/InheritedField.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::SetText(std::string text) {
    m_text = std::move(text);
}

void Text::SetFontSize(int size) {
    m_fontSize = std::clamp(size, 1, 512);
}

const TextLayout& Text::LayoutAt(int px, float wrapWidth) {
    const std::string& lang = FontLibrary::Instance().Language();
    if (m_cache.px != px || m_cache.wrap != wrapWidth || m_cache.text != m_text ||
        m_cache.bold != bold || m_cache.spacing != lineSpacing || m_cache.language != lang) {
        m_cache.px = px;
        m_cache.wrap = wrapWidth;
        m_cache.text = m_text;
        m_cache.bold = bold;
        m_cache.spacing = lineSpacing;
        m_cache.language = lang;
        m_cache.layout = TextLayout::Build(m_text, TextStyle{px, bold, lineSpacing}, wrapWidth);
    }
    return m_cache.layout;
}

Vector2 Text::Measure(float wrapWidth) {
    if (wrapWidth < 0)
        wrapWidth = 0;
    Measured& m = m_measured[wrapWidth > 0 ? 1 : 0];
    const std::string& lang = FontLibrary::Instance().Language();
    if (m.size != m_fontSize || m.wrap != wrapWidth || m.bold != bold || m.spacing != lineSpacing ||
        m.text != m_text || m.language != lang) {
        TextLayout l =
            TextLayout::Build(m_text, TextStyle{m_fontSize, bold, lineSpacing}, wrapWidth);
        m = Measured{
            m_text, lang, m_fontSize, wrapWidth, bold, lineSpacing, {l.Width(), l.Height()}};
    }
    return m.value;
}

float Text::preferredWidth() {
    return Measure(0.f).x;
}

float Text::preferredHeight() {
    RectTransform* rt = rectTransform();
    float w = wrap && rt ? rt->rect().width : 0.f;
    return Measure(w > 0 ? w : 0.f).y;
}

float Text::PreferredHeightFor(float width) {
    return Measure(width > 0 ? width : 0.f).y;
}

void Text::Draw(UIDrawContext& ctx) {
    if (m_text.empty())
        return;
    ScreenBox b = ScreenRect();
    RectTransform* rt = rectTransform();
    if (!rt || b.w <= 0.5f || b.h <= 0.5f)
        return;
    float unit = rt->rect().height > 0 ? b.h / rt->rect().height : 1.f;
    int px = static_cast<int>(std::lround(static_cast<float>(m_fontSize) * unit));
    if (px < 1)
        return;
    if (m_lastPx < 0) {
        m_lastPx = px;  // a first draw is at rest: nothing says it moves
        m_steadyDraws = kRestFrames;
    } else if (px == m_lastPx) {
        if (m_steadyDraws < kRestFrames)
            ++m_steadyDraws;
    } else {
        m_lastPx = px;
        m_steadyDraws = 0;
    }
    const int setAt = DrawSize(px, m_steadyDraws < kRestFrames);
    const float scale = static_cast<float>(px) / static_cast<float>(setAt);
    const TextLayout& layout = LayoutAt(setAt, wrap ? b.w / scale : 0.f);
    RectF box{b.cx - b.w * 0.5f, ctx.screenHeight - b.cy - b.h * 0.5f, b.w, b.h};
    // y-down drawing: the top of the box is its smallest y
    TextAlign v = verticalAlignment;
    ctx.renderer.DrawText(layout, box, Tint(color, ctx.tint), alignment, v, scale);
}

int Text::DrawSize(int px, bool animating) {
    px = std::clamp(px, 1, 512);
    if (!animating)
        return px;
    double step = 16.0;
    while (static_cast<int>(std::lround(step)) < px)
        step *= std::sqrt(2.0);
    return std::min(512, static_cast<int>(std::lround(step)));
}

void Text::Register() {
    auto align = [](const nlohmann::json& v, TextAlign& out, std::string& e, bool vertical) {
        if (v == "left" || v == "top")
            out = TextAlign::Start;
        else if (v == "center" || v == "middle")
            out = TextAlign::Center;
        else if (v == "right" || v == "bottom")
            out = TextAlign::End;
        else {
            e = vertical ? "valign is \"top\", \"middle\" or \"bottom\""
                         : "align is \"left\", \"center\" or \"right\"";
            return false;
        }
        return true;
    };
    auto reg = ComponentRegistry::Register<Text>("Text");
    InheritedField(reg, "color", &Graphic::color);
    InheritedField(reg, "raycastTarget", &Graphic::raycastTarget);
    reg.Field("bold", &Text::bold)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Custom("text",
                [](Text& t, const nlohmann::json& v, const BindContext& ctx, std::string& e) {
                    std::string s;
                    if (!FieldCodec<std::string>::Read(v, s, ctx, e))
                        return false;
                    t.SetText(std::move(s));
                    return true;
                })
        .Custom("size",
                [](Text& t, const nlohmann::json& v, const BindContext& ctx, std::string& e) {
                    int s = 0;
                    if (!FieldCodec<int>::Read(v, s, ctx, e))
                        return false;
                    if (s < 1 || s > 512) {
                        e = "size must be 1 to 512";
                        return false;
                    }
                    t.SetFontSize(s);
                    return true;
                })
        .Custom("align", [align](Text& t, const nlohmann::json& v, const BindContext&,
                                 std::string& e) { return align(v, t.alignment, e, false); })
        .Custom("valign",
                [align](Text& t, const nlohmann::json& v, const BindContext&, std::string& e) {
                    return align(v, t.verticalAlignment, e, true);
                });
}

}  // namespace engine
