#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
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
    // Size 26 gives 16 (15.6 rounded), size 15 gives 12 because of the floor, and size 10 stays
    // 10, since the minimum may not exceed the font size.
    return std::min(m_fontSize, std::max(12, static_cast<int>(std::lround(m_fontSize * 0.6f))));
}

namespace {
constexpr float kWidthSlack = 0.98f;  // the pixel layout may round a little wider
}

bool Text::Fits(float w, float h, float bw, float bh, int size) {
    // A box 100 wide accepts up to 98.01, and at size 20 the height may exceed the box by 6.
    return w <= bw * kWidthSlack + 0.01f && h <= bh + 0.3f * static_cast<float>(size);
}

namespace {

// Byte offsets of the code point boundaries of a UTF-8 string (including its end).
std::vector<std::size_t> CodePointEnds(const std::string& s) {
    // Offset 0 is not in the list, so ends[n - 1] is the byte length of the first n code points.
    // The lead byte tells the length, and min keeps a truncated last character from running past
    // the end.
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

float Text::FramePadding(float radius) {
    return std::max(3.f, 0.3f * radius);
}

std::optional<Text::Frame> Text::FrameOf() const {
    RectTransform* rt = rectTransform();
    SceneObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    if (!rt || !parent)
        return std::nullopt;
    auto* image = parent->GetComponent<Image>();
    if (!image || !image->enabled() || static_cast<bool>(image->sprite) ||
        (image->shape != Image::Shape::Rounded && image->shape != Image::Shape::Circle))
        return std::nullopt;
    Rect own = rt->rect();
    ScreenBox t = ScreenRect(), p = image->ScreenRect();
    if (own.height <= 0 || t.h <= 0.f || p.w <= 0.f || p.h <= 0.f)
        return std::nullopt;
    const float unit = t.h / own.height;  // screen pixels per canvas unit
    if (!(unit > 0.f) || !std::isfinite(unit))
        return std::nullopt;
    Frame f;
    f.offsetX = (t.cx - p.cx) / unit;
    f.offsetY = (t.cy - p.cy) / unit;
    f.width = p.w / unit;
    f.height = p.h / unit;
    f.radius = image->shape == Image::Shape::Circle
                   ? std::min(f.width, f.height) * 0.5f
                   : std::min({image->radius, f.width * 0.5f, f.height * 0.5f});
    f.radius = std::max(0.f, f.radius);
    // whole hundredths, so the fit does not follow the float noise of animations
    for (float* v : {&f.offsetX, &f.offsetY, &f.width, &f.height, &f.radius})
        *v = std::round(*v * 100.f) / 100.f;
    return f;
}

namespace {

// The widest block of text of height h set at size in a box of bw × bh (aligned as given) that
// stays inside the frame shrunk by its padding.
float WidthInFrame(const Text::Frame& f, float bw, float bh, float h, int size, TextAlign align,
                   TextAlign valign) {
    const float pad = Text::FramePadding(f.radius);
    const float iw = f.width - 2 * pad, ih = f.height - 2 * pad;
    const float ri = std::max(0.f, std::min({f.radius - pad, iw * 0.5f, ih * 0.5f}));
    if (iw <= 0 || ih <= 0)
        return 0;
    // the block's top and bottom (y up, from the frame's centre); the blank part of the line
    // box above and below the glyphs may reach past the padding
    float top = valign == TextAlign::Start ? f.offsetY + bh * 0.5f
                : valign == TextAlign::End ? f.offsetY - bh * 0.5f + h
                                           : f.offsetY + h * 0.5f;
    float bottom = top - h;
    const float blank = std::min(h * 0.5f, 0.25f * static_cast<float>(size));
    top -= blank;
    bottom += blank;
    const float y = std::max(std::fabs(top), std::fabs(bottom));
    if (y > ih * 0.5f + 0.01f)
        return 0;  // taller than the inside of the shape
    const float straight = ih * 0.5f - ri;
    const float d = std::max(0.f, y - straight);
    const float half = iw * 0.5f - ri + std::sqrt(std::max(0.f, ri * ri - d * d));
    const float left = f.offsetX - bw * 0.5f, right = f.offsetX + bw * 0.5f;
    switch (align) {
        case TextAlign::Start:
            return half - left;
        case TextAlign::End:
            return right + half;
        default:
            return 2 * std::min(f.offsetX + half, half - f.offsetX);
    }
}

}  // namespace

const Text::Fit& Text::FitIn(float bw, float bh, const std::optional<Frame>& frame) {
    const std::string& lang = FontLibrary::Instance().CacheKey();
    FitKey key{m_text, lang, m_fontSize,  minSize, bw,        bh,
               bold,   wrap, lineSpacing, frame,   alignment, verticalAlignment};
    if (key == m_fitKey)
        return m_fit;
    m_fitKey = key;
    Fit fit;
    fit.text = m_text;
    fit.size = m_fontSize;
    if (m_text.empty() || bw <= 0 || bh <= 0) {
        m_fit = fit;
        return m_fit;
    }
    // The widest a block of height h may be at size: the box (within the same margin that Fits
    // allows), and the frame when there is one.
    auto roomFor = [&](float h, int size) {
        float room = bw * kWidthSlack;
        if (frame)
            room =
                std::min(room, WidthInFrame(*frame, bw, bh, h, size, alignment, verticalAlignment));
        return room;
    };
    struct Set {
        TextLayout layout;
        float wrapWidth = 0;
        bool fits = false;
    };
    // The text set at size, unbroken or broken at the room it has; it fits when it is within
    // the box and the frame and no word had to be cut between its letters.
    auto set = [&](const std::string& t, int size, bool wrapped) {
        Set s;
        const TextStyle style{size, bold, lineSpacing};
        if (!wrapped) {
            s.layout = TextLayout::Build(t, style, 0.f);
        } else {
            s.wrapWidth = bw * kWidthSlack;
            s.layout = TextLayout::Build(t, style, s.wrapWidth);
            // a frame is narrower at the height of more lines: break narrower until it holds
            for (int i = 0; i < 3 && frame; ++i) {
                float room = roomFor(s.layout.Height(), size);
                if (s.layout.Width() <= room + 0.01f || room <= 0)
                    break;
                s.wrapWidth = room;
                s.layout = TextLayout::Build(t, style, s.wrapWidth);
            }
        }
        s.fits = !s.layout.BrokeWord() && Fits(s.layout.Width(), s.layout.Height(), bw, bh, size) &&
                 s.layout.Width() <= roomFor(s.layout.Height(), size) + 0.01f;
        return s;
    };
    int lo = MinimumSize();
    Set chosen;
    bool phraseBroken = false;  // some size broke a phrase (Japanese)
    // Largest size from lo to the font size at which the text fits (as it wraps or not), with
    // its phrases whole or not.
    auto largest = [&](bool wrapped, bool wholePhrases) -> int {
        for (int s = m_fontSize; s >= lo; --s) {
            Set attempt = set(m_text, s, wrapped);
            phraseBroken = phraseBroken || attempt.layout.BrokePhrase();
            if (attempt.fits && (!wholePhrases || !attempt.layout.BrokePhrase())) {
                chosen = std::move(attempt);
                return s;
            }
        }
        return 0;
    };
    int size = 0;
    bool wrapped = false;
    for (bool wholePhrases : {true, false}) {
        size = largest(wrap, wholePhrases);
        if (size == 0 && !wrap) {
            size = largest(true, wholePhrases);
            wrapped = size > 0;
        }
        if (size > 0 || !phraseBroken)
            break;
    }
    if (size == 0) {
        // Cut at the longest prefix that fits at the minimum size with an ellipsis.
        size = lo;
        // a label whose box holds two lines is cut on its second line
        bool w =
            wrap || Fits(0, TextLayout::Build("Ag\nAg", TextStyle{lo, bold, lineSpacing}).Height(),
                         bw, bh, lo);
        std::vector<std::size_t> ends = CodePointEnds(m_text);
        std::size_t good = 0, a = 0, b = ends.size();
        while (a < b) {  // the largest count of code points that fits
            std::size_t mid = (a + b + 1) / 2;
            std::string t = m_text.substr(0, ends[mid - 1]) + "\u2026";
            // (a word too wide for a line at all is cut on the first line, not broken)
            if (set(t, size, w).fits) {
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
        chosen = set(fit.text, size, w);
    }
    fit.size = size;
    fit.wrapped = wrapped;
    fit.wrapWidth = chosen.wrapWidth;
    fit.width = chosen.layout.Width();
    fit.height = chosen.layout.Height();
    m_fit = std::move(fit);
    return m_fit;
}

const Text::Fit& Text::Fitted() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    return FitIn(r.width, r.height, FrameOf());
}

float Text::preferredWidth() {
    return Measure(0.f).x;
}

float Text::preferredHeight() {
    RectTransform* rt = rectTransform();
    // A width of 0 means unwrapped, so with wrap off this is the height of the text's own lines.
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
    // broken where the fit broke it, with the margin the fit keeps for a layout in pixels that
    // rounds a little wider
    const float wrapAt = fit.wrapWidth > 0 ? fit.wrapWidth / kWidthSlack * unit / scale : 0.f;
    const TextLayout& layout = LayoutAt(fit.text, setAt, wrapAt);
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
    // Compares the rounded step, since that is what is returned: px 23 accepts 22.6 as 23 instead
    // of going on to 32. The step itself stays unrounded, so errors do not build up.
    while (static_cast<int>(std::lround(step)) < px)
        step *= std::sqrt(2.0);
    return std::min(512, static_cast<int>(std::lround(step)));
}

void Text::Register() {
    // Shared by both fields: either accepts the words of both axes, and vertical just selects the
    // error text. An unknown word leaves the alignment as it was.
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
                    // A template with a size out of range is rejected with an error, whereas
                    // SetFontSize would clamp it silently.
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
