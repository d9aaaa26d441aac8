#pragma once

#include <optional>
#include <string>

namespace Tessaro {

// The command line of the game:
//   tessaro [--size WxH] [--safe-area T,B] [--lang ID] [--data DIR] [--scene NAME]
//   tessaro --screenshot OUT.png --scene NAME [--after SECONDS] [--size WxH] [--lang ID] [--data
//   DIR]
struct AppOptions {
    int width = 720, height = 1280;  // window points, or screenshot pixels
    int safeTop = 0, safeBottom = 0;
    std::string lang;     // a language id (1..12) or code ("ru", "zh-Hans"); empty: the device's
    std::string dataDir;  // private data folder; empty: the default
    std::string scene = "Main";
    std::string screenshot;  // output PNG; empty: open the window
    double after = 0.5;      // simulated seconds before the screenshot is taken
    bool help = false;

    // None with the reason in error when the command line is wrong.
    static std::optional<AppOptions> Parse(int argc, const char* const* argv, std::string& error);
    static const char* Usage();
};

}  // namespace Tessaro
