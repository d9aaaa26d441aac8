// The reader against every golden file, and the writer against .NET's bytes.

#include <gtest/gtest.h>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "engine/serial/Record.h"
#include "tests/engine/serial/GoldenFiles.h"
#include "tests/engine/serial/ManifestJson.h"
#include "tests/engine/serial/SnapshotRecords.h"

using namespace nrbf_test;
namespace nrbf = engine::nrbf;

// Each TEST_P below runs once for each golden file; the parameter is the path relative to the
// golden directory.
class NrbfGoldenFileTest : public ::testing::TestWithParam<std::string> {};

TEST_P(NrbfGoldenFileTest, ReadsToTheManifestValues) {
    auto bytes = Golden(GetParam());
    std::string error;
    std::size_t consumed = 0;
    auto graph = nrbf::NrbfReader::Read(bytes, &error, &consumed);
    ASSERT_TRUE(graph) << error;
    // Reading the right values is not enough: the reader must also account for the file's last
    // byte.
    EXPECT_EQ(consumed, bytes.size());
    auto manifest = Manifest(GetParam());
    auto view = ToManifest(*graph);
    EXPECT_EQ(view.value, manifest["value"]) << view.value.dump(1);
    std::vector<std::pair<std::string, std::string>> same;
    for (const auto& pair : manifest["same_string_instance"])
        same.emplace_back(pair[0], pair[1]);
    // The pairs are compared in order, so the converter has to meet repeated strings in the same
    // order as the manifest lists them.
    EXPECT_EQ(view.sameStrings, same);
}

// Comparing bytes is stricter than comparing values: the graph has to keep ids, record order and
// layouts, or the writer could not reproduce them.
TEST_P(NrbfGoldenFileTest, WritingTheReadGraphGivesTheSameBytes) {
    auto bytes = Golden(GetParam());
    auto graph = nrbf::NrbfReader::Read(bytes);
    ASSERT_TRUE(graph);
    std::string error;
    auto written = nrbf::NrbfWriter::Write(*graph, &error);
    EXPECT_EQ(written, bytes) << error;
}

TEST_P(NrbfGoldenFileTest, BytesAfterTheEndRecordAreIgnored) {
    auto bytes = Golden(GetParam());
    auto want = ToManifest(*nrbf::NrbfReader::Read(bytes)).value;
    // The tails are zero padding, a second end record, a whole second stream and a block of mixed
    // bytes. The last starts empty and is filled by the loop below with a fixed sequence (11, 48,
    // 85 and so on), so a failure can be repeated.
    std::vector<std::vector<std::uint8_t>> tails = {
        std::vector<std::uint8_t>(4096, 0), {0x0B}, Golden("golden/sudoku_snapshot.dat"), {}};
    for (int i = 0; i < 64; ++i)
        tails.back().push_back(static_cast<std::uint8_t>(i * 37 + 11));
    for (const auto& tail : tails) {
        auto file = bytes;
        file.insert(file.end(), tail.begin(), tail.end());
        std::size_t consumed = 0;
        auto graph = nrbf::NrbfReader::Read(file, nullptr, &consumed);
        ASSERT_TRUE(graph);
        // The count must stop at the end of the original stream, however long the tail is.
        EXPECT_EQ(consumed, bytes.size());
        EXPECT_EQ(ToManifest(*graph).value, want);
    }
}

