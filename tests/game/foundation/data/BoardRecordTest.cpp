// The game's own board record (game/grid Matrix with its IntArray2D, the Minesweeper board)
// through the data store's format: .NET's saved game reads into it and writes back identically.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "game/minesweeper/model/ActionResult.h"

#include "engine/serial/Record.h"
#include "game/minesweeper/model/MineMatrix.h"

namespace {

struct MineGameSnapshot {
    static constexpr std::string_view kRecordName = "MineGameSnapshot";
    std::int32_t version = 1;
    std::int32_t area = 0;
    std::int32_t level = 0;
    Tessaro::MineMatrix minefield;

    template <class V>
    void VisitFields(V& v) {
        v.Field("version", version);
        v.Field("area", area);
        v.Field("level", level);
        v.Field("minefield", minefield);
    }
};

std::vector<std::uint8_t> Golden(const char* name) {
    std::ifstream in(std::filesystem::path(TESSARO_SOURCE_DIR) / "tests/data/nrbf/golden" / name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(BoardRecordTest, MineMatrixReadsAndWritesDotNetsSavedGame) {
    auto bytes = Golden("mine_snapshot.dat");
    std::string error;
    auto s = engine::nrbf::Deserialize<MineGameSnapshot>(bytes, &error);
    ASSERT_TRUE(s) << error;
    const Tessaro::MineMatrix& m = s->minefield;
    EXPECT_EQ(m.Width(), 4);
    EXPECT_EQ(m.Height(), 3);
    EXPECT_EQ(m.Data().At(3, 2), 1);  // answer grid by_x[3] = [0, 0, 1]
    EXPECT_EQ(m.Data().At(2, 1), 1);
    EXPECT_EQ(m.Status.Data().At(0, 0), 2);
    EXPECT_EQ(m.LastResult, Tessaro::ActionResult::EXPLODE);
    EXPECT_EQ(m.m_MinePercent, 0.25f);
    EXPECT_EQ(engine::nrbf::Serialize(*s), bytes);
}
