/*
 * Turns UTF-8 text into lines and positioned single-script runs, using ICU for scripts and break
 * positions and SDL_ttf for shaped widths. Build works in two passes: it first gathers break
 * segments into lines no wider than the limit where they can be cut, then splits each finished
 * line into runs and gives them coordinates. Both passes split by script and measure through the
 * same helpers, so the wrapping decisions and the final widths rest on the same figures. Fonts and
 * the current language come from the FontLibrary singleton, so the same text can break differently
 * when that language changes. Where an ICU iterator cannot be made, the text is kept in larger
 * units instead of failing.
 */
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {

// The tag is only ever set from string literals, so the bare pointer can be copied into
// TextRun::script and needs no owner.
struct ScriptChoice {
    FontFace face;
    const char* tag;
};

// The face and shaper script for one code point; none for characters that belong to any
// script (spaces, digits, punctuation, combining marks), which join the run around them.
bool ChooseScript(UChar32 cp, ScriptChoice& out) {
    UErrorCode err = U_ZERO_ERROR;
    UScriptCode sc = uscript_getScript(cp, &err);
    if (U_FAILURE(err))
        return false;
    FontLibrary& fonts = FontLibrary::Instance();
    switch (sc) {
        // A neutral character leaves out untouched. SplitByScript relies on this: its initial
        // Latin choice survives when no character of the text has a script of its own.
        case USCRIPT_COMMON:
        case USCRIPT_INHERITED:
            return false;
        case USCRIPT_LATIN:
            out = {FontFace::Latin, "Latn"};
            return true;
        case USCRIPT_CYRILLIC:
            out = {FontFace::Latin, "Cyrl"};
            return true;
        case USCRIPT_GREEK:
            out = {FontFace::Latin, "Grek"};
            return true;
        case USCRIPT_DEVANAGARI:
            out = {FontFace::Devanagari, "Deva"};
            return true;
        case USCRIPT_HANGUL:
            out = {FontFace::CjkKR, "Hang"};
            return true;
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA: {
            // Kana follow the Han face so that kana and ideographs of one text look alike, except
            // that the Korean face is swapped for the Japanese one. Hiragana and katakana keep
            // separate tags, so they form separate runs even in the same face.
            FontFace f = fonts.HanFace();
            out = {f == FontFace::CjkKR ? FontFace::CjkJP : f,
                   sc == USCRIPT_HIRAGANA ? "Hira" : "Kana"};
            return true;
        }
        case USCRIPT_HAN:
        case USCRIPT_BOPOMOFO:
            out = {fonts.HanFace(), "Hani"};
            return true;
        default:
            // Scripts without a case of their own fall back to the Latin face, under the ISO 15924
            // code for an undetermined script.
            out = {FontFace::Latin, "Zyyy"};
            return true;
    }
}

// One future run, in UTF-8. Joined in order, the pieces of a split give back the whole text.
struct Piece {
    std::string text;
    ScriptChoice script;
};

// Splits a string into runs by script. Neutral characters stay with the run before them (or the
// first real run), unless that run's face lacks the glyph, in which case a face that has it
// is taken (CJK punctuation after Latin text, for example).
std::vector<Piece> SplitByScript(const icu::UnicodeString& text, int pixelSize, bool bold) {
    std::vector<Piece> pieces;
    FontLibrary& fonts = FontLibrary::Instance();
    // Looks ahead for the first character with a real script, so that leading neutrals start in
    // its run: in "12 Привет" the digits and the space become part of one Cyrillic piece rather
    // than a Latin piece of their own.
    ScriptChoice first{FontFace::Latin, "Latn"};
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        if (ChooseScript(text.char32At(i), first))
            break;
    }
    ScriptChoice current = first;
    std::string pending;
    auto flush = [&] {
        // Nothing is pending when the very first character already moves to another face, as a
        // leading ideographic full stop may do before Latin text; without this test an empty piece
        // would be added.
        if (pending.empty())
            return;
        if (!pieces.empty() && pieces.back().script.face == current.face &&
            std::string_view(pieces.back().script.tag) == current.tag)
            pieces.back().text += pending;
        else
            pieces.push_back({pending, current});
        pending.clear();
    };
    for (int32_t i = 0; i < text.length();) {
        UChar32 cp = text.char32At(i);
        int32_t next = text.moveIndex32(i, 1);
        ScriptChoice choice = current;
        if (!ChooseScript(cp, choice)) {
            choice = current;
            TTF_Font* f = fonts.Get(current.face, bold, pixelSize);
            // ASCII neutrals skip the glyph lookup and stay in the current run. For others the
            // first candidate face with the glyph wins, and if none has it the character stays
            // where it is. A face taken here becomes the current one, so neutrals that follow
            // remain in it until a character with a real script comes.
            if (cp > 0x7f && f && !TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) {
                for (FontFace cand : {FontFace::Latin, fonts.HanFace(), FontFace::Devanagari}) {
                    TTF_Font* cf = fonts.Get(cand, bold, pixelSize);
                    if (cf && TTF_GlyphIsProvided32(cf, static_cast<Uint32>(cp))) {
                        choice = {cand, cand == FontFace::Latin        ? "Latn"
                                        : cand == FontFace::Devanagari ? "Deva"
                                                                       : "Hani"};
                        break;
                    }
                }
            }
        }
        // Tags are compared by content, since equal string literals need not share an address.
        if (choice.face != current.face || std::string_view(choice.tag) != current.tag) {
            flush();
            current = choice;
        }
        // Takes one whole code point, which may be two UTF-16 units; toUTF8String appends to
        // pending rather than replacing it.
        icu::UnicodeString one(text, i, next - i);
        one.toUTF8String(pending);
        i = next;
    }
    flush();
    return pieces;
}

