#pragma once

#include <optional>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A text label. Sizes are in canvas units; it is drawn at the pixel size it has on screen, so
// it stays sharp at any scale. It wraps at its width unless wrap is off. The preferred width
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
