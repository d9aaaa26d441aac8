// Every template and scene shipped in assets/ must load: a broken layout fails here, not in
// a player's hands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "tests/support/LogCapture.h"
#include "game/shell/Shell.h"
#include "tests/support/ui/UITest.h"

namespace {

namespace fs = std::filesystem;

// Resource paths ("UI/MessageBox") of the JSON files below assets/<folder>.
std::vector<std::string> ResourcePaths(const std::string& folder) {
    std::vector<std::string> out;
    fs::path root = fs::path(TESSARO_SOURCE_DIR) / "assets";
    // A missing folder throws here and fails the test, so it can't pass for a folder with no
    // templates.
    for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
        if (!e.is_regular_file() || e.path().extension() != ".json")
            continue;
        // Relative to assets/ and not to the folder, so the prefix stays:
        // assets/UI/MessageBox.json becomes "UI/MessageBox", with forward slashes on every
        // platform.
        fs::path rel = fs::relative(e.path(), root);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps the load order the same from run to
    // run.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Errors(const testing_support::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& l : log.Lines())
        if (l.level == engine::LogLevel::Error)
            out.push_back(l.text);
    return out;
}

class AssetsLoadTest : public testing_support::UITest {
protected:
    // The shell's dialogs are among the templates.
    void SetUp() override {
        UITest::SetUp();
        Tessaro::Shell::Install();
    }
};

TEST_F(AssetsLoadTest, EveryTemplateLoads) {
    ASSERT_TRUE(LoadScene("Main"));
    auto templates = ResourcePaths("UI");
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(templates.empty());
    for (const std::string& path : templates) {
        // A new capture for each template, so an error is reported against the path that caused
        // it.
        testing_support::LogCapture log;
        engine::SceneObject* copy = engine::Instantiate(path, engine::Find("Canvas/UIPages"));
        EXPECT_TRUE(copy) << path;
        // Checked as well as the copy, since a template may yield an object and still log an
        // error.
        EXPECT_TRUE(Errors(log).empty())
            << path << ": " << (Errors(log).empty() ? "" : Errors(log)[0]);
        // Removed at once, so the next template starts in a container without this one's objects.
        if (copy)
            engine::DestroyImmediate(copy);
    }
}

TEST_F(AssetsLoadTest, EverySceneLoadsWithThePagesContainer) {
    auto scenes = ResourcePaths("Scenes");
    // The loop below only sees scenes that exist on disk; a deleted one would go unnoticed without
    // this list.
    for (const char* name : {"Scenes/Main", "Scenes/Minesweeper", "Scenes/Sudoku", "Scenes/Gomoku"})
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), name), scenes.end()) << name;
    for (const std::string& path : scenes) {
        std::string name = path.substr(std::string("Scenes/").size());
        // Opened before the load and kept through the 0.2 s that follow, so errors from the
        // scene's first frames count too.
        testing_support::LogCapture log;
        EXPECT_TRUE(LoadScene(name)) << name;
        app.Advance(0.2f);
        // Asked after those frames, so a scene that has moved on to another one by then fails.
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), name);
        EXPECT_TRUE(engine::Find("Canvas/UIPages")) << name;
        EXPECT_TRUE(Errors(log).empty())
            << name << ": " << (Errors(log).empty() ? "" : Errors(log)[0]);
    }
}

TEST_F(AssetsLoadTest, BrokenTemplatesAreNoneWithALineNamingTheFileAndTheFault) {
    ASSERT_TRUE(LoadScene("Main"));
    struct Case {
        const char* path;
        const char* fault;
    };
    // These must stay out of assets/UI, where EveryTemplateLoads would find them and fail. Each
    // fault is a piece of text the error line has to contain.
    const Case cases[] = {
        {"UI/Test/BadRect", "rect"},
        {"UI/Test/BadJson", "bad JSON"},
        {"UI/Test/UnknownComponent", "unknown component type"},
        {"UI/Test/BadHandlerTarget", "m_dialog"},
        {"UI/Test/UnknownHandler", "unknown handler 'MessageBox.On_ClickBtn9'"},
    };
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        EXPECT_EQ(engine::Instantiate(c.path, engine::Find("Canvas/UIPages")), nullptr) << c.path;
        // Has to be an ASSERT: the next lines index the first error. Only that first line is
        // examined, so it must name both the path and the fault.
        ASSERT_FALSE(Errors(log).empty()) << c.path;
        EXPECT_NE(Errors(log)[0].find(c.path), std::string::npos) << Errors(log)[0];
        EXPECT_NE(Errors(log)[0].find(c.fault), std::string::npos) << Errors(log)[0];
    }
}

}  // namespace
