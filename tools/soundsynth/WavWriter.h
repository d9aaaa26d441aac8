#pragma once
// Writes mono 16-bit PCM as a RIFF WAVE file.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace soundsynth {

class WavWriter {
public:
    static bool Write(const std::filesystem::path& file, const std::vector<std::int16_t>& samples,
                      int sampleRate);
};

}  // namespace soundsynth
