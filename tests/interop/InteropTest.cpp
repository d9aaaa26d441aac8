// Our data files against genuine .NET: a C# program of ours (Interop.cs), compiled with mcs and
// run with mono, reads the files we write with BinaryFormatter, checks their values and that
// BinaryFormatter writes the same bytes again, and writes files of its own that we read here.
// Skipped when mcs or mono is not installed (CI installs both).

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/serial/Record.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/files/FileWriter.h"
#include "game/foundation/data/CalendarData.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/GameProgress.h"
#include "game/foundation/data/PlayerProfile.h"
#include "game/foundation/data/PlayerStats.h"
#include "game/sudoku/play/SudokuGameSnapshot.h"
#include "tests/engine/serial/SnapshotRecords.h"

namespace fs = std::filesystem;
namespace nrbf = engine::nrbf;
using namespace Tessaro;

namespace {

// Checks the save format in both directions with the real .NET formatter. Records filled with
// known values are written to a temporary folder, a C# program is compiled and run on that folder,
// and the files it leaves there are read back and compared. The order is fixed: our files must
// exist before the program runs, and its files exist only afterwards. Most files it writes must
// also come out of our writer with the same bytes, not merely the same values. The last part hands
// files with null entries to the data store itself. Without the two tools, found by asking the
// shell, the test is skipped.
bool Have(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " > /dev/null 2>&1").c_str()) == 0;
}

// Gives each cell its own value as long as y stays below 10, so swapped axes show: (2, 1) is 21
// but (1, 2) is 12. The offset k tells one layer from another.
int Cell(int x, int y, int k) {
    return x * 10 + y + k;
}

// Cells are stored column by column, y running fastest: a 5 x 2 grid with k = 0 begins 0, 1, 10,
// 11, 20.
nrbf_test::Matrix Grid(int w, int h, int k) {
    nrbf_test::Matrix m;
    m.width = w;
    m.height = h;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            m.cells.push_back(Cell(x, y, k));
    return m;
}

// The sizes are compared as well as the cells, so a grid with the right numbers but the wrong
// shape is refused.
bool IsGrid(const nrbf_test::Matrix& m, int w, int h, int k) {
    return m.cells == Grid(w, h, k).cells && m.width == w && m.height == h;
}

class InteropTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Have("mcs") || !Have("mono")) {
            GTEST_SKIP() << "mcs or mono is missing: install mono-mcs and mono-runtime "
                            "(scripts/packages/datastore.txt) to run the .NET interoperation test";
        }
        // The process id keeps two runs at the same time out of each other's files; a folder left
        // over under the same name is cleared first.
        dir_ = fs::temp_directory_path() / ("tessaro-interop-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // TearDown also runs after a skip, when no folder has been chosen and the path is still
        // empty.
        if (!dir_.empty())
            fs::remove_all(dir_);
    }

    template <class T>
    void Write(const char* name, const T& record) {
        auto bytes = nrbf::Serialize(record);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the C# program looks for it.
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> Read(const char* name) {
        // A file that cannot be opened gives no bytes, and the failure then shows up when ReadBack
        // decodes them.
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The record in the file, which our writer must reproduce byte for byte when `identical`.
    template <class T>
    T ReadBack(const char* name, bool identical = true) {
        auto bytes = Read(name);
        std::string error;
        auto record = nrbf::Deserialize<T>(bytes, &error);
        EXPECT_TRUE(record) << name << ": " << error;
        // The failed expectation does not stop the test, so an empty record is returned and the
        // remaining files are still looked at.
        if (!record)
            return T{};
        if (identical) {
            // Catches differences that equal values would hide, such as another order of records
            // or members.
            EXPECT_EQ(nrbf::Serialize(*record), bytes) << name;
        }
        return std::move(*record);
    }

    fs::path dir_;
};

}  // namespace

