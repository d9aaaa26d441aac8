/*
 * Holds the rows of the level list and answers the scroll view's questions about their content and
 * size. SetActiveArea builds the rows for one catalogue; they point at progress and times kept
 * elsewhere, so new results show up on a redraw without new rows.
 */
#include "game/sudoku/play/SudokuLevelListBank.h"

#include <cstdlib>

#include "engine/core/ComponentRegistry.h"
#include "game/content/NumericManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/RandomIdentifier.h"

namespace {

// The counter stands in when no random identifier can be made, so rows still get distinct ids.
std::string NewId() {
    static unsigned long long fallback = 0;
    auto id = Tessaro::RandomIdentifier::New();
    return id ? *id : "row-" + std::to_string(++fallback);
}

}  // namespace

std::vector<LoopListBankData>& SudokuLevelListBank::InitLoopListBankDataList() {
    m_LoopListBankDataList.clear();
    return m_LoopListBankDataList;
}

// Any index wraps round the list: with 30 rows, -1 gives row 29 and 30 gives row 0. An empty list
// gives an empty entry.
LoopListBankData SudokuLevelListBank::GetLoopListBankData(int index) const {
    const int n = GetListLength();
    if (n == 0)
        return {};
    int i = index % n;
    if (i < 0)
        i += n;
    return m_LoopListBankDataList[static_cast<std::size_t>(i)];
}

// The low two bits choose one of four cell types, so widths vary along the list but stay fixed for
// a level: level 6 in area 1 gives 7 & 3 = 3, by default 220 wide.
int SudokuLevelListBank::GetCellPreferredTypeIndex(int index) const {
    LoopListBankData data = GetLoopListBankData(index);
    const auto* content = std::any_cast<SudokuLevelContent>(&data.Content);
    if (!content)
        return 0;
    const int areaIndex = content->area ? content->area->mindex() : 0;
    return std::abs(content->realIndex + areaIndex) & 3;
}

engine::Vector2 SudokuLevelListBank::GetCellPreferredSize(int index) const {
    const auto t = static_cast<std::size_t>(GetCellPreferredTypeIndex(index));
    return t < m_CellSizes.size() ? m_CellSizes[t] : engine::Vector2{120, 120};
}

void SudokuLevelListBank::SetActiveArea(int area) {
    if (area == m_area)
        return;
    // Recorded before the lookup, so an area without a catalogue leaves an empty list and is not
    // searched for again.
    m_area = area;
    m_activeArea.reset();
    m_gameProgressId = area;
    m_progress = nullptr;
    m_LoopListBankDataList.clear();
    if (auto* numeric = Tessaro::NumericManager::Instance())
        for (const auto& entry : numeric->GetSudokuAreaConfig())
            if (entry.second && entry.second->mindex() == area)
                m_activeArea = entry.second;
    if (auto* data = Tessaro::DataManager::Instance())
        m_progress = &data->GetProgress(m_gameProgressId);
    if (!m_activeArea)
        return;
    // The last level comes first, so level L sits in row mcount - 1 - L. The rows hold a bare
    // pointer to the times; ReloadTimes must go on assigning into that object, as a replaced one
    // would leave them dangling.
    for (int level = m_activeArea->mcount() - 1; level >= 0; --level)
        m_LoopListBankDataList.push_back(
            {SudokuLevelContent{level, m_activeArea, m_progress, m_times.get()}, NewId()});
}

int SudokuLevelListBank::FindUniqueID(const std::string& UniqueID) const {
    if (UniqueID.empty())
        return -1;
    for (std::size_t i = 0; i < m_LoopListBankDataList.size(); ++i)
        if (m_LoopListBankDataList[i].UniqueID == UniqueID)
            return static_cast<int>(i);
    return -1;
}

void SudokuLevelListBank::AddContent(std::any newContent) {
    m_LoopListBankDataList.push_back({std::move(newContent), NewId()});
}

void SudokuLevelListBank::DelContentByIndex(int index) {
    if (index >= 0 && index < GetListLength())
        m_LoopListBankDataList.erase(m_LoopListBankDataList.begin() + index);
}

void SudokuLevelListBank::RegisterComponent() {
    engine::ComponentRegistry::Register<SudokuLevelListBank>("SudokuLevelListBank");
}
