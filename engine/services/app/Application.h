#pragma once
// The application as the platform sees it: quitting, and opening an external web address in
// the system's browser.
//
// Quit tells every component (Engine::NotifyApplicationQuit) and then runs the quit handler
// that the backend installed (the SDL backend leaves its loop; the headless app records it).
//
// OpenURL accepts only http and https addresses without control characters or spaces and
// hands the address, as one argument, to `xdg-open` started with posix_spawnp: no shell ever
// sees it. Other addresses are refused with a log line. Tests replace the spawner.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
public:
    // Starts `program` with `args` (argv[1..]); true when it started.
    using Spawner = std::function<bool(const std::string& program, const std::vector<std::string>& args)>;

    static void Quit();
    // Whether Quit was called since the last Reset.
    static bool QuitRequested();
    static void SetQuitHandler(std::function<void()> handler);

    // True when the address was handed to the opener.
    static bool OpenURL(std::string_view url);
    // Whether OpenURL would accept the address.
    static bool IsOpenableUrl(std::string_view url);
    // Empty restores the real spawner.
    static void SetSpawner(Spawner spawner);

    // Forgets a requested quit and restores the real spawner and no handler (tests).
    static void Reset();
};

}  // namespace engine
