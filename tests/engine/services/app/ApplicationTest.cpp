/*
 * Checks how the application opens addresses and how it quits. A replaced spawner writes down the
 * program and its arguments, so no browser starts and a test can see exactly what would have been
 * run.
 */
#include "engine/services/app/Application.h"

#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Application;

class ApplicationTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        Application::SetSpawner([this](const std::string& program, const std::vector<std::string>& args) {
            programs.push_back(program);
            argLists.push_back(args);
            // Reports a successful start, which OpenURL passes on as its own result.
            return true;
        });
    }
    std::vector<std::string> programs;
    std::vector<std::vector<std::string>> argLists;
};

// The address must stay one argument, so that characters such as "&" are not taken apart. The
// second address shows that the scheme is compared without regard to case.
TEST_F(ApplicationTest, HttpAndHttpsAddressesGoToXdgOpenAsOneArgument) {
    EXPECT_TRUE(Application::OpenURL("https://example.org/privacy?a=1&b=2"));
    EXPECT_TRUE(Application::OpenURL("HTTP://example.org/"));
    ASSERT_EQ(programs.size(), 2u);
    EXPECT_EQ(programs[0], "xdg-open");
    ASSERT_EQ(argLists[0].size(), 1u);
    EXPECT_EQ(argLists[0][0], "https://example.org/privacy?a=1&b=2");
}

TEST_F(ApplicationTest, OtherAddressesAreRefusedWithALogLine) {
    testing_support::LogCapture cap;
    // Covers other schemes, missing hosts, blanks and line breaks inside or before the address,
    // and text a program would read as an option.
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b",
                             "ftp://example.org", "https://", "http:///x",
                             "https://example.org/a b", "https://example.org/\n; rm -rf ~",
                             "--help", "", " https://example.org"};
    for (const char* url : refused) EXPECT_FALSE(Application::OpenURL(url)) << url;
    EXPECT_TRUE(programs.empty());
    // One log line is expected for each entry, so a silent refusal fails here.
    EXPECT_EQ(cap.Count("Application: refused to open an address that is not a plain http or https address"),
              static_cast<int>(std::size(refused)));
}

TEST_F(ApplicationTest, QuitNotifiesOnceAndRunsTheHandler) {
    int handled = 0;
    Application::SetQuitHandler([&] { ++handled; });
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_TRUE(engine::Engine::IsQuitting());
    EXPECT_EQ(handled, 1);
    // The handler refers to a local variable, so it is taken out before that variable goes away.
    Application::SetQuitHandler(nullptr);
}

// Engine::Reset clears the quit state too, so a quit in one test does not reach the next.
TEST_F(ApplicationTest, ResetForgetsTheQuit) {
    Application::Quit();
    engine::Engine::Reset();
    EXPECT_FALSE(Application::QuitRequested());
}

}  // namespace
