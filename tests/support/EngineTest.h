#pragma once
// A GoogleTest fixture with a headless app on a simulated clock. Resources are read from
// tests/data first, then from the assets folders. Every test starts from an empty world
// with time zero and no singletons, and ends by destroying whatever it made.
//
//   class MyTest : public testing_support::EngineTest {};
//   TEST_F(MyTest, Something) { app.LoadScene("Main"); app.Advance(0.5f); ... }

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessApp.h"
#include "engine/core/Engine.h"

namespace testing_support {

// tests/data in the source tree.
inline std::filesystem::path TestDataDir() {
    return std::filesystem::path(TESSARO_SOURCE_DIR) / "tests" / "data";
}

inline engine::HeadlessApp::Options TestAppOptions() {
    engine::HeadlessApp::Options o;
    o.resourceRoots = {TestDataDir(), std::filesystem::path(TESSARO_SOURCE_DIR) / "assets",
                       std::filesystem::path(TESSARO_BINARY_DIR) / "assets"};
    return o;
}

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : app(TestAppOptions()) {}
    // Destroys the world while the fixture's own members are still alive (locals of the
    // test body are gone by now: callbacks must not write to them).
    void TearDown() override { engine::Engine::Reset(); }

    engine::HeadlessApp app;
};

}  // namespace testing_support
