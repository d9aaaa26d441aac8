#pragma once

#include <optional>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A text label. Sizes are in canvas units; at rest it is drawn at the pixel size it has on
// screen, so it stays sharp at any scale. While that size changes from frame to frame (a
// dialog growing or shrinking) it is set at the next size of a short ladder (DrawSize) and
// drawn scaled down, so an animation opens a few fonts, not one for every size it passes. It wraps at its width unless wrap is off. The preferred width
// is the unwrapped width of the text, the preferred height that of the text wrapped at the
// element's width; both at the current font size, in canvas units.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1.f;
    TextAlign alignment = TextAlign::Center;  // horizontal
    TextAlign verticalAlignment = TextAlign::Center;

    float preferredWidth();
    float preferredHeight();
    // The height of the text wrapped at width (canvas units).
    float PreferredHeightFor(float width);

    void Draw(UIDrawContext& ctx) override;
    static void Register();

    // The pixel size a text of on-screen size px is set at: px itself when at rest, else the
    // smallest step of the ladder 16, 16·√2, 32, ... (whole pixels, at most 512) not below px.
    static int DrawSize(int px, bool animating);
    // Frames a size must hold before the text counts as at rest again.
    static constexpr int kRestFrames = 2;

private:
    const TextLayout& LayoutAt(int pixelSize, float wrapWidth);
    // Preferred sizes measured at the font size, cached for the same text, size and width.
    Vector2 Measure(float wrapWidth);
    std::string m_text;
    int m_fontSize = 26;
    struct Cache {
        std::string text, language;
        int px = -1;
        float wrap = -1;
        bool bold = false;
        float spacing = 1;
        TextLayout layout;
    };
    Cache m_cache;
    int m_lastPx = -1;     // on-screen pixel size of the last draw
    int m_steadyDraws = 0;  // draws in a row at that size
    struct Measured {
        std::string text, language;
        int size = -1;
        float wrap = -1;
        bool bold = false;
        float spacing = 1;
        Vector2 value;
    };
    Measured m_measured[2];  // unwrapped, wrapped
};

}  // namespace engine
