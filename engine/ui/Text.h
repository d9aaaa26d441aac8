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
//
// Fitting: a text that does not fit its box at its font size is set smaller, a point at a time
// down to its readable minimum (minSize; 0 means 60% of the font size, not below 12). Lines
// break only where the language allows a break: a size at which one word is wider than the box
// (and would have to be cut between its letters) does not fit, so a word is made smaller
// until it fits before anything wraps. A single-line label that still does not fit wraps when
// its box is tall enough for the lines; whatever still overflows is cut at the last character
// that fits and ends in an ellipsis.
//
// A label on a rounded shape (a pill, a rounded button, a circle: the Image of its parent)
// also keeps clear of that shape's outline: the block of text stays inside the shape shrunk
// by a padding of 30% of its corner radius, so the rounded ends never cut into it.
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

    int minSize = 0;  // readable minimum of fitting; 0: automatic

    // How the text is set in a box of w × h canvas units.
    struct Fit {
        int size = 0;             // font size used
        bool wrapped = false;     // a single-line label broken into lines to fit
        bool ellipsized = false;  // cut: it does not fit even at the minimum size
        std::string text;         // the text as set (with the ellipsis when cut)
        float width = 0, height = 0;  // its size, canvas units
        float wrapWidth = 0;          // the width it is broken at (0: not broken), canvas units
    };
    // The rounded shape a label sits on, in canvas units: its size and corner radius and where
    // the centre of the label's box lies from the shape's centre (y up).
    struct Frame {
        float offsetX = 0, offsetY = 0;
        float width = 0, height = 0, radius = 0;
        bool operator==(const Frame&) const = default;
    };
    // The padding kept inside a frame of corner radius r.
    static float FramePadding(float radius);
    const Fit& FitIn(float w, float h, const std::optional<Frame>& frame = std::nullopt);
    // The rounded shape under the label (its parent's rounded or circular Image), if any.
    std::optional<Frame> FrameOf() const;
    // The fit in the element's own rectangle.
    const Fit& Fitted();
    // The smallest size fitting may use.
    int MinimumSize() const;
    // Whether a layout of w × h canvas units at size fits a box of bw × bh (a little room is
    // given to the blank part of the line box above and below the glyphs).
    static bool Fits(float w, float h, float bw, float bh, int size);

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
    const TextLayout& LayoutAt(const std::string& text, int pixelSize, float wrapWidth);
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
    struct FitKey {
        std::string text, language;
        int size = -1, minSize = -1;
        float w = -1, h = -1;
        bool bold = false, wrap = true;
        float spacing = 1;
        std::optional<Frame> frame;
        TextAlign align = TextAlign::Center, valign = TextAlign::Center;
        bool operator==(const FitKey&) const = default;
    };
    FitKey m_fitKey;
    Fit m_fit;
};

}  // namespace engine