float MeasurePiece(const Piece& piece, int pixelSize, bool bold) {
    TTF_Font* font = FontLibrary::Instance().Get(piece.script.face, bold, pixelSize);
    if (!font || piece.text.empty())
        return 0.f;
    // The script is a setting of the font object, not an argument of the measuring call, so it has
    // to be set before each measurement or the previous piece's script would shape this one.
    TTF_SetFontScriptName(font, piece.script.tag);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, piece.text.c_str(), &w, &h) != 0)
        return 0.f;
    return static_cast<float>(w);
}

// Each piece is shaped on its own and the widths are added, so there is no kerning across a change
// of face or script, just as Build lays the runs side by side.
float MeasureText(const icu::UnicodeString& text, int pixelSize, bool bold) {
    float w = 0.f;
    for (const Piece& p : SplitByScript(text, pixelSize, bold))
        w += MeasurePiece(p, pixelSize, bold);
    return w;
}

// Also drops the '\r' left by "\r\n" input, since paragraphs are split at '\n' alone, and the
// ideographic space U+3000. All of these are single UTF-16 units, so stepping back by one cannot
// split a surrogate pair.
icu::UnicodeString TrimTrailingSpace(const icu::UnicodeString& s) {
    int32_t end = s.length();
    while (end > 0 && (s[end - 1] == u' ' || s[end - 1] == u'\t' || s[end - 1] == u'\r' ||
                       s[end - 1] == 0x3000))
        --end;
    return icu::UnicodeString(s, 0, end);
}

// Letters, digits and symbols of a string: what a reader counts as its characters (spaces and
// punctuation aside).
int LetterCount(const icu::UnicodeString& s) {
    int n = 0;
    for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) {
        UChar32 cp = s.char32At(i);
        // Marks are left out so that a base letter with its vowel sign counts once: "कि" is two
        // code points but one letter.
        if (!u_isspace(cp) && !u_ispunct(cp) && u_charType(cp) != U_NON_SPACING_MARK &&
            u_charType(cp) != U_COMBINING_SPACING_MARK && u_charType(cp) != U_ENCLOSING_MARK)
            ++n;
    }
    return n;
}

// Joins break segments that meet between two letters (no space or punctuation between them):
// the words of a language that breaks only between words.
std::vector<icu::UnicodeString> JoinWithinWords(const std::vector<icu::UnicodeString>& segs) {
    std::vector<icu::UnicodeString> out;
    for (const icu::UnicodeString& seg : segs) {
        // Segments keep their trailing space, which ends a word: "안", "녕 ", "하" become "안녕 ", "하".
        // At the last unit of a surrogate pair char32At still returns the full code point.
        if (!out.empty() && !out.back().isEmpty() && !seg.isEmpty() &&
            u_isalnum(out.back().char32At(out.back().length() - 1)) && u_isalnum(seg.char32At(0)))
            out.back() += seg;
        else
            out.push_back(seg);
    }
    return out;
}

// Splits at every boundary of the iterator.
std::vector<icu::UnicodeString> Segments(icu::BreakIterator* it, const icu::UnicodeString& text) {
    std::vector<icu::UnicodeString> out;
    // Without an iterator the whole text is one segment, so it can't be broken at this level.
    if (!it) {
        out.push_back(text);
        return out;
    }
    // The iterator refers to text while it runs, but the segments are copies. Build can therefore
    // point the same iterator at another string while it is still walking earlier results. Empty
    // text yields no segments.
    it->setText(text);
    int32_t start = it->first();
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next())
        out.emplace_back(text, start, end - start);
    return out;
}

}  // namespace