TEST_F(InteropTest, MonoReadsOurFilesAndWeReadMonos) {
    PlayerProfile profile;
    profile.gems = 7;
    profile.coins = 1234;
    profile.hints = 0;
    profile.playerName = "Ana";
    // The last letter takes two bytes in UTF-8, so the length written in front of the string must
    // count 4 bytes and not 3 letters.
    profile.playerId = "Zo\xc3\xab";
    profile.reserved10 = -5;
    Write("cpp_profile.dat", profile);
    CalendarData calendar;
    // The later date goes in first: the map keeps the order of insertion, and a sorted one would
    // write other bytes.
    calendar.m_dates.Set(20241205, GameDateRecord{{12, 0, 30, 0, 0}});
    calendar.m_dates.Set(20240131, GameDateRecord{{0, 7, 0, 0, 0}});
    Write("cpp_calendar.dat", calendar);
    NpcStatusMap npc;
    npc[1] = NpcStatus{1};
    npc[1].lose = 2;
    npc[3] = NpcStatus{3};
    npc[3].unlocked = true;
    npc[3].win = 5;
    Write("cpp_npcstatus.dat", npc);
    GameProgress progress;
    progress.stars = {3, 0, 3};
    Write("cpp_game_0.dat", progress);
    // An empty list is a case of its own for the reader on the other side.
    Write("cpp_game_empty.dat", GameProgress{});
    PlayerStats stats;
    stats.RecordGame(PlayerStats::kMinesweeper, true, 75);
    // Lost games are recorded with -1 in place of a time.
    stats.RecordGame(PlayerStats::kMinesweeper, false, -1);
    stats.RecordGame(PlayerStats::kGomoku, false, -1);
    stats.RecordChallenge(PlayerStats::kSudoku, DayKey{2027, 1, 5});
    stats.RecordChallenge(PlayerStats::kSudoku, DayKey{2027, 1, 4});
    stats.RecordMineTime(PlayerStats::MineTimeKey(4, 9, 12), 75);
    Write("cpp_stats.dat", stats);

    nrbf_test::MineGameSnapshot mine;
    mine.area = 3;
    mine.level = 40;
    // The cast assigns only the matrix part of the minefield; its layers and other fields are
    // filled one by one below. Offsets 0 to 3 make the four grids differ, so two layers in the
    // wrong order would be noticed.
    static_cast<nrbf_test::Matrix&>(mine.minefield) = Grid(5, 2, 0);
    mine.minefield.Status = Grid(5, 2, 1);
    mine.minefield.Tips = Grid(5, 2, 2);
    mine.minefield.LastChanges = Grid(5, 2, 3);
    mine.minefield.CountOfMines = 4;
    mine.minefield.LastResult = nrbf_test::MineMatrix::ActionResult::EXPLODE;
    // A quarter is exact in binary, so it passes through a float without rounding.
    mine.minefield.m_MinePercent = 0.25f;
    mine.minefield.FloodBlankCorner = true;
    mine.minefield._explosionX = 3;
    mine.minefield._explosionY = 1;
    mine.minefield.GameStarted = true;
    Write("cpp_mine_snapshot.dat", mine);

    nrbf_test::SudokuGameSnapshotStructStep sudoku;
    sudoku.area = 1;
    sudoku.level = 12;
    sudoku.puzzle = Grid(9, 9, 0);
    sudoku.matrix = Grid(9, 9, 5);
    nrbf_test::SudokuStepStruct a, b;
    // Each undo entry is verb, x, y and value. The first step has one entry and the second has
    // three, so lists of different lengths are covered.
    a.verb = 1, a.x = 2, a.n = 4, a.undo = {{1, 2, 0, 0}};
    b.verb = 1, b.x = 3, b.n = 6, b.undo = {{1, 3, 0, 0}, {2, 3, 1, 6}, {2, 5, 0, 6}};
    sudoku.history = {a, b};
    Write("cpp_sudoku_snapshot.dat", sudoku);

    // The game's own record, as the play page writes it: the same shape byte for byte.
    Tessaro::SudokuGameSnapshot game;
    game.area = 1;
    game.level = 12;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            game.puzzle.SetValue(x, y, Cell(x, y, 0));
            game.matrix.SetValue(x, y, Cell(x, y, 5));
        }
    // The same two steps built through the game's own class. INPUT must be stored as 1 and DELETE
    // as 2, or the comparison below fails.
    SudokuStep ga(SudokuVerb::INPUT, 2, 0, 4), gb(SudokuVerb::INPUT, 3, 0, 6);
    ga.Push(SudokuVerb::INPUT, 2, 0, 0);
    gb.Push(SudokuVerb::INPUT, 3, 0, 0);
    gb.Push(SudokuVerb::DELETE, 3, 1, 6);
    gb.Push(SudokuVerb::DELETE, 5, 0, 6);
    game.history = {ga, gb};
    // Ties the test's plain record to the game's: what the C# program accepts for one then holds
    // for the other.
    EXPECT_EQ(nrbf::Serialize(game), nrbf::Serialize(sudoku));
    Write("cpp_sudoku_game_snapshot.dat", game);

    fs::path source = fs::path(TESSARO_SOURCE_DIR) / "tests/interop/Interop.cs";
    fs::path exe = dir_ / "Tessaro.exe";
    std::string compile = "mcs -nologo -out:'" + exe.string() + "' '" + source.string() + "'";
    // Stops here on failure, as there is no program to run. The quotes keep paths with spaces in
    // one piece.
    ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
    std::string run = "mono '" + exe.string() + "' '" + dir_.string() + "'";
    // Also stops the test: the files read from here on are the ones this run writes.
    ASSERT_EQ(std::system(run.c_str()), 0) << "the .NET side found differences (see its output)";

    // Mono's files. A shared string instance in the profile has no C++ counterpart, so only
    // its values are compared; the others must come out of our writer byte for byte.
    auto p = ReadBack<PlayerProfile>("cs_profile.dat", false);
    EXPECT_EQ(p.coins, 4321);
    EXPECT_EQ(p.gems, 0);
    EXPECT_EQ(p.playerName, "J\xc3\xbcrgen");
    // These two fields share one string object in the file, so the second must be resolved from a
    // reference to the first.
    EXPECT_EQ(p.playerAccount, p.playerName);
    // The smallest 32-bit value checks that the sign and all four bytes survive.
    EXPECT_EQ(p.reserved03, INT32_MIN);
    EXPECT_FALSE(p.gender);

    auto c = ReadBack<CalendarData>("cs_calendar.dat");
    ASSERT_EQ(c.m_dates.size(), 3u);
    // A date of 2025 comes before those of 2024, so sorting while reading would fail here.
    EXPECT_EQ(c.m_dates.begin()->first, 20250101);  // insertion order
    EXPECT_EQ(c.m_dates.Get(20240229)->TotalScore(), 15);
    EXPECT_EQ(c.m_dates.Get(20241231)->Stars(), 2);

    auto n = ReadBack<NpcStatusMap>("cs_npcstatus.dat");
    ASSERT_EQ(n.size(), 5u);
    EXPECT_TRUE(n.Get(50)->unlocked);
    EXPECT_FALSE(n.Get(40)->unlocked);

    auto st = ReadBack<PlayerStats>("cs_stats.dat");
    EXPECT_EQ(st.Normalize(), "");
    EXPECT_EQ(st.AverageSeconds(PlayerStats::kSudoku), 300);
    EXPECT_EQ(st.BestSeconds(PlayerStats::kSudoku), 200);
    EXPECT_TRUE(st.ChallengeSolved(PlayerStats::kGomoku, DayKey{2027, 1, 1}));
    EXPECT_EQ(st.MineBestTime("1:9x9"), 12);

    EXPECT_EQ(ReadBack<GameProgress>("cs_game_1.dat").stars,
              (std::vector<std::int32_t>{3, 3, 0, 3, 3}));

    auto m = ReadBack<nrbf_test::MineGameSnapshot>("cs_mine_snapshot.dat");
    EXPECT_EQ(m.level, 7);
    // The offsets 7 and 2 show that the field itself and its Tips layer were not mixed up.
    EXPECT_TRUE(IsGrid(m.minefield, 3, 4, 7));
    EXPECT_TRUE(IsGrid(m.minefield.Tips, 3, 4, 2));
    EXPECT_EQ(m.minefield.LastResult, nrbf_test::MineMatrix::ActionResult::FLOOD);
    EXPECT_EQ(m.minefield._explosionX, -1);
    // An exact comparison works although 0.15 has no exact binary form, because the file holds the
    // same four bytes of the float.
    EXPECT_EQ(m.minefield.m_MinePercent, 0.15f);

    // Mono's snapshot read by the game's record.
    auto g = ReadBack<Tessaro::SudokuGameSnapshot>("cs_sudoku_snapshot.dat");
    EXPECT_EQ(g.version, 2);
    EXPECT_EQ(g.area, 4);
    EXPECT_EQ(g.level, 99);
    ASSERT_EQ(g.history.size(), 5u);
    EXPECT_EQ(g.history[2].x, 2);
    EXPECT_EQ(g.history[2].y, 6);
    EXPECT_EQ(g.history[3].undo.size(), 2u);
    EXPECT_EQ(g.history[3].undo.back(), (SudokuStep::Record{1, 3, 1, 0}));
    // The expected values are 48 and 82; with x and y swapped they would be 75 and 28.
    EXPECT_EQ(g.matrix.GetValue(4, 7), Cell(4, 7, 1));
    EXPECT_EQ(g.puzzle.GetValue(8, 2), Cell(8, 2, 0));

    // The same file once more through the plain record, so both C++ shapes must read it and write
    // it back unchanged.
    auto s = ReadBack<nrbf_test::SudokuGameSnapshotStructStep>("cs_sudoku_snapshot.dat");
    ASSERT_EQ(s.history.size(), 5u);
    EXPECT_EQ(s.history[4].x, 4);
    EXPECT_EQ(s.history[3].undo.size(), 2u);
    EXPECT_EQ(s.history[3].undo[1], (std::array<std::int32_t, 4>{1, 3, 1, 0}));
    EXPECT_TRUE(IsGrid(s.matrix, 9, 9, 1));

    // Null entries read as absent; every other entry of the file is kept.
    auto nullDay = ReadBack<CalendarData>("cs_calendar_null_day.dat", false);
    ASSERT_EQ(nullDay.m_dates.size(), 2u) << "the null day is no day";
    EXPECT_EQ(nullDay.m_dates.Get(20250101)->TotalScore(), 4);
    EXPECT_EQ(nullDay.m_dates.Get(20250103)->TotalScore(), 13);
    EXPECT_FALSE(nullDay.m_dates.Get(20250102));

    auto nullNpc = ReadBack<NpcStatusMap>("cs_npcstatus_null.dat", false);
    ASSERT_EQ(nullNpc.size(), 2u) << "the null status is a locked opponent: no entry";
    EXPECT_TRUE(nullNpc.Get(10)->unlocked);
    EXPECT_TRUE(nullNpc.Get(30)->unlocked);
    EXPECT_FALSE(nullNpc.Get(20));

    auto holed = ReadBack<nrbf_test::MineGameSnapshot>("cs_mine_null_layer.dat", false);
    EXPECT_EQ(holed.level, 8);
    EXPECT_TRUE(IsGrid(holed.minefield, 3, 4, 7));
    // The layers around the null one must keep their own contents, which shows that the reader did
    // not lose its place.
    EXPECT_TRUE(IsGrid(holed.minefield.Status, 3, 4, 1));
    EXPECT_TRUE(IsGrid(holed.minefield.Tips, 0, 0, 0)) << "a null layer reads as an empty one";
    EXPECT_EQ(holed.minefield.CountOfMines, 2);

    EXPECT_TRUE(ReadBack<GameProgress>("cs_game_null_list.dat", false).stars.empty());

    // The store keeps them too: nothing is set aside as damaged.
    {
        // The root and the write mode are set before the DataManager is made, so it works in the
        // test's folder and writes nothing in the background.
        engine::DataFolder::SetRoot(dir_);
        engine::FileWriter::SetMode(engine::FileWriter::Mode::Synchronous);
        // The copies take the names under which the store looks for its files.
        fs::copy_file(dir_ / "cs_calendar_null_day.dat", dir_ / "calendar.dat");
        fs::copy_file(dir_ / "cs_npcstatus_null.dat", dir_ / "npcstatus.dat");
        DataManager data;
        EXPECT_EQ(data.GetCalendar().m_dates.size(), 2u);
        EXPECT_EQ(data.GetAllNpcStatus().size(), 2u);
        // A file the store cannot read would turn up under this name, so its absence shows that
        // the null entries were accepted.
        EXPECT_FALSE(fs::exists(dir_ / "calendar.dat.damaged"));
        EXPECT_FALSE(fs::exists(dir_ / "npcstatus.dat.damaged"));
        // Undoes the synchronous mode, which would otherwise stay on for tests that run later in
        // the same process.
        engine::FileWriter::Reset();
    }
}
