#pragma once
// The recipes of the game's sounds, by the file name they are written under
// ("clickButton" -> Audio/clickButton.wav).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace soundsynth {

class SoundBook {
public:
    struct Entry {
        std::string name;
        std::function<std::vector<std::int16_t>()> render;  // mono 16-bit samples
    };

    static int SampleRate();
    static std::vector<Entry> All();
};

}  // namespace soundsynth
