/*
 * Fills the game-rule dictionaries from GameRes, taking its own copy of each table after the load
 * while sharing the rows. The Sudoku areas must be loaded before the puzzle texts, since each area
 * row names its text file and gives the number its lines are filed under.
 */
#include "game/content/NumericManager.h"

#include "engine/core/Log.h"
#include "game/content/ContentResources.h"
#include "game/content/GameRes.h"

namespace Tessaro {

std::vector<std::string> NumericManager::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            // The rest after the last line feed is kept even when empty: "a\nb\n" gives "a", "b"
            // and "", and an empty text gives one empty line.
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
}

void NumericManager::Load() {
    GameRes* game = GameRes::Instance();
    if (!game)
        return;
    GameRes& res = *game;
    mGomokuNpcDict = {};
    if (res.LoadData<GomokuNpc, GomokuNpcItem>("GomokuNpc", "mID", false, false))
        mGomokuNpcDict = res.GetData<GomokuNpcItem>().value_or(RowTable<GomokuNpcItem>{});

    mSudokuAreaDict = {};
    if (res.LoadData<SudokuArea, SudokuAreaItem>("SudokuArea", "mID", false, false))
        mSudokuAreaDict = res.GetData<SudokuAreaItem>().value_or(RowTable<SudokuAreaItem>{});

    mSudokuQuizDict.clear();
    for (const auto& [id, area] : mSudokuAreaDict) {
        auto text = ContentResources::Load("TextFile/" + area->mtextfile());
        if (!text) {
            engine::Log::Error("failed loading " + area->mtextfile());
            continue;
        }
        // Filed by mIndex, not by the mID that keys the area table; if two areas share an mIndex,
        // the later one's lines remain.
        mSudokuQuizDict[area->mindex()] = SplitLines(text->bytes);
    }

    mShopGoodsDict = {};
    if (res.LoadData<ShopGoods, ShopGoodsItem>("ShopGoods", "mID", false, false))
        mShopGoodsDict = res.GetData<ShopGoodsItem>().value_or(RowTable<ShopGoodsItem>{});
}

const std::vector<std::string>& NumericManager::GetSudokuQuiz(int area) const {
    // Static, so that the reference returned for a miss stays valid after the call.
    static const std::vector<std::string> kNone;
    auto it = mSudokuQuizDict.find(area);
    return it == mSudokuQuizDict.end() ? kNone : it->second;
}

}  // namespace Tessaro
