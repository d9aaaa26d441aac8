/*
 * Draws one board cell by switching its labels and images on and off and recolouring them. Init
 * comes first: it stores the callback and the coordinates that a tap reports, and blanks the cell.
 * SetNumber hides the notes, so notes meant to be seen are set after it; the note methods leave
 * the number alone. Parts that are not wired up are skipped.
 */
#include "game/sudoku/play/SudokuCell.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

void SudokuCell::Init(std::function<void(int x, int y)> onClick, int x, int y) {
    // A background that is already assigned is kept; otherwise the Image on the cell's own object
    // is used.
    if (!m_bg)
        m_bg = GetComponent<engine::Image>();
    _onClick = std::move(onClick);
    _x = x;
    _y = y;
    if (m_text)
        m_text->SetText("");
    for (auto& note : m_notes)
        if (note)
            note->gameObject()->SetActive(false);
    if (m_underline)
        m_underline->gameObject()->SetActive(false);
    // Width 0 hides the frame, so the colour does not matter here.
    SetFrame(engine::Color::Clear(), 0);
}

void SudokuCell::SetNumber(int n, engine::Color fontColor, SudokuNumberKind kind) {
    // Notes go even when n is 0, so blanking a cell clears them too.
    for (auto& note : m_notes)
        if (note)
            note->gameObject()->SetActive(false);
    if (m_text) {
        m_text->SetText(n > 0 ? fmt::format("{}", n) : std::string());
        m_text->color = fontColor;
        m_text->bold = kind == SudokuNumberKind::GIVEN;
    }
    if (m_underline) {
        m_underline->color = fontColor;
        // Needs a number as well as the kind: a blank never keeps the underline of a rejected
        // entry.
        m_underline->gameObject()->SetActive(n > 0 && kind == SudokuNumberKind::REJECTED);
    }
}

void SudokuCell::SetNote(int n, engine::Color fontColor, bool bold) {
    if (n < 1 || m_notes.empty())
        return;
    // Note n uses label n - 1. The remainders keep the index inside the list: 10 wraps to label 0,
    // and so does 5 when there are just four labels.
    auto& note = m_notes[static_cast<std::size_t>((n - 1) % 9) % m_notes.size()];
    if (!note)
        return;
    note->gameObject()->SetActive(true);
    note->color = fontColor;
    note->bold = bold;
}

void SudokuCell::RemoveNote(int n) {
    if (n < 1 || m_notes.empty())
        return;
    auto& note = m_notes[static_cast<std::size_t>((n - 1) % 9) % m_notes.size()];
    if (note)
        note->gameObject()->SetActive(false);
}

// Sets every label, hiding those whose number is not listed, whereas the single-note overload adds
// one note to those already showing.
void SudokuCell::SetNote(const std::vector<int>& allowNumbers, engine::Color fontColor, bool bold) {
    for (std::size_t k = 0; k < m_notes.size(); ++k) {
        if (!m_notes[k])
            continue;
        bool shown = false;
        for (int a : allowNumbers)
            shown = shown || a == static_cast<int>(k) + 1;
        m_notes[k]->gameObject()->SetActive(shown);
        if (shown) {
            m_notes[k]->color = fontColor;
            m_notes[k]->bold = bold;
        }
    }
}

void SudokuCell::SetColor(engine::Color color) {
    if (m_bg)
        m_bg->color = color;
}

void SudokuCell::SetFrame(engine::Color color, float width) {
    if (!m_frame)
        return;
    // Activity follows the width alone; a negative width hides the frame like 0.
    m_frame->gameObject()->SetActive(width > 0);
    m_frame->color = color;
    m_frame->outline = width;
}

// Clears the number and its underline; notes, background and frame stay as they were.
void SudokuCell::Hide() {
    if (m_text)
        m_text->SetText("");
    if (m_underline)
        m_underline->gameObject()->SetActive(false);
}

void SudokuCell::On_ClickMe() {
    if (_onClick)
        _onClick(_x, _y);
}

const std::string& SudokuCell::NumberText() const {
    // Static because a reference is returned: it has to outlive the call.
    static const std::string kNone;
    return m_text ? m_text->text() : kNone;
}

bool SudokuCell::NoteShown(int n) const {
    // No wrapping here, so a number beyond the labels counts as not shown.
    if (n < 1 || n > static_cast<int>(m_notes.size()))
        return false;
    const auto& note = m_notes[static_cast<std::size_t>(n - 1)];
    return note && note->gameObject()->activeSelf();
}

bool SudokuCell::Underlined() const {
    return m_underline && m_underline->gameObject()->activeSelf();
}

void SudokuCell::RegisterComponent() {
    engine::ComponentRegistry::Register<SudokuCell>("SudokuCell")
        .Field("m_bg", &SudokuCell::m_bg)
        .Field("m_text", &SudokuCell::m_text)
        .Field("m_notes", &SudokuCell::m_notes)
        .Field("m_frame", &SudokuCell::m_frame)
        .Field("m_underline", &SudokuCell::m_underline)
        .Handler("On_ClickMe", &SudokuCell::On_ClickMe);
}
