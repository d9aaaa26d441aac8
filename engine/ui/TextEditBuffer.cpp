/*
 * Edits a line of UTF-8 text by whole user-perceived characters (graphemes), so an accented letter
 * or a joined emoji moves and deletes as one. Text enters through SetText and Insert, which both
 * strip it with Clean and cut it to the limit. The cursor is a byte offset, moved to boundaries
 * that are recomputed from the text on each use. A limit of 0 means none.
 */
#include "engine/ui/TextEditBuffer.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <memory>
#include <vector>

namespace engine {

namespace {

// Byte offsets of the grapheme boundaries of a UTF-8 string, 0 and size included.
std::vector<std::size_t> Boundaries(const std::string& s) {
    std::vector<std::size_t> out;
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), err));
    // Without a break iterator, code points serve as characters: a byte of the form 10xxxxxx
    // continues one, any other starts one.
    if (U_FAILURE(err) || !it) {
        for (std::size_t i = 0; i <= s.size(); ++i)
            if (i == s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
                out.push_back(i);
        return out;
    }
    it->setText(u);
    // map UTF-16 offsets to UTF-8 offsets by walking both
    std::size_t byte = 0;
    // ICU counts UTF-16 units, the buffer bytes: "é" as one code point is 1 unit and 2 bytes. The
    // walk relies on valid UTF-8, which Clean provides, because a replaced invalid byte would
    // shift the offsets.
    int32_t unit = 0;
    for (int32_t b = it->first(); b != icu::BreakIterator::DONE; b = it->next()) {
        while (unit < b) {
            UChar32 c = u.char32At(unit);
            unit += U16_LENGTH(c);
            byte += static_cast<std::size_t>(U8_LENGTH(c));
        }
        out.push_back(byte);
    }
    return out;
}

// Drops control characters and invalid sequences.
std::string Clean(std::string_view in) {
    std::string out;
    int32_t i = 0, n = static_cast<int32_t>(in.size());
    const auto* p = reinterpret_cast<const uint8_t*>(in.data());
    while (i < n) {
        int32_t start = i;
        UChar32 c;
        U8_NEXT(p, i, n, c);
        // U8_NEXT gives a negative value for an invalid sequence; tabs and line breaks are below
        // 0x20 and go too.
        if (c < 0 || c < 0x20 || c == 0x7f)
            continue;
        out.append(in.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
    return out;
}

}  // namespace

void TextEditBuffer::SetText(std::string_view text) {
    m_text = Clean(text);
    if (m_limit > 0) {
        auto b = Boundaries(m_text);
        // Boundaries holds at least the 0, so size() - 1 is the character count and cannot
        // underflow; b[m_limit] is the byte just after the last character allowed.
        if (b.size() - 1 > m_limit)
            m_text.resize(b[m_limit]);
    }
    m_cursor = m_text.size();
}

std::size_t TextEditBuffer::Length() const {
    return Boundaries(m_text).size() - 1;
}

// The last boundary strictly before at, or 0, so moving left at the start stays put.
std::size_t TextEditBuffer::PrevBoundary(std::size_t at) const {
    std::size_t prev = 0;
    for (std::size_t b : Boundaries(m_text)) {
        if (b >= at)
            break;
        prev = b;
    }
    return prev;
}

std::size_t TextEditBuffer::NextBoundary(std::size_t at) const {
    for (std::size_t b : Boundaries(m_text))
        if (b > at)
            return b;
    return m_text.size();
}

bool TextEditBuffer::Insert(std::string_view utf8) {
    std::string add = Clean(utf8);
    if (add.empty())
        return false;
    if (m_limit > 0) {
        std::size_t have = Length();
        if (have >= m_limit)
            return false;
        auto b = Boundaries(add);
        // What exceeds the limit is cut, not refused: with limit 10 and 8 present, the first 2 of
        // 5 characters go in and the result is still true.
        std::size_t room = m_limit - have;
        if (b.size() - 1 > room)
            add.resize(b[room]);
    }
    m_text.insert(m_cursor, add);
    m_cursor += add.size();
    return true;
}

bool TextEditBuffer::Backspace() {
    if (m_cursor == 0)
        return false;
    // The start is found before erasing, while the cursor still matches the text.
    std::size_t from = PrevBoundary(m_cursor);
    m_text.erase(from, m_cursor - from);
    m_cursor = from;
    return true;
}

bool TextEditBuffer::Delete() {
    if (m_cursor >= m_text.size())
        return false;
    std::size_t to = NextBoundary(m_cursor);
    m_text.erase(m_cursor, to - m_cursor);
    return true;
}

void TextEditBuffer::Left() {
    m_cursor = PrevBoundary(m_cursor);
}
void TextEditBuffer::Right() {
    m_cursor = NextBoundary(m_cursor);
}

}  // namespace engine