// Trailing spaces are not trimmed here and '\n' does not start a new line.
float TextLayout::MeasureLine(std::string_view utf8, const TextStyle& style) {
    return MeasureText(icu::UnicodeString::fromUTF8(
                           icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size()))),
                       style.pixelSize, style.bold);
}

TextLayout TextLayout::Build(std::string_view utf8, const TextStyle& style, float maxWidth) {
    TextLayout layout;
    layout.m_style = style;
    // A size of 0 is measured as 1 and one of 600 as 512.
    const int px = std::clamp(style.pixelSize, 1, 512);
    const bool bold = style.bold;
    FontLibrary& fonts = FontLibrary::Instance();
    icu::UnicodeString all = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));

    UErrorCode err = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(fonts.Language(), err);
    if (U_FAILURE(err))
        locale = icu::Locale::getEnglish();
    const std::string language = locale.getLanguage();
    auto lineInstance = [](const icu::Locale& l) {
        UErrorCode e = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createLineInstance(l, e));
        if (U_FAILURE(e))
            it.reset();
        return it;
    };
    std::unique_ptr<icu::BreakIterator> lineBreaks = lineInstance(locale);
    // Japanese breaks between phrases first (a line may still break between any two characters
    // of a phrase too wide for it)
    std::unique_ptr<icu::BreakIterator> phrases;
    // If the phrase keyword or its iterator fails, phrases stays null and Japanese wraps at
    // ordinary line-break positions like the other languages.
    if (language == "ja") {
        icu::Locale phraseLocale(locale);
        err = U_ZERO_ERROR;
        phraseLocale.setKeywordValue("lw", "phrase", err);
        if (U_SUCCESS(err))
            phrases = lineInstance(phraseLocale);
    }
    // Korean keeps its words whole, as between spaces
    const bool keepAll = language == "ko";
    // ICU calls do nothing when handed a code that already reports failure, so an earlier fallback
    // to English would otherwise leave chars unset.
    err = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> chars(
        icu::BreakIterator::createCharacterInstance(locale, err));
    if (U_FAILURE(err))
        chars.reset();

    // Paragraphs, then lines of whole break segments (a segment wider than the box alone is cut
    // between characters, and the layout says so).
    std::vector<icu::UnicodeString> lines;
    int32_t start = 0;
    // The comparison includes the end so that empty text gives one blank line and "a\n" gives two
    // lines, "a" and a blank one.
    while (start <= all.length()) {
        int32_t nl = all.indexOf(u'\n', start);
        int32_t end = nl < 0 ? all.length() : nl;
        icu::UnicodeString para(all, start, end - start);
        if (maxWidth <= 0.f) {
            lines.push_back(para);
        } else {
            // the pieces of each line of this paragraph, as placed
            std::vector<std::vector<icu::UnicodeString>> paraLines(1);
            float lineWidth = 0.f;
            auto joined = [](const std::vector<icu::UnicodeString>& segs) {
                icu::UnicodeString s;
                for (const icu::UnicodeString& seg : segs)
                    s += seg;
                return s;
            };
            auto place = [&](const icu::UnicodeString& seg) {
                // The segment counts without its trailing space, which may hang over the edge.
                // With a limit of 100 and a line at 60, a word 40 wide (44 with its space) still
                // fits; the line then stands at about 104, and the next word wraps. An empty line
                // accepts a segment of any width, so no blank line is put before it.
                float segWidth = MeasureText(TrimTrailingSpace(seg), px, bold);
                if (!paraLines.back().empty() && lineWidth + segWidth > maxWidth) {
                    paraLines.emplace_back();
                    lineWidth = 0.f;
                }
                paraLines.back().push_back(seg);
                // The joined line is measured afresh instead of adding segWidth, because shaping
                // across a segment boundary can change the width and the trailing space now
                // counts.
                lineWidth = MeasureText(joined(paraLines.back()), px, bold);
            };
            auto tooWide = [&](const icu::UnicodeString& seg) {
                return MeasureText(TrimTrailingSpace(seg), px, bold) > maxWidth;
            };
            auto placeWord = [&](const icu::UnicodeString& seg) {
                if (!tooWide(seg)) {
                    place(seg);
                    return;
                }
                layout.m_brokeWord = true;
                // The characters go through place one at a time, so the cut word begins in the
                // room left on the current line, and the next word continues after its last
                // character.
                for (const icu::UnicodeString& ch : Segments(chars.get(), seg))
                    place(ch);
            };
            std::vector<icu::UnicodeString> words =
                Segments(phrases ? phrases.get() : lineBreaks.get(), para);
            if (keepAll)
                words = JoinWithinWords(words);
            for (const icu::UnicodeString& seg : words) {
                if (phrases && tooWide(seg)) {
                    layout.m_brokePhrase = true;
                    if (!paraLines.back().empty()) {  // the phrase begins a line of its own
                        paraLines.emplace_back();
                        lineWidth = 0.f;
                    }
                    // Parts that are still too wide are cut between characters by placeWord, so
                    // both flags can be set for one phrase.
                    for (const icu::UnicodeString& part : Segments(lineBreaks.get(), seg))
                        placeWord(part);
                } else {
                    placeWord(seg);
                }
            }
            // A last line of one character (Japanese and Chinese break between any two) takes
            // the last piece of the line before along when the two still fit.
            if (paraLines.size() >= 2 && LetterCount(joined(paraLines.back())) == 1) {
                auto& prev = paraLines[paraLines.size() - 2];
                auto& last = paraLines.back();
                // The line before must keep at least one piece, or the move would leave it blank.
                if (prev.size() >= 2) {
                    icu::UnicodeString moved = prev.back();
                    icu::UnicodeString merged = moved + joined(last);
                    if (MeasureText(TrimTrailingSpace(merged), px, bold) <= maxWidth) {
                        prev.pop_back();
                        last.insert(last.begin(), moved);
                    }
                }
            }
            for (const auto& segs : paraLines)
                lines.push_back(joined(segs));
        }
        if (nl < 0)
            break;
        start = nl + 1;
    }

    float y = 0.f;
    int lineIndex = 0;
    for (const icu::UnicodeString& raw : lines) {
        icu::UnicodeString text = TrimTrailingSpace(raw);
        std::vector<Piece> pieces = SplitByScript(text, px, bold);
        float ascent = 0.f, descent = 0.f;
        // A blank line has no runs to take its height from, so the Latin face supplies it. SDL_ttf
        // reports the descent as a negative number, hence the sign change here and below.
        if (pieces.empty()) {
            if (TTF_Font* f = fonts.Get(FontFace::Latin, bold, px)) {
                ascent = static_cast<float>(TTF_FontAscent(f));
                descent = static_cast<float>(-TTF_FontDescent(f));
            }
        }
        // The line's largest ascent must be known before any run is placed, which is why the
        // pieces are walked twice.
        for (const Piece& p : pieces) {
            if (TTF_Font* f = fonts.Get(p.script.face, bold, px)) {
                ascent = std::max(ascent, static_cast<float>(TTF_FontAscent(f)));
                descent = std::max(descent, static_cast<float>(-TTF_FontDescent(f)));
            }
        }
        float x = 0.f;
        for (const Piece& p : pieces) {
            TextRun run;
            run.text = p.text;
            run.face = p.script.face;
            run.script = p.script.tag;
            run.line = lineIndex;
            run.x = x;
            run.w = MeasurePiece(p, px, bold);
            if (TTF_Font* f = fonts.Get(p.script.face, bold, px)) {
                // Puts all faces on one baseline: with ascents of 20 and 24 the line's ascent is
                // 24, so the first run starts 4 pixels lower and both baselines lie at y + 24.
                run.y = y + ascent - static_cast<float>(TTF_FontAscent(f));
                run.h = static_cast<float>(TTF_FontHeight(f));
            }
            x += run.w;
            layout.m_runs.push_back(std::move(run));
        }
        TextLine line;
        line.y = y;
        line.width = x;
        // Extra spacing goes below the text: ascent 24, descent 6 and spacing 1.5 give 45, with
        // the runs still at the top. The last line has it too, so it is part of the layout's
        // height.
        line.height = (ascent + descent) * style.lineSpacing;
        layout.m_lines.push_back(line);
        layout.m_width = std::max(layout.m_width, x);
        y += line.height;
        ++lineIndex;
    }
    layout.m_height = y;
    return layout;
}

std::vector<std::string> TextLayout::LineTexts() const {
    // Sized by lines rather than runs, so that blank lines, which have no runs, still give an
    // empty string. Runs were stored from left to right, so appending them restores each line's
    // order.
    std::vector<std::string> out(m_lines.size());
    for (const TextRun& run : m_runs)
        if (run.line >= 0 && static_cast<std::size_t>(run.line) < out.size())
            out[static_cast<std::size_t>(run.line)] += run.text;
    return out;
}

}  // namespace engine
