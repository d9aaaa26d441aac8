#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The text of an input field with its cursor: UTF-8, edited a user-perceived character at a
// time (a Devanagari cluster or an emoji sequence is one step), limited to a number of
// characters (0: unlimited). Control characters in typed text are dropped.
class TextEditBuffer {
public:
    const std::string& Text() const { return m_text; }
    std::size_t Cursor() const { return m_cursor; }  // byte offset
    void SetText(std::string_view text);
    void SetLimit(std::size_t characters) { m_limit = characters; }
    // Number of user-perceived characters.
    std::size_t Length() const;

    // Inserts typed text at the cursor (as much as the limit allows); true when something changed.
    bool Insert(std::string_view utf8);
    bool Backspace();
    bool Delete();
    void Left();
    void Right();
    void Home() { m_cursor = 0; }
    void End() { m_cursor = m_text.size(); }

private:
    std::size_t PrevBoundary(std::size_t at) const;
    std::size_t NextBoundary(std::size_t at) const;
    std::string m_text;
    std::size_t m_cursor = 0;
    std::size_t m_limit = 0;
};

}  // namespace engine
