#pragma once
// One level of the Sudoku level list ("UI/SudokuLevelCell"): its number, coloured by its
// result, a result mark (a check when solved, a bulb when solved with help), the level's best
// time, the arrow on the next level to play, and the tint of a locked level.

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/sudoku/play/LoopScroll.h"

class SudokuLevelCell : public LoopScrollCellBase {
public:
    engine::Ref<engine::Image> m_Image;        // optional
    engine::Ref<engine::Image> m_mark;         // optional
    engine::Ref<engine::SceneObject> m_arrow;  // optional
    engine::Ref<engine::Text> m_CellText;      // optional
    engine::Ref<engine::Text> m_ValueText;     // optional
    engine::Ref<engine::SceneObject> m_lock;   // optional: the padlock of a locked level
    engine::Ref<engine::Text> m_best;          // optional: the best time

    // The colours of a level's number and tile.
    engine::Color m_textGreen{0.0f, 0.478f, 0.353f, 1};    // solved by the player
    engine::Color m_textRed{0.0f, 0.447f, 0.698f, 1};      // solved with help
    engine::Color m_textPlain{0.122f, 0.165f, 0.212f, 1};  // not reached yet
    engine::Color m_tileOpen{1, 1, 1, 1};
    engine::Color m_tileLocked{0.867f, 0.890f, 0.918f, 1};
    engine::Color m_markYes{0.0f, 0.620f, 0.451f, 1};
    engine::Color m_markNo{1, 1, 1,
                           1};  // the bulb (drawn in its own colours) of a level solved with help

    // The progress entry shown (-1: none), for tests and tools.
    int m_entry = -1;

    void ScrollCellIndex(int idx, const std::any& content, const std::string& ClickUniqueID,
                         const std::any& ClickObject) override;

    static void RegisterComponent();
};
