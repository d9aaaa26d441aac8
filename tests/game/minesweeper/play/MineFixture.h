#pragma once
// A headless app with its own data folder and settings store (in a fresh temporary folder),
// the interface toolkit and the Minesweeper components registered, and helpers that touch
// the screen like a finger: taps, long presses, drags and the mouse wheel.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "engine/ui/UIModule.h"
#include "game/foundation/core/EventBus.h"
#include "game/minesweeper/play/MineGrid.h"
#include "game/minesweeper/play/MinesweeperComponents.h"
#include "tests/support/EngineTest.h"

namespace mine_test {

class MineFixture : public testing_support::EngineTest {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tessaro-mine-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::DataFolder::SetRoot(dir_);
        engine::PlayerPrefs::OpenAt(dir_ / "prefs.sqlite");
        Install();
    }
    void TearDown() override {
        testing_support::EngineTest::TearDown();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    virtual void Install() {
        engine::UIModule::Install();
        Tessaro::MinesweeperComponents::Register();
    }
    // As a new run of the game: every object and singleton gone, the store reopened.
    void RestartProcess() {
        engine::Engine::Reset();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::OpenAt(dir_ / "prefs.sqlite");
        Install();
    }

    // The screen point over the centre of cell (x, y) of the board.
    static engine::Vector2 CellPoint(const Tessaro::MineGrid& g, int x, int y) {
        const engine::Vector3 world =
            g.gameObject()->transform().TransformPoint(g.CellXYToLocalPos(x, y, 0));
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Touch(engine::TouchPhase phase, engine::Vector2 p, int id = 0) {
        engine::Input::InjectTouch({id, phase, p.x, p.y});
    }
    void Tap(engine::Vector2 p) {
        Touch(engine::TouchPhase::Began, p);
        app.Frame();
        Touch(engine::TouchPhase::Ended, p);
        app.Frame();
    }
    void LongPress(engine::Vector2 p) {
        Touch(engine::TouchPhase::Began, p);
        app.Advance(0.7f);
        Touch(engine::TouchPhase::Ended, p);
        app.Frame();
    }
    // One finger from a to b in `steps` frames, lifted with the last move.
    void Drag(engine::Vector2 a, engine::Vector2 b, int steps) {
        Touch(engine::TouchPhase::Began, a);
        app.Frame();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Touch(engine::TouchPhase::Moved, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            if (i < steps)
                app.Frame();
        }
        // Lifted in the frame of the last move, as a flick is.
        Touch(engine::TouchPhase::Ended, b);
        app.Frame();
    }

    std::filesystem::path dir_;
};

// What the bus said, kept by the fixture (the world outlives test-body locals).
struct BusLog {
    std::vector<std::vector<int>> gameStates;  // state, value, steps
    std::vector<std::pair<int, int>> markCounts;
    std::vector<std::pair<int, int>> nextGames;
    std::vector<std::pair<int, bool>> floods;

    void Listen() {
        Tessaro::EventBus::GameState.AddListener(Listener().gs);
        Tessaro::EventBus::MineMarkCount.AddListener(Listener().mm);
        Tessaro::EventBus::NextGame.AddListener(Listener().ng);
        Tessaro::EventBus::FloodCells.AddListener(Listener().fc);
        Current() = this;
    }
    static BusLog*& Current() {
        static BusLog* c = nullptr;
        return c;
    }

private:
    struct Fns {
        void (*gs)(int, int, int);
        void (*mm)(int, int);
        void (*ng)(int, int);
        void (*fc)(int, bool);
    };
    static Fns Listener() {
        return {[](int s, int v, int n) {
                    Current()->gameStates.push_back({s, v, n});
                },
                [](int m, int f) {
                    Current()->markCounts.push_back({m, f});
                },
                [](int a, int l) {
                    Current()->nextGames.push_back({a, l});
                },
                [](int c, bool b) {
                    Current()->floods.push_back({c, b});
                }};
    }
};

}  // namespace mine_test
