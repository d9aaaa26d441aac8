#pragma once
// The process-wide sound output. The application installs an SdlAudio at start; tests install
// a RecordingAudio. Until then the device is a silent SdlAudio that finds the sound files but
// plays nothing, so headless programs need no sound card.

#include <cstdint>
#include <memory>

#include "engine/services/audio/AudioDevice.h"

namespace engine {

class Audio {
public:
    static AudioDevice& Device();
    // Installs device (null restores the silent default) and returns the previous one.
    static std::shared_ptr<AudioDevice> SetDevice(std::shared_ptr<AudioDevice> device);
    // Changes with every SetDevice, so that holders of clips can tell the device changed.
    static std::uint64_t Generation();
};

}  // namespace engine
