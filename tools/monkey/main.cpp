// tessaro-monkey: seeded random input over the whole game on the headless backend, checking
// after every step what must always hold. Prints figures; on a failure prints the seed and a
// cut-down sequence of steps that reproduces it (also written to a file for --replay).
//
//   tessaro-monkey [--seed N]... [--steps N] [--restart-every N] [--draw-every N]
//                  [--replay FILE] [--data DIR] [--skip CHECK]... [--no-reduce] [--verbose]
//                  [--no-storage-faults]
//
// Without --steps the count comes from MONKEY_STEPS (default 1000); several --seed options
// share it out evenly.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "tools/monkey/Monkey.h"

namespace {

// Sorts its own copy, so the caller's samples keep their order, then picks one sample by rounding
// to the nearest rank; nothing is interpolated. With 1000 samples and q 0.99 the rank is 0.99 *
// 999 + 0.5 = 989.51, cut to index 989; q 1.0 gives the last one, the maximum.
double Percentile(std::vector<double> v, double q) {
    // Without this, size() - 1 would wrap round on an empty list and the index below would read
    // past the end.
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

void PrintFigures(std::uint64_t seed, const monkey::Figures& f) {
    fmt::print("seed {}: {} steps, {} frames, {} restarts in {:.1f} s ({:.0f} steps/s)\n", seed,
               f.steps, f.frames, f.restarts, f.wallSeconds,
               f.wallSeconds > 0 ? f.steps / f.wallSeconds : 0.0);
    fmt::print("  frame CPU ms: median {:.3f}, p99 {:.3f}, max {:.1f}; drawing ms: median {:.1f}, "
               "max {:.1f} over {} draws\n",
               Percentile(f.frameMs, 0.5), Percentile(f.frameMs, 0.99), Percentile(f.frameMs, 1.0),
               Percentile(f.drawMs, 0.5), Percentile(f.drawMs, 1.0), f.drawMs.size());
    fmt::print("  resident MB: {:.0f} at start, {:.0f} at the end; fonts open {} ({:.1f} MB est., "
               "{} opened in all); textures {:.1f} MB\n",
               f.rssStart / 1e6, f.rssEnd / 1e6, f.fontsOpen, f.fontBytes / 1e6,
               f.fontsOpenedTotal, f.textureBytes / 1e6);
    std::string rss;
    for (const auto& [step, bytes] : f.rssAt)
        rss += fmt::format("{}{}k {:.0f}", rss.empty() ? "" : ", ", step / 1000, bytes / 1e6);
    if (!rss.empty())
        fmt::print("  resident MB by step: {}\n", rss);
    fmt::print("  rewards earned and credited once: {}; stretches with writes refused: {}\n",
               f.rewardsChecked, f.storageStretches);
    std::string screens;
    for (const auto& s : f.screens)
        screens += (screens.empty() ? "" : ", ") + s;
    fmt::print("  screens reached ({}): {}\n", f.screens.size(), screens);
    for (const auto& [scene, n] : f.stuck)
        fmt::print("  stuck {} times on {} (nothing to touch, back does nothing): restarted\n", n,
                   scene);
    fmt::print("  distinct warning/error lines: {}\n", f.warningLines.size());
    for (const auto& [line, n] : f.warningLines)
        fmt::print("    {:6}x {}\n", n, line);
    // Pushes the figures out before main goes on to reduce a failure or run the next seed, so a
    // crash there does not lose them.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::uint64_t> seeds;
    // Negative means no count was given. An explicit 0 is kept, and later becomes one step per
    // seed.
    int steps = -1;
    monkey::Options o;
    o.resourceRoots = {std::filesystem::path(TESSARO_SOURCE_DIR) / "assets",
                       std::filesystem::path(TESSARO_BINARY_DIR) / "assets"};
    std::string replay;
    bool reduce = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the option's value and moves i past it, so the loop does not read the value as an
        // option. The word is taken as it stands, even if it begins with dashes.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "tessaro-monkey: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--seed")
            seeds.push_back(std::strtoull(next().c_str(), nullptr, 10));
        else if (a == "--steps")
            steps = std::atoi(next().c_str());
        else if (a == "--restart-every")
            o.restartEvery = std::atoi(next().c_str());
        else if (a == "--draw-every")
            o.drawEvery = std::atoi(next().c_str());
        else if (a == "--replay")
            replay = next();
        else if (a == "--data")
            o.dataDir = next();
        else if (a == "--skip")
            o.skip.insert(next());
        else if (a == "--no-storage-faults")
            o.storageFaults = false;
        else if (a == "--no-reduce")
            reduce = false;
        else if (a == "--verbose")
            o.verbose = true;
        else {
            std::fprintf(stderr, "tessaro-monkey: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    // From here on seeds holds at least one entry, which seeds.front() and the division by
    // seeds.size() rely on.
    if (seeds.empty())
        seeds.push_back(1);
    if (steps < 0) {
        const char* env = std::getenv("MONKEY_STEPS");
        steps = env ? std::atoi(env) : 1000;
    }

    // A replay uses only the first seed and ignores the step count; it neither reduces a failure
    // nor writes a steps file.
    if (!replay.empty()) {
        std::ifstream in(replay);
        std::vector<monkey::Step> script;
        // Lines that Parse gives nothing for are dropped, so the count printed at the end is of
        // parsed steps, not of lines in the file.
        for (std::string line; std::getline(in, line);)
            if (auto s = monkey::Parse(line))
                script.push_back(*s);
        // A steps file holds only steps, so the seed of the failing run has to be given again with
        // --seed; otherwise this is 1.
        o.seed = seeds.front();
        monkey::Monkey m(o);
        monkey::Result r = m.Replay(script);
        PrintFigures(o.seed, r.figures);
        if (!r.ok) {
            fmt::print("{}", monkey::Report(o.seed, r, r.executed));
            return 1;
        }
        fmt::print("replay of {} steps: no failure\n", script.size());
        return 0;
    }

    // Whole division drops the remainder: 1000 steps over 3 seeds give 333 each, 999 in all. The
    // floor of 1 can raise the total instead: 5 steps over 10 seeds run 10.
    const int perSeed = std::max(1, steps / static_cast<int>(seeds.size()));
    int failed = 0;
    for (std::uint64_t seed : seeds) {
        monkey::Options so = o;
        so.seed = seed;
        so.steps = perSeed;
        // Each seed gets its own subfolder, so different seeds do not share data. A replay uses
        // the --data folder itself.
        if (!o.dataDir.empty())
            so.dataDir = o.dataDir / fmt::format("seed-{}", seed);
        monkey::Monkey m(so);
        monkey::Result r = m.Run();
        PrintFigures(seed, r.figures);
        // A failing seed does not end the run; the remaining seeds still get their turn.
        if (r.ok)
            continue;
        ++failed;
        // Reduce is called on the same Monkey that ran the seed, with the steps it executed and
        // the failure they led to.
        std::vector<monkey::Step> cut = reduce ? m.Reduce(r.executed, r.failure) : r.executed;
        const std::string report = monkey::Report(seed, r, cut);
        std::fputs(report.c_str(), stdout);
        const std::string file = fmt::format("monkey-seed-{}.steps", seed);
        // One Describe line per step, the form that --replay reads back through Parse. The name is
        // relative to the working directory, and a later failure of the same seed overwrites the
        // file.
        std::ofstream out(file);
        for (const auto& s : cut)
            out << monkey::Describe(s) << "\n";
        fmt::print("steps written to {}\n", file);
    }
    // 1 means some seed failed a check; 2 is kept for a bad command line.
    return failed ? 1 : 0;
}
