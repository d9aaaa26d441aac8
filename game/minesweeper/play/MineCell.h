#pragma once
// The view of one Minesweeper cell: layered pictures (base, number or mine, cover, flag, hint
// marker, wrong-flag cross) of which each look shows some. Made from the cell template by the
// board controller, one per cell, and destroyed with the board. Any picture may be missing
// from a template; the operations skip those.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/SpriteRenderer.h"

namespace Tessaro {

class MineCell : public engine::Component {
public:
    using Picture = engine::Ref<engine::SpriteRenderer>;

    int m_style = 0;              // template configuration; not used by the game
    bool m_antiRotation = false;  // keep the markers upright on a rotated board
    Picture m_bottom;             // the cell's base
    Picture m_content;            // the number or mine
    Picture m_cover;              // the cover of an unopened cell
    Picture m_flag;
    Picture m_tips;        // hint marker
    Picture m_x;           // cross over a wrong flag
    int m_number = 0;      // the answer last shown (-1 for a mine)
    int m_coverStyle = 0;  // the level the view was made for; not used further

    // Covered look: base (plain white tint) and cover shown, everything else hidden.
    void Reset();
    // Opened: the number (1-8), nothing for a blank (0) or the mine (-1).
    void ShowContent(int number);
    // Covered with the hint marker.
    void Tips();
    // Covered, with or without the flag.
    void Mark(bool mark);
    // The mine that exploded: opened as a mine on a plain base.
    void Trigger();
    // The explosion look: opened as a mine on a red-tinted base.
    void Explode();
    // The cross over a flag that held no mine.
    void Wrong();
    // Lights the cover of a covered cell for 0.3 s (a hint that the action changed nothing).
    void Flash();
    void Unflash();
    bool Flashing() const;

    // Whether the picture exists and is shown (tests and tools read the look with it).
    static bool Shown(const Picture& p);
    // Whether the cell is still covered (not opened since its last Reset/Tips/Mark).
    bool covered() const { return m_covered; }

    static constexpr float kFlashSeconds = 0.3f;
    static void RegisterComponent();

private:
    static void Show(const Picture& p, bool on);
    bool m_covered = true;
};

}  // namespace Tessaro
