#pragma once
// What the layout tests ask of every label on screen, measured from the outside: it fits its
// box without an ellipsis, no word is broken between its letters, Japanese and Chinese leave no
// character alone on a last line, the block of text stays inside the button or pill it sits on
// (clear of the rounded ends), and nothing leaves the screen.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace testing_support {

namespace text_checks {

inline std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : c & (0xFFu >> (len + 1));
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// Characters of the scripts that write words between spaces (Latin, Cyrillic, Devanagari,
// Hangul): a line may not end and the next begin with one of these.
inline bool WordLetter(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||  // Latin
           (c >= 0x400 && c <= 0x4FF) ||                           // Cyrillic
           (c >= 0x900 && c <= 0x97F) ||                           // Devanagari
           (c >= 0xAC00 && c <= 0xD7AF);                           // Hangul syllables
}

// Han, kana: characters that stand for themselves on a line.
inline bool CjkCharacter(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF);
}

// Signed distance of a point from the outline of a w × h rectangle with corner radius r
// centred at the origin (negative inside).
inline float DistanceInside(float x, float y, float w, float h, float r) {
    float qx = std::fabs(x) - (w * 0.5f - r), qy = std::fabs(y) - (h * 0.5f - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.f) - r;
}

inline bool UnderScrollView(const engine::SceneObject* obj) {
    for (const engine::SceneObject* p = obj; p; p = p->parent())
        if (p->GetComponent<engine::ScrollRect>())
            return true;
    return false;
}

}  // namespace text_checks

// The faults of every visible label below root, each named with `where` and the label's path.
inline void CheckTexts(engine::SceneObject* root, const std::string& where,
                       std::vector<std::string>& out) {
    using namespace text_checks;
    engine::Canvas::ForceUpdateCanvases();
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    constexpr float kTol = 1.5f;
    for (engine::Text* t : root->GetComponentsInChildren<engine::Text>()) {
        if (t->text().empty() || t->color.a <= 0.f || !t->gameObject()->activeInHierarchy())
            continue;
        const engine::Text::Fit& fit = t->Fitted();
        std::string name = where + t->gameObject()->path() + " \"" + t->text() + "\"";
        engine::Rect box = t->rectTransform()->rect();
        if (fit.ellipsized)
            out.push_back(name + ": does not fit its box even at size " + std::to_string(fit.size));
        else if (!engine::Text::Fits(fit.width, fit.height, box.width, box.height, fit.size))
            out.push_back(name + ": leaves its box");

        // where the lines break
        engine::TextLayout layout =
            engine::TextLayout::Build(fit.text, {fit.size, t->bold, t->lineSpacing}, fit.wrapWidth);
        std::vector<std::string> lines = layout.LineTexts();
        bool broken = layout.BrokeWord();
        for (std::size_t i = 0; i + 1 < lines.size() && !broken; ++i) {
            auto a = CodePoints(lines[i]), b = CodePoints(lines[i + 1]);
            // a line that ends and a next that begins with a letter, where the source has no
            // break between them, cut a word
            broken = !a.empty() && !b.empty() && WordLetter(a.back()) && WordLetter(b.front()) &&
                     fit.text.find(lines[i] + lines[i + 1]) != std::string::npos;
        }
        if (broken)
            out.push_back(name + ": a word is broken between its letters at size " +
                          std::to_string(fit.size));
        if (lines.size() > 1) {
            auto last = CodePoints(lines.back());
            int cjk = static_cast<int>(std::count_if(last.begin(), last.end(), CjkCharacter));
            if (cjk == 1 && last.size() <= 2)
                out.push_back(name + ": one character alone on the last line");
        }

        auto b = t->ScreenRect();
        if (b.w <= 0.5f || b.h <= 0.5f || box.height <= 0)
            continue;
        const float unit = b.h / box.height;
        // as it is drawn: set at its size on screen and broken at the width the fit chose, it
        // takes no more lines than the fit measured (a pixel layout rounds a little wider)
        {
            const int px = static_cast<int>(std::lround(static_cast<float>(fit.size) * unit));
            engine::TextLayout drawn =
                engine::TextLayout::Build(fit.text, {px, t->bold, t->lineSpacing},
                                          fit.wrapWidth > 0 ? fit.wrapWidth / 0.98f * unit : 0.f);
            if (px > 0 && drawn.Lines().size() > layout.Lines().size())
                out.push_back(name + ": drawn at " + std::to_string(px) + " px it takes " +
                              std::to_string(drawn.Lines().size()) + " lines, not " +
                              std::to_string(layout.Lines().size()));
            else if (px > 0 && drawn.BrokeWord() && !layout.BrokeWord())
                out.push_back(name + ": drawn, a word is broken between its letters");
        }
        // the block as drawn, on screen (y up), less the blank part of its line boxes
        float x0 = t->alignment == engine::TextAlign::Start ? -box.width * 0.5f
                   : t->alignment == engine::TextAlign::End ? box.width * 0.5f - fit.width
                                                            : -fit.width * 0.5f;
        float top = t->verticalAlignment == engine::TextAlign::Start ? box.height * 0.5f
                    : t->verticalAlignment == engine::TextAlign::End
                        ? -box.height * 0.5f + fit.height
                        : fit.height * 0.5f;
        const float blank = std::min(fit.height * 0.5f, 0.25f * static_cast<float>(fit.size));
        const float bx0 = b.cx + x0 * unit, bx1 = b.cx + (x0 + fit.width) * unit;
        const float by1 = b.cy + (top - blank) * unit,
                    by0 = b.cy + (top - fit.height + blank) * unit;
        if (engine::SceneObject* parent = t->gameObject()->parent()) {
            auto* image = parent->GetComponent<engine::Image>();
            if (image && image->enabled() && !image->sprite && image->color.a > 0.f) {
                auto p = image->ScreenRect();
                float r = 0;
                if (image->shape == engine::Image::Shape::Circle)
                    r = std::min(p.w, p.h) * 0.5f;
                else if (image->shape == engine::Image::Shape::Rounded)
                    r = std::min({image->radius * unit, p.w * 0.5f, p.h * 0.5f});
                // a rounded shape keeps a fifth of its radius clear around the text
                const float clear = r > 0 ? 0.2f * r : -kTol;
                bool inside = true;
                for (float x : {bx0, bx1})
                    for (float y : {by0, by1})
                        inside =
                            inside && DistanceInside(x - p.cx, y - p.cy, p.w, p.h, r) <= -clear;
                if (!inside)
                    out.push_back(name + (r > 0 ? ": touches or leaves the rounded shape under it"
                                                : ": leaves the shape under it"));
            }
        }
        if (UnderScrollView(t->gameObject()))
            continue;
        if (b.cx - b.w / 2 < -kTol || b.cx + b.w / 2 > W + kTol || b.cy - b.h / 2 < -kTol ||
            b.cy + b.h / 2 > H + kTol)
            out.push_back(name + ": leaves the screen");
    }
}

}  // namespace testing_support
