#pragma once
// The rows of the Sudoku level list: one per level of the catalogue shown, the last level
// first. Each row's content shares the catalogue's progress record, so rows redrawn after a
// win show the new entry without a rebuild.

#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "game/foundation/data/GameProgress.h"
#include "game/sudoku/play/LoopScroll.h"
#include "game/sudoku/play/SudokuBestTimes.h"
#include "proto/SudokuArea.pb.h"

struct SudokuLevelContent {
    int realIndex = 0;                                    // the level index
    std::shared_ptr<const Tessaro::SudokuAreaItem> area;  // the catalogue
    const Tessaro::GameProgress* progress = nullptr;      // the catalogue's progress, shared
    const Tessaro::SudokuBestTimes* times = nullptr;      // the levels' best times, shared
};

class SudokuLevelListBank : public LoopScrollListBankBase {
public:
    int m_area = -1;
    std::shared_ptr<const Tessaro::SudokuAreaItem> m_activeArea;
    int m_gameProgressId = 0;
    const Tessaro::GameProgress* m_progress = nullptr;
    // Read again from the data folder by ReloadTimes; the rows point at it.
    std::shared_ptr<Tessaro::SudokuBestTimes> m_times =
        std::make_shared<Tessaro::SudokuBestTimes>();
    std::vector<LoopListBankData> m_LoopListBankDataList;
    std::vector<engine::Vector2> m_CellSizes{{120, 120}, {170, 120}, {170, 120}, {220, 120}};

    std::vector<LoopListBankData>& InitLoopListBankDataList() override;
    int GetListLength() const override { return static_cast<int>(m_LoopListBankDataList.size()); }
    LoopListBankData GetLoopListBankData(int index) const override;
    const std::vector<LoopListBankData>& GetLoopListBankDatas() const override {
        return m_LoopListBankDataList;
    }
    void SetLoopListBankDatas(std::vector<LoopListBankData> newDatas) override {
        m_LoopListBankDataList = std::move(newDatas);
    }
    int GetCellPreferredTypeIndex(int index) const override;
    engine::Vector2 GetCellPreferredSize(int index) const override;

    // Builds the rows of catalogue `area`; nothing when it is already the one shown.
    void SetActiveArea(int area);
    // The best times as the data folder holds them now (after a win, say).
    void ReloadTimes() { *m_times = Tessaro::SudokuBestTimes::Load(); }
    int FindUniqueID(const std::string& UniqueID) const;
    void AddContent(std::any newContent);
    void DelContentByIndex(int index);

    static void RegisterComponent();
};
