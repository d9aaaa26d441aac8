#pragma once
// A random-input run over the whole game: the "Main" screen started as the app starts it, with
// every component installed, over a scratch data folder, on the headless backend and its
// simulated clock. Seeded steps: taps biased toward the live screen's controls and world
// objects, random points, long presses, drags, pinches, the wheel, the back key, waits, clock
// jumps (across midnight and month ends too), language changes and restarts of the app on the
// same data folder. After every frame and step it checks what must always hold (see Check*),
// and on a failure it cuts the executed steps down to a short sequence that still fails.
//
// One Monkey at a time per process: it owns the engine while it runs.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace monkey {

struct Step {
    enum class Kind {
        Tap,
        LongPress,
        Drag,
        Pinch,
        Wheel,
        Back,
        Wait,
        ClockJump,  // n: seconds forward (may be large)
        Language,   // n: language id
        Restart,
        Storage,    // n: the data folder refuses writes from now on (StorageProblem), 0: no more
    };
    Kind kind = Kind::Wait;
    float x = 0, y = 0;    // screen pixels, origin bottom-left
    float x2 = 0, y2 = 0;  // end of a drag; second finger's spread for a pinch
    float seconds = 0;     // time given to the step after its input (or the hold)
    std::int64_t n = 0;

    bool operator==(const Step&) const = default;
};

// One line a step, readable and read back by Parse (the reproduction format).
std::string Describe(const Step& step);
std::optional<Step> Parse(const std::string& line);

struct Options {
    std::uint64_t seed = 1;
    int steps = 1000;
    std::filesystem::path dataDir;  // wiped at the start of every run
    std::vector<std::filesystem::path> resourceRoots;
    int width = 720, height = 1280;
    int restartEvery = 2500;  // steps; 0: never (a quit asked by the game restarts too)
    int drawEvery = 10;       // steps between software-rendered frames; 0: never draw
    // Replays of a failing run while cutting it down (0: report the whole run).
    int maxReductionRuns = 120;
    double maxReductionSeconds = 90;  // wall-clock time for cutting down
    bool verbose = false;
    // Halfway through every other stretch between automatic restarts the data folder refuses
    // writes (full, then read-only, in turn) until the restart: what the game changed
    // meanwhile must read back after it.
    bool storageFaults = true;
    // Checks left out by name ("saved-games", "assets", "back-key", "restart", "error-lines",
    // "rewards"),
    // for runs that look past a known fault.
    std::set<std::string> skip;
    // A check of the caller's, run after every step: a non-empty answer is a failure.
    std::function<std::string()> extraCheck;
};

struct Figures {
    int steps = 0;
    std::uint64_t frames = 0;
    double wallSeconds = 0;
    std::set<std::string> screens;              // scenes and page types seen
    std::map<std::string, int> warningLines;  // distinct warning/error lines (digits as #)
    std::vector<double> frameMs;                // CPU time of each frame's tick
    std::vector<double> drawMs;                 // software drawing
    std::size_t rssStart = 0, rssEnd = 0;       // bytes
    std::vector<std::pair<int, std::size_t>> rssAt;  // (step, bytes) every 10,000 steps
    int rewardsChecked = 0;                     // rewards earned and found credited once
    int storageStretches = 0;                   // stretches with the data folder refusing writes
    std::size_t fontsOpen = 0, fontBytes = 0, fontsOpenedTotal = 0;
    std::size_t textureBytes = 0;
    int restarts = 0;
    // Screens with no control and no page, where the back key does nothing: the run restarts
    // the app after kStuckSteps steps there, as a player would; counted by scene.
    std::map<std::string, int> stuck;
};

constexpr int kStuckSteps = 30;

struct Result {
    bool ok = true;
    int failedStep = -1;
    std::string failure;
    std::vector<Step> executed;  // up to and including the failing step
    Figures figures;
};

class Monkey {
public:
    explicit Monkey(Options options);
    ~Monkey();

    // Generates and runs options.steps steps from a fresh data folder; stops at the first
    // failure.
    Result Run();
    // Runs exactly these steps from a fresh data folder.
    Result Replay(const std::vector<Step>& steps);
    // A shorter sequence that fails the same way (same first words of the failure), found by
    // removing stretches of steps and replaying; the input when nothing can be removed.
    std::vector<Step> Reduce(const std::vector<Step>& failing, const std::string& failure);

private:
    struct Session;
    Result Execute(const std::vector<Step>* script);
    Options options_;
};

// The failure report: the seed, the failure and the steps that reproduce it.
std::string Report(std::uint64_t seed, const Result& result, const std::vector<Step>& reproduction);

}  // namespace monkey
