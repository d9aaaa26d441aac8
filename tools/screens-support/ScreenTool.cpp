/*
 * Drives the engine without a window and saves what it would show as PNG files. A ScratchData
 * comes first, because making it resets the engine, and it must outlive the shots, because its end
 * resets the engine again. After that, taps are turned into touches at screen points, and the
 * engine's clock moves only through Run. Save draws the scene as it stands without advancing time,
 * so callers run enough frames for animations to settle before it.
 */
#include "tools/screens-support/ScreenTool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Rect.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SceneRenderer.h"
#include "game/board/GridWorld.h"

namespace screens {

namespace fs = std::filesystem;

// A part frame counts as a whole one: Run(kFrame) ticks once, Run(0.02f) twice, Run(0) not at all.
void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame)
        engine::Engine::Tick(kFrame);
}

void TapScreen(float x, float y) {
    // Down and up fall in separate frames, so the engine has a tick with the finger down before it
    // lifts.
    engine::Input::InjectTouch({0, engine::TouchPhase::Began, x, y});
    Run(kFrame);
    engine::Input::InjectTouch({0, engine::TouchPhase::Ended, x, y});
    Run(kFrame);
}

void TapWorld(engine::Vector3 world) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam)
        return;
    const engine::Vector3 s = cam->WorldToScreenPoint(world);
    TapScreen(s.x, s.y);
}

void Tap(engine::SceneObject* obj) {
    if (!obj)
        return;
    // Brings the layout up to date first, so that the rectangle read below is not one from before
    // the latest change.
    engine::Canvas::ForceUpdateCanvases();
    auto* g = obj->GetComponent<engine::Graphic>();
    if (!g)
        return;
    const auto box = g->ScreenRect();
    TapScreen(box.cx, box.cy);
}

void TapCell(const Tessaro::GridWorld& board, int x, int y) {
    TapWorld(board.gameObject()->transform().TransformPoint(board.CellXYToLocalPos(x, y, 0)));
}

ScratchData::ScratchData(const std::string& tool) {
    // mkdtemp replaces the six X's in place, so the string must be writable and afterwards holds
    // the real folder name.
    std::string pattern = (fs::temp_directory_path() / (tool + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "%s: no temporary data folder could be made\n", tool.c_str());
        return;
    }
    // Set only on success: ok() and the destructor both take an empty path to mean that nothing
    // was set up.
    folder_ = pattern;
    engine::Engine::Reset();
    engine::DataFolder::SetRoot(folder_);
    engine::PlayerPrefs::OpenAt(folder_ / "prefs.sqlite");
}

ScratchData::~ScratchData() {
    if (folder_.empty())
        return;
    // The folder goes last, since the preferences file lies inside it and must be closed first.
    engine::Engine::Reset();
    engine::PlayerPrefs::Close();
    // With an error code a failed removal is ignored rather than thrown out of the destructor.
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

void SetScreen(int width, int height, int safeTop, int safeBottom) {
    engine::Screen::SetSize(width, height);
    // The origin is at the bottom, so the lower inset is the y offset: 1080x2340 with insets 100
    // and 60 gives y 60 and height 2180.
    engine::Screen::SetSafeArea(engine::Rect{0, static_cast<float>(safeBottom),
                                             static_cast<float>(width),
                                             static_cast<float>(height - safeTop - safeBottom)});
}

bool Save(const fs::path& file, int width, int height) {
    auto renderer = engine::Renderer::CreateOffscreen(width, height);
    if (!renderer)
        return false;
    engine::SceneRenderer::Draw(*renderer);
    if (!renderer->SavePNG(file.string()))
        return false;
    std::printf("%s\n", file.string().c_str());
    return true;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    if (std::sscanf(text.c_str(), "%dx%d", &w, &h) != 2 || w < 100 || h < 100 || w > 4000 ||
        h > 4000)
        return false;
    // The outputs change only when the whole text was accepted.
    width = w;
    height = h;
    return true;
}

void UseResourcesBesideProgram() {
    std::error_code ec;
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    engine::Resources::SetRoots(
        engine::Resources::DefaultRoots(ec ? fs::path() : exe.parent_path()));
}

int ShootEachSize(int argc, char** argv, const char* tool,
                  const std::function<bool(const fs::path& out, int width, int height)>& shoot) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR WxH [WxH ...]\n", tool);
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out);
    int rc = 0;
    for (int i = 2; i < argc; ++i) {
        int w = 0, h = 0;
        // Sizes are read one by one, so those before a bad one have already been shot.
        if (!ParseSize(argv[i], w, h)) {
            std::fprintf(stderr, "%s: bad size %s\n", tool, argv[i]);
            return 2;
        }
        if (!shoot(out, w, h))
            rc = 1;
    }
    return rc;
}

bool RunInChildProcess(const std::function<bool()>& shot) {
    // Keeps the child from inheriting buffered text that it could print a second time.
    std::fflush(stdout);
    const pid_t pid = fork();
    // _exit skips the exit handlers and static destructors that the child inherited from its
    // parent.
    if (pid == 0)
        _exit(shot() ? 0 : 1);
    int status = 0;
    // A failed fork, or a child ended by a signal, counts as a failed shot.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

}  // namespace screens
