#pragma once
// The shared part of the screenshot tools: each tool plays its screens headless with these
// and keeps only its scenes.
//
//   screens::ScratchData data("tessaro-mine-screens");   // a fresh engine and player data
//   screens::SetScreen(720, 1280);
//   ... load a scene, screens::Run(0.8f), screens::Tap(...) ...
//   screens::Save(out / "mine-start-720x1280.png", 720, 1280);

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Vector3.h"

namespace engine {
class SceneObject;
}
namespace Tessaro {
class GridWorld;
}

namespace screens {

// One frame of the simulated clock: 60 frames a second.
inline constexpr float kFrame = 1.0f / 60.0f;

// Runs the engine's clock for `seconds` in whole frames.
void Run(float seconds);

// A one-finger tap at a screen point (pixels, origin bottom-left): down, a frame, up, a frame.
void TapScreen(float x, float y);
// A tap on the screen point where the main camera sees a world point.
void TapWorld(engine::Vector3 world);
// A tap at the centre of an interface element (nothing when it has no graphic).
void Tap(engine::SceneObject* obj);
// A tap on cell (x, y) of a board.
void TapCell(const Tessaro::GridWorld& board, int x, int y);

// A fresh temporary data folder with its own player preferences, on a freshly reset engine;
// the folder goes, with the engine reset and the preferences closed, when this does.
class ScratchData {
public:
    explicit ScratchData(const std::string& tool);
    ~ScratchData();
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    // False when no folder could be made (nothing else is set up then).
    bool ok() const { return !folder_.empty(); }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

// The screen's size and the area it leaves free at the top and bottom (a notch).
void SetScreen(int width, int height, int safeTop = 0, int safeBottom = 0);

// Draws the scene offscreen at width x height and writes it as a PNG file; prints the file's
// name. False when either step failed.
bool Save(const std::filesystem::path& file, int width, int height);

// Reads "WxH" with both sides in 100..4000.
bool ParseSize(const std::string& text, int& width, int& height);

// Finds the game's resources beside the running program, as the app does.
void UseResourcesBesideProgram();

// The command line "OUTDIR WxH [WxH ...]": makes OUTDIR, then shoots each size in turn.
// Returns the exit code: 2 for a bad command line (said on stderr with `tool`'s name), 1 when
// a shot failed, else 0.
int ShootEachSize(
    int argc, char** argv, const char* tool,
    const std::function<bool(const std::filesystem::path& out, int width, int height)>& shoot);

// Runs `shot` in a child process of its own (the game's singletons and loaded tables start
// afresh each time); true when it returned true.
bool RunInChildProcess(const std::function<bool()>& shot);

}  // namespace screens
