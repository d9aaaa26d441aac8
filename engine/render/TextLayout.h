#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/FontLibrary.h"

namespace engine {

enum class TextAlign { Start, Center, End };

// How a text is set: em size in pixels, weight and line spacing (1 = the fonts' own).
struct TextStyle {
    int pixelSize = 24;
    bool bold = false;
    float lineSpacing = 1.f;
};

// One stretch of a line set in a single face and script; positions are in pixels relative to
// the line's left edge and the layout's top.
struct TextRun {
    std::string text;
    FontFace face = FontFace::Latin;
    const char* script = "Latn";  // ISO 15924 tag given to the shaper
    int line = 0;
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
};

struct TextLine {
    float y = 0.f, width = 0.f, height = 0.f;
};

// A text broken into lines (at the language's line-break opportunities when a width is given,
// always at '\n') and into runs by script, each measured with its shaped width. The size of the
// whole is the text's preferred size. Layouts are plain values; building one needs the fonts
// but no renderer, so measuring works without a display.
class TextLayout {
public:
    // maxWidth <= 0: no wrapping.
    static TextLayout Build(std::string_view utf8, const TextStyle& style, float maxWidth = 0.f);

    float Width() const { return m_width; }
    float Height() const { return m_height; }
    const std::vector<TextLine>& Lines() const { return m_lines; }
    const std::vector<TextRun>& Runs() const { return m_runs; }
    const TextStyle& Style() const { return m_style; }
    // Whether a word (a stretch between two line-break opportunities) was wider than the width
    // and had to be cut between its characters.
    bool BrokeWord() const { return m_brokeWord; }
    // Whether a phrase of a language that breaks between phrases (Japanese) was wider than the
    // width and broken within (where the language allows a break, between its characters).
    bool BrokePhrase() const { return m_brokePhrase; }
    // The text of each line as set (trailing spaces dropped).
    std::vector<std::string> LineTexts() const;

    // Shaped width of a single-line string in pixels (runs by script), for tests and tools.
    static float MeasureLine(std::string_view utf8, const TextStyle& style);

private:
    TextStyle m_style;
    float m_width = 0.f, m_height = 0.f;
    bool m_brokeWord = false;
    bool m_brokePhrase = false;
    std::vector<TextLine> m_lines;
    std::vector<TextRun> m_runs;
};

}  // namespace engine
