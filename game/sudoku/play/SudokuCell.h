#pragma once
// The view of one cell of the Sudoku board ("UI/SudokuCell"): its background, its number, the
// nine small note labels in a 3 x 3 grid, and the marks that tell the cell's state by shape as
// well as by colour (a frame, and an underline under a number that was not accepted). Made by
// the play page, which owns it for its whole life; a tap (On_ClickMe) calls the callback the
// page gave Init with the cell's coordinates. The cell knows nothing of the page.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// How a cell's number was written; decides its weight and marks.
enum class SudokuNumberKind {
    GIVEN,    // bold
    ENTERED,  // regular
    REJECTED, // regular, underlined
};

class SudokuCell : public engine::Component {
public:
    engine::Ref<engine::Image> m_bg;               // background
    engine::Ref<engine::Text> m_text;              // the number
    std::vector<engine::Ref<engine::Text>> m_notes;  // label k shows note k + 1
    engine::Ref<engine::Image> m_frame;            // outline: selection, same number, conflict
    engine::Ref<engine::Image> m_underline;        // under a rejected number

    std::function<void(int x, int y)> _onClick;  // told of a tap
    int _x = 0, _y = 0;

    void Init(std::function<void(int x, int y)> onClick, int x, int y);
    // Hides the notes and shows n (nothing for 0).
    void SetNumber(int n, engine::Color fontColor,
                   SudokuNumberKind kind = SudokuNumberKind::ENTERED);
    void SetNote(int n, engine::Color fontColor, bool bold = false);
    void RemoveNote(int n);
    // Shows exactly the notes in the list.
    void SetNote(const std::vector<int>& allowNumbers, engine::Color fontColor, bool bold = false);
    void SetColor(engine::Color color);
    // The frame: width 0 hides it.
    void SetFrame(engine::Color color, float width);
    void Hide();
    void On_ClickMe();

    // What the cell shows (for tests and tools).
    const std::string& NumberText() const;
    bool NoteShown(int n) const;
    bool Underlined() const;

    static void RegisterComponent();
};
