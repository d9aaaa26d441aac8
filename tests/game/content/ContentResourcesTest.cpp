/*
 * Checks how a resource path without extension is resolved to a file in real directories, and what
 * kind of content comes back. Each test writes files beneath two roots and loads by path, either
 * directly or through the table loader that sits on top. Encoded tables and plain texts come back
 * as bytes, while pictures are found but marked as another kind.
 */
#include "game/content/ContentResources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "game/content/GameRes.h"
#include "proto/GomokuNpc.pb.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Tessaro::ContentResources;

// Two resource roots as in the game: the source assets (sheets) first, the build's generated
// assets (encoded tables) second.
class ContentResourcesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("tessaro-content-res-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "source/CsvBin");
        fs::create_directories(dir / "build/CsvBin");
        engine::Resources::SetRoots({dir / "source", dir / "build"});
    }
    void TearDown() override {
        // The engine is torn down while the directory still exists; the files go last.
        EngineTest::TearDown();
        fs::remove_all(dir);
    }
    void Write(const fs::path& rel, const std::string& bytes) {
        std::ofstream(dir / rel, std::ios::binary) << bytes;
    }

    fs::path dir;
};

TEST_F(ContentResourcesTest, EncodedTableWinsOverItsSheet) {
    Tessaro::GomokuNpc table;
    table.add_mszdatalist()->set_mid(4);
    // The sheet lies in the first root and the encoded table in the second, so root order alone
    // would pick the sheet. The result shows that the kind of file decides.
    Write("source/CsvBin/GomokuNpc.csv", "mID\n4\n");
    Write("build/CsvBin/GomokuNpc.bytes", table.SerializeAsString());

    auto res = ContentResources::Load("CsvBin/GomokuNpc");
    ASSERT_TRUE(res.has_value());
    EXPECT_TRUE(res->isBytes);
    EXPECT_EQ(res->bytes, table.SerializeAsString());
    // LoadData takes the bare table name; the file it finds is the one under CsvBin.
    ASSERT_TRUE((Tessaro::GameRes::Instance()->LoadData<Tessaro::GomokuNpc, Tessaro::GomokuNpcItem>(
        "GomokuNpc")));
}

TEST_F(ContentResourcesTest, TextsArePlainFilesAndPicturesAreAnotherKind) {
    Write("source/CsvBin/Portrait.png", "\x89PNG");
    Write("build/CsvBin/Notes.txt", "a\nb\n");
    testing_support::LogCapture log;

    auto text = ContentResources::Load("CsvBin/Notes");
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->isBytes);
    EXPECT_EQ(text->bytes, "a\nb\n");

    auto picture = ContentResources::Load("CsvBin/Portrait");
    ASSERT_TRUE(picture.has_value());
    EXPECT_FALSE(picture->isBytes);
    // The picture exists, so the load fails on its kind and not as a missing table, and the
    // message asks to check the file name.
    EXPECT_FALSE(
        (Tessaro::GameRes::Instance()->LoadData<Tessaro::GomokuNpc, Tessaro::GomokuNpcItem>(
            "Portrait")));
    EXPECT_EQ(log.Count("LoadData Portrait Error !!!  Please Check FileName!!!"), 1);

    EXPECT_FALSE(ContentResources::Load("CsvBin/Nothing").has_value());
    EXPECT_FALSE(log.Contains("Resources: no resource"));  // only the loader's own line
}

}  // namespace
