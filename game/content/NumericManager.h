#pragma once
// NumericManager: the game-rule tables (opponents, Sudoku catalogues and their puzzles, shop
// goods), loaded once at start-up and handed to the pages. Rows are shared and read-only.

#include <map>
#include <string>
#include <vector>

#include "game/content/RowTable.h"
#include "game/foundation/core/QelSingleton.h"
#include "proto/GomokuNpc.pb.h"
#include "proto/ShopGoods.pb.h"
#include "proto/SudokuArea.pb.h"

namespace Tessaro {

// A process-wide singleton (QelSingleton): NumericManager::Instance()->GetNpcConfig().
class NumericManager : public QelSingleton<NumericManager> {
public:
    // Loads, in this order, "GomokuNpc", "SudokuArea", the puzzle text of every catalogue and
    // "ShopGoods". A missing table leaves its dictionary empty.
    void Load();

    const RowTable<GomokuNpcItem>& GetNpcConfig() const { return mGomokuNpcDict; }
    const RowTable<SudokuAreaItem>& GetSudokuAreaConfig() const { return mSudokuAreaDict; }
    const RowTable<ShopGoodsItem>& GetShopGoodsConfig() const { return mShopGoodsDict; }
    // The puzzle lines of catalogue `area` (its mIndex); empty when there are none.
    const std::vector<std::string>& GetSudokuQuiz(int area) const;

    RowTable<GomokuNpcItem> mGomokuNpcDict;                   // opponents by mID
    RowTable<SudokuAreaItem> mSudokuAreaDict;                 // catalogues by mID
    std::map<int, std::vector<std::string>> mSudokuQuizDict;  // puzzle lines by mIndex
    RowTable<ShopGoodsItem> mShopGoodsDict;                   // goods by mID

    // Splits a puzzle text at every line feed, nothing else trimmed: a final line feed gives
    // a last, empty line.
    static std::vector<std::string> SplitLines(const std::string& text);
};

}  // namespace Tessaro