// Tries each prefix from zero bytes up to one short of the whole file. The number of reads grows
// with the file size and so does the length of each, so large golden files make this test slow.
TEST_P(NrbfGoldenFileTest, EveryTruncationIsRefused) {
    auto bytes = Golden(GetParam());
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        // A span shortens the input without copying it and ends exactly at the cut.
        std::span<const std::uint8_t> cut(bytes.data(), n);
        std::string error;
        EXPECT_FALSE(nrbf::NrbfReader::Read(cut, &error)) << "prefix of " << n << " bytes";
        EXPECT_FALSE(error.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Golden, NrbfGoldenFileTest, ::testing::ValuesIn(GoldenFiles()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "golden/mine_snapshot.dat" becomes
                             // "golden_mine_snapshot_dat". Names must also be unique, so two files
                             // may not differ in punctuation alone.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// Records read from .NET's file and written again give .NET's bytes: the ids, the layouts, the
// collection sizes and the library records come out as BinaryFormatter makes them.
template <class R>
void ExpectTypedRoundTrip(const std::string& file) {
    auto bytes = Golden(file);
    std::string error;
    // A failed ASSERT here leaves just this helper, so a caller that goes on to use the file must
    // check its own result.
    auto record = nrbf::Deserialize<R>(bytes, &error);
    ASSERT_TRUE(record) << file << ": " << error;
    EXPECT_EQ(nrbf::Serialize(*record), bytes) << file;
}

TEST(NrbfRecordTest, SnapshotsWriteDotNetBytes) {
    ExpectTypedRoundTrip<MineGameSnapshot>("golden/mine_snapshot.dat");
    ExpectTypedRoundTrip<SudokuGameSnapshot>("golden/sudoku_snapshot.dat");
    // This file holds its steps as a struct instead of a class, which changes the records, so it
    // needs a record type of its own to give the same bytes.
    ExpectTypedRoundTrip<SudokuGameSnapshotStructStep>(
        "golden-variant/sudoku_snapshot_struct_step.dat");
}

TEST(NrbfRecordTest, MineSnapshotFieldsReadFromEveryDeclarationOfMatrixData) {
    // The four files differ in how or where the matrix data is declared or shared, yet must all
    // bind to the same field values.
    for (const char* file : {"golden/mine_snapshot.dat", "golden/mine_shared_matrix.dat",
                             "golden-variant/mine_snapshot_public_data.dat",
                             "golden-variant-protected/mine_snapshot_protected_data.dat"}) {
        auto s = nrbf::Deserialize<MineGameSnapshot>(Golden(file));
        ASSERT_TRUE(s) << file;
        const MineMatrix& m = s->minefield;
        EXPECT_EQ(s->version, 1);
        EXPECT_EQ(s->area, 2);
        EXPECT_EQ(s->level, 5);
        EXPECT_EQ(m.width, 4);
        EXPECT_EQ(m.height, 3);
        // Matrix+_data by_x: [[1,0,0],[0,0,0],[0,1,0],[0,0,1]]
        EXPECT_EQ(m.cells, (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1})) << file;
        // Cells are stored column by column as x * height + y, so with height 3 this is the cell
        // at x = 1, y = 2.
        EXPECT_EQ(m.Tips.cells[1 * 3 + 2], 1);
        EXPECT_EQ(m.LastResult, MineMatrix::ActionResult::EXPLODE);
        EXPECT_EQ(m.m_MinePercent, 0.25f);
        EXPECT_TRUE(m.FloodBlankCorner);
        EXPECT_FALSE(m.AutoMarkEasyMine);
        // The explosion at (2, 1) is index 2 * 3 + 1 = 7 of cells, one of the three entries set
        // there.
        EXPECT_EQ(m._explosionX, 2);
        EXPECT_EQ(m._explosionY, 1);
        EXPECT_EQ(m.CountOfMines, 3);
        EXPECT_TRUE(m.GameStarted);
    }
}

TEST(NrbfRecordTest, SudokuHistoryReadsBottomFirstFromClassAndStructSteps) {
    auto a = nrbf::Deserialize<SudokuGameSnapshot>(Golden("golden/sudoku_snapshot.dat"));
    auto b = nrbf::Deserialize<SudokuGameSnapshotStructStep>(
        Golden("golden-variant/sudoku_snapshot_struct_step.dat"));
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    ASSERT_EQ(a->history.size(), 2u);
    ASSERT_EQ(b->history.size(), 2u);
    // Index 0 is the bottom of the stack, so with two steps index 1 is the latest one. The undo
    // entries follow the same order.
    EXPECT_EQ(a->history[1].n, 6);
    EXPECT_EQ(a->history[1].undo.size(), 3u);
    EXPECT_EQ(a->history[1].undo[2], (std::array<std::int32_t, 4>{2, 5, 0, 6}));
    EXPECT_EQ(b->history[0].undo[0], (std::array<std::int32_t, 4>{1, 2, 0, 0}));
    EXPECT_EQ(a->puzzle.width, 9);
    EXPECT_EQ(a->matrix.cells[2 * 9 + 0], 4);
}

TEST(NrbfRecordTest, AnotherRootTypeIsNoRecord) {
    std::string error;
    EXPECT_FALSE(nrbf::Deserialize<MineGameSnapshot>(Golden("golden/sudoku_snapshot.dat"), &error));
    // The refusal has to name the type that was found, not just report a mismatch.
    EXPECT_NE(error.find("Tessaro.SudokuGameSnapshot"), std::string::npos) << error;
}

// Two empty stacks of one type share .NET's one empty array: the second refers to the first's.
TEST(NrbfRecordTest, EmptyCollectionsOfOneTypeShareTheirEmptyArray) {
    SudokuGameSnapshot s;
    s.history.resize(2);  // two steps, each with an empty undo stack
    auto graph = nrbf::ToGraph(s);
    auto bytes = nrbf::NrbfWriter::Write(graph);
    auto back = nrbf::NrbfReader::Read(bytes);
    ASSERT_TRUE(back);
    // The nodes reached from here are held through raw pointers into the graph, so back must
    // outlive them.
    const nrbf::Node* history = back->root->Find("history")->value.node;
    const nrbf::Node* steps = history->Find("_array")->value.node;
    const nrbf::Node* undo0 = steps->items[0].node->Find("undo")->value.node;
    const nrbf::Node* undo1 = steps->items[1].node->Find("undo")->value.node;
    EXPECT_EQ(undo0->Find("_array")->value.node, undo1->Find("_array")->value.node);
    // Sharing is limited to the empty backing array. The two stacks themselves must remain
    // separate objects, or the steps would no longer have a stack each.
    EXPECT_NE(undo0, undo1);
}

// The same saved game with std::stack members instead of visitor-declared stacks.
namespace {
// kRecordName carries the .NET name and not the name of this struct, which lets the type bind to
// the same file as the visitor-declared version. kValueType makes the step a struct, as it is in
// that file.
struct StackStep {
    static constexpr std::string_view kRecordName = "SudokuStep";
    static constexpr std::string_view kTypeName = "SudokuStep";
    static constexpr bool kValueType = true;
    std::int32_t verb = 0, x = 0, y = 0, n = 0;
    std::stack<std::array<std::int32_t, 4>> undo;
    template <class V>
    void VisitFields(V& v) {
        v.Field("verb", verb);
        v.Field("x", x);
        v.Field("y", y);
        v.Field("n", n);
        v.Field("undo", undo);
    }
};
// VisitFields serves both reading and writing, so the names and their order have to stay in step
// with the file for the round trip to give equal bytes.
struct StackSnapshot {
    static constexpr std::string_view kRecordName = "SudokuGameSnapshot";
    std::int32_t version = 2, area = 0, level = 0;
    Matrix puzzle, matrix;
    std::stack<StackStep> history;
    template <class V>
    void VisitFields(V& v) {
        v.Field("version", version);
        v.Field("area", area);
        v.Field("level", level);
        v.Field("puzzle", puzzle);
        v.Field("matrix", matrix);
        v.Field("history", history);
    }
};
}  // namespace

TEST(NrbfRecordTest, StdStackFieldsAreStacksWithTheTopLast) {
    // std::stack shows nothing but its top, so the byte comparison is what covers the elements
    // below it; the checks after it pin down which end is the top.
    ExpectTypedRoundTrip<StackSnapshot>("golden-variant/sudoku_snapshot_struct_step.dat");
    auto s =
        nrbf::Deserialize<StackSnapshot>(Golden("golden-variant/sudoku_snapshot_struct_step.dat"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->history.top().n, 6);
    EXPECT_EQ(s->history.top().undo.top(), (std::array<std::int32_t, 4>{2, 5, 0, 6}));
}
