// tessaro-soundsynth OUTDIR [NAME...]: renders the game's sounds as OUTDIR/NAME.wav (all of
// them without names). The build runs it to fill assets/Audio/.

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "tools/soundsynth/SoundBook.h"
#include "tools/soundsynth/WavWriter.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [NAME...]\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    // An empty set selects all sounds. Repeated names collapse into one, which the count check at
    // the end relies on.
    std::set<std::string> wanted(argv + 2, argv + argc);
    std::error_code ec;
    // An error here is not reported by itself; without the folder, the first write fails and ends
    // the run.
    std::filesystem::create_directories(dir, ec);
    int written = 0;
    for (const auto& entry : soundsynth::SoundBook::All()) {
        if (!wanted.empty() && !wanted.count(entry.name))
            continue;
        std::filesystem::path file = dir / (entry.name + ".wav");
        if (!soundsynth::WavWriter::Write(file, entry.render(),
                                          soundsynth::SoundBook::SampleRate())) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
        ++written;
    }
    // Each known name adds one to written, so a lower count means a name matched nothing. The
    // sounds that did match are already on disk by then.
    if (!wanted.empty() && written != static_cast<int>(wanted.size())) {
        std::fprintf(stderr, "unknown sound name among the arguments\n");
        return 1;
    }
    return 0;
}
