#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

const TextLayout& Text::LayoutAt(const std::string& text, int px, float wrapWidth) {
    const std::string& lang = FontLibrary::Instance().CacheKey();
    if (m_cache.px != px || m_cache.wrap != wrapWidth || m_cache.text != text ||
        m_cache.bold != bold || m_cache.spacing != lineSpacing || m_cache.language != lang) {
        m_cache.px = px;
        m_cache.wrap = wrapWidth;
        m_cache.text = text;
        m_cache.bold = bold;
        m_cache.spacing = lineSpacing;
        m_cache.language = lang;
        m_cache.layout = TextLayout::Build(text, TextStyle{px, bold, lineSpacing}, wrapWidth);
    }
    return m_cache.layout;
}

Vector2 Text::Measure(float wrapWidth) {
    if (wrapWidth < 0)
        wrapWidth = 0;
    Measured& m = m_measured[wrapWidth > 0 ? 1 : 0];
    const std::string& lang = FontLibrary::Instance().CacheKey();
    if (m.size != m_fontSize || m.wrap != wrapWidth || m.bold != bold || m.spacing != lineSpacing ||
        m.text != m_text || m.language != lang) {
        TextLayout l =
            TextLayout::Build(m_text, TextStyle{m_fontSize, bold, lineSpacing}, wrapWidth);
        m = Measured{
            m_text, lang, m_fontSize, wrapWidth, bold, lineSpacing, {l.Width(), l.Height()}};
    }
    return m.value;
}

int Text::MinimumSize() const {
    if (minSize > 0)
        return std::min(minSize, m_fontSize);
    return std::min(m_fontSize, std::max(12, static_cast<int>(std::lround(m_fontSize * 0.6f))));
}

namespace {
constexpr float kWidthSlack = 0.98f;  // the pixel layout may round a little wider
}

bool Text::Fits(float w, float h, float bw, float bh, int size) {
    return w <= bw * kWidthSlack + 0.01f && h <= bh + 0.3f * static_cast<float>(size);
}

namespace {

// Byte offsets of the code point boundaries of a UTF-8 string (including its end).
std::vector<std::size_t> CodePointEnds(const std::string& s) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        i = std::min(s.size(), i + len);
        ends.push_back(i);
    }
    return ends;
}

}  // namespace

const Text::Fit& Text::FitIn(float bw, float bh) {
    const std::string& lang = FontLibrary::Instance().CacheKey();
    FitKey key{m_text, lang, m_fontSize, minSize, bw, bh, bold, wrap, lineSpacing};
    if (key == m_fitKey)
        return m_fit;
    m_fitKey = key;
    Fit fit;
    fit.text = m_text;
    fit.size = m_fontSize;
    auto layout = [&](const std::string& t, int size, bool wrapped) {
        // wrapped within the same margin that Fits allows
        return TextLayout::Build(t, TextStyle{size, bold, lineSpacing},
                                 wrapped ? bw * kWidthSlack : 0.f);
    };
    if (m_text.empty() || bw <= 0 || bh <= 0) {
        m_fit = fit;
        return m_fit;
    }
    int lo = MinimumSize();
    // Largest size from lo to the font size at which the text fits (as it wraps or not).
    auto largest = [&](bool wrapped) -> int {
        for (int s = m_fontSize; s >= lo; --s) {
            TextLayout l = layout(m_text, s, wrapped);
            if (Fits(l.Width(), l.Height(), bw, bh, s))
                return s;
        }
        return 0;
    };
    int size = largest(wrap);
    bool wrapped = false;
    if (size == 0 && !wrap) {
        size = largest(true);
        wrapped = size > 0;
    }
    if (size == 0) {
        // Cut at the longest prefix that fits at the minimum size with an ellipsis.
        size = lo;
        // a label whose box holds two lines is cut on its second line
        bool w = wrap || Fits(0, layout("Ag\nAg", lo, false).Height(), bw, bh, lo);
        std::vector<std::size_t> ends = CodePointEnds(m_text);
        std::size_t good = 0, a = 0, b = ends.size();
        while (a < b) {  // the largest count of code points that fits
            std::size_t mid = (a + b + 1) / 2;
            std::string t = m_text.substr(0, ends[mid - 1]) + "\u2026";
            TextLayout l = layout(t, size, w);
            if (Fits(l.Width(), l.Height(), bw, bh, size)) {
                a = mid;
                good = mid;
            } else {
                b = mid - 1;
            }
        }
        std::string head = good > 0 ? m_text.substr(0, ends[good - 1]) : std::string();
        while (!head.empty() && (head.back() == ' ' || head.back() == '\n'))
            head.pop_back();
        fit.text = head + "\u2026";
        fit.ellipsized = true;
        wrapped = w && !wrap;
    }
    fit.size = size;
    fit.wrapped = wrapped;
    TextLayout l = layout(fit.text, size, wrap || wrapped);
    fit.width = l.Width();
    fit.height = l.Height();
    m_fit = std::move(fit);
    return m_fit;
}

const Text::Fit& Text::Fitted() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    return FitIn(r.width, r.height);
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
    const Fit& fit = Fitted();
    int px = static_cast<int>(std::lround(static_cast<float>(fit.size) * unit));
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
    const TextLayout& layout = LayoutAt(fit.text, setAt, wrap || fit.wrapped ? b.w / scale : 0.f);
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
        .Field("minSize", &Text::minSize)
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
