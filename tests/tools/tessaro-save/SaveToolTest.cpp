// tessaro-save shows every golden file as JSON and writes it back byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/tessaro-save/SaveTool.h"

namespace fs = std::filesystem;

namespace {

fs::path Data() { return fs::path(TESSARO_SOURCE_DIR) / "tests/data/nrbf"; }

// Binary mode and stream buffer iterators keep every byte, including line ends and white space,
// which the byte for byte comparison needs.
std::vector<char> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        // Tests within one process reuse the name, as TearDown removes the folder after each.
        dir_ = fs::temp_directory_path() / ("tessaro-save-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Both streams are emptied first, so out_ and err_ hold the text of the latest call only. A
    // test has to use the output of show before it calls Run again.
    int Run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        return tessaro_save::Run(args, out_, err_);
    }
    fs::path dir_;
    std::ostringstream out_, err_;
};

}  // namespace

TEST_F(SaveToolTest, ShowThenWriteGivesTheSameFile) {
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(Data())) {
        // Files directly in a folder named regressions are left out of the round trip.
        if (e.path().extension() != ".dat" || e.path().parent_path().filename() == "regressions")
            continue;
        ++files;
        SCOPED_TRACE(e.path().string());
        ASSERT_EQ(Run({"show", e.path().string()}), 0) << err_.str();
        fs::path json = dir_ / "file.json";
        // The temporary stream is closed at the end of this statement, so the JSON is complete on
        // disk before write reads it.
        std::ofstream(json) << out_.str();
        fs::path back = dir_ / "file.dat";
        ASSERT_EQ(Run({"write", json.string(), back.string()}), 0) << err_.str();
        EXPECT_EQ(Bytes(back), Bytes(e.path()));
    }
    // Without the count, the loop would also pass if it found no files. Adding or removing a
    // golden file means changing this number.
    EXPECT_EQ(files, 15);
}

TEST_F(SaveToolTest, ShowNamesClassesFieldsAndValues) {
    ASSERT_EQ(Run({"show", (Data() / "golden/profile_changed.dat").string()}), 0);
    auto j = nlohmann::json::parse(out_.str());
    EXPECT_EQ(j["$type"], "Tessaro.PlayerProfile");
    EXPECT_EQ(j["coins"], 1234);
    EXPECT_EQ(j["playerName"], "Ana");
    EXPECT_EQ(j["playerId"], nullptr);
    // A JSON number does not tell its integer width, so the type of each field is listed by name
    // under $types.
    EXPECT_EQ(j["$types"]["gems"], "Int32");
}

TEST_F(SaveToolTest, AnEditedValueIsWrittenAndBadInputIsRefused) {
    ASSERT_EQ(Run({"show", (Data() / "golden/profile_new.dat").string()}), 0);
    auto j = nlohmann::json::parse(out_.str());
    // Only the value changes. Reading it back through a second show proves that the edit reached
    // the data file.
    j["hints"] = 42;
    std::ofstream(dir_ / "edit.json") << j.dump();
    ASSERT_EQ(Run({"write", (dir_ / "edit.json").string(), (dir_ / "edit.dat").string()}), 0);
    ASSERT_EQ(Run({"show", (dir_ / "edit.dat").string()}), 0);
    EXPECT_EQ(nlohmann::json::parse(out_.str())["hints"], 42);

    // A string where the file has an Int32 is refused with status 1, the status for bad input. An
    // unknown command gives 2 instead.
    j["hints"] = "many";
    std::ofstream(dir_ / "bad.json") << j.dump();
    EXPECT_EQ(Run({"write", (dir_ / "bad.json").string(), (dir_ / "bad.dat").string()}), 1);
    EXPECT_NE(err_.str().find("is not a Int32"), std::string::npos) << err_.str();
    std::ofstream(dir_ / "junk.dat") << "not a data file";
    EXPECT_EQ(Run({"show", (dir_ / "junk.dat").string()}), 1);
    EXPECT_EQ(Run({"frobnicate"}), 2);
}

// A damaged file whose strings are not UTF-8 is shown with replacement characters, not a crash
// (found by the fuzzer).
TEST_F(SaveToolTest, TextThatIsNotUtf8IsShownReplaced) {
    ASSERT_EQ(Run({"show", (Data() / "regressions/invalid_utf8.dat").string()}), 0) << err_.str();
    // These three bytes are U+FFFD, the replacement character, in UTF-8.
    EXPECT_NE(out_.str().find("\xef\xbf\xbd"), std::string::npos);
}

// Inputs a maintainer may hand the tool by mistake: each gives one clear line and status 1.
TEST_F(SaveToolTest, InputsThatAreNoDataFileGiveOneLineEach) {
    ASSERT_EQ(Run({"show", (Data() / "golden/profile_new.dat").string()}), 0);
    auto profile = nlohmann::json::parse(out_.str());
    // a value nested far deeper than any data file, where a number belongs
    std::string deep = std::string(200000, '[') + std::string(200000, ']');
    std::string deepDoc = profile.dump();
    // The key with its quotes and colon is 8 characters long, so this replaces just the digit 3.
    // It relies on the compact form that dump() writes and on the golden profile holding 3 hints.
    deepDoc.replace(deepDoc.find("\"hints\":3") + 8, 1, deep);
    std::ofstream(dir_ / "deep.json") << deepDoc;
    // a deep value that is still under the limit, where a number belongs, is named by kind
    std::string moderate = std::string(100, '[') + "7" + std::string(100, ']');
    std::string moderateDoc = profile.dump();
    // The 100 arrays inside the profile object stay below the limit of 256, so the refusal comes
    // from the type check and not from the depth check.
    moderateDoc.replace(moderateDoc.find("\"hints\":3") + 8, 1, moderate);
    std::ofstream(dir_ / "moderate.json") << moderateDoc;
    fs::create_directories(dir_ / "folder.dat");

    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The write cases share one output path, which the check after the loop relies on. /dev/zero
    // never ends, so that case finishes only if reading stops at a size limit.
    const Case cases[] = {
        {{"write", (dir_ / "deep.json").string(), (dir_ / "out.dat").string()},
         "nests objects or arrays more than 256 deep"},
        {{"write", (dir_ / "moderate.json").string(), (dir_ / "out.dat").string()},
         "an array is not a Int32"},
        {{"show", (dir_ / "folder.dat").string()}, "is a directory, not a file"},
        {{"write", (dir_ / "folder.dat").string(), (dir_ / "out.dat").string()},
         "is a directory, not a file"},
        {{"show", "/dev/zero"}, "/dev/zero is larger than"},
        {{"show", (dir_ / "absent.dat").string()}, "cannot open"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), 1) << c.says;
        const std::string err = err_.str();
        EXPECT_NE(err.find(c.says), std::string::npos) << err.substr(0, 300);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err.substr(0, 300);
        // The deep document holds 400000 brackets, so a message that quoted its input would be far
        // over this length.
        EXPECT_LT(err.size(), 300u) << "the message does not print the input";
    }
    // A refused write must not leave an output file behind, not even an empty one.
    EXPECT_FALSE(fs::exists(dir_ / "out.dat"));
}
