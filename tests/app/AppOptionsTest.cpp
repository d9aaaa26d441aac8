/*
 * Checks how command-line arguments become AppOptions: the defaults, one command line with many
 * options at once, and a list of refused ones. The tests go through a helper that supplies the
 * program name and passes back the error text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/AppOptions.h"

namespace {

using Tessaro::AppOptions;

std::optional<AppOptions> Parse(std::vector<const char*> args, std::string& error) {
    // Parse expects argv, so the program name goes first. The vector is a copy, which leaves the
    // caller's args[0] as the option for the failure messages.
    args.insert(args.begin(), "tessaro");
    return AppOptions::Parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(AppOptionsTest, DefaultsArePortraitPhoneOnTheMainScene) {
    std::string error;
    auto o = Parse({}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->width, 720);
    EXPECT_EQ(o->height, 1280);
    EXPECT_EQ(o->scene, "Main");
    EXPECT_TRUE(o->screenshot.empty());
}

TEST(AppOptionsTest, ReadsEveryOption) {
    std::string error;
    auto o = Parse({"--size", "1080x2400", "--safe-area", "80,40", "--lang", "ru", "--data",
                    "/tmp/d", "--scene", "Sudoku", "--screenshot", "out.png", "--after", "1.5"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, 1080);
    EXPECT_EQ(o->height, 2400);
    EXPECT_EQ(o->safeTop, 80);
    EXPECT_EQ(o->safeBottom, 40);
    EXPECT_EQ(o->lang, "ru");
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->scene, "Sudoku");
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_DOUBLE_EQ(o->after, 1.5);
}

// Covers malformed, too small, negative and path-like values, an unknown option and an option
// without its value. Each refusal must also fill in the error.
TEST(AppOptionsTest, RefusesBadValuesWithAReason) {
    const std::vector<std::vector<const char*>> bad = {
        {"--size", "720"},   {"--size", "10x10"}, {"--size", "axb"},        {"--safe-area", "-1,0"},
        {"--after", "soon"}, {"--after", "-2"},   {"--scene", "../../etc"}, {"--scene", "a/b"},
        {"--frobnicate"},    {"--scene"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

}  // namespace
