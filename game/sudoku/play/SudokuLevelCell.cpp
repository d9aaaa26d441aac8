/*
 * Draws one level into a list cell that is used again for other levels as the list scrolls.
 * ScrollCellIndex compares the level's index with the number of progress entries and derives from
 * it whether the level is done, next or locked. Because the cell still shows its previous level,
 * the parts are set for both outcomes, shown or hidden, and not just switched on.
 */
#include "game/sudoku/play/SudokuLevelCell.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/ui/SpriteManager.h"
#include "game/sudoku/play/SudokuLevelListBank.h"

void SudokuLevelCell::ScrollCellIndex(int idx, const std::any& content,
                                      const std::string& ClickUniqueID,
                                      const std::any& ClickObject) {
    LoopScrollCellBase::ScrollCellIndex(idx, content, ClickUniqueID, ClickObject);
    m_OnClick_Custom.clear();
    // The pointer form of any_cast gives null for content of another type instead of throwing.
    const auto* level = std::any_cast<SudokuLevelContent>(&content);
    if (!level)
        return;
    if (!m_Image)
        m_Image = GetComponent<engine::Image>();
    const int L = level->realIndex;
    // Entries are stored in level order, so their count is also the index of the next level. With
    // 5 entries, levels 0 to 4 have a result, level 5 is open and carries the arrow, and level 6
    // is locked.
    const int count = level->progress ? static_cast<int>(level->progress->stars.size()) : 0;
    // Above 0 means solved by the player, 0 solved with help, and -1 no entry.
    const int e = L < count ? level->progress->stars[static_cast<std::size_t>(L)] : -1;
    m_entry = e;
    const bool locked = L > count;
    if (m_Image)
        m_Image->color = locked ? m_tileLocked : m_tileOpen;
    if (m_lock)
        m_lock->SetActive(locked);
    if (m_CellText) {
        m_CellText->SetText(fmt::format("{}", L + 1));
        // Assigning the whole colour also restores the alpha that a locked level may have left on
        // this cell.
        m_CellText->color = e > 0 ? m_textGreen : (e == 0 ? m_textRed : m_textPlain);
        if (locked)
            m_CellText->color.a = 0.45f;
    }
    if (m_mark) {
        m_mark->gameObject()->SetActive(e >= 0);
        if (e >= 0) {
            if (auto* sprites = Tessaro::SpriteManager::Instance())
                m_mark->sprite = sprites->GetSprite(e > 0 ? "ui/yes" : "ui/hint");
            m_mark->color = e > 0 ? m_markYes : m_markNo;
        }
    }
    if (m_arrow)
        m_arrow->SetActive(L == count);
    if (m_best) {
        // A best time of 0 stands for none and hides the text.
        const int best =
            level->times && level->area ? level->times->Best(level->area->mindex(), L) : 0;
        m_best->gameObject()->SetActive(best > 0);
        m_best->SetText(best > 0 ? Tessaro::SudokuBestTimes::Format(best) : std::string());
    }
    if (m_ValueText)
        m_ValueText->SetText(fmt::format("Value: {}", e));
}

void SudokuLevelCell::RegisterComponent() {
    engine::ComponentRegistry::Register<SudokuLevelCell>("SudokuLevelCell")
        .Field("m_Button", &SudokuLevelCell::m_Button)
        .Field("m_Image", &SudokuLevelCell::m_Image)
        .Field("m_mark", &SudokuLevelCell::m_mark)
        .Field("m_arrow", &SudokuLevelCell::m_arrow)
        .Field("m_CellText", &SudokuLevelCell::m_CellText)
        .Field("m_ValueText", &SudokuLevelCell::m_ValueText)
        .Field("m_lock", &SudokuLevelCell::m_lock)
        .Field("m_best", &SudokuLevelCell::m_best)
        .Field("m_textGreen", &SudokuLevelCell::m_textGreen)
        .Field("m_textRed", &SudokuLevelCell::m_textRed)
        .Handler("OnButtonClickCallBack", &SudokuLevelCell::OnButtonClickCallBack);
}
